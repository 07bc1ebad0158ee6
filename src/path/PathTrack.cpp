/*
 * Build fills arrays that run parallel to the points, plus a hash from a point's exact bits to its
 * lowest index. Point lookup goes through that hash, while the two length searches use only the
 * running sums. Those sums never decrease for finite points, which is what makes binary search
 * valid. Each Build replaces all the tables, so earlier indices then refer to the new points.
 */
#include "path/PathTrack.h"

#include <algorithm>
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
            // emplace leaves an existing entry alone, so repeated points map to the earliest: A,
            // B, A gives 0, 1, 0.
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

// Both searches gallop from their starting index (1, 2, 4 ... points away) before the binary search:
// a place a few spacings from a ball costs a few steps however long the path.
int PathTrack::FirstPointBeyond(double length, int from) const {
    const int n = Count();
    if (from + 1 >= n) return n;
    auto beyond = [&](int j) { return static_cast<double>(cumulative_[j]) > length; };
    int lo = from, step = 1, hi = from + 1;
    // With lengths 0, 10, 20, 30, 40, 50, from 0 and length 35, hi goes 1, 2, 4 and the search
    // covers indices 3 and 4, giving 4.
    while (hi < n && !beyond(hi)) {
        lo = hi;
        step *= 2;
        hi = from + step;
    }
    // The last jump may overshoot the end, so the final point decides whether an answer exists.
    hi = std::min(hi, n - 1);
    if (!beyond(hi)) return n;
    // The answer lies in (lo, hi].
    auto it = std::upper_bound(cumulative_.begin() + lo + 1, cumulative_.begin() + hi + 1, length,
                               [](double l, float c) { return l < static_cast<double>(c); });
    return static_cast<int>(it - cumulative_.begin());
}

int PathTrack::LastPointBefore(double length, int upTo) const {
    upTo = std::min(upTo, Count());
    if (upTo <= 0) return -1;
    auto below = [&](int i) { return static_cast<double>(cumulative_[i]) < length; };
    int hi = upTo, step = 1, lo = upTo - 1;
    while (lo >= 0 && !below(lo)) {
        hi = lo;
        step *= 2;
        lo = upTo - step;
    }
    lo = std::max(lo, 0);
    if (!below(lo)) return -1;
    // The answer lies in [lo, hi).
    auto it = std::lower_bound(cumulative_.begin() + lo, cumulative_.begin() + hi, length,
                               [](float c, double l) { return static_cast<double>(c) < l; });
    // lower_bound gives the first entry not below length, or hi if there is none, so the answer is
    // one before it.
    return static_cast<int>(it - cumulative_.begin()) - 1;
}
