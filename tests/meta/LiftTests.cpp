// Hearts and coins in the hall: the count follows from the refill time, the refill timer adds a heart per
// period and shows the countdown, rewards cap at the maximum; the hall's other widgets read the record.
#include <gtest/gtest.h>

#include <cmath>

#include "HallFixture.h"
#include "engine/Affine2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasWalker.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "frame/GameRoot.h"
#include "meta/BuyLifePanel.h"
#include "meta/GameHallPanel.h"
#include "ui/SDKMgr.h"
#include "ui/UIManager.h"

namespace {
struct LiftTest : HallFixture {
    // Enters the hall with that many hearts and the refill time that many seconds ahead.
    void EnterWithRefill(int hearts, double secondsAhead) {
        EnterHall([&](LocalData& d) {
            d.currentHeart = hearts;
            d.huiman_Time = mc::Device::Now().AddSeconds(secondsAhead);
        });
    }
    double SecondsAhead() { return Record().huiman_Time.SecondsSince(mc::Device::Now()); }
};
}  // namespace

TEST_F(LiftTest, HeartsAtHallStartFollowTheRefillTime) {
    struct Case {
        int stored;
        double ahead;
        int hearts;
    } cases[] = {{20, 850.5, 25}, {3, 200, 28}, {25, 900, 25}, {10, 179, 29}, {0, 180.5, 28}, {5, 5399, 0}};
    for (const Case& c : cases) {
        EnterWithRefill(c.stored, c.ahead);
        EXPECT_EQ(Record().currentHeart, c.hearts) << c.ahead;
        EXPECT_EQ(HallText("TextLife"), std::to_string(c.hearts)) << c.ahead;
        mc::World::Get().Reset();
    }
}

TEST_F(LiftTest, CountdownStartsOneFrameAfterTheHall) {
    EnterWithRefill(20, 850.5);
    Step(1);
    EXPECT_EQ(HallText("TextTime"), "02:10");
    EXPECT_EQ(Record().currentHeart, 25);
}

TEST_F(LiftTest, TimerAddsAHeartPerPeriodAndEndsFull) {
    EnterWithRefill(3, 200);
    Step(1);
    ASSERT_EQ(Record().currentHeart, 28);
    EXPECT_TRUE(HallText("TextTime") == "00:19" || HallText("TextTime") == "00:20") << HallText("TextTime");
    StepSeconds(15);
    EXPECT_EQ(Record().currentHeart, 28);
    StepSeconds(7);
    EXPECT_EQ(Record().currentHeart, 29);
    EXPECT_EQ(HallText("TextLife"), "29");
    EXPECT_EQ(HallText("TextTime").substr(0, 3), "02:");
    StepSeconds(180);
    EXPECT_EQ(Record().currentHeart, 30);
    EXPECT_EQ(HallText("TextLife"), "30");
    EXPECT_EQ(HallText("TextTime"), "Max");
}

TEST_F(LiftTest, AStallOrASpellInTheBackgroundBringsEveryHeartItsTimeEarned) {
    EnterWithRefill(24, 1000);
    ASSERT_EQ(Record().currentHeart, 24);  // 29 - 1000 / 180
    // The game stood for 400 s (stalled, or in the background) while the clock went on.
    StepSeconds(1.1f);  // the refill timer runs
    mc::Device::SetNow(mc::Device::Now().AddSeconds(400));
    StepSeconds(1.1f);
    EXPECT_EQ(Record().currentHeart, 26) << "29 - 600 / 180: two periods ran out, two hearts";
    EXPECT_EQ(HallText("TextLife"), "26");

    // A heart bought moves the refill time on by its period and brings itself: the timer adds none.
    Record().currentHeart += 1;
    Record().huiman_Time = Record().huiman_Time.AddSeconds(-180);
    StepSeconds(1.1f);
    EXPECT_EQ(Record().currentHeart, 27) << "no heart counted twice";
}

TEST_F(LiftTest, PassedRefillTimeFillsTheHeartsAndResetsTheTime) {
    EnterWithRefill(7, -3600);
    EXPECT_EQ(Record().currentHeart, 30);
    EXPECT_EQ(HallText("TextTime"), "Max");
    EXPECT_NEAR(SecondsAhead(), 0, 0.1);
    EXPECT_TRUE(LogHas("体力回满，重置huiman_Time"));
}

TEST_F(LiftTest, FullHeartsLeaveTheRefillTimeAlone) {
    EnterWithRefill(30, 600);
    EXPECT_EQ(HallText("TextTime"), "Max");
    EXPECT_NEAR(SecondsAhead(), 600, 0.1);
    StepSeconds(3);
    EXPECT_EQ(HallText("TextTime"), "Max");
}

TEST_F(LiftTest, ClockTurnedBackKeepsTheHeartsAndBringsTheRefillTimeBack) {
    // A refill time more than a full refill ahead: the player keeps the hearts they had, and the refill
    // time comes back to the last second of those hearts' period, so the timer goes on from there.
    struct Case {
        int hearts;
        double ahead;
    } cases[] = {{12, 86400}, {0, 5400.5}, {29, 1e7}};
    for (const Case& c : cases) {
        EnterWithRefill(c.hearts, c.ahead);
        EXPECT_EQ(Record().currentHeart, c.hearts) << c.ahead;
        EXPECT_EQ(HallText("TextLife"), std::to_string(c.hearts)) << c.ahead;
        EXPECT_NEAR(SecondsAhead(), (30 - c.hearts) * 180 - 1, 0.1) << c.ahead;
        Step(1);
        EXPECT_EQ(HallText("TextTime"), "02:58") << c.ahead;
        mc::World::Get().Reset();
    }
    // A new hall after a while counts the same hearts plus those the time has brought.
    EnterWithRefill(12, 86400);
    StepSeconds(181);
    EXPECT_EQ(Record().currentHeart, 13);
    mc::World::Get().LoadScene("Hall");
    Step(2);
    EXPECT_EQ(Record().currentHeart, 13);
}

TEST_F(LiftTest, PurchaseDuringTheTimerIsTakenInWhenTheRefillTimePasses) {
    EnterWithRefill(10, 19 * 180 + 30);
    Step(1);
    ASSERT_EQ(Record().currentHeart, 10);
    // Five hearts bought: the refill time moves 15 minutes nearer; the timer counts on from there (the
    // hearts bought are not counted again, and the hearts never go stale against the refill time).
    Hall()->AddRewardHeart(5);
    Record().huiman_Time = Record().huiman_Time.AddSeconds(-900);
    StepSeconds(200);
    EXPECT_EQ(Record().currentHeart, 16);
    EXPECT_EQ(Record().currentHeart, 29 - static_cast<int>(SecondsAhead() / 180));
    // A new hall counts from the refill time again.
    mc::World::Get().LoadScene("Hall");
    Step(2);
    EXPECT_EQ(Record().currentHeart, 29 - static_cast<int>(SecondsAhead() / 180));
}

TEST_F(LiftTest, RewardsCapHeartsAndCoinsFollowEveryChange) {
    EnterWithRefill(27, 3 * 180 - 10);
    GameHallPanel* h = Hall();
    h->AddRewardHeart(5);
    EXPECT_EQ(Record().currentHeart, 30);
    EXPECT_EQ(HallText("TextLife"), "30");
    Record().currentMoney = 100;
    h->AddReawardMoney(-40);
    EXPECT_EQ(HallText("MoneyText"), "60");
    GameRoot::Instance()->AddProp(1, 250);
    EXPECT_EQ(Record().currentMoney, 310);
    EXPECT_EQ(HallText("MoneyText"), "310");
}

TEST_F(LiftTest, HeartAreaWhenFullShowsTheTip) {
    EnterHall();
    ASSERT_TRUE(Press("ClickRigion22"));
    EXPECT_TRUE(Shown("TipsText"));
    EXPECT_EQ(HallText("TipsText/Text"), "Lives are full!");
    StepSeconds(1.2f);
    EXPECT_FALSE(Shown("TipsText"));
}

TEST_F(LiftTest, FailedAdvertSaysSoInTheHallOverThePanelThatAskedForIt) {
    EnterWithRefill(10, 3000);
    ASSERT_TRUE(Press("ClickRigion22"));
    StepSeconds(0.5f);
    ASSERT_NE(UIManager::Instance()->UIisExist<BuyLifePanel>(), nullptr);
    ASSERT_TRUE(Press("BtnAds"));
    SDKMgr::Instance()->AdFailed();
    Step(1);
    EXPECT_TRUE(Shown("TipsText"));
    EXPECT_EQ(HallText("TipsText/Text"), "The ad failed to load");
    // The tip is drawn after every picture of the heart shop, which stays open over the hall.
    mc::Node* tip = Hall()->node()->FindDeep("TipsText");
    mc::Node* shop = UIManager::Instance()->UIisExist<BuyLifePanel>()->node();
    ASSERT_TRUE(shop->ActiveInHierarchy());
    mc::CanvasWalker walker;
    std::vector<mc::Canvas*> roots;
    mc::CanvasWalker::FindRootCanvases(roots);
    for (mc::Canvas* c : roots) walker.AddCanvas(c, mc::Affine2D::Of(c->node()), 1);
    std::vector<const mc::CanvasItem*> order;
    walker.Order(false, order);
    auto under = [](mc::Node* n, mc::Node* root) {
        for (; n; n = n->Parent())
            if (n == root) return true;
        return false;
    };
    int lastShop = -1, firstTip = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        mc::Node* n = order[static_cast<size_t>(i)]->graphic->node();
        if (under(n, shop)) lastShop = i;
        if (under(n, tip) && firstTip < 0) firstTip = i;
    }
    ASSERT_GE(lastShop, 0);
    ASSERT_GE(firstTip, 0);
    EXPECT_GT(firstTip, lastShop);
}

TEST_F(LiftTest, OfflineRefillAddsAHeartPerPeriodAway) {
    struct Case {
        int hearts;
        double awaySeconds;
        int expect;
    } cases[] = {{10, 1000, 15}, {10, -1000, 15}, {28, 3600, 30}, {4, 179, 4}};
    EnterHall();
    for (const Case& c : cases) {
        Record().currentHeart = c.hearts;
        Record().leavegameTime = mc::Device::Now().AddSeconds(-c.awaySeconds);
        Hall()->OnlineLift();
        EXPECT_EQ(Record().currentHeart, c.expect) << c.awaySeconds;
    }
    // Never saved: the zero date is further back than an int of seconds reaches.
    Record().currentHeart = 3;
    Record().leavegameTime = mc::DateTime{};
    Hall()->OnlineLift();
    EXPECT_EQ(Record().currentHeart, 30);
    EXPECT_GT(Record().OnlineLiftTime, 0);
}

TEST_F(LiftTest, PiggyBankStarBoxAndQuestWidgetsReadTheRecord) {
    EnterHall([](LocalData& d) {
        d.saveMoneyNum = 300;
        for (auto& s : d.levelStars)
            if (s.level <= 8) s.starNum = 3;  // 24 stars
        if (!d.missionProgresses.empty())
            d.missionProgresses[0].currentNums = d.missionProgresses[0].totalNums;
    });
    GameHallPanel* h = Hall();
    EXPECT_TRUE(Shown("RedDot_Cat"));
    EXPECT_FLOAT_EQ(h->node()->FindDeep("Catslider")->GetComponent<mc::Image>()->fillAmount, 1.0f);
    EXPECT_EQ(HallText("TextStar"), "24/20");
    EXPECT_TRUE(Shown("RedDot_StarBox"));
    EXPECT_TRUE(Shown("HighLightImg"));
    ASSERT_FALSE(Record().missionProgresses.empty()) << "the tables give the quests";
    EXPECT_TRUE(Shown("RedDot_Mission"));

    Record().saveMoneyNum = 150;
    Record().starBoxReward.lingqucishu = 1;
    Record().missionProgresses[0].gotIt = true;
    h->FreshCatBtn();
    h->ShowStarBoxState();
    h->FreshRedDotState();
    EXPECT_FALSE(Shown("RedDot_Cat"));
    EXPECT_FLOAT_EQ(h->node()->FindDeep("Catslider")->GetComponent<mc::Image>()->fillAmount, 0.5f);
    EXPECT_EQ(HallText("TextStar"), "4/20");
    EXPECT_FALSE(Shown("RedDot_StarBox"));
    EXPECT_FALSE(Shown("RedDot_Mission"));
}

TEST_F(LiftTest, FullStarBoxOpensThroughTheRewardScreen) {
    EnterHall([](LocalData& d) {
        for (auto& s : d.levelStars)
            if (s.level <= 7) s.starNum = 3;
    });
    // The box counts as opened once the reward screen has taken the reward; 21 stars leave 1 of 20.
    Hall()->ClickRigion_Button->Press();
    EXPECT_EQ(Record().starBoxReward.lingqucishu, 1);
    EXPECT_EQ(HallText("TextStar"), "1/20");
}

TEST_F(LiftTest, DailyCheckAdvancesTheDayOnlyAfterAClaim) {
    EnterHall();
    DailyRewardState& s = Record().dailyRewardState;
    s = DailyRewardState{3, true, mc::Device::Now()};
    Hall()->JudgeOpenDailyRewardPanel();
    EXPECT_EQ(s.day, 3) << "taken today";
    EXPECT_TRUE(s.gotIt);
    s.gotTime = mc::Device::Now().AddDays(-1);
    Hall()->JudgeOpenDailyRewardPanel();
    EXPECT_EQ(s.day, 4);
    EXPECT_FALSE(s.gotIt);
    s = DailyRewardState{7, true, mc::Device::Now().AddDays(-3)};
    Hall()->JudgeOpenDailyRewardPanel();
    EXPECT_EQ(s.day, 1);
    Hall()->JudgeOpenDailyRewardPanel();
    EXPECT_EQ(s.day, 1) << "no claim, no new day";
}
