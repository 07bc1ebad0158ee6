#include "path/PathTrack.h"

#include <cmath>
#include <cstring>

bool PathTrack::MakeKey(mc::Vec3 p, Key& k) {
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) return false;
    // -0 and +0 compare equal, so they must share a key.
    float c[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    std::memcpy(&k.x, &c[0], 4);
    std::memcpy(&k.y, &c[1], 4);
    std::memcpy(&k.z, &c[2], 4);
    return true;
}

void PathTrack::Clear() {
    points_.clear();
    segment_.clear();
    cumulative_.clear();
    firstIndex_.clear();
    index_.clear();
}

void PathTrack::Build(const std::vector<mc::Vec3>& points) {
    Clear();
    points_ = points;
    size_t n = points_.size();
    segment_.assign(n, 0.0f);
    cumulative_.assign(n, 0.0f);
    firstIndex_.assign(n, 0);
    index_.reserve(n * 2);
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            segment_[i] = (points_[i] - points_[i - 1]).Length();
            sum += segment_[i];
        }
        cumulative_[i] = sum;
        Key k;
        if (MakeKey(points_[i], k)) {
            auto [it, inserted] = index_.emplace(k, static_cast<int>(i));
            firstIndex_[i] = it->second;
        } else {
            firstIndex_[i] = static_cast<int>(i);
        }
    }
}

int PathTrack::IndexOf(mc::Vec3 p) const {
    Key k;
    if (!MakeKey(p, k)) return -1;
    auto it = index_.find(k);
    return it == index_.end() ? -1 : it->second;
}
