#include "ui/DesktopControls.h"

#include <cstring>

#include "balls/GameManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/GameMainPanel.h"
#include "ui/UICalls.h"
#include "ui/UIManager.h"

namespace {
// The base screens and the panels that must be answered.
const char* const kKept[] = {"GameHallPanel", "MainPanel",     "GameMainPanel", "GameContinuePanel",
                             "GameWinPanel",  "GameLosePanel", "GuidePanel",    "LoadUIPanel"};

GameMainPanel* Hud() {
    GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>();
    return hud && hud->node() && hud->node()->ActiveInHierarchy() ? hud : nullptr;
}

bool LevelRunning() {
    GameManager* gm = GameManager::Existing();
    return gm && gm->gameState == GameState::Running && !gm->game_complete;
}
}  // namespace

DesktopControls* DesktopControls::Install() {
    mc::Node* n = mc::Node::Create("DesktopControls");
    mc::World::Get().DontDestroyOnLoad(n);
    return n->AddComponent<DesktopControls>();
}

bool DesktopControls::KeepsOnBack(const UIBase* panel) {
    if (!panel) return true;
    for (const char* name : kKept)
        if (std::strcmp(panel->TypeName(), name) == 0) return true;
    return false;
}

void DesktopControls::Update() {
    if (mc::Input::GetKeyDown(mc::Key::Back)) Back();
}

void DesktopControls::OnApplicationFocus(bool focused) {
    if (!focused) PauseLevel();
}

bool DesktopControls::PauseLevel() {
    GameMainPanel* hud = Hud();
    if (!hud || mc::Time::timeScale != 1 || !LevelRunning()) return false;
    hud->GamePause();
    return true;
}

void DesktopControls::Back() {
    UIManager* ui = UIManager::Instance();
    UIBase* top = ui->Top();
    if (top && !KeepsOnBack(top)) {
        // The panel's own close step undoes what opening it did (a shop opened from a skill button
        // restarts the level, the pause screen goes at once while time stands still).
        if (UICalls::Has(top->TypeName(), "close"))
            UICalls::Call(top->node(), std::string(top->TypeName()) + ".close");
        else
            ui->CloseUI(top);
        return;
    }
    GameMainPanel* hud = Hud();
    if (!hud || (top && top != hud)) return;
    // In a level: pause it (unless the pause toggle already did) and offer to leave.
    if (mc::Time::timeScale == 1) {
        if (!LevelRunning()) return;
        hud->GamePause();
    }
    hud->HomeBtn();
}
