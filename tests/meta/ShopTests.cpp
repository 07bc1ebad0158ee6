// The heart shop, free coins, the piggy bank and its deposit animation, opened from the hall.
#include <gtest/gtest.h>

#include <cstdio>

#include "HallFixture.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "frame/PiggyBank.h"
#include "meta/BankPanel.h"
#include "meta/BuyLifePanel.h"
#include "meta/CatPanel.h"
#include "meta/GameHallPanel.h"
#include "meta/GetCoinPanel.h"
#include "ui/SDKMgr.h"
#include "ui/UIManager.h"

namespace {
// Presses the buttons of the hall and its shop panels, then checks that the saved record, the
// hall's counters and the panels agree. A test usually seeds the record through EnterHall, opens a
// panel and presses its buttons. Rewards are checked straight after the press, while animations
// and delayed closing are checked by stepping the game's time. Tests that run several cases in a
// loop reset the world after each one, so that a case starts from its own record.
struct ShopTest : HallFixture {
    template <class T>
    T* Panel() {
        return UIManager::Instance()->UIisExist<T>();
    }
    // A panel that was never opened counts as closed. A closed panel keeps its node, merely
    // inactive, which is why tests can go on using a pointer after closing it.
    bool IsOpen(UIBase* p) { return p && p->node()->ActiveSelf(); }
    // Seconds from the device's clock until huiman_Time. Hearts gained bring that time nearer by
    // 180 seconds each, so this difference is what the tests compare.
    double SecondsAhead() { return Record().huiman_Time.SecondsSince(mc::Device::Now()); }
    int FlyingIcons(UIBase* p) {
        int n = 0;
        for (mc::Node* c : p->node()->Children()) n += c->name == "FlyReward";
        return n;
    }
    BuyLifePanel* OpenLifeShop(int hearts, int coins) {
        EnterHall([&](LocalData& d) {
            d.currentHeart = hearts;
            d.currentMoney = coins;
            // 30 hearts are full. The time given is 180 seconds for each missing heart but one,
            // and 90 for the one half done: 22 hearts give 7 * 180 + 90 = 1350 seconds.
            d.huiman_Time = mc::Device::Now().AddSeconds((29 - hearts) * 180 + 90);
        });
        EXPECT_TRUE(Press("ClickRigion22"));
        Step(1);
        return Panel<BuyLifePanel>();
    }
};
}  // namespace

TEST_F(ShopTest, LifeShopShowsHeartsAndTheHallsCountdown) {
    BuyLifePanel* p = OpenLifeShop(22, 1000);
    ASSERT_TRUE(IsOpen(p));
    Step(2);
    EXPECT_EQ(p->CurrLife->text, "22");
    EXPECT_EQ(p->TimeText->text, HallText("TextTime"));
    // The heart in progress has 90 seconds left, less the few steps already run. Only the minutes
    // are compared, so those steps don't matter.
    EXPECT_EQ(p->TimeText->text.substr(0, 3), "01:");
    StepSeconds(0.4f);
    Shot("buylife");
}

TEST_F(ShopTest, BuyingFiveHeartsCapsAtFullAndStillMovesTheRefillTime) {
    BuyLifePanel* p = OpenLifeShop(28, 600);
    const double before = SecondsAhead();
    p->BtnBuy->Press();
    // 28 + 5 is capped at 30, yet the full price of 500 is taken and the refill time moves by all
    // five hearts, 5 * 180 = 900 seconds. With 270 seconds left at the start, it ends up in the
    // past.
    EXPECT_EQ(Record().currentHeart, 30);
    EXPECT_EQ(Record().currentMoney, 100);
    EXPECT_EQ(HallText("MoneyText"), "100");
    EXPECT_NEAR(SecondsAhead(), before - 900, 0.1);
    // Full now: a further press changes nothing.
    p->BtnBuy->Press();
    EXPECT_EQ(Record().currentMoney, 100);
}

TEST_F(ShopTest, TooFewCoinsOpenTheFreeCoinsPanelInstead) {
    struct Case {
        // One coin either side of the price of 500: with 499 nothing is bought and the coins panel
        // opens, with 500 the hearts go from 10 to 15 and no coins are left.
        int coins;
        bool bought;
    } cases[] = {{499, false}, {500, true}};
    for (const Case& c : cases) {
        BuyLifePanel* p = OpenLifeShop(10, c.coins);
        p->BtnBuy->Press();
        EXPECT_EQ(Record().currentHeart, c.bought ? 15 : 10) << c.coins;
        EXPECT_EQ(Record().currentMoney, c.bought ? 0 : c.coins) << c.coins;
        EXPECT_EQ(IsOpen(Panel<GetCoinPanel>()), !c.bought) << c.coins;
        mc::World::Get().Reset();
    }
}

TEST_F(ShopTest, AdvertHeartsArriveWhenTheHostSaysTheAdvertWasWatched) {
    BuyLifePanel* p = OpenLifeShop(5, 0);
    const double before = SecondsAhead();
    p->BtnBuyAD->Press();
    EXPECT_EQ(Record().currentHeart, 5) << "nothing before the advert";
    EXPECT_EQ(SDKMgr::Instance()->PendingName(), "heart");
    // The press only leaves a pending request; the callback with the same name grants the 15
    // hearts. They take 15 * 180 = 2700 seconds off the refill time.
    SDKMgr::Instance()->CallBack("heart");
    EXPECT_EQ(Record().currentHeart, 20);
    EXPECT_EQ(HallText("TextLife"), "20");
    EXPECT_NEAR(SecondsAhead(), before - 2700, 0.1);

    // With noad set the press grants the hearts at once, without a callback. 20 + 15 is again
    // capped at 30.
    GameRoot::Instance()->noad = true;
    p->BtnBuyAD->Press();
    EXPECT_EQ(Record().currentHeart, 30);
}

TEST_F(ShopTest, FreeCoinsFlyToTheCounterThenClose) {
    EnterHall([](LocalData& d) { d.currentMoney = 40; });
    GameRoot::Instance()->noad = true;
    ASSERT_TRUE(Press("BtnAddCoin"));
    auto* p = Panel<GetCoinPanel>();
    ASSERT_TRUE(IsOpen(p));
    EXPECT_EQ(p->node()->FindDeep("IconImg/Text")->GetComponent<mc::Text>()->text, "Lots of coins");
    ASSERT_TRUE(Press("BtnAds"));
    // The 500 coins are in the record and on the counter before any icon has moved; the ten flying
    // icons are only for show, so a panel closed early loses no coins.
    EXPECT_EQ(Record().currentMoney, 540);
    EXPECT_EQ(HallText("MoneyText"), "540");
    EXPECT_EQ(FlyingIcons(p), 10);
    // Still open after 1.2 seconds and closed by 1.4, so the closing falls between the two checks.
    // Changing the length of the flight means changing these waits.
    StepSeconds(1.2f);
    EXPECT_TRUE(IsOpen(p));
    StepSeconds(0.2f);
    EXPECT_FALSE(IsOpen(p));
}

TEST_F(ShopTest, TheShopButtonOpensTheShopAndThePlusTheCoinsAlone) {
    EnterHall([](LocalData& d) { d.currentHeart = 12; });
    // Looks the panel up at each call, so the title is read as it stands after the latest opening.
    auto title = [this] {
        return Panel<GetCoinPanel>()->node()->FindDeep("TextTitle")->GetComponent<mc::Text>()->text;
    };
    ASSERT_TRUE(Press("BtnShop"));
    auto* p = Panel<GetCoinPanel>();
    ASSERT_TRUE(IsOpen(p));
    EXPECT_TRUE(p->IsShop());
    EXPECT_TRUE(p->node()->FindDeep("MoreOffers")->ActiveSelf()) << "lives, the wheel and the piggy bank";
    EXPECT_EQ(title(), "Shop");
    mc::Node* lives = p->node()->FindDeep("MoreOffers/Lives");
    ASSERT_NE(lives, nullptr);
    ASSERT_TRUE(lives->GetComponent<mc::Button>()->IsInteractable());
    lives->GetComponent<mc::Button>()->Press();
    Step(1);
    EXPECT_TRUE(IsOpen(Panel<BuyLifePanel>())) << "the lives offer opens the life shop";
    UIManager::Instance()->CloseUI("BuyLifePanel");
    UIManager::Instance()->CloseUI("GetCoinPanel");
    StepSeconds(0.5f);

    ASSERT_TRUE(Press("BtnAddCoin"));
    // The same panel object is used again, so this also checks that the shop form of the earlier
    // opening does not carry over.
    EXPECT_FALSE(p->IsShop());
    EXPECT_FALSE(p->node()->FindDeep("MoreOffers")->ActiveSelf())
        << "the coin counter's + is the coins alone";
    EXPECT_EQ(title(), "Get Coins");
}

TEST_F(ShopTest, FreeCoinsInALevelCloseAtOnce) {
    StandInLevelScene();
    EnterHall();
    GameRoot::Instance()->noad = true;
    Record().currentLevel = 1;
    mc::World::Get().LoadScene("Game");
    Step(2);
    ASSERT_EQ(mc::World::Get().ActiveScene(), "Game");
    auto* p = dynamic_cast<GetCoinPanel*>(UIManager::Instance()->OpenUI("GetCoinPanel"));
    ASSERT_NE(p, nullptr);
    const int coins = Record().currentMoney;
    // Called directly and checked without a step in between: in a level the coins are added and
    // the panel closed within the call, with no icons made.
    p->Btn_GetCoin();
    EXPECT_EQ(Record().currentMoney, coins + 500);
    EXPECT_FALSE(IsOpen(p));
    EXPECT_EQ(FlyingIcons(p), 0);
}

TEST_F(ShopTest, PiggyBankPaysOutOnlyWhenFull) {
    EnterHall([](LocalData& d) {
        d.saveMoneyNum = 150;
        d.currentMoney = 10;
    });
    ASSERT_TRUE(Press("BtnCat"));
    auto* bank = Panel<BankPanel>();
    ASSERT_TRUE(IsOpen(bank));
    EXPECT_EQ(bank->TextProgress_Text->text, "150/300");
    EXPECT_EQ(bank->BtnBuy_Button->node()->FindChild("Text")->GetComponent<mc::Text>()->text, "Continue");
    // Below 300 the button only closes the panel, and the savings stay in the bank.
    bank->BtnBuy_Button->Press();
    EXPECT_FALSE(IsOpen(bank));
    EXPECT_EQ(Record().currentMoney, 10);

    // The record is changed behind the closed panel, so opening it again has to read the new
    // amount.
    Record().saveMoneyNum = 300;
    ASSERT_TRUE(Press("BtnCat"));
    EXPECT_EQ(bank->BtnBuy_Button->node()->FindChild("Text")->GetComponent<mc::Text>()->text, "Claim");
    EXPECT_FLOAT_EQ(bank->node()->FindDeep("slidercat")->GetComponent<mc::Image>()->fillAmount, 1.0f);
    StepSeconds(0.1f);
    Shot("bank");
    bank->BtnBuy_Button->Press();
    // The panel is still open while its closing plays, so a second press can reach it. It must pay
    // nothing more: 10 + 300 is 310, not 610.
    bank->BtnBuy_Button->Press();
    EXPECT_EQ(Record().currentMoney, 310);
    EXPECT_EQ(Record().saveMoneyNum, 0);
    EXPECT_EQ(HallText("MoneyText"), "310");
    EXPECT_FALSE(Shown("RedDot_Cat"));
    StepSeconds(1.4f);
    EXPECT_FALSE(IsOpen(bank));
}

TEST_F(ShopTest, DepositFillsTheBankAtOnceAndAnimatesTheCoins) {
    struct Case {
        int inBank, deposit, after, drops;
    } cases[] = {{280, 50, 300, 11}, {0, 50, 50, 11}, {100, 4, 104, 1}, {300, 50, 300, 11}};
    for (const Case& c : cases) {
        EnterHall([&](LocalData& d) { d.saveMoneyNum = c.inBank; });
        auto* cat = dynamic_cast<CatPanel*>(UIManager::Instance()->OpenUI("CatPanel"));
        ASSERT_NE(cat, nullptr);
        cat->Init(c.deposit);
        // Checked before any step: Init stores the amount, and the animation only shows it.
        EXPECT_EQ(Record().saveMoneyNum, c.after) << c.deposit;
        // Allows a tenth of a second per drop and some margin: 1.4 seconds for 11 drops, 0.4 for
        // one.
        StepSeconds(0.1f * (c.drops + 1) + 0.2f);
        EXPECT_EQ(cat->node()->FindDeep("CoinArea")->ChildCount(), c.drops) << c.inBank << "+" << c.deposit;
        mc::Node* bar = cat->Cat_Transform->FindChild("SliderImg");
        EXPECT_TRUE(bar->ActiveSelf());
        EXPECT_EQ(cat->node()->FindDeep("ProgressText")->GetComponent<mc::Text>()->text,
                  std::to_string(c.after) + "/300");
        if (c.inBank == 280) Shot("cat");
        StepSeconds(1.0f + ActionUIBase::kCloseDelay + 0.05f);
        EXPECT_FALSE(IsOpen(cat)) << "closes once the cat has moved";
        mc::World::Get().Reset();
    }
}

TEST_F(ShopTest, DailyCheckOpensTheBankOnceAfterTodaysReward) {
    EnterHall();
    // The reward state is dated today with its flag set, so the check passes over the daily reward
    // and comes to the bank.
    Record().dailyRewardState = DailyRewardState{2, true, mc::Device::Now()};
    GameRoot::Instance()->kittyCat = true;
    Hall()->JudgeOpenDailyRewardPanel();
    EXPECT_TRUE(IsOpen(Panel<BankPanel>()));
    EXPECT_FALSE(GameRoot::Instance()->kittyCat);
}

TEST_F(ShopTest, BankOpensByItselfAtMostOnceADay) {
    EnterHall();
    const std::string file = mc::Device::PersistentDataPath() + "/" + PiggyBank::kFileName;
    // One run of the game after another: each starts with the bank's showing of the run still to come.
    auto nextRun = [&](mc::DateTime now) {
        // Every other condition is set up afresh in each run: the bank is closed, the reward state
        // is dated to the new time and kittyCat, which an opening clears, is set again. That
        // leaves the date in the file as the only thing that can hold the bank back.
        if (Panel<BankPanel>()) UIManager::Instance()->CloseUI("BankPanel");
        StepSeconds(1.0f);
        mc::Device::SetNow(now);
        Record().dailyRewardState = DailyRewardState{2, true, now};
        GameRoot::Instance()->kittyCat = true;
        Hall()->JudgeOpenDailyRewardPanel();
        return IsOpen(Panel<BankPanel>());
    };
    const mc::DateTime today = mc::Device::Now();
    EXPECT_TRUE(nextRun(today)) << "no file yet (an older data folder): shown";
    // Three hours later has to fall on the same calendar day, so the starting time must be before
    // 21:00.
    EXPECT_FALSE(nextRun(today.AddSeconds(3 * 3600.0))) << "the same day";
    EXPECT_TRUE(nextRun(today.AddDays(1))) << "the next day";
    for (const char* junk : {"", "2026-13-40", "not a date at all", "20261223"}) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(junk, f);
        std::fclose(f);
        // The clock stays on the day for which the bank was already shown, so a readable date
        // would keep it closed. The file is overwritten in each pass before the run reads it.
        EXPECT_TRUE(nextRun(today.AddDays(1))) << "an unreadable file reads as not shown: " << junk;
    }
}
