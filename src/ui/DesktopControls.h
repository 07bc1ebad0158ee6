#pragma once
// DesktopControls: the keys and window events a player expects on a desktop or a phone.
// - Back (Escape, or the phone's back key) closes the panel on top as its own close button would; with
//   no panel over a running level it pauses the level and opens the pause screen. Panels that ask for
//   a decision (revive, win, lose), the loading curtain, the guide and the base screens stay.
// - Losing the window's focus pauses a running level (the HUD's own pause: time stops, the settings
//   buttons show), so a player who looks away does not lose the level.
// One persistent object, made by Install() at start-up.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class UIBase;

class DesktopControls : public mc::Behaviour {
public:
    MC_COMPONENT(DesktopControls)

    static DesktopControls* Install();

    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // What one press of Back does now (also for tests).
    void Back();
    // Pauses a running level the way the HUD's pause toggle does; false when there is none to pause.
    static bool PauseLevel();
    // True for the panels Back leaves open.
    static bool KeepsOnBack(const UIBase* panel);
};
