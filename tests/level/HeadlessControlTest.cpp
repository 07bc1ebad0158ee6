// The headless controls: a bot plays a whole level to its end, scripted shots replay exactly with a
// seed, and the state dump names every part of the level's state.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "balls/AutoplayBot.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/LevelControl.h"
#include "engine/Random.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelStateDump.h"

TEST_F(SceneFixture, BotFinishesLevelFourWithAResult) {
    mc::Random::Seed(1);
    ASSERT_TRUE(LoadLevel(4));
    AutoplayBot* bot = AutoplayBot::Install();
    ASSERT_TRUE(WaitFor([] { return LevelControl::Finished(); }, 600));
    const std::string result = LevelStateDump::Result();
    EXPECT_TRUE(result == "won" || result == "lost") << result;
    EXPECT_GT(bot->shots, 5);
    auto dump = LevelStateDump::ToJson();
    EXPECT_EQ(dump["result"], result);
    if (result == "won") {
        EXPECT_EQ(dump["GameState"], "GameComplete");
        EXPECT_TRUE(dump["balls"].empty());
        EXPECT_TRUE(dump["generateComplete"]);
    } else {
        EXPECT_EQ(dump["game_State"], "GameOver");
        EXPECT_EQ(bot->givenUp, 1);
    }
}

TEST_F(SceneFixture, ScriptedShotsReplayTheSameState) {
    WriteStraightLevel(93, {-3.1f, 3, 0}, {3.5f, 3, 0}, "1122331122331122", "0.5");
    auto play = [this] {
        HudCalls::Reset();
        mc::Random::Seed(42);
        EXPECT_TRUE(LoadLevel(93));
        Seconds(3.5f);
        // Shots at fixed places, a swap, shots again.
        for (float x : {-1.5f, 0.0f, 1.0f}) {
            LevelControl::AimWorld(x, 3);
            LevelControl::Shoot();
            Seconds(1.1f);
        }
        Seconds(0.4f);
        LevelControl::Swap();
        LevelControl::Aim(320 + 50, 568 + 300);
        LevelControl::Shoot();
        Seconds(2);
        return LevelStateDump::ToJson();
    };
    auto first = play();
    auto second = play();
    first.erase("frame");
    second.erase("frame");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["level"], 93);
    for (const char* key : {"GameState", "game_State", "moveState", "score", "balls", "forwardBalls", "queue",
                            "generateComplete", "BallIndex", "result"})
        EXPECT_TRUE(first.contains(key)) << key;
    ASSERT_FALSE(first["balls"].empty());
    for (const char* key : {"ballId", "ballSpecialType", "pathLength"}) EXPECT_TRUE(first["balls"][0].contains(key));
}
