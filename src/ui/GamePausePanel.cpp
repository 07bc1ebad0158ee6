#include "ui/GamePausePanel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "ui/GameMainPanel.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

void GamePausePanel::RegisterCalls() {
    UICalls::Register<GamePausePanel>("Cancel", &GamePausePanel::Cancel);
    UICalls::Register<GamePausePanel>("Yes", &GamePausePanel::Yes);
    UICalls::Register<GamePausePanel>("close", &GamePausePanel::close);
}

void GamePausePanel::OnEnter() {
    ActionUIBase::OnEnter();
    auto* lm = LanguageManager::Instance();
    auto set = [this](const char* path, const std::string& s) {
        if (mc::Node* n = CommonExtension::FindAll(node(), path))
            if (auto* t = n->GetComponent<mc::Text>()) t->SetText(s);
    };
    set("TextTitle", lm->GetString("退出？"));  // the language's own question mark
    set("Tip", lm->GetString("离开将不会返还消耗的生命值"));
    set("BtnQuit/Text", lm->GetString("退出"));
    set("BtnContinue/Text", lm->GetString("继续"));
}

void GamePausePanel::Yes() {
    // The time scale is a global that outlives the scene, so it must be restored here or the hall
    // would start frozen.
    mc::Time::timeScale = 1;
    mc::World::Get().LoadScene("Hall");
}

// The level is paused (time scale 0): the close animation could not run, so the screen goes at once.
// Continue means play on: the level that the pause toggle stopped runs again.
void GamePausePanel::Cancel() {
    Close();
    HideNow();
    if (GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>(); hud && hud->IsPaused())
        hud->GamePause();
}

// Closing the question keeps the level paused under it.
void GamePausePanel::close() {
    Close();
    HideNow();
}
