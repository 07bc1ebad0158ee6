#pragma once
// AimGuide: while the player drags to aim, a dotted line runs from the shooter's current ball along the
// aim to the first chain ball a shot would touch (or to the edge of the field). A switch in the settings
// turns it off. The dots are made once when the level starts and only moved afterwards, so a frame
// allocates nothing; finding the ball is one pass over the chain's balls.
// BallShoot adds it to its own node.
#include <cstdint>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {
class Node;
}
class BallShoot;
class BallBase;

class AimGuide : public mc::Behaviour {
public:
    MC_COMPONENT(AimGuide)
    static constexpr int kDots = 48;
    static constexpr float kDotSpacing = 0.32f;  // world units between dots
    static constexpr float kDotZ = -1.5f;        // over the track and the balls, under the score pops

    void Start() override;
    void LateUpdate() override;

    bool Showing() const { return showing_; }
    // Distance along dir from origin to the first ball of the path a ball of the given radius sum would
    // touch, or maxLength when none; hit names that ball (or is null).
    float FirstHit(mc::Vec3 origin, mc::Vec3 dir, float touch, float maxLength, const BallBase** hit) const;

private:
    void Hide();

    BallShoot* shooter_ = nullptr;
    mc::Node* root_ = nullptr;
    std::vector<mc::Node*> dots_;
    bool showing_ = false;
    uint64_t pressFrame_ = 0;
};
