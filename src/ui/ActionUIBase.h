#pragma once
// ActionUIBase: a panel that animates in and out. The animator of its descendant "Content" has a bool
// parameter "Open"; OnEnter sets it, OnExit clears it and hides the panel 0.3 s (scaled time) later,
// while the close animation plays.
#include "ui/UIBase.h"

namespace mc {
class Animator;
}

class ActionUIBase : public UIBase {
public:
    MC_PANEL(ActionUIBase)
    mc::Animator* uiAnim = nullptr;

    // How long a closing panel stays on screen.
    static constexpr float kCloseDelay = 0.3f;

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;

    // Hides the panel now, without waiting for the close animation (and cancels a pending hide).
    void HideNow();

private:
    // Counts showings: a hide scheduled before the panel was shown again must not hide it.
    unsigned showings_ = 0;
};
