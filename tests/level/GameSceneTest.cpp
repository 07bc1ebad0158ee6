// The real "Game" scene headless, with the shipped levels and with small custom levels.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SceneFixture.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Log.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

TEST_F(SceneFixture, ShippedLevelsBuildAndStartRolling) {
    for (int level = 1; level <= 6; ++level) {
        ASSERT_TRUE(LoadLevel(level)) << level;
        EXPECT_TRUE(failures.empty()) << level << ": " << (failures.empty() ? "" : failures[0]);
        EXPECT_GT(path->pathPoints.size(), 100u);
        EXPECT_EQ(path->bezierPoints.size(), path->pathPoints.size());
        EXPECT_EQ(path->game_State, Game_State::Running);
        Seconds(3.2f);
        EXPECT_EQ(gm->gameState, GameState::Running) << level;
        EXPECT_GT(path->balls.size(), 20u) << level;
        // The rush leaves the front well before the end.
        EXPECT_LT(path->GetLenInPath(path->balls[0]), path->endPosDistanceForPath - 5) << level;
        ASSERT_EQ(shooter->cuurentHaveBall.size(), 2u);
        EXPECT_EQ(HudCalls::Log().continueOffers, 0);
    }
}

TEST_F(SceneFixture, BadLevelFilesAreRefusedWithTheirName) {
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"LevelPath91.txt", "not json", "LevelPath91"},
        {"LevelPath91.txt",
         R"({"levelPosGroup": [{"levelPos": [{"x": "0", "y": "0", "z": "0"}, {"x": "1", "y": "0", "z": "0"}]}]})",
         "LevelPath91"},
        {"LevelPath91.txt", R"({"levelPosGroup": [{"levelPos": [{"x": "a", "y": "0", "z": "0"}]}]})",
         "LevelPath91"},
        {"LevelData91.txt", R"({"ballNum": "ten"})", "LevelData91"},
        // Three control points on one another: it reads, but it is no track.
        {"LevelPath91.txt",
         R"({"levelPosGroup": [{"levelPos": [{"x": "1", "y": "2", "z": "0"}, {"x": "1", "y": "2", "z": "0"},
             {"x": "1", "y": "2", "z": "0"}]}]})",
         "LevelPath91: the track is 0 long: its points lie on one another"},
    };
    struct Extra {
        const char* extra;
        const char* expect;
    };
    for (const Case& c : cases) {
        failures.clear();
        WriteStraightLevel(91, {-3, 0, 0}, {3, 0, 0}, "1122");
        WriteOverlay(c.file, c.text);
        LoadLevel(91);
        ASSERT_FALSE(failures.empty()) << c.file << " " << c.text;
        EXPECT_NE(failures[0].find(c.expect), std::string::npos) << failures[0];
        Seconds(3);
        EXPECT_TRUE(!path || path->balls.empty());
    }
    // Level files that read as JSON but hold a bad value, or one the level rules' ranges refuse.
    for (Extra c : {Extra{R"(, "colorNum": 7)", "colorNum"}, Extra{R"(, "ballColor": "12x4")", "ballColor"},
                    Extra{R"(, "ballSpeed": "-5")", "ballSpeed must be 0.1-5, got -5"},
                    Extra{R"(, "ballSpeed": "1e30")", "ballSpeed must be 0.1-5, got 1e+30"},
                    Extra{R"(, "ballNum": 90000)", "ballNum must be 1-2000, got 90000"}}) {
        failures.clear();
        WriteStraightLevel(2, {-3, 0, 0}, {3, 0, 0}, "1122", "1", c.extra);
        LoadLevel(2);
        ASSERT_FALSE(failures.empty()) << c.extra;
        EXPECT_NE(failures[0].find("LevelData2"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.expect), std::string::npos) << failures[0];
        Seconds(3);
        EXPECT_TRUE(!path || path->balls.empty());
    }
    // A level with no files at all (every number from 1 to 100 ships).
    failures.clear();
    LoadLevel(9998);
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures[0].find("LevelData9998"), std::string::npos);
}

// A level that breaks only the table's sense (dragonflies on a clear-all level, a track that runs off
// the screen) plays as its files say, and the log names each rule it breaks.
TEST_F(SceneFixture, ALevelBreakingADesignRulePlaysWithAWarning) {
    mc::test::CaptureLog(mc::test::LogCapture::Keep);
    WriteStraightLevel(2, {-3, 0, 0}, {3, 0, 0}, "1122", "1", R"(, "collectNums": "3")");
    ASSERT_TRUE(LoadLevel(2));
    EXPECT_TRUE(failures.empty()) << failures[0];
    Seconds(3);
    EXPECT_FALSE(path->balls.empty());
    EXPECT_TRUE(
        mc::Log::Contains("level 2 breaks a level rule: dragonflies are only for the dragonfly goal"));
    EXPECT_TRUE(mc::Log::Contains("level 2 breaks a level rule: the path is"));
    mc::test::ReleaseLog(mc::test::LogCapture::Keep);
}

TEST_F(SceneFixture, FiredShotCompletesTheLastRunAndWins) {
    // Two reds on a long straight path; one colour, so the shooter holds red.
    WriteStraightLevel(2, {-30, 2, 0}, {3, 2, 0}, "11", "0.3", R"(, "colorNum": 1)");
    ASSERT_TRUE(LoadLevel(2));
    Seconds(3.5f);
    ASSERT_EQ(path->balls.size(), 2u);
    EXPECT_EQ(shooter->BallIndex[0], 0);
    mc::Vec3 at = path->balls[0]->Position();
    shooter->AimWorld(at + mc::Vec3(0.15f, 0, 0));
    shooter->Shoot();
    ASSERT_TRUE(WaitFor([this] { return gm->game_complete; }, 3));
    EXPECT_TRUE(path->NoBallInPath());
    EXPECT_EQ(HudCalls::Log().wins, 1);
    // 60 for the run, then 20 a step of the bonus trail to the end, one pop every 0.05 s.
    const float bonus = HudCalls::Log().score - 60;
    EXPECT_GT(bonus, 0);
    EXPECT_FLOAT_EQ(HudCalls::Log().winDelay, 0.05f * bonus / 20);
}

TEST_F(SceneFixture, ReviveOfferOnceThenReviveThenGiveUp) {
    WriteStraightLevel(2, {-30, 2, 0}, {3, 2, 0}, "121212", "3", R"(, "colorNum": 2)");
    ASSERT_TRUE(LoadLevel(2));
    ASSERT_TRUE(WaitFor([] { return HudCalls::Log().continueOffers > 0; }, 8));
    EXPECT_EQ(gm->gameState, GameState::Ready);
    Seconds(2);
    EXPECT_EQ(HudCalls::Log().continueOffers, 1);
    path->Relive();
    EXPECT_EQ(path->moveState, MoveState::backward);
    Seconds(3.1f);
    EXPECT_EQ(gm->gameState, GameState::Running);
    // Driven back 36 units, every ball went back into the queue and comes in again.
    ASSERT_TRUE(WaitFor([] { return HudCalls::Log().continueOffers > 1; }, 20));
    path->StartMove_OverGame();
    ASSERT_TRUE(WaitFor([] { return HudCalls::Log().loseShown > 0; }, 5));
    EXPECT_TRUE(path->balls.empty());
    EXPECT_EQ(HudCalls::Log().loseLevel, 2);
}
