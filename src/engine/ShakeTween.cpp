/*
 * Shakes a node along a path of random offsets fixed once in Begin. Apply only interpolates
 * between neighbouring offsets and adds the result to the saved start position, so the shake does
 * not drift.
 */
#include "engine/ShakeTween.h"

#include <cmath>

#include "engine/Random.h"

namespace mc {

void ShakeTween::Begin() {
    start_ = node ? node->localPosition : Vec3{};
    int segments = static_cast<int>(std::lround(static_cast<double>(vibrato) * duration));
    // Two segments are the least that leave one random point between the zero ends. Vibrato 10
    // over 0.5 seconds gives 5 segments and 6 points.
    if (segments < 2) segments = 2;
    offsets_.assign(1, Vec3{});
    // Each offset points roughly away from the previous one; the z axis shakes only when its
    // strength asks for it.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) angle += 180.0f + Random::Range(-randomness, randomness);
        // With 5 segments the four inner points fade by 1, 0.75, 0.5 and 0.25.
        float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1) : 1.0f;
        float r = angle * kDeg2Rad;
        float zs = strength.z != 0.0f ? Random::Range(-1.0f, 1.0f) : 0.0f;
        offsets_.push_back(Vec3{std::cos(r) * strength.x, std::sin(r) * strength.y, zs * strength.z} * fade);
    }
    offsets_.push_back(Vec3{});
}

void ShakeTween::Apply(float e, float linear, bool) {
    if (!node) return;
    if (linear >= 1.0f || linear <= 0.0f || offsets_.size() < 2) {
        node->localPosition = start_;
        return;
    }
    const float segs = static_cast<float>(offsets_.size() - 1);
    float x = e * segs;
    size_t i = static_cast<size_t>(x);
    // An eased value of 1 gives i = 5 of 5 segments; stepping back to 4 keeps i + 1 inside the
    // list.
    if (i >= offsets_.size() - 1) i = offsets_.size() - 2;
    float f = x - static_cast<float>(i);
    node->localPosition = start_ + Vec3::Lerp(offsets_[i], offsets_[i + 1], f);
}

}  // namespace mc
