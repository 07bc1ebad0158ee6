#pragma once
// TitlePanel: the title screen. Plays the title music, shows the start button in the player's
// language (the language manager calls changetext() once the texts are loaded) and loads the hall.
// The start button waits until the save record has been read.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "ui/UICalls.h"

class TitlePanel : public mc::Behaviour {
public:
    MC_CALLABLE(TitlePanel)

    void Start() override;
    void Update() override;
    void changetext();
    void Btn_Click();

    static void RegisterCalls();
};
