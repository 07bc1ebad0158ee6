// The chain on a programmatic path: the per-frame move, single-ball steps, the end test, spacing
// repair, joins through the joining triggers, timed pushes and the pause.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

// Runs the chain on paths given as plain points, so that the expected distances can be worked out
// by hand. path->balls is the main chain, front ball first, and path->forwardBalls holds detached
// groups ahead of it; StartMoveAll rolls the main chain until it joins a group or comes near the
// end. Len gives a ball's distance along the path. Tests of joins rebuild the joining triggers
// before they start the movement, since those decide which balls can connect.
class Chain : public LevelFixture {};

TEST_F(Chain, PerFrameMoveRollsTheMainChainAtItsSpeedAndKeepsSpacing) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    FillList(path->balls, {1, 2, 3, 1}, 5);
    auto g = AddGroup({4}, 9);
    path->BallsSpeed = 2;
    path->StartMoveAll();
    Seconds(1);
    // 5 plus one second at speed 2 gives 7, still short of the group at 9, so nothing has joined.
    EXPECT_NEAR(Len(path->balls[0].get()), 7, 1e-3);
    for (size_t i = 1; i < path->balls.size(); ++i)
        EXPECT_NEAR(Len(path->balls[i - 1].get()) - Len(path->balls[i].get()), 0.5f, 1e-4);
    // Detached groups stand still.
    EXPECT_NEAR(Len((*g)[0].get()), 9, 1e-4);
}

TEST_F(Chain, StepPassingSeveralPointsAppliesTheRestFromTheStartPosition) {
    MakeChainScene({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}}, 0.5f);
    BallBase* b = AddBall(path->balls, 1, 0.5f);
    path->MoveBallForward(b, 1.2f);
    EXPECT_EQ(b->nextPos, Vec3(1, 1, 0));
    // The first 0.5 of the step reaches (1, 0, 0) and 0.7 is left. It is laid off from that point,
    // but in the direction from the old position (0.5, 0, 0) to the next point, which ends at
    // about (1.313, 0.626) and not on the line between the points.
    Vec3 expected = Vec3(1, 0, 0) + (Vec3(1, 1, 0) - Vec3(0.5f, 0, 0)).Normalized() * 0.7f;
    EXPECT_NEAR(b->Position().x, expected.x, 1e-6);
    EXPECT_NEAR(b->Position().y, expected.y, 1e-6);
}

TEST_F(Chain, StoneReachesTheLastPointAndStaysHeadingForIt) {
    MakeChainScene(StraightPath(20, 0.25f), 0.5f);
    BallBase* stone = AddBall(path->balls, 2, 1, BallSpecialType::shitou);
    // Far longer than the path, so the step runs out of points; the ball must stop on the last one
    // and keep it as its target.
    path->MoveBallForward(stone, 100);
    EXPECT_EQ(stone->Position(), path->pathPoints.back());
    EXPECT_EQ(stone->nextPos, path->pathPoints.back());
    EXPECT_EQ(HudCalls::Log().continueOffers, 0);
}

TEST_F(Chain, BallNearTheEndStopsTheChainAndOffersReviveOnce) {
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    const float end = path->endPosDistanceForPath;
    FillList(path->balls, {1, 2, 3}, end - 0.8f);
    path->StartMoveAll();
    Seconds(0.5f);
    EXPECT_EQ(HudCalls::Log().continueOffers, 1);
    EXPECT_EQ(gm->gameState, GameState::Ready);
    EXPECT_FALSE(path->moveBall);
    const float front = Len(path->balls[0].get());
    EXPECT_LE(end - front, BezierPathController::kEndThreshold);
    // The chain stops in the first frame in which the front is inside the threshold, so it can be
    // too far by one frame's step at most: 2 / 120, about 0.017, plus rounding.
    EXPECT_GT(end - front, BezierPathController::kEndThreshold - 2.0f / 120.0f - 1e-4f);
    Seconds(1);
    EXPECT_EQ(HudCalls::Log().continueOffers, 1);
    EXPECT_EQ(Len(path->balls[0].get()), front);
}

TEST_F(Chain, StoneAtTheFrontPassesTheEndTest) {
    MakeChainScene(StraightPath(100, 0.1f), 0.5f);
    const float end = path->endPosDistanceForPath;
    AddBall(path->balls, 2, end - 0.7f, BallSpecialType::shitou);
    AddBall(path->balls, 1, end - 1.2f);
    path->StartMoveAll();
    Seconds(0.2f);
    EXPECT_EQ(HudCalls::Log().continueOffers, 0);
    // At 2 units a second the stone has gone 0.4, from 0.7 to 0.3 before the end, without stopping
    // the chain. The ordinary ball behind it is still 0.8 away and sets off the offer later.
    EXPECT_GT(Len(path->balls[0].get()), end - 0.65f);
    Seconds(0.5f);
    EXPECT_EQ(HudCalls::Log().continueOffers, 1);
}

TEST_F(Chain, CorrectionSetsEachBallAgainstTheRepairedOneAhead) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    AddBall(path->balls, 1, 5);
    AddBall(path->balls, 2, 4.8f);  // 0.3 too close
    AddBall(path->balls, 3, 4.0f);
    AddBall(path->balls, 1, 3.1f);  // 0.4 too far
    // Repairs run from front to back: 4.8 becomes 4.5, then 4.0 already fits, then 3.1 becomes
    // 3.5. Measured against the unrepaired 4.8, the third ball would have gone to 4.3.
    path->Correction();
    EXPECT_NEAR(Len(path->balls[1].get()), 4.5f, 1e-5);
    EXPECT_NEAR(Len(path->balls[2].get()), 4.0f, 1e-5);
    EXPECT_NEAR(Len(path->balls[3].get()), 3.5f, 1e-5);
    // Not while an insertion is set up.
    path->canCorrection = false;
    path->MoveBallBack(path->balls[3].get(), 0.2f);
    path->Correction();
    EXPECT_NEAR(Len(path->balls[3].get()), 3.3f, 1e-5);
}

TEST_F(Chain, MainChainFrontJoinsTheGroupItTouches) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    FillList(path->balls, {1, 2}, 3);
    // The group's front is at 4.8 and its rear at 4.3. Balls touch at 0.5, so the main front at 3
    // has 0.8 left to roll.
    auto g = AddGroup({3, 4}, 3 + 0.5f + 0.8f + 0.5f);
    path->RemoveConnectTriggerAll();
    path->AddConnectTriggerAll();
    path->StartMoveAll();
    // Two frames cover only about 0.03, so the group must still be separate; the half second after
    // that covers 1.0 and closes the gap.
    Frames(2);
    ASSERT_EQ(path->forwardBalls.size(), 1u);
    Seconds(0.5f);
    EXPECT_TRUE(path->forwardBalls.empty());
    // The group goes in front of the main chain with its own order kept, and its balls are moved
    // out of the old list.
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_TRUE(g->empty());
    // Only the ends of lists have their joining triggers on.
    EXPECT_TRUE(path->balls[0]->canTriggerConnect);
    for (size_t i = 1; i < path->balls.size(); ++i) EXPECT_FALSE(path->balls[i]->canTriggerConnect);
    // The spacing is repaired at the join, and the joined chain rolls on together.
    Seconds(0.5f);
    for (size_t i = 1; i < path->balls.size(); ++i)
        EXPECT_NEAR(Len(path->balls[i - 1].get()) - Len(path->balls[i].get()), 0.5f, 1e-3);
}

TEST_F(Chain, TouchingBallsOfTheMainChainJoinNothing) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    FillList(path->balls, {1, 2, 3, 4, 1}, 6);
    // The neighbours already touch, but only the ends of a list have an active trigger, so no
    // contact inside the chain may count as a join.
    path->RemoveConnectTriggerAll();
    path->AddConnectTriggerAll();
    path->StartMoveAll();
    Seconds(0.5f);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_TRUE(path->forwardBalls.empty());
}

TEST_F(Chain, TimedPushMovesExactlyItsLength) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    FillList(path->balls, {1, 2, 3}, 5);
    // The general movement is not started, so the push alone accounts for the distance: 5 to 6.3
    // and 4 to 5.3.
    path->MoveBallListDistance(path->balls, 1.3f, 4.0f);
    Seconds(0.5f);
    EXPECT_NEAR(Len(path->balls[0].get()), 6.3f, 1e-4);
    EXPECT_NEAR(Len(path->balls[2].get()), 5.3f, 1e-4);
    // A pull back of a negative length moves nothing but still runs its callback.
    bool called = false;
    path->StartRoutine(path->Cor_MoveBallBackDelay(path->balls, -1, 0.2f, [&called] { called = true; }));
    // Longer than the 0.2 given to the routine, so the callback has had its turn.
    Seconds(0.3f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(Len(path->balls[0].get()), 6.3f, 1e-4);
}

TEST_F(Chain, PauseTimerSurvivesAStopOfTheMovementRoutines) {
    MakeChainScene(StraightPath(200, 0.1f), 0.5f);
    FillList(path->balls, {1, 2, 3}, 5);
    BallBase* pause = AddBall(path->balls, 2, 3.5f, BallSpecialType::zanting);
    path->StartMove();
    Frames(1);
    path->TriggerDestroySpecialBalls({mc::Ref<BallBase>(pause)}, 0);
    // Lets the pause take hold before the stopped position is read.
    Frames(2);
    EXPECT_EQ(path->moveState, MoveState::pause);
    const float stopped = Len(path->balls[0].get());
    Seconds(1);
    // Stops the movement routines in the middle of the pause. The timer must live on, or the chain
    // would never go forward again.
    path->StopMove(true);
    // 2.8 seconds after the reading the pause still holds; the next 0.4 brings it to 3.2, past its
    // end.
    Seconds(1.8f);
    EXPECT_EQ(Len(path->balls[0].get()), stopped);
    Seconds(0.4f);
    EXPECT_EQ(path->moveState, MoveState::forward);
    EXPECT_GT(Len(path->balls[0].get()), stopped);
    ASSERT_EQ(HudCalls::Log().buffs.size(), 1u);
    EXPECT_EQ(HudCalls::Log().buffs[0], BallBuff::STOP);
}
