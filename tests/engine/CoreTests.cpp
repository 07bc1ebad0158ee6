// Frame loop, life cycle, routines, destroy and Ref semantics of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineReset.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace mc;

namespace {

// Drives the engine by hand in fixed frames and checks what its callbacks did, and when. The
// recorders append to one shared trace, so a comparison with an expected list checks both which
// calls were made and their order; routine tests read a progress counter instead. The fixture
// resets the engine and empties the trace before each test, and tests clear the trace again after
// their setup when only the following frames matter.
std::vector<std::string> trace;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    std::string id;
    void Awake() override { trace.push_back(id + ".Awake"); }
    void OnEnable() override { trace.push_back(id + ".OnEnable"); }
    void Start() override { trace.push_back(id + ".Start"); }
    void Update() override { trace.push_back(id + ".Update"); }
    void LateUpdate() override { trace.push_back(id + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(id + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(id + ".OnDestroy"); }
};

class StepRecorder : public FrameStep {
public:
    explicit StepRecorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Step() override { trace.push_back(name); }
};

class Waiter : public Behaviour {
public:
    int reached = 0;
    // Since reached changes only between waits, it shows how far the routine got: 1 before the
    // first wait, 2 after it, 3 after the second. A stopped routine leaves it at its last value.
    Routine WaitThen(float t) {
        reached = 1;
        co_await Wait(t);
        reached = 2;
        co_await Wait(t);
        reached = 3;
    }
    Routine EndOfFrameMark() {
        co_await EndOfFrame();
        trace.push_back("EndOfFrameRoutine");
    }
    Routine AfterUpdate() {
        co_await NextFrame();
        trace.push_back("Routine");
    }
};

struct EngineTest : ::testing::Test {
    // The trace is emptied after the reset, so nothing logged while the reset runs can show up in
    // the test's expectations.
    void SetUp() override {
        test::ResetEngine();
        trace.clear();
    }
    // Step recorders are locals of a test body and are gone by now, so the world's pointers to
    // them are nulled before anything else runs.
    void TearDown() override {
        // These tests install frame steps of their own.
        for (auto p : {FramePhase::Input, FramePhase::Tweens, FramePhase::Physics, FramePhase::Render})
            World::Get().SetFrameStep(p, nullptr);
        test::ClearEngine();
    }
    // One frame is 1/120 s of unscaled time, so 60 frames make half a second and 120 a full one.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 120.0f);
    }
};

TEST_F(EngineTest, FrameLoopRunsStepsInOrder) {
    StepRecorder input("Input"), tweens("Tweens"), physics("Physics"), render("Render");
    auto& w = World::Get();
    w.SetFrameStep(FramePhase::Input, &input);
    w.SetFrameStep(FramePhase::Tweens, &tweens);
    w.SetFrameStep(FramePhase::Physics, &physics);
    w.SetFrameStep(FramePhase::Render, &render);
    Node* n = Node::Create("n");
    n->AddComponent<Recorder>("A");
    auto* wt = n->AddComponent<Waiter>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame and must be missing from the second one's trace.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    trace.clear();
    wt->StartRoutine(wt->AfterUpdate());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Input", "A.Start", "A.Update", "Routine", "Tweens", "Physics",
                                               "A.LateUpdate", "Render"}));
    trace.clear();
    wt->StartRoutine(wt->EndOfFrameMark());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Input", "A.Update", "Tweens", "Physics", "A.LateUpdate",
                                               "Render", "EndOfFrameRoutine"}));
}

TEST_F(EngineTest, RoutineBodyRunsAtOnceAndWaitZeroResumesNextFrame) {
    Node* n = Node::Create("n");
    auto* w = n->AddComponent<Waiter>();
    // A wait of 0 still gives up the frame instead of running on at once, so the two waits take
    // two frames.
    w->StartRoutine(w->WaitThen(0));
    EXPECT_EQ(w->reached, 1);  // ran up to its first co_await in the caller's frame
    Frames(1);
    EXPECT_EQ(w->reached, 2);
    Frames(1);
    EXPECT_EQ(w->reached, 3);
}

TEST_F(EngineTest, WaitUnderTimeScaleZeroNeverResumesUntilScaleReturns) {
    Node* n = Node::Create("n");
    auto* w = n->AddComponent<Waiter>();
    w->StartRoutine(w->WaitThen(0.5f));
    Time::timeScale = 0;
    Frames(600);  // five seconds of real time
    EXPECT_EQ(w->reached, 1);
    Time::timeScale = 1;
    // 59 frames are about 0.492 s, just short of the 0.5 s wait. The 600 frames at scale 0 must
    // have counted for nothing, or the routine would resume here.
    Frames(59);
    EXPECT_EQ(w->reached, 1);
    Frames(1);  // 60 frames of 1/120 s = 0.5 s
    EXPECT_EQ(w->reached, 2);
}

TEST_F(EngineTest, StopAllRoutinesEndsPendingWaitsWithoutTails) {
    Node* n = Node::Create("n");
    auto* w = n->AddComponent<Waiter>();
    w->StartRoutine(w->WaitThen(0.1f));
    w->StartRoutine(w->WaitThen(0.2f));
    EXPECT_EQ(World::Get().Routines().Count(), 2u);
    w->StopAllRoutines();
    // One second outlasts both waits, so a routine that survived the stop would have raised
    // reached above 1.
    Frames(120);
    EXPECT_EQ(w->reached, 1);
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

TEST_F(EngineTest, StopOneRoutineLeavesTheOthers) {
    Node* n = Node::Create("n");
    auto* a = n->AddComponent<Waiter>();
    auto* b = n->AddComponent<Waiter>();
    RoutineHandle ha = a->StartRoutine(a->WaitThen(0.05f));
    b->StartRoutine(b->WaitThen(0.05f));
    a->StopRoutine(ha);
    // 30 frames are 0.25 s, enough for both 0.05 s waits of b, while a stays where it was stopped.
    Frames(30);
    EXPECT_EQ(a->reached, 1);
    EXPECT_EQ(b->reached, 3);
}

TEST_F(EngineTest, DestroyedNodeRefReadsNullAndItsRoutinesEnd) {
    Node* n = Node::Create("n");
    auto* w = n->AddComponent<Waiter>();
    n->AddComponent<Recorder>("R");
    Ref<Node> ref(n);
    Ref<Waiter> wref(w);
    w->StartRoutine(w->WaitThen(0.01f));
    World::Get().Destroy(n);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(wref);
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "R.OnDestroy"), trace.end());
    // The 0.01 s wait would fall due about now; a routine still alive would write to the destroyed
    // Waiter. From here on n and w must not be used, only the Refs.
    Frames(10);  // nothing dangles
}

TEST_F(EngineTest, DeactivatingStopsRoutinesAndReactivatingDoesNotRestart) {
    Node* n = Node::Create("n");
    auto* w = n->AddComponent<Waiter>();
    w->StartRoutine(w->WaitThen(0.05f));
    n->SetActive(false);
    n->SetActive(true);
    Frames(30);
    EXPECT_EQ(w->reached, 1);
}

TEST_F(EngineTest, RoutineStartedDuringRoutineStepFirstResumesInALaterFrame) {
    // Inner notes the frame it starts in and the frame it resumes in. If a routine started during
    // the routine step were stepped in that same pass, both numbers would be equal instead of one
    // apart.
    struct Chain : Behaviour {
        std::vector<uint64_t> frames;
        Routine Inner() {
            frames.push_back(Time::frameCount);
            co_await NextFrame();
            frames.push_back(Time::frameCount);
        }
        Routine Outer() {
            co_await NextFrame();
            StartRoutine(Inner());
        }
    };
    Node* n = Node::Create("n");
    auto* c = n->AddComponent<Chain>();
    c->StartRoutine(c->Outer());
    Frames(3);
    ASSERT_EQ(c->frames.size(), 2u);
    EXPECT_EQ(c->frames[1], c->frames[0] + 1);
}

TEST_F(EngineTest, ChildrenAwakeWithTheirParentAndInactiveOnesWaitForActivation) {
    Node* p = Node::Create("p");
    p->SetActive(false);
    // A child made under an inactive parent gets no Awake when its component is added; both calls
    // come when the parent is activated, without a frame being run.
    Node* c = Node::Create("c", p);
    c->AddComponent<Recorder>("C");
    EXPECT_TRUE(trace.empty());
    p->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    trace.clear();
    p->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(EngineTest, UpdatesFollowBehavioursThroughMovesAddsAndRemovals) {
    // The update list skips subtrees without behaviours; moving, adding and removing behaviours in and
    // out of such subtrees must still update exactly the live ones, in tree order.
    Node* plain = Node::Create("plain");
    for (int i = 0; i < 3; ++i) Node::Create("marker", plain);
    Node* holder = Node::Create("holder");
    Node* a = Node::Create("a", holder);
    a->AddComponent<Recorder>("A");
    Node* b = Node::Create("b");
    auto* rb = b->AddComponent<Recorder>("B");
    // Runs one frame and keeps only the Update entries, in order. The dot in the compared suffix
    // keeps LateUpdate out.
    auto updates = [] {
        trace.clear();
        Frames(1);
        std::vector<std::string> u;
        for (auto& t : trace)
            if (t.size() > 7 && t.compare(t.size() - 7, 7, ".Update") == 0) u.push_back(t);
        return u;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(updates(), (V{"A.Update", "B.Update"}));
    a->SetParent(plain->Child(1));  // into the subtree that had none
    EXPECT_EQ(updates(), (V{"A.Update", "B.Update"}));
    Node::Create("c", plain->Child(0))->AddComponent<Recorder>("C");
    EXPECT_EQ(updates(), (V{"C.Update", "A.Update", "B.Update"}));
    b->SetParent(holder);                   // holder lost A, gains B
    World::Get().Destroy(plain->Child(1));  // takes A with it
    EXPECT_EQ(updates(), (V{"C.Update", "B.Update"}));
    // B must be missing from the very next frame, and gone from the component list after it, since
    // front() below has to be B2.
    World::Get().Destroy(rb);
    b->AddComponent<Recorder>("B2");
    EXPECT_EQ(updates(), (V{"C.Update", "B2.Update"}));
    World::Get().Destroy(b->Components().front().get());
    EXPECT_EQ(updates(), (V{"C.Update"}));
    Node::Create("d", holder)->AddComponent<Recorder>("D");
    EXPECT_EQ(updates(), (V{"C.Update", "D.Update"}));
}

TEST_F(EngineTest, WorldTransformComposesParentRotationAndScale) {
    Node* p = Node::Create("p");
    p->localPosition = {1, 2, 0};
    p->localEulerAngles.z = 90;
    p->localScale = {2, 2, 1};
    Node* c = Node::Create("c", p);
    c->localPosition = {1, 0, 0};
    // The local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by (1, 2),
    // giving (1, 4).
    Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    c->SetPosition({5, 5, 0});
    EXPECT_NEAR(c->Position().x, 5, 1e-5);
    EXPECT_NEAR(c->Position().y, 5, 1e-5);
    // Passing true keeps the world position: the local x goes from 1.5 under the parent to 5 at
    // the root.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->localPosition.x, 5, 1e-5);
}

TEST_F(EngineTest, FindDeepSearchesDirectChildrenThenDepthFirst) {
    // root: A(B(X)), C(X) -> the X under A's child B; a direct child X wins over both.
    Node* root = Node::Create("root");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", a);
    Node* xb = Node::Create("X", b);
    Node* c = Node::Create("C", root);
    Node::Create("X", c);
    EXPECT_EQ(root->FindDeep("X"), xb);
    EXPECT_EQ(root->FindDeep("B/X"), xb);
    // Created last, yet it wins, because direct children are checked before any subtree is
    // searched.
    Node* direct = Node::Create("X", root);
    EXPECT_EQ(root->FindDeep("X"), direct);
    EXPECT_EQ(root->FindDeep("nothing"), nullptr);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentRootsOnly) {
    Node* keep = Node::Create("keep");
    World::Get().DontDestroyOnLoad(keep);
    Ref<Node> gone(Node::Create("gone"));
    std::string loaded;
    // The node made in the loader must survive the load, so the sweep of old roots may not take
    // it.
    World::Get().SetSceneLoader([&](const std::string& s) {
        loaded = s;
        Node::Create("fresh");
        return true;
    });
    World::Get().LoadScene("Hall");
    EXPECT_TRUE(gone);  // the load waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(loaded, "Hall");
    EXPECT_EQ(World::Get().ActiveScene(), "Hall");
    EXPECT_EQ(World::Get().Find("keep"), keep);
    EXPECT_NE(World::Get().Find("fresh"), nullptr);
    // The loader holds a reference to the local loaded, so it is removed before that string goes
    // out of scope.
    World::Get().SetSceneLoader(nullptr);
}

}  // namespace
