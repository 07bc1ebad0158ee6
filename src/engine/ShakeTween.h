#pragma once
// Shakes a node's local position: a zig-zag through random offsets within the strength, vibrato
// offsets per second, each turning from the previous direction by up to the randomness in degrees,
// shrinking towards the end when fading out. Starts and ends exactly at the position it found.
#include <vector>

#include "engine/Math.h"
#include "engine/TweenCore.h"

namespace mc {

class ShakeTween : public TweenCore {
public:
    Node* node = nullptr;
    Vec3 strength{1, 1, 0};
    int vibrato = 10;
    float randomness = 90;  // degrees
    bool fadeOut = true;

    const std::vector<Vec3>& Offsets() const { return offsets_; }

protected:
    void Begin() override;
    void Apply(float e, float linear, bool forward) override;

private:
    Vec3 start_;
    std::vector<Vec3> offsets_;  // first and last are zero
};

}  // namespace mc
