/*
 * Runs the real level scene on top of UiFixture, with an overlay folder through which a test can
 * replace level data. SetUp boots the title so that the game root exists with its save record
 * read; StartLevel then writes the level number there and loads the scene. Call OverrideLevel
 * before StartLevel, so that the patched file is in place when the scene loads.
 */
#include "GameSceneFixture.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/LevelComponents.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "ui/GameMainPanel.h"
#include "ui/MetaCalls.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

void GameSceneFixture::SetUp() {
    // Has to run first: it sets dataDir, from which the overlay path is built.
    UiFixture::SetUp();
    static bool registered = false;
    if (!registered) {
        LevelComponents::Register();
        registered = true;
    }
    resDir = mc::Resources::ResDir();
    overlay = (dataDir / "overlay").string();
    fs::create_directories(fs::path(overlay) / "levels");
    UseOverlay(overlay);
    HudCalls::Reset();
    MetaCalls::Reset();
    BootTitle();
    if (mc::Node* t = Find("TitlePanel")) t->SetActive(false);
}

void GameSceneFixture::OverrideLevel(int level, const std::string& jsonMembers) {
    std::string name = "LevelData" + std::to_string(level);
    std::string text;
    // Reads from the built folder and not the overlay, so a second override of the same level
    // starts from the built data and drops the first patch.
    ASSERT_TRUE(mc::Resources::ReadFile(resDir + "/levels/" + name + ".txt", text)) << name;
    nlohmann::json j = nlohmann::json::parse(text);
    // A JSON merge patch merges objects member by member, removes a member given as null and
    // replaces arrays whole.
    j.merge_patch(nlohmann::json::parse(jsonMembers));
    std::ofstream(fs::path(overlay) / "levels" / (name + ".txt")) << j.dump();
    UseOverlay(overlay);
    // The resource manager holds entries of the index just rebuilt: it indexes again.
    ResourceManager* rm = ResourceManager::Instance();
    rm->resDictContainer.clear();
    rm->load = false;
}

void GameSceneFixture::StartLevel(int level) {
    GameRoot::Instance()->LocalData().currentLevel = level;
    mc::World::Get().LoadScene("Game");
    mc::World::Get().FlushSceneLoad();
    // The guide lives in the level scene; add it when the scene does not carry it.
    if (!mc::World::Get().Find("GuidePanel")) {
        mc::Node* g = mc::Templates::Instantiate("GuidePanel");
        ASSERT_NE(g, nullptr);
        g->name = "GuidePanel";
    }
    Step(1);
}

GameMainPanel* GameSceneFixture::Hud() {
    return UIManager::Instance()->UIisExist<GameMainPanel>();
}
BezierPathController* GameSceneFixture::Path() {
    return BezierPathController::Existing();
}
BallShoot* GameSceneFixture::Shooter() {
    return BallShoot::Existing();
}
int GameSceneFixture::State() {
    GameManager* gm = GameManager::Existing();
    // -1 means that no manager exists, so a caller can poll the state without checking for one
    // first.
    return gm ? static_cast<int>(gm->gameState) : -1;
}
