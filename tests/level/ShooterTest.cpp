// The shooter: its first colours, firing and reloading from the colours on the path, the swap, the
// one-colour rule and the wind skill.
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/ShootBall.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/RootCalls.h"

using mc::Vec3;

class Shooter : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The level files must exist before MakeChainScene. Level 1 has a fixed queue, level 5 has
        // none and three colours.
        WriteLevel(1, "1234");
        WriteLevel(5, "", 3);
        MakeChainScene(StraightPath(300, 0.1f), 0.5f);
        gen->currentLevelColorNum = 3;
    }
    void MakeShooter(int level) {
        RootCalls::SetCurrentLevel(level);
        mc::Node* n = mc::World::Get().CreateNode("Shooter");
        // The node stays inactive while the component is added and its root and positions are
        // filled in, so the shooter starts up with them set. The single frame after activation
        // lets that start finish.
        n->SetActive(false);
        n->SetPosition(Vec3(0, -3, 0));
        mc::Node* root = mc::World::Get().CreateNode("BallRoot", n);
        mc::Node* p0 = mc::World::Get().CreateNode("Pos0", n);
        p0->localPosition = Vec3(0, 1, 0);
        mc::Node* p1 = mc::World::Get().CreateNode("Pos1", n);
        p1->localPosition = Vec3(0, -0.5f, 0);
        shooter = n->AddComponent<BallShoot>();
        shooter->ballRoot = root;
        shooter->ballPos = {p0, p1};
        n->SetActive(true);
        Frames(1);
    }
    BallShoot* shooter = nullptr;
};

TEST_F(Shooter, LevelOneStartsWithColoursThreeAndTwo) {
    MakeShooter(1);
    ASSERT_EQ(shooter->cuurentHaveBall.size(), 2u);
    EXPECT_EQ(shooter->cuurentHaveBall[0]->ballId, 3);
    EXPECT_EQ(shooter->cuurentHaveBall[1]->ballId, 2);
    EXPECT_EQ(shooter->NextBall, shooter->cuurentHaveBall[1]->node());
    // The waiting ball is shown at half size; only the current one grows to full size.
    EXPECT_EQ(shooter->NextBall->localScale, Vec3(0.5f, 0.5f, 0.5f));
    // The appear sequence grows the current ball to full size.
    Seconds(0.4f);
    EXPECT_EQ(shooter->cuurentHaveBall[0]->node()->localScale, Vec3(1, 1, 1));
}

TEST_F(Shooter, TwoTapsWithinTheSpacingFireOnce) {
    MakeShooter(5);
    FillList(path->balls, {1, 3}, 5);
    BallBase* first = shooter->cuurentHaveBall[0].get();
    // Read before firing, because the shot moves the waiting colour into slot 0.
    const int nextColour = shooter->BallIndex[1];
    shooter->Shoot();
    shooter->Shoot();
    EXPECT_TRUE(first->isShoot);
    EXPECT_EQ(shooter->BallIndex[0], nextColour);
    BallBase* second = shooter->cuurentHaveBall[0].get();
    // The second tap came while canshoot was still false, so the reloaded ball must not have left.
    EXPECT_FALSE(second->isShoot);
    EXPECT_FALSE(shooter->CanSwap());
    Seconds(1.05f);
    EXPECT_TRUE(shooter->canshoot);
    EXPECT_FALSE(shooter->CanSwap());  // a swap waits 0.3 s more
    Seconds(0.3f);
    EXPECT_TRUE(shooter->CanSwap());
    // Not while the game is not running.
    gm->gameState = GameState::Ready;
    // The spacing has passed by now, so only the game state can hold this shot back.
    shooter->Shoot();
    EXPECT_FALSE(second->isShoot);
}

// Thirty ones and a single 3 must be drawn equally often, about 1000 times each in 2000 draws; a
// choice weighted by balls would give the ones about 1935. The negative ids in the group are no
// colours and must not appear.
TEST_F(Shooter, NextColourIsEveryColourOnThePathEquallyLikely) {
    MakeShooter(5);
    std::vector<int> ids(30, 1);
    ids.push_back(3);
    FillList(path->balls, ids, 20);
    AddGroup({-3, -4}, 25);
    mc::Random::Seed(3);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[shooter->GetBallCurrentLive()];
    // Checked before the lookups below, since operator[] on a map adds a missing key. The keys are
    // colour indices, one below the ball ids: 0 is id 1 and 2 is id 3.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 1000, 120);
    EXPECT_NEAR(seen[2], 1000, 120);
    // With no balls on the path, any of the level's colours.
    for (auto& b : path->balls) mc::World::Get().Destroy(b->node());
    path->balls.clear();
    path->forwardBalls.clear();
    seen.clear();
    for (int i = 0; i < 600; ++i) ++seen[shooter->GetBallCurrentLive()];
    EXPECT_EQ(seen.size(), 3u);
}

// A swap makes the waiting ball current and lets it grow from 0.1 to full size, while the other
// takes the half size at once. The second swap comes 0.1 s into that growth and must cancel it, or
// the ball now waiting would go on growing past 0.5.
TEST_F(Shooter, SwapCancelsTheLastSwapGrowth) {
    MakeShooter(5);
    BallBase* a = shooter->cuurentHaveBall[0].get();
    BallBase* b = shooter->cuurentHaveBall[1].get();
    // A copy, because the swap changes BallIndex itself.
    const auto idx = shooter->BallIndex;
    shooter->RefreshBallIndex();
    EXPECT_EQ(shooter->cuurentHaveBall[0].get(), b);
    EXPECT_EQ(shooter->BallIndex[0], idx[1]);
    EXPECT_EQ(b->node()->localScale, Vec3(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(a->node()->localScale, Vec3(0.5f, 0.5f, 0.5f));
    Seconds(0.1f);
    shooter->RefreshBallIndex();
    EXPECT_EQ(shooter->cuurentHaveBall[0].get(), a);
    EXPECT_EQ(a->node()->localScale, Vec3(0.1f, 0.1f, 0.1f));
    Seconds(0.31f);
    EXPECT_EQ(a->node()->localScale, Vec3(1, 1, 1));
    EXPECT_EQ(b->node()->localScale, Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(Shooter, OneColourLeftRecoloursBothBallsUnlessTheyAlreadyHaveIt) {
    MakeShooter(5);
    gen->generateComplete = true;
    FillList(path->balls, {2, 2}, 5);
    shooter->ChangeBallColor(1);
    path->TriggerLastBallColor();
    // Index 1 stands for ball id 2, the only colour left in the chain.
    EXPECT_EQ(shooter->BallIndex, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(shooter->cuurentHaveBall[0]->ballId, 2);
    EXPECT_EQ(shooter->cuurentHaveBall[1]->ballId, 2);
    // The game pauses while the balls change colour and runs again within 0.32 s.
    EXPECT_EQ(gm->gameState, GameState::Ready);
    Seconds(0.32f);
    EXPECT_EQ(gm->gameState, GameState::Running);
    // Already that colour: no change, no pause.
    path->TriggerLastBallColor();
    EXPECT_EQ(gm->gameState, GameState::Running);
}

// Every second ball goes, counted from the front of each list by itself: indices 1, 3 and 5 of the
// seven in the chain and 1 and 3 of the four in the group.
TEST_F(Shooter, WindBlowsAwayEveryOtherBall) {
    MakeShooter(5);
    FillList(path->balls, {1, 2, 3, 4, 1, 2, 3}, 10);
    auto g = AddGroup({4, 3, 2, 1}, 16);
    // The references are copied first, so the original indices stay valid and the removed balls
    // stay alive for the checks after the skill has changed the lists.
    std::vector<mc::Ref<BallBase>> main(path->balls.begin(), path->balls.end());
    std::vector<mc::Ref<BallBase>> group(g->begin(), g->end());
    shooter->Skill_Wind();
    EXPECT_EQ(gm->gameState, GameState::Ready);
    // A removed ball leaves its list at once, so it has no container, though its node is hidden
    // only later.
    for (int i : {1, 3, 5})
        EXPECT_EQ(path->GetBallContainer(main[static_cast<size_t>(i)].get()), nullptr) << i;
    for (int i : {0, 2, 4, 6})
        EXPECT_NE(path->GetBallContainer(main[static_cast<size_t>(i)].get()), nullptr) << i;
    for (int i : {1, 3}) EXPECT_EQ(path->GetBallContainer(group[static_cast<size_t>(i)].get()), nullptr) << i;
    for (int i : {0, 2}) EXPECT_NE(path->GetBallContainer(group[static_cast<size_t>(i)].get()), nullptr) << i;
    Seconds(1.6f);
    EXPECT_FALSE(main[1]->node()->ActiveSelf());
    // Four balls remain in the chain and two in the group.
    EXPECT_EQ(path->BallCount(), 6);
    Seconds(0.5f);
    // The pause outlasts the hiding of the balls; about 2.1 s after the skill the game and the
    // chain move again.
    EXPECT_EQ(gm->gameState, GameState::Running);
    EXPECT_TRUE(path->moveBall);
}
