// The hall: entering it from the title, its counters and labels, the mode buttons and the locked card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HallFixture.h"
#include "engine/Device.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"
#include "meta/UnLockPanel.h"
#include "path/RootCalls.h"
#include "ui/LoadUIPanel.h"
#include "ui/PreLevelPanel.h"
#include "ui/ScreenTip.h"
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

// A level whose file is broken, started from the map as a player does: the game goes back to the map,
// gives back the five lives and the refill time the start took, and says so on screen.
TEST_F(HallTest, ABrokenLevelLeadsBackToTheMapWithTheLivesGivenBackAndATip) {
    namespace fs = std::filesystem;
    const fs::path overlay = dataDir / "overlay";
    fs::create_directories(overlay);
    std::ofstream(overlay / "LevelData3.txt") << R"({"ballNum": "many", "ballSpeed": "1"})";
    UseOverlay(overlay);
    ScreenTip::Install();
    EnterHall([](LocalData& d) { d.maxLevel = 5; });
    const mc::DateTime refill = Record().huiman_Time;
    auto* pre = UIManager::Instance()->OpenUI<PreLevelPanel>();
    pre->Open(3);
    pre->StartGame();
    // The curtain, the level's scene, its failure, the hall again, and the curtain opening on the map.
    StepSeconds(LoadUIPanel::kBurstDelay + LoadUIPanel::kOpenDelay + 0.2f);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Hall");
    EXPECT_TRUE(LogHas("LevelData3: ballNum: expected a whole number, found text"));
    EXPECT_EQ(Record().currentHeart, 30);
    // The refill clock no longer runs the start's 15 minutes ahead (a clock already past stays at now).
    EXPECT_LE(Record().huiman_Time.ticks, std::max(refill.ticks, mc::Device::Now().ticks));
    EXPECT_TRUE(Shown("Scroll View")) << "the map is open";
    ASSERT_NE(ScreenTip::Current(), nullptr);
    EXPECT_TRUE(ScreenTip::Current()->Showing());
    EXPECT_EQ(ScreenTip::Current()->Text(), "This level could not be loaded. Your lives were returned.");
    Shot("broken_level");
    GameRoot::onSaveFailed = nullptr;
    RootCalls::onLevelBroken = nullptr;
}
