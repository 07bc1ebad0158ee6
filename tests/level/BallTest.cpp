// The ball entity: its look by special kind, the crossing-level depths, the rolling texture, the timed
// buff, obstacle breaks, the flight of a fired ball and its contacts (insertion, lava, light ball).
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "balls/AutoRecycle.h"
#include "balls/BallGen.h"
#include "balls/GameObjectGen.h"
#include "balls/ShootBall.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/RootCalls.h"

using mc::Vec3;
using K = BallSpecialType;

// Follows single balls through their looks, timed effects and contacts on a straight path. Tests
// of looks and buffs keep their balls in a local list, while contact tests fill path->balls,
// because an insertion or a burst changes the chain itself. Time is advanced with Frames and
// Seconds, but contacts are made by calling OnTriggerEnter directly with isShoot set by hand, so
// they need no flight. Results are read from the child nodes, the path's lists and the HudCalls
// and RootCalls records.
class Ball : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeChainScene(StraightPath(300, 0.1f), 0.5f);
    }
    // A part that does not exist counts as hidden, so a mistyped name would satisfy an
    // EXPECT_FALSE. Only the part's own active flag is read, not that of its parents.
    bool Shown(BallBase* b, const char* part) {
        mc::Node* n = b->node()->FindDeep(part);
        return n && n->ActiveSelf();
    }
    // Unlike Shown, this needs the part and its sprite renderer to exist; nothing is checked
    // before the pointers are used.
    mc::SpriteRenderer* Sprite(BallBase* b, const char* part) {
        return b->node()->FindDeep(part)->GetComponent<mc::SpriteRenderer>();
    }
};

TEST_F(Ball, LookFollowsTheSpecialKind) {
    BallList l;
    // One ball goes through all the kinds in turn, so each step also shows which parts of the kind
    // before it are put away.
    BallBase* b = AddBall(l, 2, 5);
    b->SetBallSpecial_Type(K::daotui);
    EXPECT_TRUE(Shown(b, "Special"));
    EXPECT_EQ(Sprite(b, "Special/ItemIcon")->sprite, "daotui");
    b->SetBallSpecial_Type(K::snow);
    EXPECT_FALSE(Shown(b, "Special"));
    EXPECT_TRUE(Shown(b, "Snow"));
    b->SetBallSpecial_Type(K::qingting);
    // These kinds overwrite the colour: the 2 given to AddBall is gone from here on.
    EXPECT_EQ(b->ballId, -3);
    EXPECT_FALSE(Shown(b, "Quad"));
    EXPECT_TRUE(Shown(b, "qingting"));
    b->SetBallSpecial_Type(K::shitou);
    EXPECT_EQ(b->ballId, -4);
    EXPECT_TRUE(Shown(b, "shitou"));
    EXPECT_TRUE(Shown(b, "Quad"));
    // None brings no colour back and leaves the snow shell as it was.
    b->SetBallSpecial_Type(K::None);
    EXPECT_EQ(b->ballId, -4);
    EXPECT_FALSE(Shown(b, "shitou"));
    EXPECT_TRUE(Shown(b, "Snow"));
    // Only the full reset takes off the snow shell, and it switches the whole ball off as well.
    b->ResetBall();
    EXPECT_FALSE(Shown(b, "Snow"));
    EXPECT_FALSE(b->node()->ActiveSelf());
}

TEST_F(Ball, CrossingLevelsDrawThePartsNearer) {
    for (int level : {6, 7}) {
        // Set before the ball is made, so that the ball is built under this level; 6 is a crossing
        // level and 7 is not.
        RootCalls::SetCurrentLevel(level);
        BallList l;
        BallBase* b = AddBall(l, 1, 3);
        for (mc::Node* ch : b->node()->Children()) {
            // On level 6 the parts are 0.001 apart in depth: Shadow at -0.553, Quad in front of it
            // at -0.554 and the rest at -0.555. ConnectTrigger stays at 0, as does everything on
            // level 7.
            float expect = 0;
            if (level == 6 && ch->name != "ConnectTrigger")
                expect = ch->name == "Quad" ? -0.554f : ch->name == "Shadow" ? -0.553f : -0.555f;
            EXPECT_FLOAT_EQ(ch->localPosition.z, expect) << level << " " << ch->name;
        }
    }
}

TEST_F(Ball, TextureRollsWithTheChainAndWraps) {
    BallList l;
    BallBase* b = AddBall(l, 1, 3);
    auto* mr = b->node()->FindDeep("Quad")->GetComponent<mc::MeshRenderer>();
    ASSERT_TRUE(mr->DrawnMaterial());
    Seconds(1);
    // A forward chain rolls the texture by about -0.21 a second; the pause below turns the same
    // rate positive.
    EXPECT_NEAR(mr->DrawnMaterial()->mainTextureOffset.x, -0.21f, 0.003f);
    // One frame at 120 a second moves the offset by about 0.00175, which takes -0.999 past -1. The
    // offset is then set to exactly 1, hence the comparison without tolerance.
    mr->material()->mainTextureOffset.x = -0.999f;
    Frames(1);
    EXPECT_EQ(mr->DrawnMaterial()->mainTextureOffset.x, 1);
    path->moveState = MoveState::pause;
    mr->material()->mainTextureOffset.x = 0;
    Seconds(1);
    EXPECT_NEAR(mr->DrawnMaterial()->mainTextureOffset.x, 0.21f, 0.003f);
    // Switched off, it stands.
    b->UVAnim(false);
    Seconds(0.5f);
    EXPECT_NEAR(mr->DrawnMaterial()->mainTextureOffset.x, 0.21f, 0.003f);
}

TEST_F(Ball, TimedBuffMarkerIconBlinkAndEnd) {
    BallList l;
    BallBase* b = AddBall(l, 1, 3);
    // The kind applies at once, but the marker under Buff is shown for the first second before the
    // icon under Special takes its place.
    b->SetBuff(K::jiansu);
    EXPECT_EQ(b->ballSpecialType, K::jiansu);
    EXPECT_TRUE(Shown(b, "Buff"));
    EXPECT_FALSE(Shown(b, "Special"));
    EXPECT_EQ(Sprite(b, "Buff/Anim")->sprite, "jiansu");
    Seconds(1.02f);
    EXPECT_FALSE(Shown(b, "Buff"));
    EXPECT_TRUE(Shown(b, "Special"));
    EXPECT_EQ(Sprite(b, "Special/ItemIcon")->sprite, "jiansu");
    // 5.02 seconds in, the icon is blinking: its alpha goes between 0.5 and 0.75 in steps of 0.15
    // seconds, and the animator runs at double speed.
    Seconds(4);
    EXPECT_FLOAT_EQ(Sprite(b, "Special/ItemIcon")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(b->node()->FindDeep("Special")->GetComponent<mc::Animator>()->speed, 2);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Sprite(b, "Special/ItemIcon")->color.a, 0.75f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Sprite(b, "Special/ItemIcon")->color.a, 0.5f);
    // This brings the total to 8.02 seconds, just past the end of the buff. The animator speed
    // must be back at 1, or the next kind shown on this ball would run too fast.
    Seconds(2.7f);
    EXPECT_EQ(b->ballSpecialType, K::None);
    EXPECT_FALSE(Shown(b, "Special"));
    EXPECT_FLOAT_EQ(b->node()->FindDeep("Special")->GetComponent<mc::Animator>()->speed, 1);
}

TEST_F(Ball, ObstacleBreaks) {
    BallList l;
    BallBase* q = AddBall(l, 1, 3, K::wenhao);
    BallBase* v = AddBall(l, 2, 2.5f, K::tengman);
    BallBase* s = AddBall(l, 3, 2, K::shitou);
    // The three kinds break differently: vines go at once and leave an effect on the path's node,
    // the stone loses its collider, and the wenhao ball keeps its kind for about a second.
    q->DeBuffBorken(K::wenhao);
    v->DeBuffBorken(K::tengman);
    s->DeBuffBorken(K::shitou);
    EXPECT_EQ(v->ballSpecialType, K::None);
    mc::Node* fx = path->node()->FindChild("vines_bomb");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Position(), v->Position());
    EXPECT_FALSE(s->node()->GetComponent<mc::SphereCollider>()->enabled());
    EXPECT_EQ(q->ballSpecialType, K::wenhao);
    Seconds(1.02f);
    EXPECT_EQ(q->ballSpecialType, K::None);
}

TEST_F(Ball, FiredBallFliesAlongItsDirectionForTwoSeconds) {
    ShootBall* shot = MakeShot(1, Vec3(0, 0, 0));
    // isTrigger marks a contact already taken, so it is cleared before the ball is used.
    shot->isTrigger = false;
    // Kept after its flight, to see where the flight left it.
    shot->node()->GetComponent<AutoRecycle>()->autoType = AutoType::ManualRecycle;
    Frames(1);
    shot->Shoot(Vec3(0, 1, 0));
    EXPECT_TRUE(shot->isShoot);
    EXPECT_EQ(shot->node()->Parent(), gen->node());
    Seconds(1);
    // The blend halfway between the start and (0, 45, 0) scaled by about 3.5.
    EXPECT_NEAR(shot->Position().x, 0, 1e-4);
    // 0.5 * 45 * 3.5 = 78.75; the wide tolerance allows for the scale being only about 3.5.
    EXPECT_NEAR(shot->Position().y, 0.5f * 45 * 3.5f, 2.0f);
    Seconds(1.05f);
    Vec3 end = shot->Position();
    // The flight is over after 2.05 seconds, so another half second must not move the ball at all.
    Seconds(0.5f);
    EXPECT_EQ(shot->Position(), end);
}

TEST_F(Ball, ShotContactsThatDoNothing) {
    FillList(path->balls, {1, 2, 3}, 6);
    BallBase* target = path->balls[1].get();
    ShootBall* shot = MakeShot(1, target->Position() + Vec3(0.2f, 0.2f, 0));
    shot->isTrigger = false;
    // Still waiting at the shooter: it does not take the chain.
    shot->OnTriggerEnter(*target->node()->GetComponent<mc::SphereCollider>());
    EXPECT_FALSE(shot->isTrigger);
    shot->isShoot = true;
    // Not tagged as a ball.
    target->node()->tag = "";
    shot->OnTriggerEnter(*target->node()->GetComponent<mc::SphereCollider>());
    EXPECT_FALSE(shot->isTrigger);
    EXPECT_EQ(path->balls.size(), 3u);
    target->node()->tag = "Ball";
    shot->OnTriggerEnter(*target->node()->GetComponent<mc::SphereCollider>());
    EXPECT_TRUE(shot->isTrigger);
    // The shot itself is the fourth ball.
    EXPECT_EQ(path->balls.size(), 4u);
    // A second contact after the first does nothing.
    shot->OnTriggerEnter(*path->balls[0]->node()->GetComponent<mc::SphereCollider>());
    EXPECT_EQ(path->balls.size(), 4u);
}

TEST_F(Ball, LavaBurstsWithTheShotBall) {
    // The list runs from the front: 6 and 5.5 here, then the lava at 5.0 and the last ball at 4.5,
    // which makes an unbroken chain of four.
    FillList(path->balls, {2, 3}, 6);
    BallBase* lava = AddBall(path->balls, 1, 5.0f, K::yanjiang);
    AddBall(path->balls, 4, 4.5f);
    gen->listLevel.assign(3, QueueBall(1, K::None));
    ShootBall* shot = MakeShot(1, lava->Position() + Vec3(0.2f, 0.2f, 0));
    shot->isTrigger = false;
    shot->isShoot = true;
    // The references turn false once the balls are destroyed, which the raw pointers could not
    // tell.
    mc::Ref<BallBase> lavaRef(lava);
    mc::Ref<ShootBall> shotRef(shot);
    shot->OnTriggerEnter(*lava->node()->GetComponent<mc::SphereCollider>());
    Frames(1);
    EXPECT_FALSE(lavaRef);
    EXPECT_FALSE(shotRef);
    EXPECT_EQ(HudCalls::Log().score, 10);
    EXPECT_EQ(RootCalls::MissionCount(2), 1);
    EXPECT_NE(path->node()->FindChild("rongyan_bomb"), nullptr);
    // Four balls less the lava; the shot is destroyed without joining the chain.
    EXPECT_EQ(path->BallCount(), 3);
}

TEST_F(Ball, LightBallDestroysEveryChainBallNearbyButStones) {
    FillList(path->balls, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2}, 10);
    path->balls[4]->SetBallSpecial_Type(K::shitou);
    gen->listLevel.assign(3, QueueBall(1, K::None));
    BallBase* hit = path->balls[5].get();
    ShootBall* shot = MakeShot(1, hit->Position() + Vec3(0, 0.2f, 0));
    shot->isTrigger = false;
    shot->isShoot = true;
    shot->SetLightBall();
    // Position and expected count are taken before the contact, because it destroys the balls they
    // depend on.
    const Vec3 at = shot->Position();
    // With 0.5 between balls and the shot 0.2 off the hit ball, four places away is at most 2.2
    // and inside 2.25, while five is at least 2.3 and outside. That covers indices 1 to 9; without
    // the stone at 4 it leaves 8 balls, a score of 80 and 2 survivors.
    int expected = 0;
    for (auto& b : path->balls)
        if (b->ballSpecialType != K::shitou && (b->Position() - at).Length() <= 2 + 0.25f) ++expected;
    shot->OnTriggerEnter(*hit->node()->GetComponent<mc::SphereCollider>());
    Frames(1);
    EXPECT_EQ(HudCalls::Log().score, 10.0f * static_cast<float>(expected));
    EXPECT_EQ(path->BallCount(), 10 - expected);
    // The gap may split the chain, so the stone is looked for in the main list and in the detached
    // groups, skipping empty entries.
    bool stoneLeft = false;
    for (auto& b : path->balls)
        if (b && b->ballSpecialType == K::shitou) stoneLeft = true;
    for (auto& g : path->forwardBalls)
        for (auto& b : *g)
            if (b && b->ballSpecialType == K::shitou) stoneLeft = true;
    EXPECT_TRUE(stoneLeft);
    // The shooter's own waiting ball never sets a light ball off.
    ShootBall* light = MakeShot(2, Vec3(0, -3, 0));
    light->isTrigger = false;
    light->isShoot = true;
    light->SetLightBall();
    ShootBall* waiting = MakeShot(3, Vec3(0, -3, 0));
    light->OnTriggerEnter(*waiting->node()->GetComponent<mc::SphereCollider>());
    EXPECT_FALSE(light->isTrigger);
}
