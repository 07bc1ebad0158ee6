#pragma once
// PetPanel: a plain animated panel with a close button; the pets live in PetMainPanel.
#include "ui/ActionUIBase.h"

class PetPanel : public ActionUIBase {
public:
    MC_PANEL(PetPanel)
    void close();

    static void RegisterCalls();
};
