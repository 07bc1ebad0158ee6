#pragma once
// Uniform-grid broad phase over 2D boxes (the x-y extents of the colliders): finds every pair of
// overlapping boxes, each pair once, in time near linear in the number of boxes when they are of
// similar size. Boxes spanning many cells are kept aside and tested against all others.
#include <cstdint>
#include <utility>
#include <vector>

namespace mc {

class ColliderGrid {
public:
    struct Box {
        float minX, minY, maxX, maxY;
    };

    // Cell edge; 0 picks it from the boxes (twice their mean width).
    void Build(const std::vector<Box>& boxes, float cellSize = 0);
    // Pairs (i < j) of box indices whose boxes overlap (edges touching count).
    void Pairs(std::vector<std::pair<uint32_t, uint32_t>>& out) const;
    float CellSize() const { return cell_; }

private:
    // One box in one cell; carries the box and its first cell so the pair search reads nothing else.
    struct Entry {
        int32_t cx, cy;  // this cell
        int32_t x0, y0;  // the box's lowest cell
        uint32_t index;
        Box box;
    };
    int32_t CellOf(float v) const;
    static bool Overlap(const Box& a, const Box& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }

    uint32_t Bucket(int32_t cx, int32_t cy) const;

    const std::vector<Box>* boxes_ = nullptr;
    float cell_ = 1;
    // Buckets: a dense array of cells over the boxes' bounds when that is small enough, else a
    // hash of the cell (entries of different cells may then share a bucket).
    bool dense_ = false;
    int64_t originX_ = 0, originY_ = 0, width_ = 0;  // dense mode
    uint32_t bucketMask_ = 0;
    std::vector<Entry> raw_;             // scratch
    std::vector<uint32_t> fill_;         // scratch
    std::vector<Entry> entries_;         // grouped by bucket
    std::vector<uint32_t> bucketStart_;  // size buckets + 1
    std::vector<uint32_t> large_;        // boxes kept out of the grid
};

}  // namespace mc
