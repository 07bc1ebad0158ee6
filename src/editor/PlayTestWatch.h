#pragma once
// PlayTestWatch: lives through a play-test from the editor (a persistent node). Escape, or the level's
// end once its result screen has shown for a moment, takes the designer back into the editor. With
// the bot asked for, it installs the expert bot for the run and removes it afterwards. A level the game
// refuses comes straight back, with the reason. Made by the EditSession it returns to.
#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui/LevelResult.h"

class EditSession;

class PlayTestWatch : public mc::Behaviour {
public:
    MC_COMPONENT(PlayTestWatch)
    static void Install(EditSession& session, bool bot);
    static void Remove();

    void Update() override;

    bool bot = false;

private:
    mc::Ref<EditSession> session_;
    LevelResult result_;
    std::string failure_;  // why the game refused the level, if it did
    std::function<void(const std::string&)> previousFailure_;
};
