/*
 * Gives the UI tests a real game world without the executable: SetUp registers the components once
 * per process and then resets the shared engine state for each test, and TearDown clears it again.
 * Tests load a scene, advance it frame by frame with a fixed step, and act through buttons or
 * pointer events. Results are read from the nodes, their texts and the captured log. World, input,
 * time and device are shared by the tests of a process, so anything a test changes there has to be
 * reset before the next one.
 */
#include "UiFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MotionComponents.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "game/GameComponents.h"
#include "ui/HudBackendUi.h"
#include "ui/UiComponents.h"

namespace fs = std::filesystem;

void UiFixture::SetUp() {
    static bool registered = false;
    // Component types, resources and audio belong to the whole process, so only the first test
    // sets them up.
    if (!registered) {
        mc::RegisterMotionComponents();
        mc::RegisterRenderComponents();
        RegisterGameComponents();
        RegisterUiComponents();
        const char* res = std::getenv("MC_RES_DIR");
        mc::Resources::Init(res ? res : "res");
        mc::Audio::Init(true);
        HudBackendUi::Install();  // the level's HUD and screen calls reach the real panels
        registered = true;
    }
    // Whatever an earlier test left is cleared before the systems are installed anew.
    mc::World::Get().Reset();
    mc::ResetMotionSystems();
    mc::EventSystem::Get().Reset();
    mc::Input::Reset();
    mc::InstallMotionSystems();
    mc::InstallRenderSystems();
    mc::World::Get().SetSceneLoader([](const std::string& n) { return mc::Templates::LoadScene(n); });
    // Time advances by the step and not by the wall clock, so results do not depend on the
    // machine's speed.
    mc::Time::fixedStepMode = true;
    mc::Device::SetScreenSize(640, 1136);
    mc::Device::SetDataPath(mc::Resources::ResDir());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per test, directly in the temporary folder, so removing it leaves nothing behind.
    std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(tag.begin(), tag.end(), '/', '_');  // parameterised tests
    // The process id keeps test programs that run at the same time out of each other's folders.
    dataDir = fs::temp_directory_path() / ("mc_ui_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    mc::Device::SetPersistentDataPath(dataDir.string());
    // A fixed date keeps anything that depends on the day the same from run to run.
    mc::Device::SetNow(mc::DateTime::FromCivil(2026, 12, 22, 10, 0, 0));
    FBMgr::Events().clear();
    mc::Log::SetCapture(true);
    // Drops the lines logged so far, so LogHas sees only what comes after this setup.
    mc::Log::ClearCaptured();
}

void UiFixture::TearDown() {
    mc::World::Get().Reset();
    mc::ResetMotionSystems();
    mc::EventSystem::Get().Reset();
    mc::Input::Reset();
    mc::Log::SetCapture(false);
    mc::Device::UseSystemClock();
    mc::Device::SetLanguageCode("en_US");
    std::error_code ec;
    // With an error code the removal reports failure without throwing, so a leftover file cannot
    // break the teardown.
    fs::remove_all(dataDir, ec);
}

void UiFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) mc::World::Get().Step(mc::Time::fixedStep);
}

void UiFixture::StepSeconds(float seconds) {
    // Scaled seconds: under a time scale of 0 this still advances real time frame by frame.
    int frames = static_cast<int>(seconds / mc::Time::fixedStep + 0.5f);
    Step(frames);
}

void UiFixture::LoadScene(const std::string& name) {
    mc::World::Get().LoadScene(name);
    // Carries out the requested load at once; the frame after it lets the new scene start.
    mc::World::Get().FlushSceneLoad();
    Step(1);
}

void UiFixture::BootTitle(const std::string& lang) {
    // Set before the scene loads, because the title picks its texts by language.
    mc::Device::SetLanguageCode(lang);
    LoadScene("Title");
    // The record arrives some frames after the scene, so up to 30 are allowed. On failure the
    // assertion leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 30; ++i) {
        GameRoot* root = GameRoot::Existing();
        if (root && root->dataReady) break;
        Step(1);
    }
    ASSERT_TRUE(GameRoot::Existing() && GameRoot::Existing()->dataReady) << "the save record was not read";
}

mc::Node* UiFixture::Find(const std::string& name) {
    return mc::World::Get().Find(name);
}

// Returns false for a missing node, a node without a button or a locked button, so a test can
// assert that the press took place.
bool UiFixture::Press(const std::string& name) {
    mc::Node* n = Find(name);
    auto* b = n ? n->GetComponent<mc::Button>() : nullptr;
    if (!b || !b->IsInteractable()) return false;
    b->Press();
    return true;
}

void UiFixture::Tap(mc::Vec2 p) {
    mc::Input::Push({mc::PointerEvent::Type::Down, p});
    // Press and release fall in separate frames, as with a real finger.
    Step(1);
    mc::Input::Push({mc::PointerEvent::Type::Up, p});
    Step(1);
}

bool UiFixture::LogHas(const std::string& needle) {
    return mc::Log::Contains(needle);
}

std::string UiFixture::TextOf(const std::string& name) {
    mc::Node* n = Find(name);
    auto* t = n ? n->GetComponent<mc::Text>() : nullptr;
    // A missing node or text yields a marker naming it, which shows up in the failed comparison.
    return t ? t->text : std::string("<no text " + name + ">");
}
