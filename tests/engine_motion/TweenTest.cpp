/*
 * Checks tweens and sequences at the fixed step of 1/120 s, where durations turn into whole frame
 * counts: 0.1 s is 12 frames. Each test starts tweens on nodes or on plain values, advances the
 * world with Step and compares the state at chosen frames, often exactly, because end values must
 * be hit without rounding error. Callbacks write to local variables by reference, so those locals
 * have to outlive the tweens. Time scale, kill calls and node destruction are applied between
 * steps to see which tweens stop and which go on.
 */
#include <cmath>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ShakeTween.h"
#include "engine/Tweens.h"

namespace mc::test {
namespace {

using TweenTest = MotionTest;

// One move along y. The table has odd values such as 0.1 to 0.7, where interpolating from the
// start could miss the target by a rounding error.
struct EndCase {
    Ease ease;
    float from, to, duration;
};

TEST_F(TweenTest, LandsExactlyOnEndValueAtItsDuration) {
    const EndCase cases[] = {
        {Ease::Linear, 0.0f, 1.0f, 0.5f},     {Ease::OutQuad, 0.0f, 1.0f, 0.5f},
        {Ease::Linear, 0.1f, 0.7f, 0.3f},     {Ease::OutQuad, 0.1f, 0.7f, 0.3f},
        {Ease::OutQuad, -3.3f, 12.9f, 1.0f},  {Ease::Linear, 2.2f, -0.35f, 0.15f},
        {Ease::OutQuad, 0.99f, 0.78f, 0.25f}, {Ease::OutBack, 0.0f, 1.0f, 0.2f},
        {Ease::OutElastic, 5.0f, 1.0f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " over " + std::to_string(c.duration));
        World::Get().Reset();
        Node* n = Node::Create("n");
        n->localPosition.y = c.from;
        bool done = false;
        Tweens::LocalMoveY(n, c.to, c.duration).SetEase(c.ease).OnComplete([&] { done = true; });
        const int frames = Frames(c.duration);
        // Stops one frame short: 0.5 s is 60 frames, so after 59 the tween must be neither
        // complete nor at its target.
        Step(frames - 1);
        EXPECT_FALSE(done);
        EXPECT_NE(n->localPosition.y, c.to);
        Step();
        EXPECT_TRUE(done);
        EXPECT_EQ(n->localPosition.y, c.to);  // exactly, not nearly
        // A finished tween must not write to the node again.
        Step(5);
        EXPECT_EQ(n->localPosition.y, c.to);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Node* n = Node::Create("n");
    Tween t = Tweens::LocalMove(n, {4, 0, 0}, 1.0f);
    ASSERT_TRUE(t.Core());
    EXPECT_EQ(t.Core()->ease, Ease::OutQuad);
    Step(60);  // half way: out-quad has covered three quarters
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3. A linear ease would be at
    // 2.
    EXPECT_NEAR(n->localPosition.x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on consecutive values. An ease added after InOutSine
    // is not covered until this bound is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutSine); ++e) {
        SCOPED_TRACE(Easing::Name(static_cast<Ease>(e)));
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
        Ease parsed;
        // The name of each ease must parse back to the same ease.
        ASSERT_TRUE(Easing::Parse(Easing::Name(static_cast<Ease>(e)), parsed));
        EXPECT_EQ(parsed, static_cast<Ease>(e));
    }
}

// The shooter's appear sequence: steps far shorter than a frame must still run one after another.
TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    Node* ball = Node::Create("ball");
    ball->localScale = {0.25f, 0.25f, 0.25f};
    struct StepDef {
        // Chooses which value is used: y when true, scale otherwise. Despite the name, the y move
        // may also go down, as from 0.99 to 0.78.
        bool rise;
        Vec3 scale;
        float y, seconds;
    };
    // A step of 0.005 s is shorter than a frame of about 0.0083 s, so some frames have to finish
    // one step and go on to the next.
    const StepDef steps[] = {
        {false, {0.2f, 0.2f, 0.2f}, 0, 0.095f},
        {true, {}, 0.99f, 0.015f},
        {false, {0.2f, 0.4f, 0.2f}, 0, 0.045f},
        {true, {}, 0.78f, 0.015f},
        {false, {0.4f, 0.6f, 0.2f}, 0, 0.01f},
        {false, {0.5f, 0.7f, 0.2f}, 0, 0.005f},
        {true, {}, 0.99f, 0.005f},
        {false, {0.6f, 0.9f, 0.2f}, 0, 0.005f},
        {true, {}, 1.11f, 0.005f},
        {false, {0.7f, 1, 0.2f}, 0, 0.005f},
        {true, {}, 1.23f, 0.005f},
        {false, {0.85f, 1, 0.2f}, 0, 0.005f},
        {true, {}, 1.17f, 0.005f},
        {false, {1, 1, 1}, 0, 0.015f},
        {true, {}, 1.02f, 0.015f},
    };
    std::vector<int> order;
    std::vector<float> yAtEnd;
    Sequence s = Tweens::NewSequence();
    float total = 0;
    for (int i = 0; i < 15; ++i) {
        const StepDef& d = steps[i];
        Tween t = d.rise ? Tweens::LocalMoveY(ball, d.y, d.seconds) : Tweens::Scale(ball, d.scale, d.seconds);
        // The index and the step are captured by copy, because the callbacks run after the loop
        // has ended. The height is read inside the callback, before a later step can move the node
        // on, which is how the landing of each step is observed.
        t.OnComplete([&, i, d] {
            order.push_back(i);
            if (d.rise) yAtEnd.push_back(ball->localPosition.y);
        });
        s.Append(t);
        total += d.seconds;
    }
    bool seqDone = false;
    s.OnComplete([&] { seqDone = true; });
    EXPECT_NEAR(s.Length(), total, 1e-6);
    // The steps add up to 0.25 s, or 30 frames. The extra frame leaves room for rounding in the
    // summed durations.
    Step(Frames(total) + 1);
    ASSERT_EQ(order.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(order[i], i);
    // Every rise step landed on its own target when it ended.
    const float rises[] = {0.99f, 0.78f, 0.99f, 1.11f, 1.23f, 1.17f, 1.02f};
    ASSERT_EQ(yAtEnd.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(yAtEnd[i], rises[i]);
    EXPECT_TRUE(seqDone);
    EXPECT_EQ(ball->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(ball->localPosition.y, 1.02f);
}

TEST_F(TweenTest, SequencePlacesJoinInsertIntervalAndCallbacks) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    std::vector<std::string> log;
    // Stamps each event with the frame in which it fires, so order and timing are checked
    // together.
    auto at = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount)); };
    Sequence s = Tweens::NewSequence();
    // Join starts b together with a, and the longer b pushes the end to 0.2. The interval moves
    // the end to 0.3, where the callback sits. Insert takes an absolute time and, as it ends at
    // 0.1, does not lengthen the sequence.
    s.Append(Tweens::LocalMoveX(a, 1, 0.1f).OnComplete([&] { at("a"); }))                // 0 .. 0.1
        .Join(Tweens::LocalMoveX(b, 1, 0.2f).OnComplete([&] { at("b"); }))               // 0 .. 0.2
        .AppendInterval(0.1f)                                                            // .. 0.3
        .AppendCallback([&] { at("cb"); })                                               // 0.3
        .Insert(0.05f, Tweens::LocalMoveY(a, 1, 0.05f).OnComplete([&] { at("ins"); }));  // 0.05 .. 0.1
    EXPECT_NEAR(s.Length(), 0.3f, 1e-6);
    Step(40);
    // Frame numbers: 0.1 s = 12 frames, 0.2 s = 24, 0.3 s = 36.
    const std::vector<std::string> want = {"a@12", "ins@12", "b@24", "cb@36"};
    EXPECT_EQ(log, want);
}

TEST_F(TweenTest, SequenceLoopsReplayOrRewindTheirSteps) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(type == LoopType::Restart ? "restart" : "yoyo");
        World::Get().Reset();
        Node* n = Node::Create("n");
        int xDone = 0, yDone = 0, seqDone = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(n, 1, 0.1f).OnComplete([&] {
             ++xDone;
         })).Append(Tweens::LocalMoveY(n, 1, 0.1f).OnComplete([&] { ++yDone; }));
        s.SetLoops(2, type).OnComplete([&] { ++seqDone; });
        Step(23);
        // One round is 0.2 s or 24 frames, so this step lands exactly on the border between the
        // rounds. A restart has already put the node back at its start, while a yoyo still stands
        // at the end.
        Step();  // the first round ends: its steps finish before the second round begins
        EXPECT_EQ(xDone, 1);
        EXPECT_EQ(yDone, 1);
        if (type == LoopType::Restart)
            EXPECT_EQ(n->localPosition, (Vec3{0, 0, 0}));
        else
            EXPECT_EQ(n->localPosition, (Vec3{1, 1, 0}));
        // In a restart, x has run again and y is about to begin. In a yoyo the steps play in
        // reverse order, so y returns first and x has not left 1 yet.
        Step(12);  // half way through the second round
        if (type == LoopType::Restart)
            EXPECT_EQ(n->localPosition.y, 0.0f);  // back at the start
        else
            EXPECT_EQ(n->localPosition.x, 1.0f);  // y is on its way back
        Step(12);
        // The sequence reports completion once, after its last round, not once per round.
        EXPECT_EQ(seqDone, 1);
        if (type == LoopType::Restart) {
            EXPECT_EQ(n->localPosition, (Vec3{1, 1, 0}));
            EXPECT_EQ(xDone, 2);
            EXPECT_EQ(yDone, 2);
        } else {
            EXPECT_EQ(n->localPosition, (Vec3{0, 0, 0}));
            EXPECT_EQ(xDone, 1);  // playing back raises no step callbacks
        }
    }
}

TEST_F(TweenTest, PausedTweensWaitAndResume) {
    Node* n = Node::Create("n");
    Tween t = Tweens::LocalMoveX(n, 1, 0.1f).SetEase(Ease::Linear);
    Step(6);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    // A paused tween still counts as active, but not as playing.
    EXPECT_FALSE(t.IsPlaying());
    Step(50);
    // Six of the twelve frames have run, so a linear move is at 0.5, and the 50 paused frames must
    // not add to it.
    EXPECT_NEAR(n->localPosition.x, 0.5f, 1e-5f);
    t.Play();
    Step(6);
    EXPECT_EQ(n->localPosition.x, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatNodeOnly) {
    Node* n = Node::Create("n");
    Node* other = Node::Create("other");
    int completed = 0;
    Tween move = Tweens::LocalMove(n, {1, 1, 0}, 1).OnComplete([&] { ++completed; });
    Tween scale = Tweens::Scale(n, 2.0f, 1).OnComplete([&] { ++completed; });
    Sequence seq = Tweens::NewSequence();
    // The step on n would start at 0.5 s, long after the kill at frame 30. A sequence is therefore
    // found by targets that have not begun yet, and it ends as a whole, including its step on the
    // other node.
    seq.Append(Tweens::LocalMoveX(other, 5, 0.5f)).Append(Tweens::LocalRotate(n, 90, 0.5f));
    Tween keep = Tweens::LocalMove(other, {0, 3, 0}, 1.0f);
    Step(30);
    Vec3 frozen = n->localPosition;
    EXPECT_EQ(Tweens::Kill(n), 3);  // the two tweens and the sequence with a step on n
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsPlaying());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(keep.IsPlaying());
    EXPECT_FALSE(Tweens::IsTweening(n));
    Step(200);
    EXPECT_EQ(n->localPosition, frozen);
    // Without the complete flag a kill leaves the node where it is and raises no completion.
    EXPECT_EQ(completed, 0);
    // The separate tween on the other node is not touched and runs to its end.
    EXPECT_EQ(other->localPosition.y, 3.0f);

    // With complete: jumps to the end and reports completion.
    Tween again = Tweens::LocalMoveX(n, 7, 1).OnComplete([&] { ++completed; });
    Step(3);
    EXPECT_EQ(Tweens::Kill(n, true), 1);
    EXPECT_EQ(n->localPosition.x, 7.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, TweenOfDestroyedNodeEndsSilently) {
    Node* n = Node::Create("n");
    Node* keep = Node::Create("keep");
    bool done = false;
    Tween t = Tweens::LocalMoveX(n, 1, 0.5f).OnComplete([&] { done = true; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(n, 3.0f, 0.1f)).Append(Tweens::LocalMoveX(keep, 2, 0.1f));
    bool seqDone = false;
    s.OnComplete([&] { seqDone = true; });
    // Five frames are inside the first sequence step, which takes 12, so the node vanishes while
    // both of its tweens are running.
    Step(5);
    World::Get().Destroy(n);
    Step(100);
    // Losing the target is not a completion, so the callback stays silent.
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    // The sequence drops the lost step and plays the rest.
    EXPECT_TRUE(seqDone);
    EXPECT_EQ(keep->localPosition.x, 2.0f);
    // A dead handle is harmless.
    t.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
    t.Kill();
    t.Complete();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Node* n = Node::Create("n");
    int hops = 0;
    // The function refers to itself by reference and restarts from its own completion callback, so
    // it must stay alive as long as such tweens can finish. The counter limits the chain.
    std::function<void()> hop = [&] {
        if (++hops < 3)
            Tweens::LocalMoveX(n, n->localPosition.x + 1, 0.1f).SetEase(Ease::Linear).OnComplete(hop);
    };
    Tweens::LocalMoveX(n, 1, 0.1f).OnComplete(hop);
    Tween victim = Tweens::Scale(n, 5.0f, 10);
    // Fires in frame 6, before the first move would end in frame 12. Both kills happen while
    // tweens are being updated, and KillAll also covers the call that is running.
    Tweens::DelayedCall(0.05f, [&] {
        victim.Kill();
        Tweens::KillAll();
    });
    // KillAll at 0.05 s ends the first move too: nothing more hops.
    Step(100);
    EXPECT_EQ(hops, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    hops = 0;
    // The killed move had already shifted the node, so it goes back to the origin for the second
    // part.
    n->localPosition = {};
    Tweens::LocalMoveX(n, 1, 0.1f).OnComplete(hop);
    Step(200);
    // Without the kill the chain runs in full: the first move ends at 1, and its callback starts
    // moves to 2 and then 3. The third call starts nothing more.
    EXPECT_EQ(hops, 3);
    EXPECT_EQ(n->localPosition.x, 3.0f);
}

TEST_F(TweenTest, ScaledTweensFreezeUnderTimeScaleZeroUnscaledOnesGoOn) {
    Node* world = Node::Create("world");
    Node* ui = Node::Create("ui");
    Tweens::LocalMoveX(world, 1, 0.5f);
    Tweens::LocalMoveX(ui, 1, 0.5f).SetUnscaled();
    Step(10);
    float x = world->localPosition.x;
    Time::timeScale = 0;
    // At 120 frames this is twice as long as the unscaled move needs, so it finishes during the
    // freeze. The scaled one must not shift at all.
    Step(120);
    EXPECT_EQ(world->localPosition.x, x);
    EXPECT_EQ(ui->localPosition.x, 1.0f);
    Time::timeScale = 1;
    // Ten frames ran before the freeze, so these 50 complete the 60 frames of the move.
    Step(50);
    EXPECT_EQ(world->localPosition.x, 1.0f);
}

TEST_F(TweenTest, LoopsAndDelay) {
    Node* n = Node::Create("n");
    int rounds = 0;
    bool done = false;
    Tweens::LocalMoveX(n, 2, 0.25f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++rounds; })
        .OnComplete([&] { done = true; });
    Step(30);
    EXPECT_EQ(n->localPosition.x, 2.0f);
    // The step callback counts each round, while the completion callback waits for the last one.
    EXPECT_EQ(rounds, 1);
    Step(30);
    EXPECT_EQ(n->localPosition.x, 0.0f);  // a yoyo with an even count ends where it began
    EXPECT_EQ(rounds, 2);
    EXPECT_TRUE(done);

    // Endless restart loops keep going until killed.
    Node* m = Node::Create("m");
    Tween endless = Tweens::LocalMoveY(m, 1, 0.1f).SetLoops(-1);
    // Runs past ten rounds of 12 frames, so the tween has had many chances to stop by itself.
    Step(125);
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());

    // The start value is taken when the delay runs out, not when the tween is made.
    Node* d = Node::Create("d");
    Tweens::LocalMoveX(d, 10, 0.1f).SetDelay(0.1f).SetRelative();
    Step(6);
    // Moves the node in the middle of the delay. A relative move then ends at 5 + 10 = 15. If the
    // start were taken when the tween was made, it would end at 10.
    d->localPosition.x = 5;
    Step(6);
    EXPECT_EQ(d->localPosition.x, 5.0f);  // delay just ended: at the start value
    Step(12);
    EXPECT_EQ(d->localPosition.x, 15.0f);
}

TEST_F(TweenTest, RotateTakesTheShortRouteUnlessToldOtherwise) {
    Node* n = Node::Create("n");
    n->localEulerAngles.z = 350;
    Tweens::Rotate(n, 10, 0.5f).SetEase(Ease::Linear);
    Step(30);
    // From 350 to 10 the direct difference is -340, so the turn goes +20 instead and is at 360
    // half way. The angle is not wrapped, which is why it ends at 370.
    EXPECT_NEAR(n->localEulerAngles.z, 360.0f, 1e-3f);
    Step(30);
    EXPECT_EQ(n->localEulerAngles.z, 370.0f);  // 10 degrees, the short way

    // The wheel: -(2520 - 36 * 1) from 0, short route, lands on the same orientation.
    Node* wheel = Node::Create("wheel");
    Tweens::Rotate(wheel, -2484, 3);
    Step(360);
    float z = wheel->localEulerAngles.z;
    // Seven full turns added to -2484 give 36, the nearest matching angle to 0. The long spin
    // therefore shrinks to a turn of 36 degrees.
    EXPECT_EQ(z, 36.0f);
    EXPECT_NEAR(std::fmod(z + 2484.0f, 360.0f), 0.0f, 1e-3f);

    Node* full = Node::Create("full");
    Tweens::LocalRotate(full, -720, 1, RotateMode::Full);
    Step(120);
    // Full mode keeps the whole two turns. The short route would not move at all, since -720 is
    // the same orientation as 0.
    EXPECT_EQ(full->localEulerAngles.z, -720.0f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsExactly) {
    // A fixed seed makes the random offsets the same in each run.
    Random::Seed(7);
    Node* cam = Node::Create("cam");
    cam->localPosition = {0.5f, -1.25f, -10};
    const Vec3 start = cam->localPosition;
    Tween t = Tweens::ShakePosition(cam, 0.1f, {0.375f, 0.375f, 0}, 10, 90);
    float maxOff = 0;
    bool moved = false;
    // Steps frame by frame through the 12 frames of the shake, so that each offset is measured and
    // not just the final position.
    for (int i = 0; i < 12; ++i) {
        Step();
        Vec3 d = cam->localPosition - start;
        maxOff = std::max(maxOff, std::max(std::fabs(d.x), std::fabs(d.y)));
        // A strength of zero on an axis must leave that axis exactly alone.
        EXPECT_EQ(d.z, 0.0f);
        moved = moved || d.SqrLength() > 1e-6f;
    }
    // Guards against a shake that does nothing, which would pass the other checks.
    EXPECT_TRUE(moved);
    // The small margin covers rounding when the start position is subtracted again.
    EXPECT_LE(maxOff, 0.375f + 1e-5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(cam->localPosition, start);

    // Three shakes one after the other, as the light ball does, still end at the start.
    Sequence s = Tweens::NewSequence();
    // A shake that ended slightly off would pass its error on to the next one, so a chain shows
    // drift. The three take 36 of the 40 frames, and a negative strength is accepted too.
    for (int i = 0; i < 3; ++i) s.Append(Tweens::ShakePosition(cam, 0.1f, {0.375f, -0.375f, 0}, 10, 90));
    Step(40);
    EXPECT_EQ(cam->localPosition, start);
}

TEST_F(TweenTest, ValueColourAndFadeTweens) {
    float fill = 0;
    Color c{1, 0, 0, 1};
    Node* owner = Node::Create("owner");
    // Value tweens read and write through the two functions. They have no node of their own, so
    // SetTarget names the one whose lifetime they follow.
    Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 1, 0.2f).SetTarget(owner);
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0, 0.2f);
    Step(24);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));  // only the alpha changed
    Tweens::ColorTo([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 1}, 0.1f);
    Step(12);
    EXPECT_EQ(c, (Color{0, 0, 1, 1}));
    // Tied to a node: destroying it ends the value tween.
    fill = 0;
    // The earlier tweens have finished by now, so this one alone drives the value when its node is
    // destroyed.
    Tween t = Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 1, 1).SetTarget(owner);
    Step(2);
    World::Get().Destroy(owner);
    Step(200);
    EXPECT_FALSE(t.IsActive());
    // After two of 120 frames an out-quad ease is at about 0.03. Had the tween outlived its node,
    // the 200 further frames would have taken the value to 1.
    EXPECT_LT(fill, 0.1f);
}

}  // namespace
}  // namespace mc::test
