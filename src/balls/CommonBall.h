#pragma once
// A ball of the rolling chain. Made from the pool "Ball" by the generator; owned by the path
// controller's lists while on the path.
#include "balls/BallBase.h"

class CommonBall : public BallBase {
public:
    MC_COMPONENT(CommonBall)
    void Fields(mc::FieldVisitor& v) override;
    void OnTriggerEnter(mc::Collider& other) override { BallBase::OnTriggerEnter(other); }
    void SetMat(const std::string& material, BezierPathController* controller, int id) override;
};
