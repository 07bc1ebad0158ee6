// The lucky wheel: the cumulative chances, the draw, the spin and its advert.
#include <gtest/gtest.h>

#include <cmath>

#include "Meta2Fixture.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "meta/ItemTable.h"
#include "meta/RewardPanel.h"
#include "meta/WheelPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SDKMgr.h"

namespace {

// The tests read the draw, the final angle and the reward against one another: sector k stops at
// 36 × k degrees and pays row k of the wheel table. A spin takes about three seconds, so they step
// past that before looking for the reward panel.
struct WheelTest : Meta2Fixture {
    // The wheel's angle brought into [0, 360).
    static float Turned(const mc::Node* wheel) {
        // fmod keeps the sign of the angle, and the wheel turns towards negative angles. -2484
        // gives -324, and adding a full turn brings it to 36, the angle of sector 1.
        float a = std::fmod(wheel->localEulerAngles.z, 360.0f);
        return a < 0 ? a + 360 : a;
    }
};

// Each bound belongs to its own sector: with 50, 80, 100 a draw of 50 is sector 0 and 51 is sector
// 1. Whatever fits no sector falls back to sector 1: a draw of 0, one past the last bound, or an
// empty list.
TEST_F(WheelTest, DrawFollowsTheCumulativeBounds) {
    struct Case {
        std::vector<float> bounds;
        int num;
        int sector;
    };
    const Case cases[] = {
        {{50, 80, 100}, 1, 0},  {{50, 80, 100}, 50, 0},
        {{50, 80, 100}, 51, 1}, {{50, 80, 100}, 80, 1},
        {{50, 80, 100}, 81, 2}, {{50, 80, 100}, 99, 2},
        {{50, 80, 90}, 95, 1},  // past the last bound
        {{50, 80, 100}, 0, 1},  {{}, 42, 1},
    };
    // GenChance needs only the bounds, so a bare panel without a scene will do.
    WheelPanel w;
    for (const Case& c : cases) {
        w.chance = c.bounds;
        EXPECT_EQ(w.GenChance(c.num), c.sector) << "n = " << c.num;
    }
}

TEST_F(WheelTest, SectorsShowTheTableAndTheBoundsReachOneHundred) {
    EnterHall();
    auto* w = Open<WheelPanel>();
    ASSERT_NE(w, nullptr);
    const auto& rows = GameRoot::Instance()->ExcelData().wheelRewards;
    ASSERT_EQ(w->chance.size(), rows.size());
    EXPECT_FLOAT_EQ(w->chance.back(), 100);
    // The table holds fractions and the bounds are their running sum in percent, so the first
    // bound is just the first row's share and the last must be 100.
    EXPECT_FLOAT_EQ(w->chance[0], 100 * rows[0].chance);
    for (size_t k = 0; k < rows.size(); ++k) {
        auto reward = ItemTable::ParseEntry(rows[k].reward, '|');
        ASSERT_TRUE(reward);
        // Sectors are matched to table rows by child order, so reordering the children would show
        // the wrong rewards.
        mc::Node* s = w->ItemsRoot_Transform->Child(static_cast<int>(k));
        EXPECT_EQ(SpriteIn(s, "Icon"), ItemTable::ImgNameForId(reward->id)) << k;
        EXPECT_EQ(TextIn(s, "Text"), std::to_string(reward->count)) << k;
    }
    EXPECT_EQ(TextIn(w->node(), "BtnSpin/Text"), LanguageManager::Instance()->GetString("免费"));
    ASSERT_FALSE(FBMgr::Events().empty());
    EXPECT_EQ(FBMgr::Events().back().name, "fb_ad_button_show");
    StepSeconds(0.4f);
    Shot("wheel");
}

TEST_F(WheelTest, SpinWithoutAdvertsTurnsToTheSectorAndGrantsItsReward) {
    EnterHall();
    // Without adverts the press starts the spin directly.
    GameRoot::Instance()->noad = true;
    auto* w = Open<WheelPanel>();
    StepSeconds(0.4f);
    // A copy, not a reference, so it keeps the amounts from before the spin.
    const LocalData before = Record();
    mc::Random::Seed(7);
    ASSERT_TRUE(PressIn(w->node(), "BtnSpin"));
    // The sector is already drawn when the press returns; the turning only leads up to it.
    const int sector = w->RewardId;
    const auto reward =
        ItemTable::ParseEntry(GameRoot::Instance()->ExcelData().wheelRewards[sector].reward, '|');
    ASSERT_TRUE(reward);
    StepSeconds(1.5f);
    EXPECT_EQ(Existing<RewardPanel>(), nullptr) << "the reward waits for the wheel";
    EXPECT_FALSE(PressIn(w->node(), "BtnSpin")) << "one spin at a time";
    StepSeconds(1.6f);
    mc::Node* wheel = Part(w->node(), "Wheel");
    EXPECT_NEAR(Turned(wheel), std::fmod(36.0f * sector, 360.0f), 0.01f);
    auto* panel = Existing<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->node()->ActiveSelf());
    if (reward->id == 1)
        EXPECT_EQ(Coins(), before.currentMoney + reward->count);
    else
        EXPECT_EQ(PropCount(reward->id), [&] {
            // A prop the player never had has no row in the old record, so its count starts from
            // nothing.
            for (const GameProp& p : before.gameProps)
                if (p.propId == reward->id) return p.propNums + reward->count;
            return reward->count;
        }());
    Shot("wheel_spun");
    EXPECT_TRUE(w->BtnSpin->IsInteractable());
}

// The end angle lies below the start by at least kSpinTurns and by less than one further turn,
// while still stopping on the sector. Starts such as -2556, which is 36 × 9 less eight whole
// turns, stand for a wheel left on a sector by an earlier spin.
TEST_F(WheelTest, EverySpinTurnsTheWheelSevenTimesAndMore) {
    struct Case {
        float from;
        int sector;
    } cases[] = {{0, 0}, {-2520, 0}, {-2484, 0}, {0, 9}, {-2556, 4}, {17.5f, 1}};
    for (const auto& c : cases) {
        const float end = WheelPanel::SpinEnd(c.from, c.sector);
        EXPECT_GE(c.from - end, WheelPanel::kSpinTurns) << c.from << " -> sector " << c.sector;
        EXPECT_LT(c.from - end, WheelPanel::kSpinTurns + 360) << c.from << " -> sector " << c.sector;
        // remainder gives the signed distance to the nearest full turn, so an angle a hair under
        // 360 counts as near 0.
        EXPECT_NEAR(std::remainder(end - 36.0f * c.sector, 360.0f), 0, 0.01f) << "stops at the sector";
    }

    // On the wheel itself, two spins in a row (the second starting where the first stopped).
    EnterHall();
    GameRoot::Instance()->noad = true;
    auto* w = Open<WheelPanel>();
    StepSeconds(0.4f);
    mc::Node* wheel = Part(w->node(), "Wheel");
    // The same seed twice repeats the draw, so the second spin must go all the way round to stop
    // where it already stands.
    for (uint32_t seed : {7u, 7u}) {
        mc::Random::Seed(seed);
        float turned = 0, last = wheel->RotationZ();
        ASSERT_TRUE(PressIn(w->node(), "BtnSpin"));
        for (int i = 0; i < 3.2f * 120; ++i) {
            Step(1);
            // The angle may jump by 360 between frames, so the shortest difference is added up.
            // This holds as long as the wheel turns less than half a turn per step.
            turned += std::fabs(std::remainder(wheel->RotationZ() - last, 360.0f));
            last = wheel->RotationZ();
        }
        EXPECT_GE(turned, WheelPanel::kSpinTurns - 0.5f) << "sector " << w->RewardId;
        // Puts the reward away so the next round can press the button again.
        if (auto* reward = Existing<RewardPanel>()) reward->CloseReward();
        StepSeconds(0.5f);
    }
}

TEST_F(WheelTest, WithAdvertsTheSpinWaitsForTheHostsAnswer) {
    EnterHall();
    GameRoot::Instance()->noad = false;
    auto* w = Open<WheelPanel>();
    ASSERT_TRUE(PressIn(w->node(), "BtnSpin"));
    EXPECT_EQ(SDKMgr::Instance()->PendingName(), "zhuanpan");
    // Longer than a whole spin, so the missing reward shows that the wheel has not started.
    StepSeconds(3.2f);
    EXPECT_EQ(Existing<RewardPanel>(), nullptr);
    // The answer must carry the pending name; it starts the spin, which then needs its full time.
    SDKMgr::Instance()->CallBack("zhuanpan");
    StepSeconds(3.2f);
    ASSERT_NE(Existing<RewardPanel>(), nullptr);
    EXPECT_TRUE(Existing<RewardPanel>()->node()->ActiveSelf());
}

TEST_F(WheelTest, CloseButtonHidesTheWheel) {
    EnterHall();
    auto* w = Open<WheelPanel>();
    ASSERT_TRUE(PressIn(w->node(), "BtnClose"));
    StepSeconds(0.4f);
    EXPECT_FALSE(w->node()->ActiveSelf());
}

}  // namespace
