#pragma once
// SettingPanel: the hall's settings: sound effects and music switches, the colour-blind symbols and the
// aim guide (kept in GameSettings), and leaving the game.
#include "ui/ActionUIBase.h"

class SettingPanel : public ActionUIBase {
public:
    MC_PANEL(SettingPanel)
    mc::Node* bagPanel = nullptr;  // kept for the layout; not used

    void OnEnter() override;
    void Btn_Sound();
    void Btn_Music();
    void Btn_ColorBlind();
    void Btn_AimGuide();
    void Btn_ExitGame();
    void close();

    static void RegisterCalls();

private:
    void ShowLines();
};
