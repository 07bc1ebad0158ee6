#pragma once
// MainPanel: a minimal panel that opens the bag panel; nothing in the game opens it.
#include "ui/UIBase.h"

class MainPanel : public UIBase {
public:
    MC_PANEL(MainPanel)
    void Close() override;
    void OpenBag();

    static void RegisterCalls();
};
