#pragma once
// GuideManager: the one-step tutorial of level 1. When the chain starts to run it stops it, darkens
// the screen except for a hole around the target picture and waits for the button there; the press
// restarts the chain and fires the first shot. A scene object of "Game"; it does not register itself.
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"
#include "ui/UICalls.h"

class RectGuidance;

class GuideManager : public MonoSingleton<GuideManager> {
public:
    MC_CALLABLE(GuideManager)
    mc::Node* content = nullptr;  // cover, highlight and button; hidden except during the step
    RectGuidance* rectGuidance = nullptr;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    // Called by the path controller each time the chain starts to run.
    void TriggerGuide();
    // The guide's button.
    void Guide1Action();
    void GuideSwitch(bool active);
    // Whether the guide is showing.
    bool IsShowing() const;

    static void RegisterCalls();
};
