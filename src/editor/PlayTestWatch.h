#pragma once
// PlayTestWatch: lives through a play-test from the editor (a persistent node). Escape, or the level's
// end once its result screen has shown for a moment, takes the designer back into the editor. With
// the bot asked for, it installs the expert bot for the run and removes it afterwards.
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "ui/LevelResult.h"

class PlayTestWatch : public mc::Behaviour {
public:
    MC_COMPONENT(PlayTestWatch)
    static void Install(bool bot);
    static void Remove();

    void Update() override;

    bool bot = false;

private:
    LevelResult result_;
};
