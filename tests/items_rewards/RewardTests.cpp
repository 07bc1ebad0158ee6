// Rewards: the reward panel, the daily check and daily panel, the beginner panel, the star box and
// the notices.
#include <gtest/gtest.h>

#include "Meta2Fixture.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "meta/BeginerPanel.h"
#include "meta/DailyRewardPanel.h"
#include "meta/RewardPanel.h"
#include "meta/StarRewardPanel.h"
#include "meta/UnLockPanel.h"
#include "ui/LanguageManager.h"

namespace {

// Each test enters the hall with a save edited by its lambda, works the panels by button or by
// direct call, then compares the saved record with what the panels show. Passing quiet=false lets
// the hall's own daily check run, which the daily panel tests depend on.
struct RewardTest : Meta2Fixture {
    std::string Say(const std::string& key) { return LanguageManager::Instance()->GetString(key); }
    mc::Node* Cell(DailyRewardPanel* p, int i) { return p->allItems[static_cast<size_t>(i)]; }
    // Which cells show their "Claimed" stamp and "Edge" frame, as "C" / "E" / "-" per cell.
    std::string Marks(const std::vector<mc::Node*>& cells) {
        std::string out;
        // Edge is looked at first, so a cell showing both parts counts as E. With days 1 to 3
        // claimed and day 4 on offer the seven cells read "CCCE---".
        for (mc::Node* c : cells) out += ShownIn(c, "Edge") ? 'E' : ShownIn(c, "Claimed") ? 'C' : '-';
        return out;
    }
    // Only active children count, so an entry that is hidden but still attached to ContentPos is
    // left out.
    int Entries(RewardPanel* r) {
        int n = 0;
        for (mc::Node* c : r->ContentPos->Children()) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }
    void TapScreen() { Tap({320, 300}); }
    // Either sign is enough: a registered BankPanel or its name in the captured log. Old log lines
    // would count too, so clear the log before relying on a false answer.
    bool PiggyBankOffered() {
        return UIManager::Instance()->GetRegistered("BankPanel") != nullptr || LogHas("BankPanel");
    }
};

TEST_F(RewardTest, NewPlayerGetsDayOneAndThePiggyBankAfterTheRewardCloses) {
    EnterHall({}, /*quiet=*/false);
    auto* daily = Existing<DailyRewardPanel>();
    ASSERT_NE(daily, nullptr) << "the hall's daily check opens the daily panel";
    EXPECT_TRUE(daily->node()->ActiveInHierarchy());
    EXPECT_EQ(daily->currentDayNum, 1);
    EXPECT_EQ(Marks(daily->allItems), "E------");
    EXPECT_EQ(TextIn(Cell(daily, 0), "Text"), "x200");
    EXPECT_EQ(SpriteIn(Cell(daily, 0), "Icon"), "item_coin");
    // Cell indices start at 0 while days start at 1, so index 6 is day 7.
    EXPECT_EQ(SpriteIn(Cell(daily, 6), "Icon"), "day7_chest");  // the 7th cell keeps its own picture
    Shot("daily");

    // Read before the press, because the claim pays at once, ahead of the counting animation.
    const int coins = Coins();
    ASSERT_TRUE(PressIn(daily->node(), "BtnLingqu"));
    EXPECT_EQ(Coins(), coins + 200);
    const DailyRewardState& s = Record().dailyRewardState;
    EXPECT_TRUE(s.gotIt);
    EXPECT_EQ(s.gotTime, mc::Device::Now());
    EXPECT_FALSE(daily->node()->ActiveSelf());
    auto* reward = Existing<RewardPanel>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Entries(reward), 1);
    // The reward is granted at once; its number counts up to it as the entry pops up.
    EXPECT_EQ(TextIn(reward->node(), "RewardText"), Say("金币") + " \u00d7 0");
    // Halfway through the reveal the number is still on its way up, at about 100 of 200, so the
    // full amount must not be showing yet.
    StepSeconds(RewardPanel::kRevealCount / 2);
    EXPECT_NE(TextIn(reward->node(), "RewardText"), Say("金币") + " \u00d7 200");
    // The extra 0.05 s carries the count past its end even if the frame steps add up to slightly
    // less than the reveal time.
    StepSeconds(RewardPanel::kRevealCount / 2 + 0.05f);
    EXPECT_EQ(TextIn(reward->node(), "RewardText"), Say("金币") + " \u00d7 200");
    Shot("reward");

    // Clears earlier mentions of BankPanel. The false check before the tap then shows that closing
    // the reward, not claiming it, brings the offer.
    mc::Log::ClearCaptured();
    EXPECT_FALSE(PiggyBankOffered());
    TapScreen();
    EXPECT_FALSE(reward->node()->ActiveSelf());
    EXPECT_TRUE(PiggyBankOffered());
    EXPECT_FALSE(reward->runcallback);
    EXPECT_EQ(Entries(reward), 0);
}

TEST_F(RewardTest, DailyPanelStaysShutOnTheDayOfTheClaim) {
    EnterHall({}, /*quiet=*/false);
    ASSERT_TRUE(PressIn(Existing<DailyRewardPanel>()->node(), "BtnLingqu"));
    // Loading the hall again on the same date runs the daily check a second time, now with a claim
    // on record.
    LoadScene("Hall");
    Step(2);
    auto* daily = Existing<DailyRewardPanel>();
    // Both outcomes are fine: the panel was never created in the reloaded scene, or it exists but
    // is hidden.
    EXPECT_TRUE(daily == nullptr || !daily->node()->ActiveInHierarchy());
    // The stored day stays at the claimed one; it moves on only when the hall is entered on a
    // later date.
    EXPECT_EQ(Record().dailyRewardState.day, 1);
}

// However many days were missed, the cycle moves by one. Day 3 claimed three days ago opens day 4,
// not day 6, and day 7 goes round to day 1 with all the claimed stamps gone.
TEST_F(RewardTest, LaterDayMovesOnOneDayAndWrapsAfterTheSeventh) {
    struct Case {
        int day;
        int expectDay;
        const char* marks;
    };
    for (const Case& c : {Case{3, 4, "CCCE---"}, Case{7, 1, "E------"}}) {
        SCOPED_TRACE(c.day);
        EnterHall(
            [&](LocalData& d) {
                d.dailyRewardState = {c.day, true, mc::Device::Now().AddDays(-3)};
            },
            /*quiet=*/false);
        auto* daily = Existing<DailyRewardPanel>();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(Record().dailyRewardState.day, c.expectDay);
        // Moving to the new day also has to lower the claimed flag, or the day could not be
        // claimed.
        EXPECT_FALSE(Record().dailyRewardState.gotIt);
        EXPECT_EQ(daily->currentDayNum, c.expectDay);
        EXPECT_EQ(Marks(daily->allItems), c.marks);
    }
}

TEST_F(RewardTest, ASecondClaimOfTheDayGrantsNothing) {
    // An unclaimed day with an empty claim time is offered as it stands, so the panel opens on day
    // 4 without moving on.
    EnterHall([](LocalData& d) { d.dailyRewardState = {4, false, {}}; }, /*quiet=*/false);
    auto* daily = Existing<DailyRewardPanel>();
    ASSERT_NE(daily, nullptr);
    const int coins = Coins();
    daily->Button_Lingqu();
    EXPECT_EQ(Coins(), coins + 500);  // day 4 of the tables: 500 coins
    // The first claim hides the panel, so the method is called directly. The refusal must
    // therefore come from the claim itself and not from a button that is out of reach.
    daily->Button_Lingqu();
    EXPECT_EQ(Coins(), coins + 500);
}

TEST_F(RewardTest, AClockMovedAcrossAMonthOrBackPaysNoDayTwice) {
    // Day 4 claimed on the first of a month, the day after the day-3 claim.
    mc::Device::SetNow(mc::DateTime::FromCivil(2027, 1, 1, 10, 0, 0));
    EnterHall(
        [](LocalData& d) {
            // Only 13 hours lie between this claim and the clock set above, yet day 4 opens: what
            // counts is the calendar date, not 24 hours gone by.
            d.dailyRewardState = {3, true, mc::DateTime::FromCivil(2026, 12, 31, 21, 0, 0)};
        },
        /*quiet=*/false);
    auto* daily = Existing<DailyRewardPanel>();
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->currentDayNum, 4);
    int coins = Coins();
    daily->Button_Lingqu();
    ASSERT_EQ(Coins(), coins + 500);

    // The clock set back to the last day of the month before (or any day up to the claim) opens
    // nothing and pays nothing, however the day, month and year compare on their own.
    for (const mc::DateTime& back :
         {mc::DateTime::FromCivil(2026, 12, 31, 23, 0, 0), mc::DateTime::FromCivil(2026, 2, 28, 8, 0, 0),
          mc::DateTime::FromCivil(2027, 1, 1, 23, 59, 0)}) {
        // 31 December and 28 February 2026 have a larger day and month than the claim on 1 January
        // 2027 but an earlier year, so comparing the fields one by one would take them for later.
        // The third time is later on the claim's own date, which must not open a day either.
        SCOPED_TRACE(back.ToString());
        mc::Device::SetNow(back);
        LoadScene("Hall");
        Step(2);
        daily = Existing<DailyRewardPanel>();
        EXPECT_TRUE(daily == nullptr || !daily->node()->ActiveInHierarchy());
        EXPECT_EQ(Record().dailyRewardState.day, 4);
        EXPECT_TRUE(Record().dailyRewardState.gotIt);
        coins = Coins();
        // The reloaded hall may have created no panel, and the forced claim below needs one.
        if (!daily) daily = Open<DailyRewardPanel>();
        // Puts day 5 up without the hall's check, so the claim has to refuse on its own.
        daily->ShowPanel(5);
        daily->Button_Lingqu();
        EXPECT_EQ(Coins(), coins);
    }

    // Once the clock passes the claim's date the next day opens; a claim left open is not paid on
    // a clock set back to before the last claim either.
    mc::Device::SetNow(mc::DateTime::FromCivil(2027, 1, 2, 9, 0, 0));
    // 2 January is the first date after the claim, so this load moves the record from day 4 to day
    // 5 and opens it.
    LoadScene("Hall");
    Step(2);
    daily = Existing<DailyRewardPanel>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->node()->ActiveInHierarchy());
    EXPECT_EQ(daily->currentDayNum, 5);
    EXPECT_FALSE(Record().dailyRewardState.gotIt);
    // The day is open and unclaimed here, so the claimed flag cannot stop the payment; only the
    // date of the last claim can.
    mc::Device::SetNow(mc::DateTime::FromCivil(2026, 12, 25, 9, 0, 0));
    coins = Coins();
    daily->Button_Lingqu();
    EXPECT_EQ(Coins(), coins);
    // A refused claim leaves the day open instead of using it up.
    EXPECT_FALSE(Record().dailyRewardState.gotIt);
}

// A stored day outside 1 to 7 is read as day 1 before the usual step is taken. 0 and -3 are
// unclaimed and so offer day 1, while 9 was claimed yesterday, counts as a claimed day 1 and moves
// on to day 2.
TEST_F(RewardTest, ADayOutsideTheCycleCountsAsDayOne) {
    struct Case {
        DailyRewardState stored;
        int day;  // the day offered
    } cases[] = {{{0, false, {}}, 1}, {{-3, false, {}}, 1}, {{9, true, mc::Device::Now().AddDays(-1)}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.day);
        EnterHall([&](LocalData& d) { d.dailyRewardState = c.stored; }, /*quiet=*/false);
        auto* daily = Existing<DailyRewardPanel>();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->currentDayNum, c.day);
        // The corrected day is written back to the record, not just shown on the panel.
        EXPECT_EQ(Record().dailyRewardState.day, c.day);
        if (c.day == 1) {
            EXPECT_EQ(Marks(daily->allItems), "E------");
            const int coins = Coins();
            daily->Button_Lingqu();
            EXPECT_EQ(Coins(), coins + 200);  // day 1 of the tables
        }
        // Drops this case's world, so the panel found in the next case is not the one opened here.
        mc::World::Get().Reset();
    }
}

TEST_F(RewardTest, EntriesAddUpUntilThePanelCloses) {
    EnterHall();
    auto* reward = Open<RewardPanel>();
    ASSERT_NE(reward, nullptr);
    const int coins = Coins(), wind = PropCount(14);
    // With false as the last argument the reward leaves runcallback down, which is checked below.
    reward->ShowDailyReward(1, 50, false);
    reward->ShowDailyReward(14, 2, false);
    // The hall's star box reaches the panel by a call text.
    ASSERT_TRUE(UICalls::Call(reward->node(), "RewardPanel.ShowDailyReward(1,2000,false)"));
    // 50 and 2000 coins are both paid before a single frame has been stepped; the entries on
    // screen only report them.
    EXPECT_EQ(Coins(), coins + 2050);
    EXPECT_EQ(PropCount(14), wind + 2);
    EXPECT_EQ(reward->CreatObj.size(), 3u);
    EXPECT_FALSE(reward->runcallback);
    Step(2);
    EXPECT_EQ(Entries(reward), 3);
    // The entries sit side by side.
    EXPECT_NE(reward->ContentPos->Child(0)->localPosition.x, reward->ContentPos->Child(1)->localPosition.x);

    TapScreen();
    EXPECT_FALSE(reward->node()->ActiveSelf());
    // The panel's own list empties at once, but the entry nodes leave ContentPos only with the
    // next frame, hence the step before counting children.
    EXPECT_TRUE(reward->CreatObj.empty());
    Step(1);
    EXPECT_EQ(reward->ContentPos->ChildCount(), 0);
}

TEST_F(RewardTest, ListedRewardsShowOneByOneAndPayThroughTheHall) {
    EnterHall();
    // Fixes the starting number, so the three hearts of the list must end at exactly 13.
    Record().currentHeart = 10;
    auto* reward = Open<RewardPanel>();
    const int coins = Coins();
    // Unlike ShowDailyReward, which pays on the call, this shows the entries in list order, the
    // first at once and the next within 0.35 s, and pays only after the last one is up.
    reward->ShowReward({{DrapType::money, 120}, {DrapType::lift, 3}});
    EXPECT_EQ(Entries(reward), 1);
    EXPECT_EQ(SpriteIn(reward->ContentPos->Child(0), "Icon"), "item_coin");
    StepSeconds(0.35f);
    EXPECT_EQ(Entries(reward), 2);
    EXPECT_EQ(SpriteIn(reward->ContentPos->Child(1), "Icon"), "item_heart");
    EXPECT_EQ(TextIn(reward->ContentPos->Child(1), "RewardText"), "3");
    // Both entries are on screen by now and still nothing has been paid.
    EXPECT_EQ(Coins(), coins);
    StepSeconds(0.35f);
    EXPECT_EQ(Coins(), coins + 120);
    EXPECT_EQ(Record().currentHeart, 13);
}

TEST_F(RewardTest, BeginerPanelShowsEveryItemAndOpensNoPiggyBank) {
    EnterHall();
    auto* p = Open<BeginerPanel>();
    ASSERT_NE(p, nullptr);
    // Opened at day 7, the first six cells carry the claimed stamp and the seventh the frame.
    p->ShowPanel(7);
    EXPECT_EQ(Marks(p->allItems), "CCCCCCE");
    EXPECT_EQ(SpriteIn(p->allItems[6], "Icon"), "head_202");
    EXPECT_TRUE(ShownIn(p->allItems[0], "Board"));
    ASSERT_TRUE(PressIn(p->node(), "BtnLingqu"));
    EXPECT_TRUE(Record().beginRewardState.gotIt);
    bool owned = false;
    // A picture can be listed without being owned, so the id alone proves nothing; the have flag
    // must be set as well.
    for (const UserItem& h : Record().headimgs) owned = owned || (h.id == 202 && h.have);
    EXPECT_TRUE(owned);
    auto* reward = Existing<RewardPanel>();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->runcallback);
}

// Stars are never used up. The label takes twenty off the total for each box paid: 27 stars read
// 27/20, and after one box 27 - 20 = 7, so 7/20.
TEST_F(RewardTest, StarBoxPaysForEveryTwentyStars) {
    EnterHall([](LocalData& d) {
        for (int i = 0; i < 9; ++i) d.levelStars[static_cast<size_t>(i)].starNum = 3;  // 27 stars
    });
    mc::Node* hall = UIManager::Instance()->GetRegistered("GameHallPanel")->node();
    EXPECT_EQ(TextIn(hall, "TextStar"), "27/20");
    const int coins = Coins();
    ASSERT_TRUE(PressIn(hall, "ClickRigion"));
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(Record().starBoxReward.lingqucishu, 1);
    EXPECT_EQ(TextIn(hall, "TextStar"), "7/20");
    ASSERT_NE(Existing<RewardPanel>(), nullptr);
    EXPECT_TRUE(Existing<RewardPanel>()->node()->ActiveSelf());

    // Below twenty the box explains itself.
    TapScreen();
    // The same spot is pressed as before, but with 7 stars left it opens the explanation instead
    // of paying. The tap above has first closed the reward panel.
    ASSERT_TRUE(PressIn(hall, "ClickRigion"));
    Step(1);
    auto* info = Existing<StarRewardPanel>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TextIn(info->node(), "TextTitle"), Say("星星宝箱"));
    EXPECT_EQ(TextIn(info->node(), "Tip"), Say("收集20个星星开启宝箱"));
    EXPECT_EQ(TextIn(info->node(), "BtnBuy/Text"), Say("继续"));
    StepSeconds(0.4f);
    Shot("starbox");
    ASSERT_TRUE(PressIn(info->node(), "BtnBuy"));
    // The panel closes over time, so it is checked only after the wait.
    StepSeconds(0.4f);
    EXPECT_FALSE(info->node()->ActiveSelf());
}

// With no stars, a count of -2 reads as 0 + 2 × 20 = 40. Each press raises the count by one
// without paying, from 40 to 20 to 0, so a damaged count mends itself and earns nothing.
TEST_F(RewardTest, AStarBoxCountBelowZeroPaysNothingAndClimbsBack) {
    EnterHall([](LocalData& d) { d.starBoxReward.lingqucishu = -2; });
    mc::Node* hall = UIManager::Instance()->GetRegistered("GameHallPanel")->node();
    EXPECT_EQ(TextIn(hall, "TextStar"), "40/20");
    const int coins = Coins();
    for (int expect : {-1, 0}) {
        ASSERT_TRUE(PressIn(hall, "ClickRigion"));
        EXPECT_EQ(Coins(), coins) << "no coins taken, none given";
        EXPECT_EQ(Record().starBoxReward.lingqucishu, expect);
    }
    EXPECT_EQ(TextIn(hall, "TextStar"), "0/20");
    auto* reward = Existing<RewardPanel>();
    // The panel may not exist at all, since no reward was ever shown.
    EXPECT_TRUE(reward == nullptr || !reward->node()->ActiveSelf());
}

// The notice names the first of levels 5, 15 and 30 that lies above the given level. Reaching a
// gate moves on to the next, so 4 gives 5 but 5 gives 15, and from 30 up the last gate stays.
TEST_F(RewardTest, UnlockNoticeNamesTheNextGate) {
    EXPECT_EQ(UnLockPanel::TipKey(1), "关卡5开启");
    EXPECT_EQ(UnLockPanel::TipKey(4), "关卡5开启");
    EXPECT_EQ(UnLockPanel::TipKey(5), "关卡15开启");
    EXPECT_EQ(UnLockPanel::TipKey(14), "关卡15开启");
    EXPECT_EQ(UnLockPanel::TipKey(15), "关卡30开启");
    EXPECT_EQ(UnLockPanel::TipKey(100), "关卡30开启");
    EnterHall([](LocalData& d) { d.maxLevel = 4; });
    auto* p = Open<UnLockPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TextIn(p->node(), "Tip"), Say("关卡5开启"));
    p->close();
    StepSeconds(0.4f);
    Record().maxLevel = 15;
    Open<UnLockPanel>();
    // p still comes from the first Open, so this check relies on the second one showing the same
    // panel again with its text refreshed.
    EXPECT_EQ(TextIn(p->node(), "Tip"), Say("关卡30开启"));
    StepSeconds(0.4f);
    Shot("unlock");
}

}  // namespace

// The number rises in step with time and is cut to a whole number, so 200 is at 100 halfway and 1
// still shows 0 just after the start. Times before the start give 0, and times past the end hold
// the full reward.
TEST(RewardReveal, CountsUpToTheRewardWithinItsTime) {
    struct Case {
        int nums;
        float t;
        int shown;
    } cases[] = {{200, 0, 0},
                 {200, RewardPanel::kRevealCount / 2, 100},
                 {200, RewardPanel::kRevealCount, 200},
                 {200, 5, 200},
                 {1, 0.01f, 0},
                 {3, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RewardPanel::CountAt(c.nums, c.t), c.shown) << c.nums << " at " << c.t;
}
