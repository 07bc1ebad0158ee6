/*
 * Plays small JSON assets through Animator, LegacyAnimation and Skeleton, and checks what the
 * asset parser says about bad data. The fixture writes the assets to a temporary resource folder
 * and indexes it before each test. A test then builds nodes, names an asset on a player and moves
 * simulated time on with Step, where 120 steps make a second. Results are read from node
 * transforms and from a Paint component that curves and frame lists write to. The step counts are
 * chosen to land on or just beside a key or the end of a clip, so a change to a length in the JSON
 * means new counts in the test.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "TempResources.h"
#include "engine/AnimAsset.h"
#include "engine/Animator.h"
#include "engine/Fields.h"
#include "engine/LegacyAnimation.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"

namespace mc::test {
namespace {

// Stands in for a sprite or image: a colour and a sprite name, as template fields.
class Paint : public Component {
public:
    MC_COMPONENT(Paint)
    Color color{1, 1, 1, 1};
    // Frame lists put the name of the current frame here, which is how the skeleton test knows
    // what is showing.
    std::string sprite;
    // A curve can address a field by these names: "Paint.color.a" in kWin is the component type,
    // the field and its part.
    void Fields(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("sprite", sprite);
    }
};

const char* kPanel = R"({
  "clips": {
    "Open":  {"length": 0.5, "curves": [
      {"path": "", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
      {"path": "Bg", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
      {"path": "Bg/Star", "property": "active", "keys": [[0, false], [0.25, true]]}]},
    "Close": {"curves": [{"property": "scale", "keys": [[0, 1], [0.25, 0.5]]}]}
  },
  "states": {
    "Closed": {"clip": "Close"},
    "Open":   {"clip": "Open", "next": "Idle"},
    "Idle":   {"loop": true, "length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]]}]},
    "Shoot":  {"speed": 2, "curves": [{"property": "rotation", "keys": [[0, 0], [0.2, 90]]}]}
  },
  "defaultState": "Closed",
  "parameters": {"Open": false, "Fire": "trigger"},
  "transitions": [
    {"from": "Closed", "to": "Open", "when": {"Open": true}},
    {"from": "Idle", "to": "Closed", "when": {"Open": false}},
    {"from": "Open", "to": "Closed", "when": {"Open": false}},
    {"from": "*", "to": "Shoot", "when": {"Fire": true}}
  ]
})";

// Both position curves are constant, 0 and 10, so during a fade x is simply ten times the weight
// of win03.
const char* kWin = R"({"clips": {
  "win00": {"loop": true, "length": 1, "curves": [{"property": "position.x", "keys": [[0, 0]]}]},
  "win03": {"length": 1, "curves": [{"property": "position.x", "keys": [[0, 10]]},
                                    {"path": "Star", "property": "Paint.color.a", "keys": [[0, 0], [1, 1]]}]}
}})";

// At 10 frames a second each name lasts 12 steps: daiji takes 36 steps and xvneng 60. The last key
// of wave ends it after 24. The clips are listed under "animations" here and under "clips"
// elsewhere; the tests load both.
const char* kFox = R"({"animations": {
  "daiji":  {"frames": {"fps": 10, "names": ["d0", "d1", "d2"]}},
  "xvneng": {"frames": {"fps": 10, "names": ["x0", "x1", "x2", "x3", "x4"]}},
  "wave":   {"curves": [{"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.2, 40]]}]}
}})";

// Has a daiji of its own with other frame names, so the sprite tells which data is playing.
const char* kFox2 = R"({"clips": {"daiji": {"frames": {"fps": 5, "names": ["g0", "g1"]}}}})";

class AnimationTest : public MotionTest {
protected:
    TempResources res{"anim"};
    void SetUp() override {
        MotionTest::SetUp();
        res.Write("anim/Panel.json", kPanel);
        res.Write("anim/Win.json", kWin);
        res.Write("anim/Fox.json", kFox);
        res.Write("anim/Fox2.json", kFox2);
        res.Write("anim/Broken.json", "{ not json");
        res.Index();
        // The cache outlives a single test. Without this a test could be handed an asset parsed
        // for an earlier one instead of the files just written.
        Resources::Cache<AnimAsset>().clear();
    }
};

TEST_F(AnimationTest, AnimatorFollowsBoolTransitionsAndKeyFrames) {
    Node* panel = Node::Create("Content");
    Node* bg = Node::Create("Bg", panel);
    auto* paint = bg->AddComponent<Paint>();
    Node* star = Node::Create("Star", bg);
    // Starts hidden, so that being active later can only be the work of the "active" curve in
    // Open.
    star->SetActive(false);
    auto* anim = panel->AddComponent<Animator>();
    anim->controller = "Panel";
    // The controller was named after the component had been added, so it has to be bound
    // explicitly.
    anim->Rebind();
    std::vector<std::string> done;
    anim->onStateComplete = [&](const std::string& s) { done.push_back(s); };

    // Thirty steps are exactly the 0.25 s of Close. Closed has neither a loop nor a next state, so
    // it reports completion once and stays current.
    Step(30);
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_EQ(panel->localScale.x, 0.5f);
    EXPECT_EQ(done, std::vector<std::string>{"Closed"});

    anim->SetBool("Open", true);
    Step(30);  // 0.25 s into Open
    EXPECT_EQ(anim->CurrentState(), "Open");
    // Half way between the keys 0.5 and 1: 0.5 + 0.5 x 0.5 = 0.75.
    EXPECT_NEAR(panel->localScale.x, 0.75f, 1e-5f);
    EXPECT_EQ(panel->localScale.z, panel->localScale.x);  // one number scales all axes
    EXPECT_EQ(paint->color.a, 1.0f);
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);

    Step(30);  // Open ends and moves on to Idle
    EXPECT_EQ(panel->localScale.x, 1.0f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(done, (std::vector<std::string>{"Closed", "Open"}));
    // Half of Idle's second, where its middle key puts y at 1.
    Step(60);
    EXPECT_NEAR(panel->localPosition.y, 1.0f, 1e-4f);
    Step(240);  // looping: still Idle, no completion
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_EQ(done.size(), 2u);

    anim->SetBool("Open", false);
    // One step is enough: the transition does not wait for the state to finish its round.
    Step();
    EXPECT_EQ(anim->CurrentState(), "Closed");
}

TEST_F(AnimationTest, TriggersAreSpentAndSpeedsMultiply) {
    Node* n = Node::Create("Shooter");
    auto* anim = n->AddComponent<Animator>();
    anim->controller = "Panel";
    anim->Rebind();
    anim->SetTrigger("Fire");
    Step();
    EXPECT_EQ(anim->CurrentState(), "Shoot");
    // The trigger is used up by the transition it caused. If it stayed set, the "*" transition
    // could be taken again on a later frame.
    EXPECT_FALSE(anim->GetBool("Fire"));
    Step(10);  // 0.2 s at state speed 2 = 12 frames, the first taken with the transition
    EXPECT_TRUE(anim->IsPlaying("Shoot"));
    // Step 1 + 10 + 1 = 12, so the state time reaches the key at 0.2 s and the angle is exactly
    // 90.
    Step();
    EXPECT_EQ(n->localEulerAngles.z, 90.0f);
    // A state that ended without a loop or a next state is still current but no longer playing, so
    // the two queries part here.
    EXPECT_FALSE(anim->IsPlaying("Shoot"));
    EXPECT_TRUE(anim->IsInState("Shoot"));  // holds its last frame

    // Play restarts a state; speed 0 freezes it.
    EXPECT_TRUE(anim->Play("Shoot"));
    // The player's speed multiplies the state's: 0 x 2 = 0, so the state stays at its first key
    // and never ends.
    anim->speed = 0;
    Step(50);
    EXPECT_EQ(n->localEulerAngles.z, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("Shoot"));
    EXPECT_FALSE(anim->Play("NoSuchState"));
}

TEST_F(AnimationTest, ReenablingTheAnimatorStartsOver) {
    Node* n = Node::Create("Content");
    auto* anim = n->AddComponent<Animator>();
    anim->controller = "Panel";
    anim->Rebind();
    anim->SetBool("Open", true);
    // Ten steps are fewer than the 30 of Close, so Open was entered without waiting for that clip
    // to end.
    Step(10);
    EXPECT_EQ(anim->CurrentState(), "Open");
    n->SetActive(false);
    n->SetActive(true);
    // There is no Step in between, so the reset happens on activation itself. The parameter is
    // checked as well, because an Open left true would lead straight out of Closed again.
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_FALSE(anim->GetBool("Open"));
}

TEST_F(AnimationTest, LegacyCrossFadeBlendsIntoTheNewClip) {
    Node* win = Node::Create("Win");
    Node* star = Node::Create("Star", win);
    auto* paint = star->AddComponent<Paint>();
    auto* la = win->AddComponent<LegacyAnimation>();
    la->asset = "Win";
    la->clip = "win00";
    // The component was added before asset and clip were filled in, so it is switched off and on
    // to be enabled with both in place.
    la->SetEnabled(false);
    la->SetEnabled(true);  // plays automatically when enabled
    EXPECT_TRUE(la->IsPlaying("win00"));
    Step(10);
    EXPECT_EQ(win->localPosition.x, 0.0f);
    std::string finished;
    la->onClipComplete = [&](const std::string& c) { finished = c; };
    // The fade takes 60 steps, and the time of win03 runs from the start of the fade, not from its
    // end. The clip is therefore over after 30 + 30 + 60 = 120 steps.
    ASSERT_TRUE(la->CrossFade("win03", 0.5f));
    Step(30);
    EXPECT_NEAR(win->localPosition.x, 5.0f, 1e-3f);  // half way through the fade
    Step(30);
    EXPECT_EQ(win->localPosition.x, 10.0f);
    EXPECT_TRUE(la->IsPlaying("win03"));
    // The old clip counts as stopped once the fade is complete.
    EXPECT_FALSE(la->IsPlaying("win00"));
    Step(60);
    EXPECT_FALSE(la->IsPlaying());
    EXPECT_EQ(finished, "win03");
    EXPECT_EQ(paint->color.a, 1.0f);  // a field of a component named by type
    EXPECT_FALSE(la->Play("win99"));
}

TEST_F(AnimationTest, SkeletonPlaysTracksWithCompletionCallbacks) {
    Node* pet = Node::Create("Pet");
    auto* paint = pet->AddComponent<Paint>();
    Node* arm = Node::Create("Arm", pet);
    auto* sk = pet->AddComponent<Skeleton>();
    sk->skeletonData = "Fox";
    sk->animationName = "daiji";
    sk->SetEnabled(false);
    sk->SetEnabled(true);  // starts animationName on track 0
    ASSERT_TRUE(sk->GetCurrent(0));
    Step();
    EXPECT_EQ(paint->sprite, "d0");
    // Step 13 in total; d1 shows from step 12 up to step 24.
    Step(12);
    EXPECT_EQ(paint->sprite, "d1");

    // The pet's behaviour: one-shot on track 1, back to idle when it completes.
    int loops = 0, ends = 0;
    // The idle on track 0 writes the same sprite, so it is removed to leave track 1 alone with it.
    sk->ClearTracks();
    auto e = sk->SetAnimation(1, "xvneng", false);
    ASSERT_TRUE(e);
    e->end = [&](Skeleton::TrackEntry&) { ++ends; };
    // Starts the next animation from within the callback of the one that just finished, so the
    // track must allow its entry to be replaced at that moment. The replaced entry reports its end
    // once. The new entry loops, and its own callback comes at the end of every round.
    e->complete = [&](Skeleton::TrackEntry&) {
        auto idle = sk->SetAnimation(1, "daiji", true);
        idle->complete = [&](Skeleton::TrackEntry&) { ++loops; };
    };
    // 36 steps are 0.3 s, the start of the fourth frame, x3. The 24 after that complete the 60 of
    // xvneng.
    Step(36);
    EXPECT_EQ(paint->sprite, "x3");
    Step(24);
    ASSERT_TRUE(sk->GetCurrent(1));
    EXPECT_EQ(sk->GetCurrent(1)->animation, "daiji");
    EXPECT_EQ(ends, 1);
    Step(36);  // daiji is 0.3 s: completes every round
    EXPECT_EQ(loops, 1);
    Step(36);
    EXPECT_EQ(loops, 2);

    // Queued animations and key-framed parts on another track.
    auto wave = sk->AddAnimation(2, "wave", false);
    ASSERT_TRUE(wave);
    // The delay counts from the end of wave: 24 + 12 = 36 steps. At step 24 wave still holds the
    // track, and at 37 this entry has it.
    auto again = sk->AddAnimation(2, "wave", false, 0.1f);
    Step(24);
    EXPECT_EQ(arm->localEulerAngles.z, 40.0f);
    EXPECT_EQ(sk->GetCurrent(2), wave);
    Step(13);
    EXPECT_EQ(sk->GetCurrent(2), again);

    EXPECT_EQ(sk->SetAnimation(1, "nope", true), nullptr);
    // Swapping the data drops what played.
    ASSERT_TRUE(sk->SetSkeletonData("Fox2"));
    // Track 1 was playing the old daiji. It stays empty, although the new data has a clip of that
    // name.
    EXPECT_FALSE(sk->GetCurrent(1));
    ASSERT_TRUE(sk->GetCurrent(0));  // animationName restarts with the new data
    Step();
    EXPECT_EQ(paint->sprite, "g0");
}

TEST_F(AnimationTest, BadAnimationDataIsReportedWithFileAndField) {
    // The text in expect is only a part of the message. It is looked for in every error, since one
    // fault may lead to several, while the first error must already name the file.
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"clips": {"a": {"curves": [{"property": "scale", "keys": [[0, 1], [1, [1, 2]]]}]}}})",
         "different kind of value"},
        {R"({"clips": {"a": {"curves": [{"keys": [[0, 1]]}]}}})", "property must be"},
        {R"({"clips": {"a": {"curves": [{"property": "x", "keys": [[0]]}]}}})",
         "keys[0] must be [time, value]"},
        {R"({"clips": {"a": {"frames": {"fps": 0, "names": ["a"]}}}})", "frames.fps"},
        {R"({"states": {"s": {"clip": "missing"}}})", "clip must name one of the clips"},
        {R"({"states": {"s": {}}, "transitions": [{"to": "t"}]})", "transitions[0].to"},
        {R"({"states": {"s": {}}, "transitions": [{"to": "s", "when": {"p": true}}]})", "declared parameter"},
        {R"({"states": {"s": {"next": "nowhere"}}})", "next names no state"},
        {R"({"parameters": {"p": 3}})", "parameters.p"},
        {R"({"clip": {}})", "unknown member 'clip'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        auto a = AnimAsset::Parse(nlohmann::json::parse(c.json), "T", "anim/T.json", errors);
        // Data that is valid JSON but wrong in its content still yields an asset, with the faults
        // listed beside it. Load below returns null because there is nothing to parse.
        ASSERT_TRUE(a);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("anim/T.json"), std::string::npos) << errors.front();
        bool found = false;
        for (auto& e : errors) found = found || e.find(c.expect) != std::string::npos;
        EXPECT_TRUE(found) << errors.front();
    }
    // Not JSON at all, or missing: no asset, a log line, and players simply do nothing.
    Log::SetCapture(true);
    // Drops messages captured earlier, so that the search for "Nothing" can only match what is
    // logged from here on.
    Log::ClearCaptured();
    EXPECT_EQ(AnimAsset::Load("Broken"), nullptr);
    EXPECT_EQ(AnimAsset::Load("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("Nothing"));
    Node* n = Node::Create("n");
    auto* anim = n->AddComponent<Animator>();
    anim->controller = "Broken";
    // Binding to an asset that failed to load leaves the player without states: stepping has no
    // effect and Play returns false.
    anim->Rebind();
    Step(3);
    EXPECT_FALSE(anim->Play("Open"));
    Log::SetCapture(false);
}

}  // namespace
}  // namespace mc::test
