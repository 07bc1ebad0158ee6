#pragma once
// BtnScaleAni: a button that swells to targetValue and back when clicked (ducration seconds in all).
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class BtnScaleAni : public mc::Behaviour {
public:
    MC_COMPONENT(BtnScaleAni)
    float targetValue = 1.1f;
    float ducration = 0.2f;
    float startValue = 1;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnClick();
};
