// The hall: entering it from the title, its counters and labels, the mode buttons and the locked card.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/GameHallPanel.h"
#include "meta/UnLockPanel.h"
#include "ui/UIManager.h"

namespace {
struct HallTest : HallFixture {};
}  // namespace

TEST_F(HallTest, TitleStartOpensTheHallWithItsCounters) {
    EnterHall([](LocalData& d) {
        d.maxLevel = 12;
        d.currentMoney = 345;
    });
    GameHallPanel* h = Hall();
    EXPECT_TRUE(h->node()->ActiveInHierarchy());
    EXPECT_EQ(TextOf("MoneyText"), "345");
    EXPECT_EQ(TextOf("MaxLevel"), "12");
    EXPECT_EQ(TextOf("TextLife"), "30");
    EXPECT_EQ(TextOf("TextTime"), "Max");
    EXPECT_TRUE(Shown("HallBg"));
    EXPECT_FALSE(Shown("Scroll View"));
    EXPECT_FALSE(Shown("backbtns"));
    EXPECT_EQ(HallText("chuanguanmoshi/Text"), "Adventure");
    EXPECT_EQ(HallText("SettingGroup/Text"), "Settings");
    EXPECT_EQ(TextOf("Bag_btntext"), "Bag");
    Shot("hall");
    ASSERT_TRUE(Press("chuanguanmoshi"));
    EXPECT_TRUE(Shown("Scroll View"));
    EXPECT_TRUE(Shown("backbtns"));
    EXPECT_FALSE(Shown("HallBg"));
    Shot("map");
}

TEST_F(HallTest, LockedVersusCardOpensTheUnlockNotice) {
    EnterHall([](LocalData& d) { d.maxLevel = 7; });
    ASSERT_TRUE(Shown("duizhanmoshi/LockBadge"));
    // A player's tap on the card, where the hall draws it.
    mc::Vec3 corners[4];
    mc::RectTransform::Of(Hall()->node()->FindDeep("duizhanmoshi"))->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    StepSeconds(0.4f);
    auto* notice = UIManager::Instance()->UIisExist<UnLockPanel>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->node()->ActiveInHierarchy());
    mc::Node* tip = notice->node()->FindDeep("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetComponent<mc::Text>()->text, "Unlocks at level 15");
    Shot("unlock");
}
