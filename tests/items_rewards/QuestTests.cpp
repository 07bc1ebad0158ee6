// Daily quests: the day reset, counting, the row states, claiming and the hall's red dot.
#include <gtest/gtest.h>

#include "Meta2Fixture.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Node.h"
#include "frame/GameRoot.h"
#include "meta/QuestPanel.h"
#include "ui/LanguageManager.h"
#include "ui/PreLevelPanel.h"

namespace {

// Drives the daily quest panel against a player record and checks both what the rows show and what
// is written back. Tests edit the record in the lambda given to EnterHall, or through Progress,
// then open the panel, press row buttons and compare texts, coins and props. Rows are reached by
// child index but progress by quest id, and the two differ by one: Row(q, 1) shows quest 2.
struct QuestTest : Meta2Fixture {
    // Returns a reference into the record, so a test can also write through it. An unknown id
    // fails the test but must still return something to bind to, hence the static, which keeps its
    // contents between calls.
    MissionProgress& Progress(int id) {
        for (MissionProgress& p : Record().missionProgresses)
            if (p.missionId == id) return p;
        ADD_FAILURE() << "no progress of quest " << id;
        static MissionProgress none;
        return none;
    }
    mc::Node* Row(QuestPanel* q, int i) { return q->ItemList_Transform->Child(i); }
    std::string Say(const std::string& key) { return LanguageManager::Instance()->GetString(key); }
};

TEST_F(QuestTest, FirstOpeningOnALaterDayClearsAllProgressOnce) {
    const mc::DateTime now = mc::Device::Now();
    // Every quest starts full and claimed under yesterday's stamp, so both fields have to change
    // for the reset to be seen.
    EnterHall([&](LocalData& d) {
        d.missionTime = now.AddDays(-1);
        for (MissionProgress& p : d.missionProgresses) {
            p.currentNums = p.totalNums;
            p.gotIt = true;
        }
    });
    QuestPanel* q = Open<QuestPanel>();
    ASSERT_NE(q, nullptr);
    for (const MissionProgress& p : Record().missionProgresses) {
        EXPECT_EQ(p.currentNums, 0) << "quest " << p.missionId;
        EXPECT_FALSE(p.gotIt) << "quest " << p.missionId;
    }
    // The stored time must have moved on to today; yesterday's stamp would lie before the start of
    // the day.
    EXPECT_TRUE(mc::DateTime::FromCivil(now.Year(), now.Month(), now.Day()) <= Record().missionTime);

    // Progress made later the same day survives closing and opening again.
    Progress(2).currentNums = 7;
    q->close();
    StepSeconds(0.5f);
    Open<QuestPanel>();
    EXPECT_EQ(Progress(2).currentNums, 7);
    EXPECT_EQ(TextIn(Row(q, 1), "ProgressText"), "7/100");
}

TEST_F(QuestTest, SameDayProgressIsKeptByANewPanel) {
    EnterHall([](LocalData& d) {
        d.missionTime = mc::Device::Now().AddSeconds(-3600);
        d.missionProgresses[0].currentNums = 3;
        d.missionProgresses[0].gotIt = true;
    });
    Open<QuestPanel>();
    EXPECT_EQ(Record().missionProgresses[0].currentNums, 3);
    EXPECT_TRUE(Record().missionProgresses[0].gotIt);
}

TEST_F(QuestTest, RowShowsTableTextsIconsAndRewards) {
    EnterHall();
    QuestPanel* q = Open<QuestPanel>();
    const auto& missions = GameRoot::Instance()->ExcelData().missions;
    ASSERT_EQ(q->ItemList_Transform->ChildCount(), static_cast<int>(missions.size()));
    // The first quest of the tables: watch adverts, rewards 300 coins and one thunder arrow.
    mc::Node* row = Row(q, 0);
    EXPECT_EQ(TextIn(row, "Tip"), Say(missions[0].name));
    EXPECT_EQ(SpriteIn(row, "Icon"), "quest_video");
    EXPECT_EQ(SpriteIn(row, "Icon1"), "item_coin");
    EXPECT_EQ(TextIn(row, "Icon1/Text"), "300");
    EXPECT_EQ(SpriteIn(row, "Icon2"), "skill_thunder");
    EXPECT_EQ(TextIn(row, "Icon2/Text"), "1");
    EXPECT_EQ(TextIn(q->node(), "TextTitle"), Say("每日任务"));
    StepSeconds(0.4f);
    Shot("quests");
}

TEST_F(QuestTest, BallCountingStopsAtTheTargetAndTurnsGoIntoClaim) {
    // Quest 2 normally needs 100; a target of 10 with 9 done leaves one count to go.
    EnterHall([](LocalData& d) {
        for (MissionProgress& p : d.missionProgresses)
            if (p.missionId == 2) p.totalNums = 10, p.currentNums = 9;
    });
    QuestPanel* q = Open<QuestPanel>();
    // The row is looked up once and used after both refreshes, so FreshMissionPanel has to update
    // the rows in place.
    mc::Node* row = Row(q, 1);
    EXPECT_EQ(TextIn(row, "ProgressText"), "9/10");
    EXPECT_EQ(TextIn(row, "BtnQuit/Text"), Say("去完成"));

    GameRoot::Instance()->AddMissionNums(2);
    q->FreshMissionPanel();
    EXPECT_EQ(TextIn(row, "ProgressText"), "10/10");
    EXPECT_EQ(TextIn(row, "BtnQuit/Text"), Say("领取"));

    // One count too many: 10 + 1 must stay 10 in the record as well as in the text.
    GameRoot::Instance()->AddMissionNums(2);
    q->FreshMissionPanel();
    EXPECT_EQ(Progress(2).currentNums, 10);
    EXPECT_EQ(TextIn(row, "ProgressText"), "10/10");
}

TEST_F(QuestTest, ClaimGrantsBothRewardsOnceAndDisablesTheButton) {
    EnterHall([](LocalData& d) {
        // Two past the target, so the claim state must accept more than an exact match.
        for (MissionProgress& p : d.missionProgresses)
            if (p.missionId == 1) p.currentNums = p.totalNums + 2;  // adverts count past the target
    });
    const int coins = Coins(), arrows = PropCount(13);
    QuestPanel* q = Open<QuestPanel>();
    mc::Node* row = Row(q, 0);
    ASSERT_EQ(TextIn(row, "BtnQuit/Text"), Say("领取"));
    ASSERT_TRUE(PressIn(row, "BtnQuit"));
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(PropCount(13), arrows + 1);
    EXPECT_TRUE(Progress(1).gotIt);
    EXPECT_EQ(TextIn(row, "BtnQuit/Text"), Say("已领取"));
    // PressIn reports false for the disabled button, and the coins are compared again to show that
    // nothing was paid twice.
    EXPECT_FALSE(PressIn(row, "BtnQuit"));
    EXPECT_EQ(Coins(), coins + 300);
}

TEST_F(QuestTest, GoOnTheFirstRowStaysAndOnOthersOpensTheLevelStart) {
    EnterHall([](LocalData& d) { d.maxLevel = 7; });
    QuestPanel* q = Open<QuestPanel>();
    ASSERT_TRUE(PressIn(Row(q, 0), "BtnQuit"));
    Step(1);
    EXPECT_EQ(UIManager::Instance()->Top(), q);
    EXPECT_EQ(Existing<PreLevelPanel>(), nullptr);

    ASSERT_TRUE(PressIn(Row(q, 2), "BtnQuit"));
    Step(1);
    auto* start = Existing<PreLevelPanel>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(UIManager::Instance()->Top(), start);
    EXPECT_EQ(start->currentLevel, 7);
    StepSeconds(0.5f);
    EXPECT_FALSE(q->node()->ActiveSelf());
}

TEST_F(QuestTest, HallRedDotFollowsFinishedUnclaimedQuests) {
    EnterHall([](LocalData& d) {
        for (MissionProgress& p : d.missionProgresses)
            if (p.missionId == 3) p.currentNums = p.totalNums;
    });
    mc::Node* hall = UIManager::Instance()->GetRegistered("GameHallPanel")->node();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(ShownIn(hall, "RedDot_Mission"));
    QuestPanel* q = Open<QuestPanel>();
    // Claiming quest 3 clears the dot only because no other quest in this record is finished and
    // unclaimed.
    ASSERT_TRUE(PressIn(Row(q, 2), "BtnQuit"));
    q->close();
    Step(1);
    EXPECT_FALSE(ShownIn(hall, "RedDot_Mission"));
}

TEST_F(QuestTest, BrokenRewardTextGrantsOnlyTheReadableEntry) {
    EnterHall([](LocalData& d) { d.missionProgresses[0].currentNums = d.missionProgresses[0].totalNums; });
    // Entries are split at '|' and each is id-count: 1-50 is 50 of item 1, the coins, while x-y
    // holds no numbers. The table is changed before the panel opens so that the rows are built
    // from it.
    GameRoot::Instance()->ExcelData().missions[0].reward = "1-50|x-y";
    const int coins = Coins();
    QuestPanel* q = Open<QuestPanel>();
    EXPECT_FALSE(ShownIn(Row(q, 0), "Icon2"));
    ASSERT_TRUE(PressIn(Row(q, 0), "BtnQuit"));
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_TRUE(LogHas("unreadable reward"));
}

}  // namespace
