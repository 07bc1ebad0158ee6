/*
 * Runs the engine for UI tests: component registration and other process-wide set-up happen once,
 * while engine state, the data folder and the events are renewed for each test. Helpers drive the
 * world in fixed steps; Tap, LoadScene and BootTitle advance frames themselves, whereas Press
 * calls the button directly and steps nothing. An overlay re-indexes the resources over the built
 * content, and TearDown puts the built index back.
 */
#include "UiFixture.h"

#include <cstdlib>

#include "EngineReset.h"
#include "TestFolder.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "game/GameComponents.h"
#include "ui/HudBackendUi.h"
#include "ui/UiComponents.h"

namespace fs = std::filesystem;

namespace {
constexpr mc::test::EngineParts kParts{.motion = true,
                                       .render = true,
                                       .templates = true,
                                       .scenes = true,
                                       .clock = true,
                                       .log = mc::test::LogCapture::Keep};
}  // namespace

void UiFixture::SetUp() {
    // Static because gtest makes a new fixture object for each test, and a member would start at
    // false again.
    static bool registered = false;
    if (!registered) {
        RegisterGameComponents();
        RegisterUiComponents();
        const char* res = std::getenv("MC_RES_DIR");
        mc::Resources::Init(res ? res : "res");
        mc::Audio::Init(true);
        HudBackendUi::Install();  // the level's HUD and screen calls reach the real panels
        registered = true;
    }
    mc::test::ResetEngine(kParts);
    mc::Device::SetDataPath(mc::Resources::ResDir());
    dataDir = mc::test::TestFolder("mc_ui");
    mc::test::FreshFolder(dataDir);
    mc::Device::SetPersistentDataPath(dataDir.string());
    FBMgr::Events().clear();
}

void UiFixture::TearDown() {
    mc::test::ClearEngine(kParts);
    // BootTitle may have changed the language code, which is not held by the fixture; the next
    // test starts from en_US again.
    mc::Device::SetLanguageCode("en_US");
    mc::test::RemoveFolder(dataDir);
    if (!builtResDir_.empty()) {
        mc::Resources::Init(builtResDir_);
        builtResDir_.clear();
    }
}

void UiFixture::UseOverlay(const std::filesystem::path& dir) {
    // Only the first call stores the folder; a later one indexes from that same base, so overlays
    // replace each other instead of stacking.
    if (builtResDir_.empty()) builtResDir_ = mc::Resources::ResDir();
    mc::Resources::Init(builtResDir_, {dir.string()});
}

void UiFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) mc::World::Get().Step(mc::Time::fixedStep);
}

// At a fixed step of 1/120 s, 0.5 seconds makes 60 frames; adding 0.5 before the cast rounds to
// the nearest frame, where plain truncation could lose one.
void UiFixture::StepSeconds(float seconds) {
    // Scaled seconds: under a time scale of 0 this still advances real time frame by frame.
    int frames = static_cast<int>(seconds / mc::Time::fixedStep + 0.5f);
    Step(frames);
}

void UiFixture::LoadScene(const std::string& name) {
    mc::World::Get().LoadScene(name);
    // Carries out the load now, so that the step below is the new scene's first frame.
    mc::World::Get().FlushSceneLoad();
    Step(1);
}

void UiFixture::BootTitle(const std::string& lang) {
    // Set before the load, so that the scene starts with the requested language already in place.
    mc::Device::SetLanguageCode(lang);
    LoadScene("Title");
    // Steps at most 30 more frames and leaves early once the root exists and its data is ready.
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

bool UiFixture::Press(const std::string& name) {
    mc::Node* n = Find(name);
    auto* b = n ? n->GetComponent<mc::Button>() : nullptr;
    // False covers a missing node, a node without a button and a button that is not interactable.
    // Callers need to check the result, since a misspelt name does not fail the test by itself.
    if (!b || !b->IsInteractable()) return false;
    b->Press();
    return true;
}

void UiFixture::Tap(mc::Vec2 p) {
    mc::Input::Push({mc::PointerEvent::Type::Down, p});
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
    // The placeholder carries the name, so a failed comparison shows which node had no text.
    return t ? t->text : std::string("<no text " + name + ">");
}
