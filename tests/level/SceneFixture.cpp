/*
 * Runs the "Game" scene without a window on the built resources, with a temporary overlay folder
 * for a test's own level files. SetUp empties that folder and resets engine and level state. A
 * test then writes its overlay files, calls LoadLevel, which indexes the resources and fetches the
 * scene's main components, and steps frames by hand. The component pointers are unset until
 * LoadLevel has run, and each load replaces them.
 */
#include "SceneFixture.h"

#include <cstdlib>
#include <fstream>

#include "EngineReset.h"
#include "LevelReset.h"
#include "TestFolder.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "frame/ResourceManager.h"
#include "path/BezierPathController.h"
#include "path/RootCalls.h"

namespace fs = std::filesystem;

namespace {
// ResetEngine and ClearEngine get the same set, so TearDown clears the parts that SetUp asked for.
constexpr mc::test::EngineParts kParts{.motion = true, .templates = true, .scenes = true};
}  // namespace

void SceneFixture::SetUp() {
    mc::test::ResetEngine(kParts);
    mc::test::ResetLevel();
    failures.clear();
    // The handler captures this, so it must not be called after the fixture is gone.
    RootCalls::onLevelFailed = [this](const std::string& m) { failures.push_back(m); };
    overlay = mc::test::TestFolder("mc_scene");
    mc::test::FreshFolder(overlay);
}

void SceneFixture::TearDown() {
    mc::test::ClearEngine(kParts);
    mc::test::ClearLevel();
    mc::test::RemoveFolder(overlay);
}

void SceneFixture::WriteOverlay(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it; an existing file of that name is replaced.
    std::ofstream(overlay / name) << text;
}

// Each character of ballColor is one ball, so "1234" gives a ballNum of 4. The text in extra
// follows the ballSpeed value directly and must begin with a comma.
void SceneFixture::WriteStraightLevel(int level, mc::Vec3 from, mc::Vec3 to, const std::string& ballColor,
                                      const std::string& speed, const std::string& extra) {
    std::string pts;
    for (int i = 0; i <= 4; ++i) {
        // Five points at quarter steps: from x = -3 to x = 3 they are -3, -1.5, 0, 1.5 and 3. The
        // z of both ends is dropped, as "0" is written for it.
        mc::Vec3 p = from + (to - from) * (static_cast<float>(i) / 4.0f);
        pts += std::string(i ? "," : "") + R"({"x": ")" + std::to_string(p.x) + R"(", "y": ")" +
               std::to_string(p.y) + R"(", "z": "0"})";
    }
    WriteOverlay("LevelPath" + std::to_string(level) + ".txt",
                 R"({"levelPosGroup": [{"levelPos": [)" + pts + "]}]}");
    WriteOverlay(
        "LevelData" + std::to_string(level) + ".txt",
        R"({"level": )" + std::to_string(level) + R"(, "ballNum": )" + std::to_string(ballColor.size()) +
            R"(, "completeType": 3, "time": "", "collectNums": "",
        "shootPos": {"x": "0", "y": "-3", "z": "0"}, "levelScore": {"one": "100", "two": "200", "three": "300"},
        "ballColor": ")" +
            ballColor + R"(", "specialBalls": [], "colorNum": 3, "ballContinueNums": [], "ballSpeed": ")" +
            speed + "\"" + extra + "}");
}

bool SceneFixture::LoadLevel(int level) {
    const char* res = std::getenv("MC_RES_DIR");
    mc::Resources::Init(res ? res : "res", {overlay.string()});
    mc::Sprite::ClearCache();
    // The resource dictionary outlives scene loads; it must follow the new index.
    if (ResourceManager* rm = ResourceManager::Existing()) {
        // The load flag has to fall together with the contents, or the emptied dictionary would
        // still count as loaded.
        rm->resDictContainer.clear();
        rm->load = false;
    }
    RootCalls::SetCurrentLevel(level);
    mc::World::Get().LoadScene("Game");
    // Completes the requested load at once, so the lookups below find the components of the new
    // scene.
    mc::World::Get().FlushSceneLoad();
    path = BezierPathController::Existing();
    gen = BallGen::Existing();
    shooter = BallShoot::Existing();
    gm = GameManager::Existing();
    return path && gen && shooter && gm;
}

void SceneFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) mc::World::Get().Step(mc::test::kTestStep);
}

void SceneFixture::Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so 0.005 s (0.6 frames) still steps once.
    Frames(static_cast<int>(s * 120.0f + 0.5f));
}
