#pragma once
// A ball of the shooter: waiting at the shooter, then in flight, then (on its first contact with a chain
// ball) inserted into the chain, or, as a light ball or when it hits lava, destroying balls itself.
// Made from the pool "ShootBall" by the shooter.
#include <array>

#include "balls/BallBase.h"

namespace mc {
class Animator;
}

class ShootBall : public BallBase {
public:
    MC_COMPONENT(ShootBall)

    bool isTrigger = false;  // the ball has had its contact
    mc::Node* ColorBall = nullptr;
    bool isLightBall = false;
    mc::Animator* anim = nullptr;
    mc::Node* animtion = nullptr;
    std::array<float, 2> arr{0.75f, -0.75f};  // camera shake offsets
    mc::Node* Trail = nullptr;

    static constexpr float kLightRadius = 2;  // a light ball destroys the chain balls this close

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(mc::Collider& other) override;
    // The colour-blind symbol stays upright while the shooter turns its balls with the aim, as on the
    // chain (a turned square would read as a diamond).
    void LateUpdate() override;
    void SetMat(const std::string& material, BezierPathController* controller, int id) override {
        BallBase::SetMat(material, controller, id);
    }
    void SetLightBall() override;
    void SetSkill_ThunderBall() override;

private:
    void LightBallContact();
    void Shakes();
};
