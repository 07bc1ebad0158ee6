/*
 * Builds nodes from JSON templates and checks that component fields, collider registration and
 * error messages come out as the JSON says. The fixture registers the motion component types on
 * top of the clean engine, since the templates name them by type. One test pushes a single
 * template through InstantiateJson and then Clone, and runs the same checks on both results. The
 * other feeds wrongly typed values and reads the collected error list.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/LegacyAnimation.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/SphereCollider.h"
#include "engine/Templates.h"

namespace mc::test {
namespace {

class ComponentsTest : public MotionTest {
protected:
    void SetUp() override {
        // The base set-up resets the engine, so it has to run before the component types are
        // registered.
        MotionTest::SetUp();
        RegisterMotionComponents();
    }
};

// The values are chosen to be recognisable in the checks below. The child node carries a disabled
// collider, so that nested nodes and the enabled flag are covered too.
const char* kBall = R"({"name": "Ball", "components": [
  {"type": "SphereCollider", "radius": 0.3, "isTrigger": true, "center": [0, 0.1, 0]},
  {"type": "Animator", "controller": "Panel", "speed": 2, "unscaledTime": true},
  {"type": "AudioSource", "clip": "beep", "loop": true, "volume": 0.4, "mute": true},
  {"type": "Skeleton", "skeletonData": "Fox", "animationName": "daiji", "loop": false, "timeScale": 1.5},
  {"type": "LegacyAnimation", "asset": "Win", "clip": "win00", "playAutomatically": false}],
 "children": [{"name": "CutBall", "components": [
  {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "enabled": false}]}]})";

TEST_F(ComponentsTest, TemplatesSetTheFieldsAndClonesCopyThem) {
    std::vector<std::string> errors;
    Node* ball = Templates::InstantiateJson(nlohmann::json::parse(kBall), "Ball.json", nullptr, &errors);
    ASSERT_TRUE(ball);
    // The streamed errors.front() is evaluated only when the expectation fails, so an empty list
    // is never read here.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Node* copy = Templates::Clone(ball);
    // The clone goes through the same checks as the instance, so a field that loads but is not
    // copied shows up under the "clone" trace.
    for (Node* n : {ball, copy}) {
        SCOPED_TRACE(n == ball ? "instance" : "clone");
        auto* sc = n->GetComponent<SphereCollider>();
        ASSERT_TRUE(sc);
        EXPECT_EQ(sc->radius, 0.3f);
        EXPECT_TRUE(sc->isTrigger);
        EXPECT_EQ(sc->center, (Vec3{0, 0.1f, 0}));
        EXPECT_TRUE(sc->IsRegistered());
        auto* an = n->GetComponent<Animator>();
        ASSERT_TRUE(an);
        EXPECT_EQ(an->controller, "Panel");
        EXPECT_EQ(an->speed, 2.0f);
        EXPECT_TRUE(an->unscaledTime);
        auto* au = n->GetComponent<AudioSource>();
        ASSERT_TRUE(au);
        EXPECT_EQ(au->clip, "beep");
        EXPECT_TRUE(au->loop && au->mute);
        EXPECT_EQ(au->volume, 0.4f);
        auto* sk = n->GetComponent<Skeleton>();
        ASSERT_TRUE(sk);
        EXPECT_EQ(sk->skeletonData, "Fox");
        EXPECT_EQ(sk->animationName, "daiji");
        EXPECT_FALSE(sk->loop);
        EXPECT_EQ(sk->timeScale, 1.5f);
        auto* la = n->GetComponent<LegacyAnimation>();
        ASSERT_TRUE(la);
        EXPECT_EQ(la->clip, "win00");
        EXPECT_FALSE(la->playAutomatically);
        auto* box = n->FindChild("CutBall")->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size, (Vec2{2, 1}));
        EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
        EXPECT_FALSE(box->enabled());
        // A disabled collider must stay unregistered, unlike the enabled sphere above.
        EXPECT_FALSE(box->IsRegistered());
    }
}

TEST_F(ComponentsTest, WrongFieldTypesAreNamed) {
    std::vector<std::string> errors;
    Node* n = Templates::InstantiateJson(
        nlohmann::json::parse(
            R"({"name": "x", "components": [{"type": "SphereCollider", "radius": "big", "isTrigger": 1}]})"),
        "X.json", nullptr, &errors);
    ASSERT_TRUE(n);
    // Both bad fields have to be reported, not just the first. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("X.json"), std::string::npos);
    EXPECT_NE(errors[0].find("radius"), std::string::npos);
    // The number 1 is not accepted for a boolean field.
    EXPECT_NE(errors[1].find("isTrigger"), std::string::npos);
    // The node is still built, and the rejected radius leaves the collider at 0.5.
    EXPECT_EQ(n->GetComponent<SphereCollider>()->radius, 0.5f);
}

}  // namespace
}  // namespace mc::test
