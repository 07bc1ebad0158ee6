/*
 * Checks the triangle meshes that images build for filled, sliced, aspect-keeping and plain
 * drawing, and for a material that cuts a hole. Tests set public fields on an Image, fetch its
 * mesh and measure it with the helpers below. MeshArea and MeshBounds give total size and extent,
 * while Covers tells whether a given point is drawn. Coordinates are local to the image with zero
 * at its centre, so a 200 x 100 image spans -100..100 by -50..50.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"

using namespace mc;

namespace {
// Adds up the triangles, three vertices at a time, as half the absolute cross product. Winding
// does not matter, but overlapping triangles would count twice, so a matching area also speaks
// against overlap.
float MeshArea(const UIMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 3 <= m.vertices.size(); i += 3) {
        const Vec2 p = m.vertices[i].position, q = m.vertices[i + 1].position, r = m.vertices[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
Rect MeshBounds(const UIMesh& m) {
    if (m.vertices.empty()) return {};
    Vec2 lo = m.vertices[0].position, hi = lo;
    for (auto& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
// Whether a local point is covered by some triangle of the mesh.
bool Covers(const UIMesh& m, Vec2 p) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 0; i + 3 <= m.vertices.size(); i += 3) {
        const Vec2 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // A point is outside a triangle when the three cross products have both signs among them.
        // Either winding works, and points on an edge count as covered.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}
}  // namespace

class ImageTest : public RenderFixture {
protected:
    Image* MakeImage(Vec2 size) {
        Node* canvas = MakeCanvas();
        Node* n = MakeRect("img", canvas, {0, 0}, size);
        return n->AddComponent<Image>();
    }
    // Asks the image again on each call, so tests see fields changed since the last one.
    const UIMesh& Mesh(Image* img) { return img->Mesh(MeshContext{}); }
};

TEST_F(ImageTest, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expect;  // local rect of the 200 x 100 image: x -100..100, y -50..50
    };
    // A quarter of 200 is 50 wide, starting at -100 for origin 0 and at 100 - 50 = 50 for origin
    // 1. A tenth of the height from the top is 10 high, starting at 50 - 10 = 40.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
        {Image::FillMethod::Vertical, 1, 0.1f, {-100, 40, 200, 10}},
        {Image::FillMethod::Horizontal, 0, 1.7f, {-100, -50, 200, 100}},  // clamped to full
    };
    for (const Case& c : cases) {
        Image* img = MakeImage({200, 100});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const Rect b = MeshBounds(Mesh(img));
        EXPECT_NEAR(b.x, c.expect.x, 1e-3);
        EXPECT_NEAR(b.y, c.expect.y, 1e-3);
        EXPECT_NEAR(b.w, c.expect.w, 1e-3);
        EXPECT_NEAR(b.h, c.expect.h, 1e-3);
        World::Get().Reset();
    }
}

TEST_F(ImageTest, RadialFillAreaFollowsTheAmountAndStartsAtTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 inside, outside;  // local points (100 x 100 image, centre 0) covered / not covered
    };
    // In the third case half a turn from the top covers the right side. In the fourth, three
    // quarters clockwise from the left leave just the lower left quarter empty.
    const Case cases[] = {
        // Radial360 from the bottom, clockwise: the first quarter is the lower left.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {-30, -10}, {30, -10}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, {30, -10}, {-30, -10}},
        {Image::FillMethod::Radial360, 2, true, 0.5f, {40, 10}, {-40, 10}},
        {Image::FillMethod::Radial360, 1, true, 0.75f, {-10, 40}, {-10, -40}},
        // Radial180 from the bottom edge, clockwise: sweeps from the left over the top.
        {Image::FillMethod::Radial180, 0, true, 0.5f, {-40, 10}, {40, 10}},
        // Radial90 from the bottom-left corner, clockwise: from the left edge toward the bottom.
        {Image::FillMethod::Radial90, 0, true, 0.5f, {-45, 40}, {40, -45}},
    };
    for (const Case& c : cases) {
        Image* img = MakeImage({100, 100});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        const UIMesh& m = Mesh(img);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        // Equal angles in the unit square do not cover equal areas, except at the symmetric amounts used
        // here.
        EXPECT_NEAR(MeshArea(m), 10000 * c.amount, 1.0f);
        // Area alone cannot tell a fill from its mirror image, so one point on each side fixes the
        // start and the direction.
        EXPECT_TRUE(Covers(m, c.inside));
        EXPECT_FALSE(Covers(m, c.outside));
        World::Get().Reset();
    }
}

TEST_F(ImageTest, EmptyFillDrawsNothingAndFullRadialIsTheWholeRect) {
    Image* img = MakeImage({80, 40});
    img->type = Image::Type::Filled;
    img->fillAmount = 0;
    EXPECT_TRUE(Mesh(img).vertices.empty());
    img->fillAmount = 1;
    EXPECT_NEAR(MeshArea(Mesh(img)), 3200, 1e-2);
    // A negative amount behaves like zero, so the fill is limited at the lower end as well.
    img->fillAmount = -3;
    EXPECT_TRUE(Mesh(img).vertices.empty());
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    WriteSolidSprite("panel", 30, 30, {255, 255, 255, 255}, R"({"border": [10, 5, 10, 5]})");
    Image* img = MakeImage({200, 100});
    img->sprite = "panel";
    img->type = Image::Type::Sliced;
    const UIMesh& m = Mesh(img);
    // Three columns by three rows of quads, each two triangles of three vertices, give 54. ASSERT
    // guards the indexing below.
    ASSERT_EQ(m.vertices.size(), 9u * 6u);
    // The first quad is the bottom-left corner: 10 wide, 5 high, with the sprite's corner texels.
    Rect corner{1e9f, 1e9f, 0, 0};
    float uMax = 0;
    for (int i = 0; i < 6; ++i) {
        corner.x = std::min(corner.x, m.vertices[i].position.x);
        corner.y = std::min(corner.y, m.vertices[i].position.y);
        uMax = std::max(uMax, m.vertices[i].uv.x);
    }
    EXPECT_NEAR(corner.x, -100, 1e-3);
    EXPECT_NEAR(corner.y, -50, 1e-3);
    // Depends on the first two vertices of the quad lying along its bottom edge.
    EXPECT_NEAR(m.vertices[1].position.x - m.vertices[0].position.x, 10, 1e-3);
    // The 10-pixel border of a 30-pixel sprite ends at u = 1/3, which shows that the corner is not
    // stretched.
    EXPECT_NEAR(uMax, 10.0f / 30, 1e-4);
    EXPECT_NEAR(MeshArea(m), 200 * 100, 1e-1);
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
    WriteSolidSprite("wide", 64, 32, {255, 0, 0, 255}, R"({"ppu": 200})");
    Image* img = MakeImage({10, 10});
    img->sprite = "wide";
    img->SetNativeSize();
    const Vec2 size = img->rectTransform()->Size();
    EXPECT_NEAR(size.x, 32, 1e-4);  // 64 px at 200 px per unit, 100 UI units per unit
    EXPECT_NEAR(size.y, 16, 1e-4);

    img->rectTransform()->sizeDelta = {100, 100};
    img->preserveAspect = true;
    // The sprite is twice as wide as high, so in a 100 x 100 rect the width fits and the height
    // shrinks to 50, leaving 25 on either side of the centre.
    const Rect b = MeshBounds(Mesh(img));
    EXPECT_NEAR(b.w, 100, 1e-3);
    EXPECT_NEAR(b.h, 50, 1e-3);
    EXPECT_NEAR(b.y, -25, 1e-3);  // centred by the pivot
}

TEST_F(ImageTest, MissingSpriteDrawsNothingAndIsLoggedOnce) {
    Image* img = MakeImage({50, 50});
    img->sprite = "no_such_picture";
    EXPECT_TRUE(Mesh(img).vertices.empty());
    // Forces a rebuild, and with it another chance to log the missing sprite.
    img->SetVerticesDirty();
    EXPECT_TRUE(Mesh(img).vertices.empty());
    int lines = 0;
    // The comparison yields true or false, which adds 1 or 0 to the count.
    for (auto& [lvl, msg] : Log::Captured()) lines += msg.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(lines, 1);
    img->sprite = "";  // no sprite at all: a plain rectangle
    EXPECT_EQ(Mesh(img).vertices.size(), 6u);
}

TEST_F(ImageTest, MeshFollowsFieldsWrittenDirectly) {
    Image* img = MakeImage({50, 50});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    // Keeps the width as a plain number, since the next Mesh call may change the mesh it came
    // from.
    const float right = MeshBounds(Mesh(img)).w;
    img->fillAmount = 1;
    EXPECT_GT(MeshBounds(Mesh(img)).w, right);
    img->color = {1, 0, 0, 1};
    EXPECT_EQ(Mesh(img).vertices[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(ImageTest, RectHoleMaterialCutsTheHoleOutOfTheCover) {
    Image* cover = MakeImage({640, 1136});
    auto m = Material::Create();
    m->shader = "RectHole";
    m->SetVector("_Center", {100, -200, 0, 0});  // canvas units from the canvas centre
    // The slider values are half extents: 50 and 30 cut a hole of 100 x 60, or 6000 square units.
    // Around y = -200 it reaches down to -230, so the point at -240 is still covered.
    m->SetFloat("_SliderX", 50);
    m->SetFloat("_SliderY", 30);
    cover->SetMaterial(m);
    const UIMesh& mesh = Mesh(cover);
    EXPECT_NEAR(MeshArea(mesh), 640 * 1136 - 100 * 60, 1);
    EXPECT_FALSE(Covers(mesh, {100, -200}));
    EXPECT_TRUE(Covers(mesh, {100, -240}));
    // The hole follows the parameters as they animate.
    m->SetFloat("_SliderX", 0);
    // With both extents at zero there is no hole left and the full area returns, without any call
    // on the image itself.
    m->SetFloat("_SliderY", 0);
    EXPECT_NEAR(MeshArea(Mesh(cover)), 640 * 1136, 1);
}
