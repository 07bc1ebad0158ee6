// The host bridge: one registered advert at a time, quest 1 counting every answer, late answers for a
// panel that has gone, the failed-advert notice, and the custom-event text.
#include <gtest/gtest.h>

#include "EngineReset.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "ui/SDKMgr.h"
#include "ui/SendManager.h"

namespace {

// Tests the advert bridge on a bare engine holding just a GameRoot and an SDKMgr, with no scene
// loaded. Tests register a callback by name, play the host by calling CallBack with a name, and
// compare what was paid with the count of mission 1, which rises for each answer. TearDown clears
// the static hooks, because they hold lambdas that refer to a finished test's local variables.
struct HostBridgeTest : ::testing::Test {
    GameRoot* root = nullptr;
    SDKMgr* sdk = nullptr;
    void SetUp() override {
        mc::test::ResetEngine();
        mc::Node* r = mc::Node::Create("GameRootForTest");
        // Added without running its start-up (no tables or save needed here).
        root = r->AddComponent<GameRoot>();
        root->StopAllRoutines();
        root->LocalData().missionProgresses = {MissionProgress{1, 0, 5, false},
                                               MissionProgress{2, 0, 5, false}};
        sdk = mc::Node::Create("SDKMgr")->AddComponent<SDKMgr>();
    }
    void TearDown() override {
        SDKMgr::hostNotice = nullptr;
        SDKMgr::showAdFailedInHall = nullptr;
        mc::test::ClearEngine();
    }
    int Quest1() { return root->LocalData().missionProgresses[0].currentNums; }
};

}  // namespace

TEST_F(HostBridgeTest, OnlyTheLastRegistrationPays) {
    int coins = 0, hearts = 0;
    sdk->AddCallback("getcoin", [&] { coins += 100; });
    sdk->AddCallback("heart", [&] { hearts += 5; });
    // "heart" has replaced "getcoin", so this answer pays nothing.
    sdk->CallBack("getcoin");
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(Quest1(), 1) << "an unregistered name still counts quest 1";
    sdk->CallBack("heart");
    sdk->CallBack("heart");
    EXPECT_EQ(hearts, 10) << "the entry stays: a second answer pays again";
    EXPECT_EQ(Quest1(), 3);
}

TEST_F(HostBridgeTest, QuestOneCountsPastItsGoal) {
    // Starts at the goal of 5, so 6 shows that the count is not capped; mission 2 must stay
    // untouched.
    root->LocalData().missionProgresses[0].currentNums = 5;
    sdk->CallBack("nothing");
    EXPECT_EQ(Quest1(), 6);
    EXPECT_EQ(root->LocalData().missionProgresses[1].currentNums, 0);
}

TEST_F(HostBridgeTest, LateAnswerForAGonePanelIsHarmless) {
    mc::Node* panel = mc::Node::Create("GameContinuePanel");
    int revived = 0;
    // The panel is passed as the callback's owner, which lets the bridge drop the call once that
    // node is gone.
    sdk->AddCallback(
        "fuhuo", [&] { revived++; }, panel);
    mc::World::Get().Destroy(panel);
    // One step lets the destruction finish before the answer arrives.
    mc::World::Get().Step(1.0f / 120);
    sdk->CallBack("fuhuo");
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(Quest1(), 1);
}

TEST_F(HostBridgeTest, NoticeGoesToTheHostAndAdFailedOnlyInTheHall) {
    std::vector<std::string> notices;
    SDKMgr::hostNotice = [&](const std::string& n) { notices.push_back(n); };
    int shown = 0;
    SDKMgr::showAdFailedInHall = [&] { shown++; };
    sdk->SendEvent("ad_click");
    EXPECT_EQ(notices, std::vector<std::string>{"ad_click"});
    sdk->AdFailed();  // no scene named Hall is active here
    EXPECT_EQ(shown, 0);
}

TEST(SendManager, CustomEventSkipsEmptyKeys) {
    // The value at the empty key's position is dropped with it, so "c" still gets "3" and not "2".
    EXPECT_EQ(SendManager::Instance().SDKCustomEvent("e", {"a", "", "c"}, {"1", "2", "3"}),
              R"({"a":"1","c":"3"})");
    EXPECT_EQ(SendManager::Instance().LevelSuccess("win", 7), R"({"level":"7"})");
}
