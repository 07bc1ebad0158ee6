/*
 * Checks trigger contacts, overlap and ray queries, and the collider grid that finds candidate
 * pairs. Most contact tests place spheres with the Ball helper, advance the world with Step, and
 * then read the names that a Contacts behaviour collected, so nothing is expected before a step
 * has run. The queries are called directly on placed colliders. The last two tests compare the
 * engine with a plain check of every pair, using fixed random seeds so that a failure can be
 * repeated.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/ColliderGrid.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/SphereCollider.h"

namespace mc::test {
namespace {

// Records the contacts it is told about.
class Contacts : public Behaviour {
public:
    // Holds names in delivery order, and a repeated enter adds the name again. The tests rely on
    // both.
    std::vector<std::string> seen;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        seen.push_back(other.node()->name);
        // The hook is optional, and calling an empty std::function would throw. It runs after the
        // name is stored, so a handler that destroys nodes does not affect the entry.
        if (onEnter) onEnter(other);
    }
};

class PhysicsTest : public MotionTest {
protected:
    // The position is local to the parent, and equals the world position when there is none.
    // Radius and trigger flag are set after the collider is added, but before the next step looks
    // at it.
    static SphereCollider* Ball(const std::string& name, Vec3 pos, float radius, bool trigger,
                                Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->localPosition = pos;
        auto* c = n->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
};

// The chain re-arms its joining triggers by switching them off and on in one frame; each way of
// switching must raise enter again, while an overlap that simply continues raises it once.
TEST_F(PhysicsTest, ReenablingATouchingTriggerRaisesEnterAgain) {
    struct Case {
        const char* name;
        std::function<void(SphereCollider*)> off, on;
        // True when off and on happen with no step between them, so the physics never runs while
        // the trigger is off.
        bool sameFrame;
    };
    const Case cases[] = {
        {"collider off/on in one frame", [](SphereCollider* c) { c->SetEnabled(false); },
         [](SphereCollider* c) { c->SetEnabled(true); }, true},
        {"node hidden/shown in one frame", [](SphereCollider* c) { c->node()->SetActive(false); },
         [](SphereCollider* c) { c->node()->SetActive(true); }, true},
        {"collider off for a frame", [](SphereCollider* c) { c->SetEnabled(false); },
         [](SphereCollider* c) { c->SetEnabled(true); }, false},
        {"parent hidden for a frame", [](SphereCollider* c) { c->node()->Parent()->SetActive(false); },
         [](SphereCollider* c) { c->node()->Parent()->SetActive(true); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from an empty world and fresh motion systems, otherwise spheres of the
        // previous case would still overlap and add contacts.
        World::Get().Reset();
        ResetMotionSystems();
        Node* ball = Node::Create("Ball");
        auto* rec = ball->AddComponent<Contacts>();
        // The trigger sits on a child while the recorder is on its parent. This gives the last
        // case a parent to hide, and also shows that contacts travel upwards. The centres are 0.6
        // apart and the radii add up to 1.0, so the two spheres overlap throughout.
        SphereCollider* trigger = Ball("ConnectTrigger", {0, 0, 0}, 0.5f, true, ball);
        Ball("Other", {0.6f, 0, 0}, 0.5f, false);
        Step();
        ASSERT_EQ(rec->seen.size(), 1u);
        Step(10);  // steady overlap: nothing new
        EXPECT_EQ(rec->seen.size(), 1u);
        k.off(trigger);
        // Only the slower cases let a frame pass while the trigger is off.
        if (!k.sameFrame) Step();
        k.on(trigger);
        Step();
        // Exactly one more enter is due after switching back on, and the steady overlap that
        // follows must not add a third.
        EXPECT_EQ(rec->seen.size(), 2u);
        Step(5);
        EXPECT_EQ(rec->seen.size(), 2u);
    }
}

TEST_F(PhysicsTest, EnterReachesBothNodesAndTheirAncestorsOnly) {
    Node* root = Node::Create("Root");
    auto* rootRec = root->AddComponent<Contacts>();
    Node* ball = Node::Create("Ball", root);
    auto* ballRec = ball->AddComponent<Contacts>();
    auto* idle = ball->AddComponent<Contacts>();
    idle->SetEnabled(false);  // disabled behaviours hear contacts too
    // The centres are 0.5 apart and the radii add up to 0.6, so the trigger and the shot overlap.
    SphereCollider* inner = Ball("Trigger", {0, 0, 0}, 0.3f, true, ball);
    auto* innerRec = inner->node()->AddComponent<Contacts>();
    SphereCollider* shot = Ball("Shot", {0.5f, 0, 0}, 0.3f, false);
    auto* shotRec = shot->node()->AddComponent<Contacts>();
    Node* bystander = Node::Create("Bystander");
    auto* byRec = bystander->AddComponent<Contacts>();
    Step();
    // The trigger's node and its ancestors all hear about the node that holds the other collider.
    // The shot in turn hears "Trigger", the node with the collider, and not the name of its parent
    // "Ball". It is told although its own collider is no trigger.
    const std::vector<std::string> sawShot = {"Shot"};
    EXPECT_EQ(innerRec->seen, sawShot);
    EXPECT_EQ(ballRec->seen, sawShot);
    EXPECT_EQ(idle->seen, sawShot);
    EXPECT_EQ(rootRec->seen, sawShot);
    EXPECT_EQ(shotRec->seen, std::vector<std::string>{"Trigger"});
    EXPECT_TRUE(byRec->seen.empty());
}

TEST_F(PhysicsTest, NoContactWithoutTriggerOrWithinOneBody) {
    Node* a = Node::Create("A");
    auto* rec = a->AddComponent<Contacts>();
    auto* own = a->AddComponent<SphereCollider>();
    own->isTrigger = true;
    Ball("OwnChild", {0.1f, 0, 0}, 0.5f, false, a);  // part of the same body
    // Solid and Solid2 are 0.5 apart with radii adding up to 1.0, so they do overlap. The missing
    // trigger is the sole reason for silence.
    SphereCollider* solid = Ball("Solid", {3, 0, 0}, 0.5f, false);
    auto* solidRec = solid->node()->AddComponent<Contacts>();
    Ball("Solid2", {3.5f, 0, 0}, 0.5f, false);  // two solids: no trigger, no contact
    Step();
    EXPECT_TRUE(rec->seen.empty());
    EXPECT_TRUE(solidRec->seen.empty());
    // Touching exactly counts.
    Ball("Touch", {1.0f, 0, 0}, 0.5f, false);
    // The gap between the centres is 1.0 and the radii are 0.5 each, so the comparison must
    // include equality. OwnChild overlaps Touch as well, but both are solid, so the name is
    // recorded once.
    Step();
    EXPECT_EQ(rec->seen, std::vector<std::string>{"Touch"});
}

TEST_F(PhysicsTest, HandlersMayDestroyAndDisableDuringDelivery) {
    Node* hub = Node::Create("Hub");
    auto* rec = hub->AddComponent<Contacts>();
    auto* hubCol = hub->AddComponent<SphereCollider>();
    hubCol->isTrigger = true;
    hubCol->radius = 1;
    std::vector<SphereCollider*> around;
    // The hub has radius 1 and the balls 0.3, so contact needs a distance of at most 1.3. B2 is at
    // about 1.02, which means that it would be recorded if the handler did not destroy it first.
    for (int i = 0; i < 4; ++i)
        around.push_back(Ball("B" + std::to_string(i), {0.5f * static_cast<float>(i), 0.2f, 0}, 0.3f, false));
    // The first contact destroys one neighbour and switches another off: their contacts are dropped.
    rec->onEnter = [&](Collider& other) {
        if (other.node()->name == "B0") {
            World::Get().Destroy(around[2]->node());
            around[3]->SetEnabled(false);
        }
    };
    Step();
    // The order matters as well: B0 has to be delivered first for its handler to act before the
    // contact of B2 comes up.
    const std::vector<std::string> want = {"B0", "B1"};
    EXPECT_EQ(rec->seen, want);
    // Later steps must neither repeat the lasting contacts nor bring back the dropped one.
    Step(3);
    EXPECT_EQ(rec->seen, want);
}

TEST_F(PhysicsTest, NoContactsWhileTimeStands) {
    SphereCollider* t = Ball("T", {0, 0, 0}, 0.5f, true);
    auto* rec = t->node()->AddComponent<Contacts>();
    Time::timeScale = 0;
    Ball("O", {0.5f, 0, 0}, 0.5f, false);
    // The overlap exists during all ten frames, yet no enter may be raised while the time scale is
    // zero.
    Step(10);
    EXPECT_TRUE(rec->seen.empty());
    Time::timeScale = 1;
    // The contact is not lost, since the first frame with running time raises it once.
    Step();
    EXPECT_EQ(rec->seen.size(), 1u);
}

TEST_F(PhysicsTest, OverlapSphereUsesWorldSizes) {
    Node* big = Node::Create("Big");
    // The query reaches 2 and the sphere sits at 3.4. The largest scale gives a reach of 2 + 1.5 =
    // 3.5, which is enough. With the x scale it would be 3.0 and with no scale 2.5, both too
    // short.
    big->localScale = {2, 3, 1};  // radius 0.5 * 3: reaches the query only through its scale
    big->localPosition = {3.4f, 0, 0};
    big->AddComponent<SphereCollider>();
    Ball("Near", {1, 0, 0}, 0.5f, true);
    Ball("Far", {-5, 0, 0}, 0.5f, false);
    // Lies at the very centre of the query, so only being disabled can keep it out of the result.
    SphereCollider* off = Ball("Off", {0, 0, 0}, 0.5f, false);
    off->SetEnabled(false);
    auto hits = Physics::OverlapSphere({0, 0, 0}, 2.0f);
    std::vector<std::string> names;
    for (auto* c : hits) names.push_back(c->node()->name);
    // The order of the hits is not part of what is tested, so the names are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Big", "Near"}));
}

TEST_F(PhysicsTest, Raycast2DFindsTheTopmostBoxUnderThePoint) {
    auto box = [](const std::string& name, Vec3 pos, Vec2 size) {
        Node* n = Node::Create(name);
        n->localPosition = pos;
        auto* b = n->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    };
    box("Back", {0, 0, 0}, {4, 4});
    // The smaller z is on top: at z -1 this box wins over Back at z 0 wherever both cover the
    // point.
    BoxCollider2D* front = box("CutBall", {0, 0, -1}, {1, 1});
    BoxCollider2D* turned = box("Turned", {5, 0, 0}, {2, 0.5f});
    turned->node()->localEulerAngles.z = 90;  // now tall and thin
    // The scale stretches the box along its own x axis before the turn. The 2 by 0.5 box becomes 4
    // by 0.5 and, once turned, covers x from 4.75 to 5.25 and y from -2 to 2.
    turned->node()->localScale = {2, 1, 1};

    // Asserted first because the next lines use the returned collider without a check.
    ASSERT_TRUE(Physics::Raycast2D({0.2f, 0.2f}));
    EXPECT_EQ(Physics::Raycast2D({0.2f, 0.2f})->node()->name, "CutBall");
    EXPECT_EQ(Physics::Raycast2D({1.5f, 1.5f})->node()->name, "Back");
    // Needs both scale and rotation: without the scale the box would end at y 1.
    EXPECT_EQ(Physics::Raycast2D({5.1f, 1.9f})->node()->name, "Turned");
    // Would be a hit if the rotation were ignored, as the box would then span x from 3 to 7.
    EXPECT_EQ(Physics::Raycast2D({6.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics::Raycast2DAll({0, 0}).size(), 2u);
    front->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast2D({0.2f, 0.2f})->node()->name, "Back");
}

TEST_F(PhysicsTest, GridFindsExactlyTheBruteForcePairs) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> pos(-5, 5), small(0.01f, 0.3f), large(2, 8);
    for (int round = 0; round < 5; ++round) {
        std::vector<ColliderGrid::Box> boxes;
        for (int i = 0; i < 400; ++i) {
            // Mixes a few large boxes into many small ones. Width and height use different
            // divisors, so there are long thin boxes in both directions, and box 0 is large both
            // ways.
            float w = i % 37 == 0 ? large(rng) : small(rng);
            float h = i % 41 == 0 ? large(rng) : small(rng);
            float x = pos(rng), y = pos(rng);
            boxes.push_back({x, y, x + w, y + h});
        }
        boxes.push_back({1, 1, 1, 1});  // a point box
        ColliderGrid grid;
        grid.Build(boxes, round == 0 ? 0.05f : 0);  // a tiny cell once: many boxes go to the large list
        std::vector<std::pair<uint32_t, uint32_t>> got;
        grid.Pairs(got);
        // The set drops duplicates, so a size that differs from the list means that a pair was
        // reported more than once.
        std::set<std::pair<uint32_t, uint32_t>> gotSet(got.begin(), got.end());
        EXPECT_EQ(gotSet.size(), got.size()) << "a pair was reported twice";
        std::set<std::pair<uint32_t, uint32_t>> want;
        for (uint32_t i = 0; i < boxes.size(); ++i)
            for (uint32_t j = i + 1; j < boxes.size(); ++j) {
                const auto& a = boxes[i];
                const auto& b = boxes[j];
                // Both axes are compared with equality, so boxes that merely touch count as a
                // pair. The point box pairs with whatever covers or touches it.
                if (a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY)
                    want.insert({i, j});
            }
        // The expected pairs hold the lower index first, so the grid has to report them that way
        // round too.
        EXPECT_EQ(gotSet, want);
    }
}

TEST_F(PhysicsTest, ContactsMatchBruteForceOnMovingSpheres) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> px(-3.2f, 3.2f), py(-5.68f, 5.68f), pr(0.05f, 0.4f);
    std::vector<SphereCollider*> all;
    // Every third sphere is a trigger, which gives 100 triggers among 300. Each has its own node
    // without a parent, so no pair is excluded as one body, and local positions can stand in for
    // world positions below.
    for (int i = 0; i < 300; ++i)
        all.push_back(Ball("S" + std::to_string(i), {px(rng), py(rng), 0}, pr(rng), i % 3 == 0));
    for (int frame = 0; frame < 5; ++frame) {
        // Moves each sphere by at most 0.16 in x and 0.284 in y, so contacts begin and end from
        // frame to frame.
        for (auto* c : all) c->node()->localPosition += Vec3{px(rng), py(rng), 0} * 0.05f;
        Step();
        size_t want = 0;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (!all[i]->isTrigger && !all[j]->isTrigger) continue;
                float rr = all[i]->radius + all[j]->radius;
                if ((all[i]->node()->localPosition - all[j]->node()->localPosition).SqrLength() <= rr * rr)
                    ++want;
            }
        // Compares the number of current contacts, not of new ones, so pairs that keep overlapping
        // are counted in every frame.
        EXPECT_EQ(Physics::ContactCount(), want);
    }
}

}  // namespace
}  // namespace mc::test
