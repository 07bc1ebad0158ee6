// The hall: entering it from the title, its counters and labels, the mode buttons.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"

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

// The hall scene loaded first (the way --scene Hall starts) builds its panel only once the record is
// read, so its counters are the player's, not a fresh record's.
TEST_F(HallTest, AHallLoadedBeforeTheRecordWaitsForIt) {
    LocalData d = LocalData::Fresh(mc::DateTime::FromCivil(2026, 12, 22, 9, 0, 0));
    d.currentMoney = 4321;
    d.maxLevel = 7;
    ASSERT_TRUE(FileTool::Serialize((dataDir / "SaveData.txt").string(), d));
    LoadScene("Hall");
    Step(5);
    ASSERT_TRUE(GameRoot::Existing() && GameRoot::Existing()->dataReady);
    EXPECT_EQ(TextOf("MoneyText"), "4321");
    EXPECT_EQ(TextOf("MaxLevel"), "7");
}
