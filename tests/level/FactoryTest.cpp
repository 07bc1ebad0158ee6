// The object factory: names, pools, effects, score pop-ups and automatic recycling.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "balls/AutoRecycle.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "balls/ShootBall.h"
#include "engine/World.h"
#include "path/BezierPathController.h"

using mc::Vec3;

// The tests take objects from the factory, give them back and watch the pools, with the clock
// stepped by hand. The chain scene supplies the path node that effects and score texts hang under.
class Factory : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A small template of the tests' own, with a life of one second; with this autoType the
        // object goes back to its pool when the time is up.
        WriteRes("templates/Spark.json",
                 R"({"name": "Spark", "components": [{"type": "AutoRecycle", "time": 1, "autoType": 1}]})");
        MakeChainScene(StraightPath(100, 0.1f), 0.5f);
        factory = GameObjectGen::Instance();
    }
    GameObjectGen* factory = nullptr;
};

// Balls and shot balls draw from the same counter, so the first ShootBall after three balls is
// number 3, not 0. Templates without Ball in their name keep it plain, and an unknown one gives
// null.
TEST_F(Factory, OneCounterNumbersEveryNameWithBall) {
    mc::Node* a = factory->CreateGameObjectRepeat("Ball");
    mc::Node* b = factory->CreateGameObjectRepeat("Ball");
    mc::Node* c = factory->CreateGameObjectRepeat("Ball");
    mc::Node* s = factory->CreateGameObjectRepeat("ShootBall");
    mc::Node* t = factory->CreateGameObjectRepeat("ScoreText");
    EXPECT_EQ(a->name, "Ball0");
    EXPECT_EQ(b->name, "Ball1");
    EXPECT_EQ(c->name, "Ball2");
    EXPECT_EQ(s->name, "ShootBall3");
    EXPECT_EQ(t->name, "ScoreText");
    EXPECT_EQ(factory->CreateGameObjectRepeat("NoSuchTemplate"), nullptr);
}

TEST_F(Factory, PoolGivesTheLastReturnedFirstAndHoldsAnObjectOnce) {
    mc::Node* a = factory->CreateGameObjectRepeat("Ball");
    mc::Node* b = factory->CreateGameObjectRepeat("Ball");
    factory->RecycleGameObject(a, "Ball");
    // Returning the same ball twice must not store it twice, or two later requests would be handed
    // one object.
    factory->RecycleGameObject(a, "Ball");
    factory->RecycleGameObject(b, "Ball");
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(factory->Pool("Ball")->Waiting(), 2u);
    // The pool works as a stack: a went in before b, so b comes out first.
    EXPECT_EQ(factory->CreateGameObjectRepeat("Ball"), b);
    EXPECT_EQ(factory->CreateGameObjectRepeat("Ball"), a);
    EXPECT_TRUE(a->ActiveSelf());
    // By its own name a numbered ball finds no pool.
    factory->RecycleGameObject(a);
    EXPECT_EQ(factory->Pool("Ball")->Waiting(), 0u);
}

TEST_F(Factory, EffectsByKindAndColour) {
    factory->CreateEffect(EffectType::BallBroken, Vec3(1, 2, 0), 4);
    mc::Node* fx = path->node()->FindChild("qiusui_violet");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Position(), Vec3(1, 2, 0));
    // Colours outside the known range, here -3 and 6, must add no node at all.
    const int before = path->node()->ChildCount();
    factory->CreateEffect(EffectType::BallBroken, Vec3(), -3);
    factory->CreateEffect(EffectType::BallBroken, Vec3(), 6);
    EXPECT_EQ(path->node()->ChildCount(), before);
    factory->CreateEffect(EffectType::Yanhua, Vec3(), 0);
    EXPECT_NE(path->node()->FindChild("yan_hua"), nullptr);
    factory->CreateEffect(EffectType::LightBallBomb, Vec3(), 0);
    EXPECT_NE(path->node()->FindChild("light_bomb"), nullptr);
}

TEST_F(Factory, ScoreTextRisesAndReturnsToItsPool) {
    mc::Node* n = factory->CreateGameObjectRepeat("ScoreText", path->node());
    auto* st = n->GetComponent<ScoreText>();
    st->Show(20.0f, Vec3(1, 1, 0));
    EXPECT_EQ(st->shownText, "+20");
    // The text keeps the given x and y but is moved to z -2.
    EXPECT_EQ(n->Position(), Vec3(1, 1, -2));
    Seconds(0.5f);
    EXPECT_TRUE(n->ActiveSelf());
    // 0.76 s in all: by then the text has risen one unit, from y 1 to 2, and is back in its pool.
    Seconds(0.26f);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_NEAR(n->Position().y, 2, 1e-4);
    EXPECT_EQ(factory->Pool("ScoreText")->Waiting(), 1u);
    // Numbers show at most two decimals and no trailing zeros: 20 gives +20, 12.5 gives +12.5 and
    // a third gives +0.33. Ready-made text gets the plus sign as well.
    st->Show(12.5f, Vec3());
    EXPECT_EQ(st->shownText, "+12.5");
    st->Show("Combo x2\n+200", Vec3());
    EXPECT_EQ(st->shownText, "+Combo x2\n+200");
    // Passing true as the last argument keeps this text out of recycling.
    st->Show(1.0f / 3.0f, Vec3(), true);
    EXPECT_EQ(st->shownText, "+0.33");
    EXPECT_FALSE(st->canrecycle);
}

TEST_F(Factory, AutoRecycleGivesBackAfterItsTime) {
    mc::Node* n = factory->CreateGameObjectRepeat("Spark");
    Seconds(0.9f);
    EXPECT_TRUE(n->ActiveSelf());
    Seconds(0.15f);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(factory->Pool("Spark")->Waiting(), 1u);
    // A shot ball's clock runs only in flight (the template destroys it after 2 s).
    ShootBall* shot = MakeShot(1, Vec3());
    shot->isTrigger = false;
    // The reference turns false once the ball is destroyed, where a plain pointer would dangle.
    mc::Ref<ShootBall> ref(shot);
    // Waiting longer than the ball's 2 s life shows that its clock stands still until the shot.
    // After Shoot it lives through 1.9 s and is gone by 2.1 s.
    Seconds(3);
    ASSERT_TRUE(ref);
    shot->Shoot(Vec3(0, 1, 0));
    Seconds(1.9f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}
