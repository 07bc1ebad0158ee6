/*
 * Takes a test from the title scene into the running hall and reads back what the hall shows.
 * EnterHall() changes the save record while the title is still up, so the hall's first frame
 * already works from the shaped values. The lookups fetch the hall panel anew on each call, so
 * they keep working after the Hall scene is loaded again. A missing node gives a marker text or
 * false instead of a crash. Pictures depend on one environment variable, which both SetUp() and
 * Shot() consult.
 */
#include "HallFixture.h"

#include <cstdlib>

#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderSystem.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"
#include "ui/UIManager.h"

namespace {
const char* ShotDir() {
    return std::getenv("MC_HALL_SHOTS");
}
}  // namespace

void HallFixture::SetUp() {
    UiFixture::SetUp();
    // The target is made only when pictures are wanted and none exists yet, so later tests in the
    // same process reuse it.
    if (ShotDir() && !mc::RenderSystem::Get().HasTarget()) mc::RenderSystem::Get().InitOffscreen(640, 1136);
}

void HallFixture::EnterHall(const std::function<void(LocalData&)>& shape) {
    BootTitle(hallLang);
    // Today's daily reward counts as taken and the piggy bank has had its one showing of the run, so
    // neither panel opens over the hall in every test.
    Record().dailyRewardState = DailyRewardState{1, true, mc::Device::Now()};
    GameRoot::Instance()->kittyCat = false;
    // Runs after the defaults above, so a test can override them, and before the start button, so
    // the hall sees the result. An empty function has to be skipped, since calling one throws.
    if (shape) shape(Record());
    Step(1);
    // A failed ASSERT here leaves only EnterHall(); the calling test carries on, so it may still
    // meet a null Hall().
    ASSERT_TRUE(Press("BtnStart"));
    Step(1);  // the scene loads at the end of this frame
    Step(1);  // the hall's first frame
    ASSERT_EQ(mc::World::Get().ActiveScene(), "Hall");
    ASSERT_NE(Hall(), nullptr);
}

LocalData& HallFixture::Record() {
    return GameRoot::Instance()->LocalData();
}

GameHallPanel* HallFixture::Hall() {
    return UIManager::Instance()->UIisExist<GameHallPanel>();
}

std::string HallFixture::SpriteOf(const std::string& nodePath) {
    mc::Node* n = Hall() ? Hall()->node()->FindDeep(nodePath) : nullptr;
    auto* img = n ? n->GetComponent<mc::Image>() : nullptr;
    // The marker carries the path, so a failed comparison names the node that was not found.
    return img ? img->sprite : "<no image " + nodePath + ">";
}

std::string HallFixture::HallText(const std::string& nodePath) {
    mc::Node* n = Hall() ? Hall()->node()->FindDeep(nodePath) : nullptr;
    auto* t = n ? n->GetComponent<mc::Text>() : nullptr;
    return t ? t->text : "<no text " + nodePath + ">";
}

// Joins one word per star with spaces: two stars read "gold gold grey". Any sprite other than
// img_star_01, or a star without an image, counts as grey.
std::string HallFixture::StarSprites(int i) {
    GameHallPanel* h = Hall();
    if (!h || i < 0 || i >= static_cast<int>(h->mapContanier.size())) return "<no button>";
    mc::Node* stars = h->mapContanier[static_cast<size_t>(i)]->FindChild("LevelStars");
    std::string out;
    for (mc::Node* s : stars->Children()) {
        auto* img = s->GetComponent<mc::Image>();
        out += (out.empty() ? "" : " ") + std::string(img && img->sprite == "img_star_01" ? "gold" : "grey");
    }
    return out;
}

bool HallFixture::Shown(const std::string& name) {
    mc::Node* n = Hall() ? Hall()->node()->FindDeep(name) : nullptr;
    return n && n->ActiveInHierarchy();
}

void HallFixture::StandInLevelScene() {
    mc::World::Get().SetSceneLoader([](const std::string& name) {
        if (name == "Game")
            return mc::Templates::LoadSceneJson({{"name", "Game"}, {"roots", nlohmann::json::array()}},
                                                "stand-in");
        return mc::Templates::LoadScene(name);
    });
}

void HallFixture::Shot(const std::string& name) {
    if (!ShotDir()) return;
    // With pictures switched on, each shot moves the game one frame further than a plain run.
    Step(1);
    mc::RenderSystem::Get().SaveScreenshot(std::string(ShotDir()) + "/" + name + ".png");
}
