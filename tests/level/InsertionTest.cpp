// Shot insertion: the side, the gap, the landing place on a rolling main chain and on a standing group,
// making room against a close group ahead, and insertion during the reverse effect (also when the
// shot breaks a reverse ball).
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/ShootBall.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

class Insertion : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeChainScene(StraightPath(300, 0.1f), 0.5f);
    }
    int IndexOf(const BallList& list, const BallBase* b) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == b) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Insertion, SideFollowsWhereTheShotTouches) {
    // Colours that make no run, so the lists stay as inserted.
    struct Case {
        const char* name;
        int hit;         // index of the touched ball
        float offset;    // shot position relative to the touched ball along the path (+ = ahead)
        float sideways;  // ... and across it
        int expectIndex;
    };
    for (Case c : {Case{"from behind", 1, -0.3f, 0, 2}, Case{"from ahead", 1, 0.3f, 0, 1},
                   Case{"from the side", 1, 0, 0.4f, 1}, Case{"rear from behind", 3, -0.3f, 0, 3}}) {
        path->balls.clear();
        path->forwardBalls.clear();
        FillList(path->balls, {1, 2, 3, 4}, 8);
        BallBase* hit = path->balls[static_cast<size_t>(c.hit)].get();
        Vec3 p = hit->Position() + Vec3(c.offset, c.sideways, 0);
        ShootBall* shot = MakeShot(1, p);
        path->InsertBall(shot, hit);
        EXPECT_EQ(IndexOf(path->balls, shot), c.expectIndex) << c.name;
        EXPECT_EQ(shot->ballType, BallType::CommonBall);
        Seconds(0.4f);
    }
}

TEST_F(Insertion, RollingMainChainLandsAheadByTheGlideDistance) {
    FillList(path->balls, {1, 2, 3, 4}, 8);
    path->BallsSpeed = 2;
    path->StartMoveAll();
    Frames(1);
    BallBase* target = path->balls[2].get();
    BallBase* ahead = path->balls[1].get();
    const float targetAt = Len(target);
    ShootBall* shot = MakeShot(1, target->Position() + Vec3(0.3f, 0.2f, 0));
    path->InsertBall(shot, target);
    Seconds(0.15f);
    // The landing point led by what the chain rolled during the glide.
    EXPECT_NEAR(Len(shot), targetAt + 0.5f + 0.15f * 2, 0.02f);
    EXPECT_NEAR(Len(shot) - Len(target), 0.5f, 0.02f);
    EXPECT_NEAR(Len(ahead) - Len(shot), 0.5f, 0.02f);
    EXPECT_TRUE(path->canCorrection);
    EXPECT_FALSE(path->insertBall);
}

TEST_F(Insertion, StandingGroupOpensExactlyOneSpacing) {
    FillList(path->balls, {1, 2}, 3);
    auto g = AddGroup({1, 2, 3, 4}, 12);
    BallBase* target = (*g)[2].get();
    const float targetAt = Len(target);
    const float frontAt = Len((*g)[0].get());
    ShootBall* shot = MakeShot(4, target->Position() + Vec3(0.3f, 0.2f, 0));
    path->InsertBall(shot, target);
    Seconds(0.3f);
    EXPECT_NEAR(Len(shot), targetAt + 0.5f, 1e-3);
    EXPECT_NEAR(Len(target), targetAt, 1e-5);
    EXPECT_NEAR(Len((*g)[0].get()), frontAt + 0.5f, 1e-3);
    EXPECT_EQ(Ids(*g), (std::vector<int>{1, 2, 4, 3, 4}));
}

TEST_F(Insertion, CloseGroupAheadIsPulledBackJoinedAndPushedOn) {
    // The main chain's front stands 1.5 spacings behind the group's rear ball.
    path->BallsSpeed = 2;
    FillList(path->balls, {1, 2, 3}, 6);
    auto g = AddGroup({4, 3}, 6 + 0.75f + 0.5f);
    path->RemoveConnectTriggerAll();
    path->AddConnectTriggerAll();
    path->StartMoveAll();
    Frames(1);
    BallBase* target = path->balls[1].get();
    BallBase* groupRear = g->back().get();
    ShootBall* shot = MakeShot(4, target->Position() + Vec3(0.3f, 0.2f, 0));
    path->InsertBall(shot, target);
    Seconds(0.06f);
    // The group came back to touch and joined the main chain.
    EXPECT_TRUE(g->empty());
    EXPECT_EQ(Ids(path->balls), (std::vector<int>{4, 3, 1, 4, 2, 3}));
    Seconds(0.3f);
    for (size_t i = 1; i < path->balls.size(); ++i)
        EXPECT_NEAR(Len(path->balls[i - 1].get()) - Len(path->balls[i].get()), 0.5f, 0.03f) << i;
    EXPECT_EQ(path->balls[1].get(), groupRear);
}

TEST_F(Insertion, NewFrontBallPushesASingleBallAheadToTwoSpacings) {
    auto g = AddGroup({1, 2, 3}, 8);
    auto single = AddGroup({4}, 8 + 0.8f);
    BallBase* lone = (*single)[0].get();
    BallBase* front = (*g)[0].get();
    ShootBall* shot = MakeShot(2, front->Position() + Vec3(0.3f, 0.2f, 0));
    path->InsertBall(shot, front);
    Seconds(0.3f);
    EXPECT_NEAR(Len(lone) - Len(front), 1.0f, 1e-3);
    EXPECT_NEAR(Len(shot) - Len(front), 0.5f, 1e-3);
    // One spacing apart, the pushed ball and the new front ball touch and join.
    EXPECT_EQ(Ids(*g), (std::vector<int>{4, 2, 1, 2, 3}));
    EXPECT_EQ((*g)[1].get(), shot);
}

TEST_F(Insertion, ShotDuringReverseRestartsTheReverseForTheTimeLeft) {
    FillList(path->balls, {1, 2, 3, 4}, 10);
    path->MoveAllBallsToHole(5, false);
    Seconds(1);
    EXPECT_EQ(path->moveState, MoveState::backward);
    const float left = path->reverse_time;
    BallBase* target = path->balls[1].get();
    const float targetAt = Len(target);
    ShootBall* shot = MakeShot(1, target->Position() + Vec3(0.3f, 0.2f, 0));
    path->InsertBall(shot, target);
    // The reverse stops while the shot goes in with a plain one-spacing gap.
    Frames(2);
    EXPECT_NEAR(Len(target), targetAt, 1e-5);
    Seconds(0.15f);
    EXPECT_NEAR(Len(shot), targetAt + 0.5f, 1e-3);
    // After the check (1.5 x the glide) the reverse runs again for what was left.
    Seconds(0.1f);
    EXPECT_EQ(path->moveState, MoveState::backward);
    EXPECT_NEAR(path->reverse_time, left - 0.1f, 0.05f);
    EXPECT_LT(Len(target), targetAt);
    Seconds(left + 0.2f);
    EXPECT_EQ(path->moveState, MoveState::forward);
}

TEST_F(Insertion, TargetInNoListInsertsNothing) {
    FillList(path->balls, {1, 2, 3}, 6);
    BallBase* gone = path->balls[1].get();
    path->RemoveBall(gone);
    ShootBall* shot = MakeShot(1, gone->Position());
    path->InsertBallForward(shot, gone, false);
    EXPECT_EQ(path->balls.size(), 2u);
    EXPECT_TRUE(path->canCorrection);
    EXPECT_FALSE(path->insertBall);
}

TEST_F(Insertion, ReverseBallBrokenByAShotDuringAReverseStartsItsOwnReverse) {
    // Front first: 1 2 2(reverse) 3 4 1 3 4. A shot of 2 entering in front of the first 2 makes a run of
    // three with the reverse ball, while an earlier reverse is still running.
    const std::vector<int> ids{1, 2, 2, 3, 4, 1, 3, 4};
    for (size_t i = 0; i < ids.size(); ++i)
        AddBall(path->balls, ids[i], 25 - static_cast<float>(i) * D,
                i == 2 ? BallSpecialType::daotui : BallSpecialType::None);
    path->MoveAllBallsToHole(5, false);
    Seconds(2);
    const float left = path->reverse_time;
    ASSERT_NEAR(left, 3, 0.05f);
    HudCalls::Reset();
    BallBase* target = path->balls[1].get();
    path->InsertBall(MakeShot(2, target->Position() + Vec3(0.3f, 0.2f, 0)), target);
    // The check comes after 1.5 x the glide; it resumes the old reverse in the frame the new one is due.
    Seconds(0.3f);
    size_t left_on_path = path->balls.size();
    for (auto& g : path->forwardBalls) left_on_path += g->size();
    ASSERT_EQ(left_on_path, ids.size() + 1 - 3) << "the run of three went";
    auto& buffs = HudCalls::Log().buffs;
    EXPECT_EQ(std::count(buffs.begin(), buffs.end(), BallBuff::REVERSE), 1) << "the reverse is announced";
    EXPECT_EQ(path->moveState, MoveState::backward);
    EXPECT_GT(path->reverse_time, 4.8f) << "and runs its own 5 s, not what was left of the earlier one";
    Seconds(left + 0.5f);
    EXPECT_EQ(path->moveState, MoveState::backward);
    Seconds(5 - left);
    EXPECT_EQ(path->moveState, MoveState::forward);
}
