#pragma once
// BagPanel: a minimal animated panel opened by MainPanel; its one button writes a test line.
#include "ui/ActionUIBase.h"

class BagPanel : public ActionUIBase {
public:
    MC_PANEL(BagPanel)
    void Test();

    static void RegisterCalls();
};
