#pragma once
// GamePausePanel: "quit the level?" over the paused level. Quitting loads the hall (the lives spent
// are not given back); cancelling hides the screen at once.
#include "ui/ActionUIBase.h"

class GamePausePanel : public ActionUIBase {
public:
    MC_PANEL(GamePausePanel)
    void OnEnter() override;
    void Cancel();
    void Yes();
    void close();

    static void RegisterCalls();
};
