#pragma once
// GuideManager: the one-step tutorial of level 1. When the chain starts to run it stops it, darkens
// the screen except for a hole around the shooter and waits for the button there, while a hand shows
// how to play: press on the shooter, drag towards the chain, let go. A press of the button, or a drag
// from it (GuideAim, which aims the shooter), restarts the chain and fires the first shot. A scene
// object of "Game"; it does not register itself.
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"
#include "ui/UICalls.h"

class BallShoot;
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

    static constexpr const char* kAimDemoState = "DragAim";  // the hand's animation
    static constexpr float kTipDistance = 200;    // from the shooter to the tip, away from the drag (pixels)
    static constexpr float kTipMargin = 16;       // the tip keeps this far from the screen's sides
    static constexpr float kTipBottom = 190;      // ... above the skill buttons
    static constexpr float kTipTop = 300;         // ... below the score bar and the goal panel
    static constexpr float kTipBeyondDrag = 330;  // the other place: past the dragging hand's reach

private:
    // Points the demonstration at the chain and places the tip.
    void ShowAimDemo(mc::Node* highlight, BallShoot* shooter);
};
