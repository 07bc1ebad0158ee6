// Level end on the path: the win and its bonus trail, the empty main chain replaced by a group, the
// revive offer, revive and giving up.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/ShootBall.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

// The scene is built in each test and not in SetUp, because the length of the path and the step
// between its points differ from test to test.
class LevelEnd : public LevelFixture {
protected:
    int Voices(const std::string& clip) {
        auto& v = HudCalls::Log().voices;
        return static_cast<int>(std::count(v.begin(), v.end(), clip));
    }
};

TEST_F(LevelEnd, BonusCountsOneStepPerUnitOfPathToTheEnd) {
    MakeChainScene(StraightPath(40, 0.25f), 0.5f);
    // Points 0.25 apart, the last ball at point 10: steps at 14, 18, ... 34 (up to point N - 3 = 37).
    EXPECT_EQ(path->GetSpacingTime(path->pathPoints[10]), 6);
    // Points 38 and 39 lie past the last allowed step at 37, and the position after them is not a
    // path point; these inputs give no steps.
    EXPECT_EQ(path->GetSpacingTime(path->pathPoints[38]), 0);
    EXPECT_EQ(path->GetSpacingTime(path->pathPoints[39]), 0);
    EXPECT_EQ(path->GetSpacingTime(Vec3(0.1f, 0.2f, 0)), 0);
    path->GameWin(path->pathPoints[10], false);
    EXPECT_EQ(gm->gameState, GameState::GameComplete);
    EXPECT_TRUE(gm->game_complete);
    EXPECT_EQ(HudCalls::Log().score, 6 * 20);
    EXPECT_EQ(HudCalls::Log().wins, 1);
    // Six steps at 0.05 s each make the win wait 0.3 s.
    EXPECT_FLOAT_EQ(HudCalls::Log().winDelay, 0.3f);
    EXPECT_EQ(HudCalls::Log().timeStops, 1);
    // One pop every 0.05 s.
    EXPECT_EQ(Voices("pathway score"), 1);
    // Rounds to 13 frames, about 0.108 s, so the pops at 0, 0.05 and 0.1 s have sounded. The sixth
    // is due at 0.25 s, and the later check shows that none follows it.
    Seconds(0.11f);
    EXPECT_EQ(Voices("pathway score"), 3);
    Seconds(0.3f);
    EXPECT_EQ(Voices("pathway score"), 6);
}

TEST_F(LevelEnd, WinAtTheEndOrFromTheHudHasNoBonus) {
    MakeChainScene(StraightPath(40, 0.25f), 0.5f);
    path->GameWin(path->pathPoints[38], false);
    EXPECT_EQ(HudCalls::Log().winDelay, 0);
    EXPECT_EQ(HudCalls::Log().score, 0);
    // The call from the HUD adds a second win, but the clock is stopped once for the two calls
    // together.
    path->GameWin(Vec3(), true);
    EXPECT_EQ(HudCalls::Log().wins, 2);
    EXPECT_EQ(HudCalls::Log().timeStops, 1);
}

TEST_F(LevelEnd, LastRunAfterTheLastReleaseWins) {
    MakeChainScene(StraightPath(100, 0.25f), 0.5f);
    // The path counts as won only with the generator finished as well as the lists empty; other
    // tests queue more balls to keep a run from winning.
    gen->generateComplete = true;
    FillList(path->balls, {2, 2}, 6);
    BallBase* target = path->balls[1].get();
    ShootBall* shot = MakeShot(2, target->Position() + Vec3(0.2f, 0.25f, 0));
    path->InsertBall(shot, target);
    Seconds(0.3f);
    EXPECT_TRUE(path->NoBallInPath());
    EXPECT_TRUE(gm->game_complete);
    EXPECT_EQ(HudCalls::Log().wins, 1);
    // The run goes near length 6 of a path 24.75 long, so bonus steps remain and the win is
    // delayed.
    EXPECT_GT(HudCalls::Log().winDelay, 0);
}

TEST_F(LevelEnd, EmptyMainChainIsReplacedByTheNearestGroup) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    gen->generateComplete = true;
    FillList(path->balls, {2, 2}, 4);
    // The far group is added first, so taking the first group in forwardBalls instead of the
    // nearest one would fail here.
    auto far = AddGroup({3, 4}, 15);
    auto near = AddGroup({1, 4}, 10);
    path->StartMoveAll();
    BallBase* target = path->balls[1].get();
    ShootBall* shot = MakeShot(2, target->Position() + Vec3(0.2f, 0.25f, 0));
    path->InsertBall(shot, target);
    Seconds(0.3f);
    EXPECT_FALSE(gm->game_complete);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{1, 4}));
    EXPECT_TRUE(near->empty());
    EXPECT_EQ(far->size(), 2u);
    const float front = Len(path->balls[0].get());
    Seconds(0.5f);
    // The balls of the near group now move as the main chain: 0.5 s at speed 2 is 1.0.
    EXPECT_NEAR(Len(path->balls[0].get()), front + 1.0f, 0.02f);
}

TEST_F(LevelEnd, ReviveDrivesTheChainBackThenOn) {
    // The path is 59.9 long, which leaves room for the 36 units of the drive back.
    MakeChainScene(StraightPath(600, 0.1f), 0.5f);
    const float end = path->endPosDistanceForPath;
    FillList(path->balls, {1, 2, 3, 4}, end - 0.7f);
    path->StartMoveAll();
    Seconds(0.2f);
    ASSERT_EQ(HudCalls::Log().continueOffers, 1);
    const float stopped = Len(path->balls[0].get());
    path->Relive();
    EXPECT_EQ(gm->gameState, GameState::Ready);
    EXPECT_EQ(path->moveState, MoveState::backward);
    EXPECT_EQ(path->speed_ToStart, 12);
    Seconds(1);
    EXPECT_NEAR(Len(path->balls[0].get()), stopped - 12, 0.2f);
    Seconds(2.1f);
    EXPECT_EQ(gm->gameState, GameState::Running);
    EXPECT_EQ(path->moveState, MoveState::forward);
    EXPECT_EQ(path->speed_ToStart, 3);
    const float back = Len(path->balls[0].get());
    // The drive back takes 3 s at 12, so 36 units. The 3.1 s stepped so far include about 0.1 s of
    // rolling forward again, which the tolerance covers.
    EXPECT_NEAR(back, stopped - 36, 0.5f);
    Seconds(0.5f);
    EXPECT_GT(Len(path->balls[0].get()), back);
    EXPECT_EQ(HudCalls::Log().continueOffers, 1);
}

TEST_F(LevelEnd, GivingUpDrainsOnlyTheMainChainThenShowsTheLoseScreen) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    const float end = path->endPosDistanceForPath;
    auto g = AddGroup({3, 3}, end - 0.2f);
    // The rear ball starts 4.5 before the end, so emptying the chain in 0.5 s needs far more than
    // the normal speed of 2.
    FillList(path->balls, {1, 2, 3, 4}, end - 3);
    gen->listLevel.assign(10, QueueBall(1, BallSpecialType::None));
    path->StartMove_OverGame();
    EXPECT_EQ(path->game_State, Game_State::GameOver);
    EXPECT_EQ(gm->gameState, GameState::GameOver);
    EXPECT_TRUE(gen->listLevel.empty());
    // Giving up again while the chain drains does nothing.
    path->StartMove_OverGame();
    Seconds(0.5f);
    EXPECT_TRUE(path->balls.empty());
    EXPECT_EQ(HudCalls::Log().loseShown, 1);
    EXPECT_EQ(HudCalls::Log().loseLevel, path->level_Game);
    // The group stands nearer the end than the main chain and still keeps both balls.
    EXPECT_EQ(g->size(), 2u);
}
