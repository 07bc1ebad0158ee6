// Runs, their removal and scores, splits into detached groups, combos with their pull-back and bonus,
// and the short knock-back.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/ScoreText.h"
#include "balls/ShootBall.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/RootCalls.h"

using mc::Vec3;
using K = BallSpecialType;

class Matching : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The 399 segments of 0.1 give a path 39.9 long, so chains whose front ball stands at 15
        // or 20 lie well inside it at the spacing of 0.5.
        MakeChainScene(StraightPath(400, 0.1f), 0.5f);
    }
    // Inserts a shot ball of colour id in front of main-chain ball `before` (touching it from ahead).
    ShootBall* Shoot(int id, int before, BallList* list = nullptr) {
        // Without a list the index counts in the main chain. It must name an existing ball,
        // because operator[] does not check it.
        BallList& l = list ? *list : path->balls;
        BallBase* target = l[static_cast<size_t>(before)].get();
        // The path runs along +x, so the offset of 0.2 puts the shot ahead of the target and the
        // insertion goes in front of it. The distance of about 0.32 stays below the spacing of
        // 0.5.
        ShootBall* s = MakeShot(id, target->Position() + Vec3(0.2f, 0.25f, 0));
        path->InsertBall(s, target);
        return s;
    }
};

struct RunCase {
    const char* name;
    // RunTable creates a ball with a negative id as colour 1 and then overwrites its ballId.
    std::vector<std::pair<int, K>> balls;  // front first
    int index;                             // the inserted ball
    std::vector<int> run;                  // indices removed (empty: no removal)
    // Checked only for tengman and wenhao balls: a listed one must lose its kind, an unlisted one
    // must keep it.
    std::vector<int> unlocked;             // indices whose obstacle was freed
};

TEST_F(Matching, RunTable) {
    // A qingting ball joins a run without counting towards its three: with three reds all four go,
    // with two nothing does. Snow raises the need to four, so a red, a snow ball and a red remove
    // nothing, yet these three are enough to free the vines beside them.
    const RunCase cases[] = {
        {"three reds", {{1, K::None}, {1, K::None}, {1, K::None}, {2, K::None}}, 2, {0, 1, 2}, {}},
        {"snow needs four", {{1, K::tengman}, {1, K::None}, {1, K::snow}, {1, K::None}}, 3, {}, {0}},
        {"snow run of four", {{1, K::None}, {1, K::snow}, {1, K::None}, {1, K::None}}, 3, {0, 1, 2, 3}, {}},
        {"dragonfly with three reds",
         {{-3, K::qingting}, {1, K::None}, {1, K::None}, {1, K::None}},
         3,
         {0, 1, 2, 3},
         {}},
        {"dragonfly with two reds", {{-3, K::qingting}, {1, K::None}, {1, K::None}}, 2, {}, {}},
        {"dragonfly ends the scan",
         {{1, K::None}, {-3, K::qingting}, {1, K::None}, {1, K::None}, {1, K::None}},
         4,
         {1, 2, 3, 4},
         {}},
        {"lava of the colour ends the run",
         {{1, K::yanjiang}, {1, K::None}, {1, K::None}, {1, K::None}},
         3,
         {1, 2, 3},
         {}},
        {"stone ends the run", {{-4, K::shitou}, {1, K::None}, {1, K::None}}, 2, {}, {}},
        {"question ball of another colour is freed",
         {{2, K::wenhao}, {1, K::None}, {1, K::None}, {1, K::None}},
         3,
         {1, 2, 3},
         {0}},
        {"question ball of the colour is freed",
         {{1, K::wenhao}, {1, K::None}, {1, K::None}, {1, K::None}},
         2,
         {1, 2, 3},
         {0}},
        {"too short frees nothing", {{1, K::tengman}, {1, K::None}, {1, K::None}}, 2, {}, {}},
        {"vines behind", {{1, K::None}, {1, K::None}, {1, K::None}, {1, K::tengman}}, 1, {0, 1, 2}, {3}},
        {"other kinds match by colour", {{1, K::bomb}, {1, K::thunder}, {1, K::jiansu}}, 1, {0, 1, 2}, {}},
    };
    for (const RunCase& c : cases) {
        // The cases ask GetCanDestroyBalls about a separate list, so the main chain stays empty.
        path->balls.clear();
        BallList list;
        float l = 20;
        for (auto& [id, kind] : c.balls) {
            BallBase* b = AddBall(list, id > 0 ? id : 1, l, kind);
            if (id < 0) b->ballId = id;
            // Balls are listed front first, so each following one lies one spacing nearer the
            // start.
            l -= D;
        }
        BallList run = path->GetCanDestroyBalls(list, c.index);
        std::vector<int> got;
        // The run holds the same ball references as the list, so comparing them turns the run back
        // into indices, in the order it was returned.
        for (auto& r : run)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == r) got.push_back(static_cast<int>(i));
        EXPECT_EQ(got, c.run) << c.name;
        Seconds(1.1f);  // question balls turn plain after 1 s
        for (size_t i = 0; i < list.size(); ++i) {
            bool freed =
                std::find(c.unlocked.begin(), c.unlocked.end(), static_cast<int>(i)) != c.unlocked.end();
            K before = c.balls[i].second;
            // Other kinds are skipped, since the table says nothing about what becomes of them; a
            // snow ball, for example, is judged only by the run.
            if (before == K::tengman || before == K::wenhao) {
                EXPECT_EQ(list[i]->ballSpecialType == K::None, freed) << c.name << " ball " << i;
            }
        }
    }
}

// Each further ball of a run is worth ten more than the one before: 10 + 20 + 30 = 60 for three,
// 100 for four and 150 for five. The inserted ball counts, so a chain with two ones gives a run of
// three.
TEST_F(Matching, RunsScoreTenTwentyThirty) {
    struct Case {
        std::vector<int> chain;
        int id, before;
        float score;
    };
    for (Case c : {Case{{2, 1, 1, 3}, 1, 1, 60}, Case{{2, 1, 1, 1, 3}, 1, 1, 100},
                   Case{{2, 1, 1, 1, 1, 3}, 1, 2, 150}}) {
        // Clearing the lists only drops their references; the nodes of the previous case must be
        // destroyed separately or they would stay in the world.
        for (auto& b : path->balls) mc::World::Get().Destroy(b->node());
        path->balls.clear();
        path->forwardBalls.clear();
        HudCalls::Reset();
        RootCalls::ResetForTests();
        RootCalls::onLevelFailed = [](const std::string&) {};
        FillList(path->balls, c.chain, 15);
        gen->listLevel.assign(5, QueueBall(2, K::None));  // more to come: no win
        Shoot(c.id, c.before);
        Seconds(0.5f);
        EXPECT_EQ(HudCalls::Log().score, c.score);
        // Mission 2 counts the balls removed, not the runs.
        EXPECT_EQ(RootCalls::MissionCount(2), static_cast<int>(c.score == 60 ? 3 : c.score == 100 ? 4 : 5));
        EXPECT_EQ(HudCalls::Log().voices.back(), "Hit-1");
        // One rising total for the run, not a pop per ball.
        std::vector<std::string> pops;
        for (mc::Node* n : path->node()->Children())
            if (auto* st = n->GetComponent<ScoreText>(); st && n->ActiveSelf()) pops.push_back(st->shownText);
        EXPECT_EQ(pops, std::vector<std::string>{"+" + ScoreText::ShortestNumber(c.score)}) << c.score;
    }
}

// The shot makes 3 4 [1 1 1] 2 3. The part ahead of the removed run becomes a detached group,
// while the part nearer the entrance stays the main chain. Colours 4 and 2 face each other across
// the gap, so no combo joins them again.
TEST_F(Matching, RemovalSplitsTheFrontPartOff) {
    FillList(path->balls, {3, 4, 1, 1, 2, 3}, 15);
    gen->listLevel.assign(5, QueueBall(2, K::None));
    Shoot(1, 3);
    Seconds(0.5f);
    ASSERT_EQ(path->forwardBalls.size(), 1u);
    EXPECT_EQ(Ids(*path->forwardBalls[0]), (std::vector<int>{3, 4}));
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{2, 3}));
}

TEST_F(Matching, TwoCombosInARowGiveOneHundredThenTwoHundred) {
    path->BallsSpeed = 1;
    // After the reds go, [4 3 3] stands ahead of [3 4 1]: a combo; the meeting makes a run of threes,
    // which leaves [4] ahead of [4 1]: a second combo.
    FillList(path->balls, {4, 3, 3, 1, 1, 3, 4, 1}, 15);
    gen->listLevel.assign(5, QueueBall(2, K::None));
    path->RemoveConnectTriggerAll();
    path->AddConnectTriggerAll();
    path->StartMoveAll();
    Frames(1);
    Shoot(1, 4);
    Seconds(4);
    // The first 60 is for the ones and the second for the threes; the bonuses of 100 and 200
    // belong to the two meetings. The second meeting only makes a pair of fours, so it brings a
    // bonus but no run.
    EXPECT_EQ(HudCalls::Log().score, 60 + 100 + 60 + 200);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{4, 4, 1}));
    // A group that has rejoined the chain may leave an empty list in forwardBalls, so the test
    // looks at the contents and not at the number of groups.
    bool emptyGroups = true;
    for (auto& g : path->forwardBalls) emptyGroups = emptyGroups && g->empty();
    EXPECT_TRUE(emptyGroups);
    EXPECT_EQ(path->lianxiaoScore, 200);
    EXPECT_FALSE(path->iscanLianxiao);
}

// The time starts at 0.2 s and gains 0.1 s for each whole 5 units of gap: 9.95 holds one such step
// and gives 0.3, 10.01 holds two and gives 0.4.
TEST_F(Matching, PullBackTimeGrowsWithTheGap) {
    BallList back, front;
    AddBall(back, 1, 5);
    for (auto [gap, time] : {std::pair{4.9f, 0.2f}, {5.01f, 0.3f}, {9.95f, 0.3f}, {10.01f, 0.4f}}) {
        front.clear();
        AddBall(front, 1, 5 + gap);
        EXPECT_FLOAT_EQ(path->GetMoveBackTime(back, front), time) << gap;
    }
    // Without a front list there is no gap to close, so the time is 0.
    EXPECT_EQ(path->GetMoveBackTime(back, {}), 0);
}

TEST_F(Matching, ShortKnockBackMovesTheListOnePointEightBack) {
    FillList(path->balls, {1, 2, 3}, 10);
    path->MoveBallListToHole(path->balls, 0.1f);
    EXPECT_TRUE(path->isShortBack);
    Seconds(0.3f);
    EXPECT_FALSE(path->isShortBack);
    // The per-frame move restarted when it ended (speed 2 from then on); take that out.
    path->StopMove(true);
    // The knock-back takes the first 0.1 s and the chain then runs forward for 0.2 s at speed 2,
    // so the front ball ends near 10 - 1.8 + 0.4 = 8.6.
    EXPECT_NEAR(Len(path->balls[0].get()), 10 - 1.8f + 2 * (0.3f - 0.1f), 0.02f);
}

// The run takes the last ball of the chain, so nothing is left behind it to be the main chain. The
// remaining 3 2 must therefore stay in path->balls instead of splitting off, and must not merge
// with the group ahead although its last ball is also a 3.
TEST_F(Matching, RunWithTheEntranceBallAfterTheLastReleaseKeepsTheChain) {
    gen->generateComplete = true;
    FillList(path->balls, {3, 2, 1, 1}, 8);
    auto g = AddGroup({4, 3}, 12);
    Shoot(1, 3);
    Seconds(1.5f);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{3, 2}));
    EXPECT_EQ(Ids(*g), (std::vector<int>{4, 3}));
    EXPECT_EQ(HudCalls::Log().score, 60);
}
