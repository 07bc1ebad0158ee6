// The generator: colour sequences, run lengths, placed specials, the goal, the background, the release
// routine with its push at the start, the endless top-up and the timed-buff bag.
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "engine/Random.h"
#include "path/BezierPathController.h"
#include "path/RootCalls.h"

// A test writes its level file first, then calls MakeChainScene, and only then loads the level,
// because the scene step sets up the resource folder and creates the path and gen that Load uses.
class Generator : public LevelFixture {
protected:
    // The level number goes in through the path, so it is set before LoadLevelData, which takes no
    // argument. ASSERT_TRUE returns only from Load: after a failed load the calling test is marked
    // failed but runs on.
    void Load(int level) {
        path->level_Game = level;
        gen->LoadLevelData();
        ASSERT_TRUE(gen->Loaded());
    }
    // Folds a colour string into (colour, length) pairs: "1122334411" gives (1,2) (2,2) (3,2)
    // (4,2) (1,2). Equal neighbours merge, so two generated runs of one colour side by side show
    // up as one longer run. An empty string gives no pairs.
    static std::vector<std::pair<char, int>> Runs(const std::string& s) {
        std::vector<std::pair<char, int>> runs;
        for (char c : s) {
            if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
            ++runs.back().second;
        }
        return runs;
    }
};

TEST_F(Generator, FixedQueuesOfTheFirstLevelsAreUsedUnchanged) {
    WriteLevel(2, "1122334411");
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    Load(2);
    std::string q;
    for (auto& b : gen->listLevel) q += static_cast<char>('0' + b.color);
    EXPECT_EQ(q, "1122334411");
    EXPECT_EQ(gen->ballNumContainers, gen->listLevel);
}

TEST_F(Generator, GeneratedQueueHasTheCountAndNeverRepeatsAColourAcrossRuns) {
    struct Case {
        int colorNum;
        std::string allowed;
    };
    // Asking for one colour still allows two, "12", since neighbouring runs have to differ in
    // colour.
    for (Case c : {Case{3, "123"}, Case{2, "12"}, Case{4, "1234"}, Case{1, "12"}}) {
        WriteLevel(4, "", c.colorNum);
        MakeChainScene(StraightPath(100, 0.1f), 0.5f);
        mc::Random::Seed(11);
        // GenLevel is called here without Load, so the level number is set by hand.
        gen->level = 4;
        for (int trial = 0; trial < 20; ++trial) {
            std::string s = gen->GenLevel(c.colorNum, 40);
            ASSERT_EQ(s.size(), 40u);
            for (char ch : s) EXPECT_NE(c.allowed.find(ch), std::string::npos) << s;
            // Runs are at most 5 long; a run of 6 or more would be two runs of one colour side by side.
            for (auto& [ch, n] : Runs(s)) EXPECT_LE(n, 5) << s;
            if (c.colorNum == 2) {
                auto runs = Runs(s);
                for (size_t i = 2; i < runs.size(); ++i) EXPECT_EQ(runs[i].first, runs[i - 2].first);
            }
        }
        // The next case builds a whole new scene, so the world is reset first; path, gen and gm
        // are set afresh by the next MakeChainScene.
        mc::World::Get().Reset();
    }
}

TEST_F(Generator, LastRunIsCutToTheTotal) {
    WriteLevel(4, "", 3, "2", R"(, "ballContinueNums": [{"num": "5", "gailv": "10"}])");
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    Load(4);
    // Every drawn run is 5 long: 2 left gives exactly 2.
    EXPECT_EQ(gen->GenLevel(3, 2).size(), 2u);
    // 12 balls come out as 5 + 5 + 2: the third run is cut from 5 to the 2 places left. Counting
    // three entries relies on neighbouring runs having different colours, or Runs would merge
    // them.
    auto runs = Runs(gen->GenLevel(3, 12));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].second, 2);
}

TEST_F(Generator, RunLengthWeights) {
    struct Case {
        std::string weights;
        std::map<int, int> expectedShare;  // per cent
    };
    // With all weights zero, or no weights at all, the five lengths 1 to 5 share the bag equally,
    // 20 per cent each. The last case's weights add up to 100, so each weight is also its expected
    // percentage.
    for (Case c :
         {Case{R"([{"num": "1", "gailv": "0"}, {"num": "3", "gailv": "0"}])",
               {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}}},
          Case{R"([])", {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}}},
          Case{R"([{"num": "1", "gailv": "10"}, {"num": "2", "gailv": "20"}, {"num": "3", "gailv": "40"},
                            {"num": "4", "gailv": "20"}, {"num": "5", "gailv": "10"}])",
               {{1, 10}, {2, 20}, {3, 40}, {4, 20}, {5, 10}}}}) {
        WriteLevel(4, "", 3, "2", ", \"ballContinueNums\": " + c.weights);
        MakeChainScene(StraightPath(100, 0.1f), 0.5f);
        Load(4);
        std::vector<int> bag = gen->GenProbably();
        std::map<int, int> count;
        for (int v : bag) ++count[v];
        // A length missing from the bag reads as 0 here, because count[len] creates the entry, and
        // so fails against its share. The division is in whole numbers and drops any fraction of a
        // per cent.
        for (auto& [len, share] : c.expectedShare)
            EXPECT_EQ(count[len] * 100 / static_cast<int>(bag.size()), share) << c.weights;
        mc::World::Get().Reset();
    }
}

// Positions in the level file count from 1 and are split by slashes, while GetSpecialType counts
// from 0: "3/10" puts snow at 2 and 9, and "5/12" puts the dragonflies at 4 and 11. Position 5 is
// claimed by both kinds, which tests who wins.
TEST_F(Generator, PlacedSpecialsTakeTheirQueuePositions) {
    WriteLevel(4, "", 3, "2", R"(, "completeType": 2, "collectNums": "5/12",
        "specialBalls": [{"totalCount": 0, "ballName": "snow", "ballPos": "3/10/5-1"},
                         {"totalCount": 0, "ballName": "daotui", "ballPos": "2-0"},
                         {"totalCount": 0, "ballName": "shitou", "ballPos": "7"}])");
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    Load(4);
    EXPECT_EQ(gen->GetSpecialType(2), BallSpecialType::snow);
    EXPECT_EQ(gen->GetSpecialType(9), BallSpecialType::snow);
    EXPECT_EQ(gen->GetSpecialType(4), BallSpecialType::qingting);  // the dragonfly's claim came first
    EXPECT_EQ(gen->GetSpecialType(11), BallSpecialType::qingting);
    EXPECT_EQ(gen->GetSpecialType(6), BallSpecialType::shitou);
    EXPECT_EQ(gen->GetSpecialType(0), BallSpecialType::None);
    EXPECT_EQ(gen->listLevel[4].specialType, BallSpecialType::qingting);
    // A kind that only comes as a timed buff enters as a plain ball.
    BallBase* b = gen->GenNewBallForColorNum(2, BallSpecialType::daotui);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ballSpecialType, BallSpecialType::None);
    // The colour asked for is 2, but a shitou ball carries the id -4 instead of a colour.
    BallBase* s = gen->GenNewBallForColorNum(2, BallSpecialType::shitou);
    EXPECT_EQ(s->ballSpecialType, BallSpecialType::shitou);
    EXPECT_EQ(s->ballId, -4);
}

TEST_F(Generator, GoalTimeAndBackground) {
    WriteLevel(4, "", 3, "2", R"(, "completeType": 1, "time": "90")");
    WriteLevel(5, "", 3, "2", R"(, "completeType": 1, "time": "")");
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    Load(4);
    EXPECT_EQ(gen->GetGameComplete().completeType, 1);
    EXPECT_EQ(gen->GetGameComplete().limitTime, 90);
    Load(5);
    // An empty time in the level file falls back to 60; the goal is also replaced by the second
    // load in the same scene.
    EXPECT_EQ(gen->GetGameComplete().limitTime, 60);
    EXPECT_EQ(BallGen::BackgroundFor(1), "game_bg_01");
    // Backgrounds change every 20 levels: 1 to 20 use 01, 21 starts 02, 180 is the last of 09 and
    // 181 the first of 10. Later levels, up to the endless 9999, stay on 10.
    EXPECT_EQ(BallGen::BackgroundFor(21), "game_bg_02");
    EXPECT_EQ(BallGen::BackgroundFor(180), "game_bg_09");
    EXPECT_EQ(BallGen::BackgroundFor(181), "game_bg_10");
    EXPECT_EQ(BallGen::BackgroundFor(9999), "game_bg_10");
}

TEST_F(Generator, TimedBuffBag) {
    WriteLevel(4, "", 3, "2", R"(, "specialBalls": [{"totalCount": 0, "ballName": "daotui", "ballPos": "2-0"},
        {"totalCount": 0, "ballName": "jiansu", "ballPos": "0"}, {"totalCount": 0, "ballName": "zanting", "ballPos": "1"}])");
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    Load(4);
    gen->InitBallSpecialProbably();
    // The number before the dash is how many copies go into the bag: "2-0" gives two daotui, "1"
    // one zanting, and "0" leaves jiansu out. The comparison also fixes the order, which is that
    // of the level file.
    EXPECT_EQ(gen->specialTypesList,
              (std::vector<BallSpecialType>{BallSpecialType::daotui, BallSpecialType::daotui,
                                            BallSpecialType::zanting}));
}

TEST_F(Generator, ReleasesOneBallPerSpacingAndPushesAGroupAtTheStartOnce) {
    WriteLevel(1, "1212121212");
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    Load(1);
    gen->StartRoutine(gen->GenBall(0));
    gen->ball_Distance = 0.5f;
    gen->StartGen();
    path->BallsSpeed = 2;
    path->StartMoveAll();
    Seconds(1.05f);
    // 2 units rolled in 1 s: the entrance frees a little after every 0.25 s.
    EXPECT_GE(path->balls.size(), 4u);
    EXPECT_LE(path->balls.size(), 5u);
    for (size_t i = 1; i < path->balls.size(); ++i)
        EXPECT_NEAR(Len(path->balls[i - 1].get()) - Len(path->balls[i].get()), 0.5f, 1e-3);
    // Stopped chain, a detached group sitting at the entrance: it is pushed once by the missing room + 0.1.
    path->StopMove(false);
    // The list is copied before it is cleared, so the same balls live on as a detached group while
    // the main chain is empty.
    auto group = std::make_shared<BallList>(path->balls);
    path->balls.clear();
    path->forwardBalls.push_back(group);
    gen->canGenerate = true;
    const float rear = Len(group->back().get());
    // Puts the rear ball about 0.2 from the start, inside the 0.5 spacing a new ball needs, so the
    // entrance is blocked.
    path->MoveBallBack(group->back().get(), rear - 0.2f);
    const float before = Len(group->back().get());
    ASSERT_LT(before, 0.5f);
    Frames(1);
    Seconds(0.12f);
    // The sum comes to 0.6 whatever before was: from 0.2 the push is 0.3 + 0.1 = 0.4. The chain is
    // stopped, so nothing else moves the group, and a second push would overshoot the tolerance.
    EXPECT_NEAR(Len(group->back().get()), before + (0.5f - before + 0.1f), 1e-3);
    EXPECT_TRUE(path->balls.size() <= 1u);
}

TEST_F(Generator, ResumingAfterTheLastReleaseStillReadsAllReleased) {
    // A shot's insertion restarts the chain (and so the generator) in the frame its run is removed: a
    // path cleared then must read as all released, or the level is never won.
    WriteLevel(1, "1212");
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    Load(1);
    gen->StartRoutine(gen->GenBall(0));
    gen->ball_Distance = 0.5f;
    gen->StartGen();
    path->BallsSpeed = 2;
    path->StartMoveAll();
    // The frame limit, 5 s at 120 frames a second, keeps a stuck generator from hanging the test;
    // four balls at 0.25 s each need far less.
    for (int i = 0; i < 600 && !gen->generateComplete; ++i) Frames(1);
    ASSERT_TRUE(gen->generateComplete);
    ASSERT_EQ(path->balls.size(), 4u);
    // No frame runs between the restart and the check, so the answer has to be right at once and
    // not only after the routine's next turn.
    path->StopMove(false);
    path->StartMove();
    EXPECT_TRUE(gen->BallBirthOver());
    // Balls put back into the queue are released again.
    gen->listLevel.push_back(QueueBall{1, BallSpecialType::None});
    path->StopMove(false);
    path->StartMove();
    EXPECT_FALSE(gen->BallBirthOver());
    for (int i = 0; i < 600 && !gen->BallBirthOver(); ++i) Frames(1);
    EXPECT_TRUE(gen->BallBirthOver());
    EXPECT_EQ(path->balls.size(), 5u);
}

TEST_F(Generator, EndlessLevelKeepsTheQueueFullAndSpeedsUp) {
    WriteLevel(9999, "", 3, "2.3", R"(, "ballNum": 20)");
    MakeChainScene(StraightPath(400, 0.1f), 0.5f);
    RootCalls::SetCurrentLevel(9999);
    path->initBallsSpeed = path->BallsSpeed = 2.3f;
    Load(9999);
    gen->StartRoutine(gen->GenBall(0));
    gen->StartGen();
    path->StartMoveAll();
    for (int i = 0; i < 5; ++i) {
        size_t n = path->balls.size();
        while (path->balls.size() == n) Frames(1);
        EXPECT_GT(gen->listLevel.size(), 100u);
    }
    // A top-up adds 100 balls when 100 or fewer are left, and raises the base speed by 0.1 while it is
    // 2.5 or less.
    float s = path->initBallsSpeed;
    // The test repeats the generator's float additions step by step, which is why exact comparison
    // works. Starting from 2.3 or more, at most three rounds raise the speed; the fourth still
    // adds 100 balls but leaves the speed alone.
    for (int i = 0; i < 4; ++i) {
        gen->listLevel.resize(100);
        gen->TriggerNumBall();
        EXPECT_EQ(gen->listLevel.size(), 200u);
        if (s <= 2.5f) s += 0.1f;
        EXPECT_EQ(path->initBallsSpeed, s);
        EXPECT_EQ(path->BallsSpeed, s);
    }
    EXPECT_GT(s, 2.5f);
    // 101 is the first size that gets no top-up, just as 100 above is the last that does.
    gen->listLevel.resize(101);
    gen->TriggerNumBall();
    EXPECT_EQ(gen->listLevel.size(), 101u);
}
