#pragma once
// The lookup tables of a level path, built once when the path is built: the length of every segment,
// the path length of every point (sums taken point by point from the start, so each equals the sum a
// walk from the start would make), and the first index of every exact point value. With them a place
// on the path costs the same whatever the number of points.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

class PathTrack {
public:
    void Build(const std::vector<mc::Vec3>& points);
    void Clear();

    int Count() const { return static_cast<int>(points_.size()); }
    const std::vector<mc::Vec3>& Points() const { return points_; }
    // Index of the first point equal (component for component) to p, or -1.
    int IndexOf(mc::Vec3 p) const;
    // The same, trying hint first: a cached index that still names p is the answer (after mapping it to
    // the first of equal points).
    int IndexOf(mc::Vec3 p, int hint) const {
        if (hint >= 0 && hint < Count() && points_[hint] == p) return firstIndex_[hint];
        return IndexOf(p);
    }
    // The first index holding the same point value as index i.
    int FirstIndex(int i) const { return firstIndex_[i]; }
    // |points[i] - points[i-1]| for i >= 1.
    float SegmentLength(int i) const { return segment_[i]; }
    // Sum of segment lengths 1 .. i, accumulated from the start in order.
    float LengthTo(int i) const { return cumulative_[i]; }
    // The first index j in (from, Count()) whose LengthTo(j) exceeds length, else Count(): the point
    // ahead of the place at that path length. A binary search, so places cost the same on any path.
    int FirstPointBeyond(double length, int from) const;
    // The last index i in [0, upTo) whose LengthTo(i) lies below length, else -1: the point behind
    // the place at that path length.
    int LastPointBefore(double length, int upTo) const;

private:
    struct Key {
        uint32_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
            h ^= (static_cast<uint64_t>(k.y) + 0x7F4A7C15ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
            h ^= (static_cast<uint64_t>(k.z) + 0x94D049BBull + (h << 6) + (h >> 2)) * 0x94D049BB133111EBull;
            return static_cast<size_t>(h ^ (h >> 31));
        }
    };
    // False for a point holding NaN (it equals nothing, so it is on no path).
    static bool MakeKey(mc::Vec3 p, Key& k);

    std::vector<mc::Vec3> points_;
    std::vector<float> segment_;
    std::vector<float> cumulative_;
    std::vector<int> firstIndex_;
    std::unordered_map<Key, int, KeyHash> index_;
};
