/*
 * Boots the title, edits the save record and loads the hall or a level, then gives tests ways to
 * read and press parts of a panel. The order matters: the record is edited after the title boot
 * has read it and before the scene loads, so the scene starts on the edited values. Lookups by
 * path go through Part, and a missing part turns into a marker text, false or null rather than a
 * crash.
 */
#include "Meta2Fixture.h"

#include <cstdlib>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderSystem.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "meta/ItemsRewardsComponents.h"
#include "ui/HudBackendUi.h"

void Meta2Fixture::SetUp() {
    UiFixture::SetUp();
    // SetUp runs for each test, but the static flag keeps the registration to one call per
    // process.
    static bool registered = false;
    if (!registered) {
        RegisterItemsRewardsComponents();
        registered = true;
    }
    // The target serves the screenshots, and one that already exists is kept.
    if (std::getenv("MC_META2_SHOTS") && !mc::RenderSystem::Get().HasTarget())
        mc::RenderSystem::Get().InitOffscreen(640, 1136);
}

void Meta2Fixture::EnterHall(const std::function<void(LocalData&)>& shape, bool quiet) {
    BootTitle();
    if (quiet) {
        DailyRewardState& s = Record().dailyRewardState;
        s.gotIt = true;
        s.gotTime = mc::Device::Now();
        GameRoot::Instance()->kittyCat = false;
    }
    // Runs after the quiet defaults, so a test can override them.
    if (shape) shape(Record());
    LoadScene("Hall");
    Step(2);
    ASSERT_EQ(mc::World::Get().ActiveScene(), "Hall");
}

bool Meta2Fixture::EnterLevel(int level, const std::function<void(LocalData&)>& shape) {
    HudBackendUi::Install();
    BootTitle();
    Record().currentLevel = level;
    if (shape) shape(Record());
    LoadScene("Game");
    StepSeconds(4);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Game");
    return true;
}

LocalData& Meta2Fixture::Record() {
    return GameRoot::Instance()->LocalData();
}

mc::Node* Meta2Fixture::Part(mc::Node* root, const std::string& path) {
    return root ? CommonExtension::FindAll(root, path) : nullptr;
}

std::string Meta2Fixture::TextIn(mc::Node* root, const std::string& path) {
    mc::Node* n = Part(root, path);
    auto* t = n ? n->GetComponent<mc::Text>() : nullptr;
    return t ? t->text : "<no text " + path + ">";
}

std::string Meta2Fixture::SpriteIn(mc::Node* root, const std::string& path) {
    mc::Node* n = Part(root, path);
    auto* img = n ? n->GetComponent<mc::Image>() : nullptr;
    return img ? img->sprite : "<no image " + path + ">";
}

bool Meta2Fixture::ShownIn(mc::Node* root, const std::string& path) {
    mc::Node* n = Part(root, path);
    return n && n->ActiveInHierarchy();
}

bool Meta2Fixture::PressIn(mc::Node* root, const std::string& path) {
    mc::Node* n = Part(root, path);
    auto* b = n ? n->GetComponent<mc::Button>() : nullptr;
    // Finding b implies that n is not null. Hidden and disabled buttons are refused, so a test
    // cannot press what a player could not.
    if (!b || !b->IsInteractable() || !n->ActiveInHierarchy()) return false;
    b->Press();
    return true;
}

int Meta2Fixture::Coins() {
    return Record().currentMoney;
}

int Meta2Fixture::PropCount(int propId) {
    // The first matching entry counts; an id without an entry reads as 0.
    for (const GameProp& p : Record().gameProps)
        if (p.propId == propId) return p.propNums;
    return 0;
}

void Meta2Fixture::Shot(const std::string& name) {
    const char* dir = std::getenv("MC_META2_SHOTS");
    if (!dir) return;
    // One more frame, so the picture shows the latest changes.
    Step(1);
    mc::RenderSystem::Get().SaveScreenshot(std::string(dir) + "/" + name + ".png");
}
