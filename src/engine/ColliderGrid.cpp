#include "engine/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace mc {
namespace {
// A box covering more cells than this is tested against everything instead of filling the grid.
constexpr int64_t kMaxCellsPerBox = 16;

uint32_t HashCell(int32_t cx, int32_t cy) {
    uint64_t h =
        static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<uint32_t>(h ^ (h >> 29));
}
}  // namespace

int32_t ColliderGrid::CellOf(float v) const {
    double c = std::floor(static_cast<double>(v) / cell_);
    // Far-out or broken coordinates all land in the edge cells rather than overflowing.
    if (!(c > -1e9)) return -1000000000;
    if (c > 1e9) return 1000000000;
    return static_cast<int32_t>(c);
}

uint32_t ColliderGrid::Bucket(int32_t cx, int32_t cy) const {
    if (dense_) return static_cast<uint32_t>((cy - originY_) * width_ + (cx - originX_));
    return HashCell(cx, cy) & bucketMask_;
}

void ColliderGrid::Build(const std::vector<Box>& boxes, float cellSize) {
    boxes_ = &boxes;
    raw_.clear();
    large_.clear();
    if (cellSize <= 0) {
        // Twice the mean width: a typical box covers one to four cells and a cell holds a few boxes.
        double sum = 0;
        size_t n = 0;
        for (auto& b : boxes) {
            double w = std::max(b.maxX - b.minX, b.maxY - b.minY);
            if (w > 0 && std::isfinite(w)) {
                sum += w;
                ++n;
            }
        }
        cellSize = n ? static_cast<float>(2.0 * sum / n) : 1.0f;
    }
    cell_ = std::max(cellSize, 1e-4f);

    // The cells each box covers.
    int64_t minCx = 0, minCy = 0, maxCx = 0, maxCy = 0;
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const int64_t x0 = CellOf(b.minX), x1 = CellOf(b.maxX), y0 = CellOf(b.minY), y1 = CellOf(b.maxY);
        if (x1 < x0 || y1 < y0 || x1 - x0 >= kMaxCellsPerBox || y1 - y0 >= kMaxCellsPerBox ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBox) {
            large_.push_back(i);
            continue;
        }
        if (raw_.empty()) {
            minCx = x0, maxCx = x1, minCy = y0, maxCy = y1;
        } else {
            minCx = std::min(minCx, x0), maxCx = std::max(maxCx, x1);
            minCy = std::min(minCy, y0), maxCy = std::max(maxCy, y1);
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                raw_.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x0),
                                static_cast<int32_t>(y0), i, b});
    }

    // A dense array when the bounds hold not many more cells than entries, else a hash table.
    const double w = static_cast<double>(maxCx - minCx) + 1, h = static_cast<double>(maxCy - minCy) + 1;
    uint32_t buckets;
    if (!raw_.empty() && w * h <= std::max<double>(64.0, 4.0 * raw_.size())) {
        dense_ = true;
        originX_ = minCx;
        originY_ = minCy;
        width_ = static_cast<int64_t>(w);
        buckets = static_cast<uint32_t>(w * h);
    } else {
        dense_ = false;
        buckets = 16;
        while (buckets < raw_.size() * 2) buckets <<= 1;
        bucketMask_ = buckets - 1;
    }

    // Counting sort by bucket: linear, and the entries of one cell end up side by side.
    bucketStart_.assign(static_cast<size_t>(buckets) + 1, 0);
    for (auto& e : raw_) ++bucketStart_[Bucket(e.cx, e.cy) + 1];
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    entries_.resize(raw_.size());
    fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (auto& e : raw_) entries_[fill_[Bucket(e.cx, e.cy)]++] = e;
}

void ColliderGrid::Pairs(std::vector<std::pair<uint32_t, uint32_t>>& out) const {
    out.clear();
    if (!boxes_) return;
    const auto& boxes = *boxes_;
    const size_t buckets = bucketStart_.empty() ? 0 : bucketStart_.size() - 1;
    for (size_t b = 0; b < buckets; ++b) {
        const uint32_t s = bucketStart_[b], e = bucketStart_[b + 1];
        for (uint32_t i = s; i < e; ++i) {
            const Entry& ei = entries_[i];
            for (uint32_t j = i + 1; j < e; ++j) {
                const Entry& ej = entries_[j];
                if (ei.cx != ej.cx || ei.cy != ej.cy) continue;  // another cell in the same bucket
                if (!Overlap(ei.box, ej.box)) continue;
                // Report the pair only in the cell holding the low corner of the overlap (the
                // larger of the two boxes' lowest cells), so a pair sharing several cells counts once.
                if (std::max(ei.x0, ej.x0) != ei.cx || std::max(ei.y0, ej.y0) != ei.cy) continue;
                out.emplace_back(std::min(ei.index, ej.index), std::max(ei.index, ej.index));
            }
        }
    }
    // Large boxes against everything (each large pair once).
    for (size_t k = 0; k < large_.size(); ++k) {
        uint32_t li = large_[k];
        for (uint32_t j = 0; j < boxes.size(); ++j) {
            if (j == li) continue;
            bool jLarge = std::binary_search(large_.begin(), large_.end(), j);
            if (jLarge && j < li) continue;
            if (Overlap(boxes[li], boxes[j])) out.emplace_back(std::min(li, j), std::max(li, j));
        }
    }
}

}  // namespace mc
