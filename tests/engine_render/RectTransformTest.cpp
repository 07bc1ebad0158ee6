/*
 * Checks how anchors, pivot, size and anchored position turn into world corners, and back again
 * when the node moves or changes parent. Most cases hang a child under a plain 400 x 200 parent,
 * whose corners are easy to work out by hand, and compare the result through ExpectCorners. The
 * canvas tests add the scale from reference units to screen pixels, and the last test feeds the
 * same layout values in through JSON templates. Apart from the explicit Sync after a parent
 * resize, the tests read results straight after setting values, without running a frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"

using namespace mc;

class RectTransformTest : public RenderFixture {
protected:
    // A plain (non-canvas) parent rect at the origin, 400 x 200, pivot in the middle.
    Node* Parent() {
        Node* p = Node::Create("parent");
        auto* rt = p->AddComponent<RectTransform>();
        rt->sizeDelta = {400, 200};
        return p;
    }
    // Corner 0 is the bottom left and corner 2 the top right. The other two are not compared,
    // which is enough for the unrotated rects used here.
    static void ExpectCorners(RectTransform* rt, Vec2 bl, Vec2 tr) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, bl.x, 1e-3);
        EXPECT_NEAR(c[0].y, bl.y, 1e-3);
        EXPECT_NEAR(c[2].x, tr.x, 1e-3);
        EXPECT_NEAR(c[2].y, tr.y, 1e-3);
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 bl, tr;  // expected world corners (parent spans -200..200 x -100..100)
    };
    // The anchor point comes from the parent's rect, the anchored position moves the pivot away
    // from it, and the size spreads around the pivot. For the bottom-left case the anchor is
    // (-200, -100), the pivot lands on (-190, -80), and 50 x 30 reaches (-140, -50). With
    // stretched anchors sizeDelta is added to the anchored span: 400 - 20 = 380 wide and 200 - 40
    // = 160 high.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 30}, {-25, -15}, {25, 15}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {-190, -80}, {-140, -50}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 30},
         {145, 65},
         {195, 95}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80}, {190, 80}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, 50}, {200, 90}},
    };
    for (const Case& c : cases) {
        Node* p = Parent();
        Node* n = Node::Create("child", p);
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchored);
        SCOPED_TRACE(c.what);
        ExpectCorners(rt, c.bl, c.tr);
        EXPECT_NEAR(rt->AnchoredPosition().x, c.anchored.x, 1e-4);
        EXPECT_NEAR(rt->AnchoredPosition().y, c.anchored.y, 1e-4);
        // Empties the world between cases; the nodes and the rect of this round must not be used
        // after it.
        World::Get().Reset();
    }
}

TEST_F(RectTransformTest, ChildKeepsItsAnchoredPlaceWhenTheParentResizes) {
    Node* p = Parent();
    Node* n = Node::Create("badge", p);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {20, 20};
    rt->SetAnchoredPosition({-4, -4});
    // The parent's top-right corner moves from (200, 100) to (300, 150). The badge's own top right
    // follows at 4 units inside, (296, 146), and its bottom left is 20 less on both axes.
    RectTransform::Of(p)->sizeDelta = {600, 300};
    rt->Sync();
    ExpectCorners(rt, {276, 126}, {296, 146});
    EXPECT_NEAR(rt->AnchoredPosition().x, -4, 1e-4);
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
    Node* p = Parent();
    Node* n = Node::Create("item", p);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetAnchoredPosition({30, 40});
    // Local zero is the parent's pivot, its centre. Seen from the bottom-left anchor at (-200,
    // -100) that is (200, 100), so the anchored position has to follow the node rather than keep
    // the 30, 40 set above.
    n->localPosition = {0, 0, 0};  // as a tween or game code would
    EXPECT_NEAR(rt->AnchoredPosition().x, 200, 1e-4);
    EXPECT_NEAR(rt->AnchoredPosition().y, 100, 1e-4);
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredPositionOrWorldPositionAsAsked) {
    Node* a = Parent();
    Node* b = Node::Create("b");
    auto* brt = b->AddComponent<RectTransform>();
    brt->sizeDelta = {100, 100};
    // Puts b at x 950 to 1050 and y -50 to 50, far enough from a that a mix-up of the two parents
    // cannot pass.
    b->localPosition = {1000, 0, 0};

    Node* n = Node::Create("n", a);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {10, 10};
    rt->SetAnchoredPosition({5, 5});

    n->SetParent(b, false);  // keep the local values: same anchored offset from b's bottom left
    // The pivot sits 5, 5 from b's bottom left at (950, -50), and the 10 x 10 rect reaches 5 to
    // each side of it: 950 to 960 by -50 to -40.
    ExpectCorners(rt, {1000 - 50 + 5 - 5, -50 + 5 - 5}, {1000 - 50 + 5 + 5, -50 + 5 + 5});
    EXPECT_NEAR(rt->AnchoredPosition().x, 5, 1e-4);

    Vec3 before[4];
    rt->GetWorldCorners(before);
    n->SetParent(a, true);  // keep the world place
    Vec3 after[4];
    rt->GetWorldCorners(after);
    EXPECT_NEAR(after[0].x, before[0].x, 1e-3);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-3);
}

TEST_F(RectTransformTest, CanvasCoversTheScreenInPixels) {
    Device::SetScreenSize(320, 568);  // half the reference size
    Node* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(c->ScaleFactor(), 0.5f, 1e-5);
    Node* n = MakeRect("box", canvas, {0, 0}, {100, 100});
    auto* rt = RectTransform::Of(n);
    // Replaces the centre anchors and pivot from MakeRect, so that the position below counts from
    // the screen's bottom left.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->SetAnchoredPosition({40, 60});
    // 100 reference units are 50 screen pixels; the canvas origin is the screen's bottom left.
    ExpectCorners(rt, {20, 30}, {70, 80});
    // The rect starts at x = 20, so 21 is just inside and 19 just outside; y is inside both times.
    EXPECT_TRUE(rt->ContainsScreenPoint({21, 31}));
    EXPECT_FALSE(rt->ContainsScreenPoint({19, 31}));
}

TEST_F(RectTransformTest, CanvasMatchBlendsWidthAndHeight) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // On 1280 x 1136 the width asks for a scale of 1280 / 640 = 2 and the height for 1136 / 1136 =
    // 1. Match 0 takes the width, 1 the height. Halfway gives the square root of 2 * 1, not the
    // average 1.5, so the blend is geometric.
    const Case cases[] = {
        {1280, 1136, 0, 2}, {1280, 1136, 1, 1}, {1280, 1136, 0.5f, 1.41421f}, {640, 1136, 0.5f, 1}};
    for (const Case& k : cases) {
        Device::SetScreenSize(k.w, k.h);
        Node* canvas = MakeCanvas();
        auto* c = canvas->GetComponent<Canvas>();
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFactor(), k.scale, 1e-4) << k.w << "x" << k.h << " match " << k.match;
        World::Get().Reset();
    }
}

TEST_F(RectTransformTest, TemplateAnchoredPositionAppliesUnderItsParent) {
    Node* p = Parent();
    const auto j = nlohmann::json::parse(R"({"name": "corner", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-10, 10], "sizeDelta": [40, 20]}]})");
    // The anchor is the parent's bottom-right corner (200, -100). The offset puts the pivot at
    // (190, -90), and since the pivot is the rect's own bottom right, 40 x 20 extends left and up
    // to (150, -70).
    Node* n = Templates::InstantiateJson(j, "corner.json", p);
    ASSERT_NE(n, nullptr);
    auto* rt = RectTransform::Of(n);
    ExpectCorners(rt, {150, -90}, {190, -70});
    // The clone goes under the same parent, so it must land on exactly the same corners as its
    // source.
    Node* copy = Templates::Clone(n, p);
    ExpectCorners(RectTransform::Of(copy), {150, -90}, {190, -70});
    // [0, 0] is a place like any other: the rect sits exactly in its anchor corner.
    const auto k = nlohmann::json::parse(R"({"name": "flush", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [40, 20]}]})");
    Node* flush = Templates::InstantiateJson(k, "flush.json", p);
    ExpectCorners(RectTransform::Of(flush), {160, -100}, {200, -80});
}
