// Special balls and timed effects: slow stacking, pause and reverse, balls returning to the queue,
// stones rolling out one by one.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;
using K = BallSpecialType;

// Puts balls by hand on a straight path and passes special balls directly to
// TriggerDestroySpecialBalls, as if a run holding them had just been removed, so no shot or match
// is needed. The special balls sit in a separate spare list, which leaves the chain under test as
// it was. Frames and Seconds then step the game, and the outcome is read from the path's
// moveState, BallsSpeed and slow_time, from the HUD log and from the generator's queue.
class Effects : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeChainScene(StraightPath(300, 0.1f), 0.5f);
    }
    BallList One(BallBase* b) { return {mc::Ref<BallBase>(b)}; }
};

// The base speed is 2, so one slow ball gives 1. A second one must add its time and leave the
// speed at 1, not halve it again to 0.5.
TEST_F(Effects, SlowBallsStackTheirTimeAndHalveTheSpeedOnce) {
    FillList(path->balls, {1, 2, 3}, 10);
    BallList spare;
    BallBase* s1 = AddBall(spare, 1, 2, K::jiansu);
    BallBase* s2 = AddBall(spare, 1, 2, K::jiansu);
    path->StartMove();
    path->TriggerDestroySpecialBalls(One(s1), 0);
    Frames(1);
    EXPECT_EQ(path->BallsSpeed, 1);
    Seconds(1);
    path->TriggerDestroySpecialBalls(One(s2), 0);
    Frames(1);
    // Two seconds were left; the second ball adds its three: five to go, at the same half speed.
    EXPECT_NEAR(path->slow_time, 5, 0.02f);
    // 4.8 s of the 5 leaves about 0.2 s, so the chain is still slow; the next 0.3 s runs past the
    // end, where the speed returns to 2 and the timer rests at exactly 0.
    Seconds(4.8f);
    EXPECT_EQ(path->BallsSpeed, 1);
    Seconds(0.3f);
    EXPECT_EQ(path->BallsSpeed, 2);
    EXPECT_EQ(path->slow_time, 0);
}

TEST_F(Effects, ReverseDuringAPauseStopsThePauseTimer) {
    FillList(path->balls, {1, 2, 3, 4}, 25);
    BallList spare;
    BallBase* pause = AddBall(spare, 1, 2, K::zanting);
    BallBase* reverse = AddBall(spare, 1, 2, K::daotui);
    path->StartMove();
    path->TriggerDestroySpecialBalls(One(pause), 0);
    Seconds(1);
    EXPECT_EQ(path->moveState, MoveState::pause);
    path->TriggerDestroySpecialBalls(One(reverse), 0);
    Seconds(0.1f);
    EXPECT_EQ(path->moveState, MoveState::backward);
    // Past the pause's own 3 s: it does not take over.
    Seconds(2.5f);
    EXPECT_EQ(path->moveState, MoveState::backward);
    // The reverse is 2.6 s old before this wait and 5.2 s after it, which is past its end. The
    // chain must still be on the path by then, because balls[0] is read next.
    Seconds(2.6f);
    EXPECT_EQ(path->moveState, MoveState::forward);
    const float front = Len(path->balls[0].get());
    Seconds(0.5f);
    EXPECT_GT(Len(path->balls[0].get()), front);
}

TEST_F(Effects, SlowThenReverseInOneRun) {
    FillList(path->balls, {1, 2, 3}, 12);
    BallList spare;
    BallBase* slow = AddBall(spare, 1, 2, K::jiansu);
    BallBase* reverse = AddBall(spare, 1, 2, K::daotui);
    path->StartMove();
    // The slow comes first: it is applied, then the reverse ends it.
    EXPECT_TRUE(path->TriggerDestroySpecialBalls({mc::Ref<BallBase>(slow), mc::Ref<BallBase>(reverse)}, 0));
    Frames(3);
    EXPECT_EQ(path->moveState, MoveState::backward);
    EXPECT_EQ(path->slow_time, 0);
    EXPECT_EQ(path->BallsSpeed, path->initBallsSpeed);
    // Speed and timer are already back at their base values, so it is the log that shows the slow
    // was applied before the reverse cancelled it.
    EXPECT_EQ(HudCalls::Log().buffs, (std::vector<BallBuff>{BallBuff::SLOW, BallBuff::REVERSE}));
    // With the reverse first, the slow is not looked at.
    HudCalls::Reset();
    EXPECT_TRUE(path->TriggerDestroySpecialBalls({mc::Ref<BallBase>(reverse), mc::Ref<BallBase>(slow)}, 0));
    EXPECT_EQ(HudCalls::Log().buffs, (std::vector<BallBuff>{BallBuff::REVERSE}));
}

TEST_F(Effects, ReversePastTheEntranceRequeuesAndReentersAtSpeedSixteen) {
    // The release routine has to be over before the balls go back, so that the last checks show a
    // refilled queue being released again.
    gen->StartRoutine(gen->GenBall(0));
    Frames(2);  // the empty queue ends the release routine
    ASSERT_TRUE(gen->generateComplete);
    AddBall(path->balls, 1, 1.2f);
    AddBall(path->balls, 2, 0.7f, K::snow);
    AddBall(path->balls, 3, 0.2f);
    path->MoveAllBallsToHole(5, false);
    Seconds(0.5f);
    EXPECT_TRUE(path->NoBallInPath());
    // Balls rejoin the queue front first and keep their colour and special kind, so the chain
    // comes out again in its old order.
    ASSERT_EQ(gen->listLevel.size(), 3u);
    EXPECT_EQ(gen->listLevel[0], QueueBall(1, K::None));
    EXPECT_EQ(gen->listLevel[1], QueueBall(2, K::snow));
    EXPECT_EQ(gen->listLevel[2], QueueBall(3, K::None));
    Seconds(0.2f);
    EXPECT_EQ(path->moveState, MoveState::forward);
    EXPECT_EQ(path->BallsSpeed, BezierPathController::kReenterSpeed);
    EXPECT_EQ(gm->gameState, GameState::Ready);
    Seconds(1);
    EXPECT_EQ(path->BallsSpeed, path->initBallsSpeed);
    EXPECT_EQ(gm->gameState, GameState::Running);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(path->balls[1]->ballSpecialType, K::snow);
}

TEST_F(Effects, StonesWithNothingAheadRollOutOneByOne) {
    AddBall(path->balls, -4, 10, K::shitou);
    AddBall(path->balls, -4, 9.5f, K::shitou);
    AddBall(path->balls, -4, 9, K::shitou);
    FillList(path->balls, {1, 2}, 8.5f);
    BallBase* s1 = path->balls[0].get();
    BallBase* s2 = path->balls[1].get();
    // Taken before the pass, because a freed stone leaves path->balls. A Ref reads false once its
    // ball is destroyed, which is how the end of a roll is seen.
    mc::Ref<BallBase> r1(s1), r2(s2), r3(path->balls[2].get());
    path->TriggerBoneBallCanDestroy();
    // Only the front-most stone is free in one pass.
    EXPECT_EQ(path->balls.size(), 4u);
    EXPECT_EQ(path->balls[0].get(), s2);
    Seconds(0.5f);
    EXPECT_GT(Len(s1), 10.5f);
    Seconds(0.55f);
    EXPECT_FALSE(r1);
    // Three left means the second stone has been freed as well: the third stone and the two
    // coloured balls remain. The test did not call TriggerBoneBallCanDestroy again for it.
    EXPECT_EQ(path->balls.size(), 3u);
    Seconds(1);
    EXPECT_FALSE(r2);
    Seconds(1.05f);
    EXPECT_FALSE(r3);
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{1, 2}));
}

TEST_F(Effects, ColourQueriesAndRandomPlainBall) {
    FillList(path->balls, {3, 1, 3}, 10);
    AddGroup({-3, 2}, 14);
    path->forwardBalls[0]->at(0)->ballSpecialType = K::qingting;
    // A colour is listed once, in order of first appearance, main chain before the group although
    // the group lies ahead. The live list holds the same ids minus one, so 3 becomes 2 and -3
    // becomes -4.
    EXPECT_EQ(path->GetColorList(), (std::vector<int>{3, 1, -3, 2}));
    EXPECT_EQ(path->GetBallCurrentLiveList(), (std::vector<int>{2, 0, -4, 1}));
    // One ball in five is special here, so an even pick that ignored the kind would slip through
    // 20 draws only about 1 per cent of the time.
    for (int i = 0; i < 20; ++i) {
        BallBase* b = path->GetRandomBallInPath();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ballSpecialType, K::None);
    }
}
