#pragma once
// Removes its object after `time` seconds: destroys it, or deactivates it and gives it back to the pool
// named like it. On a shot ball the clock runs only while the ball flies.
#include "balls/AutoType.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class ShootBall;

class AutoRecycle : public mc::Behaviour {
public:
    MC_COMPONENT(AutoRecycle)

    float time = 1;
    AutoType autoType = AutoType::Destroy;
    float curTime = 0;
    ShootBall* ball = nullptr;

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};
