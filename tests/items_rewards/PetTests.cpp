// Pets: the level curve, feeding, the rank gates and their rank-up, the pet list and the tips.
#include <gtest/gtest.h>

#include "Meta2Fixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/Text.h"
#include "frame/GameRoot.h"
#include "meta/PetMainPanel.h"
#include "meta/WheelPanel.h"
#include "ui/LanguageManager.h"

namespace {

// Total experience at which a level is reached on the shipped curve (level 1 at 100, each further
// level 25 more than the one before).
int ExpAt(int level) {
    // Level n adds 100 + 25 * (n - 1), so ExpAt(2) is 100 + 125 = 225, ExpAt(10) is 2125 and
    // ExpAt(40) is 23500. A level of 0 or below skips the loop and gives 0.
    int e = 0;
    for (int l = 1; l <= level; ++l) e += 100 + 25 * (l - 1);
    return e;
}

// Two numberings meet here: the record's petId counts from 1, the panel's currentPetId from 0.
// ComputePetLevel takes the first kind, FreshPanel and SwitchPet the second. FeedPet takes a food
// slot, and slots 0 to 3 hold props 2, 3, 5 and 4.
struct PetTest : Meta2Fixture {
    std::string Say(const std::string& key) { return LanguageManager::Instance()->GetString(key); }
    // Returns the live entry, so a test can write through it. An unknown id is recorded as a
    // failure and yields a shared dummy, because a reference has to be returned and the test runs
    // on.
    GamePetData& Pet(int petId) {
        for (GamePetData& p : Record().gamePetDatas)
            if (p.petId == petId) return p;
        static GamePetData none;
        ADD_FAILURE() << "no pet " << petId;
        return none;
    }
    PetMainPanel* OpenPets(int exp, int coins = 100) {
        // Experience and coins are set before the hall loads, so the panel opens on them. Among
        // the pets, just petId 1 is changed.
        EnterHall([&](LocalData& d) {
            for (GamePetData& p : d.gamePetDatas)
                if (p.petId == 1) p.petExp = exp;
            d.currentMoney = coins;
        });
        return Open<PetMainPanel>();
    }
    std::string Tip(PetMainPanel* p) {
        // A hidden tip reads as empty, even if the old words are still in its text.
        return ShownIn(p->node(), "TipsTextCommon") ? TextIn(p->node(), "TipsTextCommon/Text") : "";
    }
    bool UpShown(PetMainPanel* p) { return ShownIn(p->node(), "UpBtn"); }
};

TEST_F(PetTest, LevelAndBarFollowTheCurve) {
    EnterHall();
    auto* pets = Open<PetMainPanel>();
    ASSERT_NE(pets, nullptr);
    struct Case {
        int exp;
        int lv;
        const char* text;
        float fill;
    };
    // exp is a running total, and the text shows the part above the current level over the size of
    // the next step. 135 is 35 past level 1, and level 2 takes 125 more, so the bar is 35/125 =
    // 0.28. A total equal to a threshold belongs to the new level with an empty bar. From level 40
    // on the bar is full and reads MAX, however large the total.
    const Case cases[] = {
        {0, 0, "0/100", 0},
        {50, 0, "50/100", 0.5f},
        {100, 1, "0/125", 0},
        {135, 1, "35/125", 0.28f},
        {ExpAt(9) + 1, 9, "1/325", 1 / 325.0f},
        {ExpAt(10), 10, "0/350", 0},
        {ExpAt(39) + 10, 39, "10/1075", 10 / 1075.0f},
        {ExpAt(40), 40, "MAX", 1},
        {ExpAt(40) + 5000, 40, "MAX", 1},
    };
    for (const Case& c : cases) {
        // No refresh is needed after this write: the result comes from the stored experience at
        // the moment of the call.
        Pet(1).petExp = c.exp;
        const auto r = pets->ComputePetLevel(1);
        EXPECT_EQ(r.lv, c.lv) << c.exp;
        EXPECT_EQ(r.sliderText, c.text) << c.exp;
        EXPECT_NEAR(r.sliderVal, c.fill, 1e-6) << c.exp;
    }
}

// With the first row gone, 50 lies below the lowest threshold left, 100. The result is then level
// 1 with a full bar, and FreshPanel shows the same values.
TEST_F(PetTest, ExperienceBelowEveryRowShowsLevelOneFull) {
    auto* pets = OpenPets(50);
    auto& curve = GameRoot::Instance()->ExcelData().petUpLevels;
    curve.erase(curve.begin());  // a curve that starts at level 1 (100)
    const auto r = pets->ComputePetLevel(1);
    EXPECT_EQ(r.lv, 1);
    EXPECT_EQ(r.sliderText, "100/100");
    EXPECT_EQ(r.sliderVal, 1);
    pets->FreshPanel(0);
    EXPECT_EQ(pets->LvText_Text->text, "Lv.1");
    EXPECT_EQ(pets->jingyantext_Text->text, "100/100");
}

TEST_F(PetTest, PetInUseShowsLevelBarFoodAndIdle) {
    auto* pets = OpenPets(135, 345);
    EXPECT_EQ(pets->currentPetId, 0);
    EXPECT_EQ(pets->LvText_Text->text, "Lv.1");
    EXPECT_EQ(pets->PetName_Text->text, Say("埃及狐"));
    EXPECT_EQ(pets->jingyantext_Text->text, "35/125");
    EXPECT_NEAR(pets->JingyanValue_Image->fillAmount, 0.28f, 1e-6);
    EXPECT_EQ(pets->LevelLogo_Image->sprite, "pet_rank_0");
    EXPECT_EQ(pets->MoneyText_Text->text, "345");
    EXPECT_EQ(TextIn(pets->UnLock_Transform, "Xinxi1/Text"), Say("每获得一颗星星，为发射台送来一颗光球"));
    EXPECT_EQ(TextIn(pets->node(), "titlepet"), Say("宠物"));
    EXPECT_TRUE(ShownIn(pets->node(), "TipsText"));
    EXPECT_FALSE(UpShown(pets));
    // New player's food: 1 milk, 10 cakes, 100 cookies, 10 chicken legs in slots 0 to 3.
    const char* counts[] = {"1", "10", "100", "10"};
    for (int i = 0; i < 4; ++i) {
        mc::Node* slot = pets->JingyanItemArea_Transform->Child(i);
        EXPECT_EQ(TextIn(slot, "Nums"), counts[i]) << i;
        EXPECT_FALSE(ShownIn(slot, "Plus")) << i;
    }
    ASSERT_NE(pets->petSkeleton, nullptr);
    ASSERT_TRUE(pets->petSkeleton->GetCurrent(0));
    EXPECT_EQ(pets->petSkeleton->GetCurrent(0)->animation, "daiji");
    EXPECT_EQ(pets->petSkeleton->skeletonData, "PetSkeleton_1");
    StepSeconds(0.5f);
    Shot("pets");
}

TEST_F(PetTest, FeedingTakesOneFoodAddsItsExperienceAndWaitsForTheFlight) {
    auto* pets = OpenPets(135);
    const int chicken = PropCount(4);
    // Slot 3 gives 50: 135 becomes 185, which is 85 past level 1, hence 85/125. Record and bar
    // change at once; canFeed comes back when the food has landed.
    pets->FeedPet(3);
    EXPECT_EQ(Pet(1).petExp, 185);
    EXPECT_EQ(PropCount(4), chicken - 1);
    EXPECT_EQ(pets->jingyantext_Text->text, "85/125");
    EXPECT_FALSE(pets->canFeed);
    EXPECT_TRUE(ShownIn(pets->node(), "flyFood"));
    EXPECT_EQ(SpriteIn(pets->node(), "flyFood"), "item_food_3");

    pets->FeedPet(3);  // still flying
    EXPECT_EQ(Pet(1).petExp, 185);
    StepSeconds(0.7f);
    EXPECT_TRUE(pets->canFeed);
    EXPECT_FALSE(ShownIn(pets->node(), "flyFood"));
    // The slot's own button leads to the same feeding; slot 1 adds 20, from 185 to 205.
    pets->JingyanItemArea_Transform->Child(1)->GetComponent<mc::Button>()->Press();
    EXPECT_EQ(Pet(1).petExp, 205);
}

TEST_F(PetTest, CrossingALevelPlaysTheLevelUpEffect) {
    auto* pets = OpenPets(95);
    // 95 is 5 short of level 1, and one milk is enough to cross.
    pets->FeedPet(0);
    EXPECT_EQ(pets->LvText_Text->text, "Lv.1");
    mc::Skeleton* fx = pets->shengjiSkeleton;
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->node()->ActiveSelf());
    // The level-up animation is on track 2 of this skeleton, the rank-up on track 1, so each is
    // looked up on its own track.
    ASSERT_TRUE(fx->GetCurrent(2));
    EXPECT_EQ(fx->GetCurrent(2)->animation, "shengji");
    StepSeconds(1.1f);
    EXPECT_FALSE(fx->node()->ActiveSelf());
}

TEST_F(PetTest, LastFoodEmptiesTheSlotAndNoFoodOpensTheWheel) {
    auto* pets = OpenPets(0);
    pets->FeedPet(0);  // the only milk
    mc::Node* slot = pets->JingyanItemArea_Transform->Child(0);
    EXPECT_FALSE(ShownIn(slot, "Nums"));
    EXPECT_TRUE(ShownIn(slot, "Plus"));
    // The flight has to end first, or canFeed would refuse the next call and the empty slot would
    // not be tried.
    StepSeconds(0.7f);
    const int exp = Pet(1).petExp;
    pets->FeedPet(0);
    EXPECT_EQ(Pet(1).petExp, exp);
    EXPECT_EQ(PropCount(2), 0);
    auto* wheel = Existing<WheelPanel>();
    ASSERT_NE(wheel, nullptr);
    // Being open is not enough: the wheel must be the top panel.
    EXPECT_EQ(UIManager::Instance()->Top(), wheel);
}

TEST_F(PetTest, RankGateRefusesFoodAndSellsTheRankUp) {
    // 2125 is exactly level 10, where the pet is held until it is ranked up. ComputePetLevel gives
    // 0/350 for this total; the panel shows MAX instead while the gate stands.
    auto* pets = OpenPets(ExpAt(10), 1000);
    EXPECT_TRUE(UpShown(pets));
    EXPECT_EQ(TextIn(pets->node(), "UpBtn/Text"), "1000");
    EXPECT_EQ(pets->jingyantext_Text->text, "MAX");
    EXPECT_EQ(pets->LevelLogo_Image->sprite, "pet_rank_0");  // the rank of levels 1 to 10
    StepSeconds(0.1f);
    Shot("pets_gate");

    const int cookies = PropCount(5);
    pets->FeedPet(2);
    EXPECT_EQ(PropCount(5), cookies);
    EXPECT_EQ(Pet(1).petExp, ExpAt(10));
    EXPECT_EQ(Tip(pets), Say("请先升阶"));

    // The rank-up costs 1000 coins and lifts the experience to the level 11 total, 2125 + 350 =
    // 2475, so the pet leaves the gate and its rank picture changes.
    ASSERT_TRUE(PressIn(pets->node(), "UpBtn"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Pet(1).petExp, ExpAt(11));
    EXPECT_EQ(pets->LvText_Text->text, "Lv.11");
    EXPECT_EQ(pets->LevelLogo_Image->sprite, "pet_rank_1");
    EXPECT_FALSE(UpShown(pets));
    ASSERT_TRUE(pets->shengjiSkeleton->GetCurrent(1));
    EXPECT_EQ(pets->shengjiSkeleton->GetCurrent(1)->animation, "jinhua2");
}

TEST_F(PetTest, RankUpWithTooFewCoinsTakesNothing) {
    // The gate at level 20 costs 2000, so 1999 is one short, and a refusal may change neither
    // coins nor experience.
    auto* pets = OpenPets(ExpAt(20), 1999);
    EXPECT_EQ(TextIn(pets->node(), "UpBtn/Text"), "2000");
    pets->UpPetRank();
    EXPECT_EQ(Coins(), 1999);
    EXPECT_EQ(Pet(1).petExp, ExpAt(20));
    EXPECT_TRUE(UIManager::Instance()->GetRegistered("GetCoinPanel") != nullptr || LogHas("GetCoinPanel"));
}

TEST_F(PetTest, FoodAtNineCanCarryThePetPastTen) {
    auto* pets = OpenPets(ExpAt(10) - 5, 0);
    // 2125 - 5 + 50 = 2170, level 10 with 45 to spare: the pet steps over the exact gate value
    // without stopping on it.
    pets->FeedPet(3);
    EXPECT_EQ(pets->LvText_Text->text, "Lv.10");
    // Only a pet standing exactly at the gate is held; a rank-up is not offered off the gate.
    Pet(1).petExp = ExpAt(10) + 10;
    pets->FreshPanel(0);
    StepSeconds(0.7f);
    pets->UpPetRank();
    EXPECT_EQ(Pet(1).petExp, ExpAt(10) + 10);
}

TEST_F(PetTest, TopLevelRefusesFoodWithOneTipAtATime) {
    auto* pets = OpenPets(ExpAt(40));
    EXPECT_EQ(pets->jingyantext_Text->text, "MAX");
    EXPECT_FALSE(UpShown(pets));
    EXPECT_EQ(pets->LevelLogo_Image->sprite, "pet_rank_4");
    pets->FeedPet(1);
    EXPECT_EQ(Tip(pets), Say("已满级"));
    EXPECT_FALSE(pets->canClick);
    // The second call comes 0.5 s into the first tip and the check at 1.1 s. Had it been accepted,
    // its own second would run until 1.5 s and the text would still be there.
    StepSeconds(0.5f);
    pets->FeedPet(1);  // a second tip within the second is dropped
    StepSeconds(0.6f);
    EXPECT_EQ(Tip(pets), "");
    EXPECT_TRUE(pets->canClick);
}

// Closing cuts the tip short while canClick is still false. The next opening must start with the
// flag set and the text gone, or later tips would be dropped.
TEST_F(PetTest, ClosingDuringATipLeavesTheTipLineFree) {
    auto* pets = OpenPets(ExpAt(40));
    pets->FeedPet(0);
    ASSERT_FALSE(pets->canClick);
    pets->close();
    Step(1);
    Open<PetMainPanel>();
    EXPECT_TRUE(pets->canClick);
    EXPECT_EQ(Tip(pets), "");
    pets->FeedPet(0);
    EXPECT_EQ(Tip(pets), Say("已满级"));
}

TEST_F(PetTest, OtherPetsAlwaysShowLockedWithTheirSkill) {
    // Even with petId 2 unlocked, in use and at 5000 experience, the panel shows the locked view.
    // That total would be level 16 on the curve (4600 to 5099), yet no level appears: for this pet
    // the view does not follow the record.
    EnterHall([](LocalData& d) {
        for (GamePetData& p : d.gamePetDatas)
            if (p.petId == 2) p.UnLock = true, p.IsFit = true, p.petExp = 5000;
    });
    auto* pets = Open<PetMainPanel>();
    pets->RightBtn();
    EXPECT_EQ(pets->currentPetId, 1);
    EXPECT_EQ(pets->LvText_Text->text, Say("未解锁"));
    EXPECT_EQ(pets->LevelLogo_Image->sprite, "pet_rank_3");
    EXPECT_EQ(pets->PetName_Text->text, Say("雪团兔"));
    EXPECT_EQ(TextIn(pets->Lock_Transform, "Xinxi1/Text"), Say("每局开始时冻结球链3秒"));
    EXPECT_EQ(TextIn(pets->node(), "lockcontenttext"), Say("每局开始时冻结球链3秒"));
    EXPECT_FALSE(ShownIn(pets->node(), "Jingyan"));
    EXPECT_FALSE(ShownIn(pets->node(), "JingyanItemArea"));
    EXPECT_FALSE(UpShown(pets));
    EXPECT_TRUE(ShownIn(pets->Display_Transform, "Lock"));
    EXPECT_FALSE(ShownIn(pets->Display_Transform, "SkillImg"));
    EXPECT_EQ(pets->petSkeleton->skeletonData, "PetSkeleton_2");
    StepSeconds(0.2f);
    Shot("pets_locked");

    pets->RightBtn();
    EXPECT_EQ(pets->currentPetId, 2);
    EXPECT_EQ(pets->LvText_Text->text, Say("未解锁"));
    // Stepping right stops at index 2 and stepping left at index 0; neither wraps round.
    pets->RightBtn();
    EXPECT_EQ(pets->currentPetId, 2);
    pets->SwitchPet(0);
    pets->LeftBtn();
    EXPECT_EQ(pets->currentPetId, 0);
    // Below 100 experience ComputePetLevel gives level 0, but the label shows at least 1.
    EXPECT_EQ(pets->LvText_Text->text, "Lv.1") << "the pet in use never reads Lv.0";
}

TEST_F(PetTest, ShownPetIsKeptBetweenOpeningsAndCoinsFollow) {
    auto* pets = OpenPets(0);
    pets->SwitchPet(2);
    // The same panel object serves both openings, so the pointer is still used after close and
    // currentPetId survives it.
    pets->close();
    Step(1);
    Record().currentMoney = 777;
    Open<PetMainPanel>();
    EXPECT_EQ(pets->currentPetId, 2);
    // The coins change while the panel is open; calling FreshMoney by name brings the label up to
    // date without reopening.
    Record().currentMoney = 778;
    ASSERT_TRUE(UICalls::Call(pets->node(), "PetMainPanel.FreshMoney"));
    EXPECT_EQ(pets->MoneyText_Text->text, "778");
}

}  // namespace
