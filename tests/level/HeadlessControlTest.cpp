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
#include "engine/Time.h"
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

TEST_F(SceneFixture, PeopleWaitBeforeEachShotAndMissTheExactAim) {
    // Measured from outside the bot: the time from the shooter being ready to the shot, and how far the
    // point aimed at lies from the point the bot meant (across the line of flight).
    constexpr float kFrame = 1.0f / 120;
    struct Figures {
        std::vector<float> delays, errors;
    };
    auto play = [this](BotSkill skill) {
        HudCalls::Reset();
        mc::Random::Seed(5);
        EXPECT_TRUE(LoadLevel(4));
        AutoplayBot* bot = AutoplayBot::Install(skill, 9);
        Figures f;
        double readySince = -1;
        int shots = bot->shots;
        for (int i = 0; i < 120 * 60 && f.delays.size() < 15 && !LevelControl::Finished(); ++i) {
            Frames(1);
            if (bot->shots > shots) {
                shots = bot->shots;
                if (readySince >= 0) f.delays.push_back(static_cast<float>(mc::Time::time - readySince));
                f.errors.push_back((bot->lastAimed - bot->lastMeant).Length());
            }
            const bool ready = gm->gameState == GameState::Running && !gm->game_complete && shooter->canshoot;
            if (!ready)
                readySince = -1;
            else if (readySince < 0)
                readySince = mc::Time::time;
        }
        return f;
    };
    auto mean = [](const std::vector<float>& v) {
        float sum = 0;
        for (float x : v) sum += x;
        return v.empty() ? 0 : sum / static_cast<float>(v.size());
    };
    Figures expert = play(BotSkill::expert);
    ASSERT_GE(expert.delays.size(), 10u);
    for (float d : expert.delays)
        EXPECT_LE(d, kFrame * 2.5f);  // the frame it sees the reload, or one swap later
    for (float e : expert.errors) EXPECT_EQ(e, 0);

    float lastMean = 0;
    for (BotSkill skill : {BotSkill::good, BotSkill::casual}) {
        const BotProfile p = BotProfile::For(skill);
        Figures f = play(skill);
        ASSERT_GE(f.delays.size(), 8u) << BotProfile::Name(skill);
        for (float d : f.delays) EXPECT_GE(d, p.reactionMin) << BotProfile::Name(skill);
        EXPECT_GT(mean(f.delays), lastMean) << BotProfile::Name(skill);  // casual is slower than good
        lastMean = mean(f.delays);
        int off = 0;
        for (float e : f.errors) off += e > 1e-3f ? 1 : 0;
        EXPECT_GE(off, static_cast<int>(f.errors.size()) - 1) << BotProfile::Name(skill);
        EXPECT_LT(mean(f.errors), 1.0f) << BotProfile::Name(skill);  // astray, yet aimed at the chain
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
    for (const char* key : {"ballId", "ballSpecialType", "pathLength"})
        EXPECT_TRUE(first["balls"][0].contains(key));
}
