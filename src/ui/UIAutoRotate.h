#pragma once
// UIAutoRotate: turns target_Tran about its own z axis at 100 degrees per second (spinning glows).
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class UIAutoRotate : public mc::Behaviour {
public:
    MC_COMPONENT(UIAutoRotate)
    mc::Node* target_Tran = nullptr;

    static constexpr float kDegreesPerSecond = 100;

    void Fields(mc::FieldVisitor& v) override;
    void Update() override;
};
