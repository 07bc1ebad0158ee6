/*
 * Builds small scenes, draws them into an offscreen target and judges the result by reading back
 * pixels, captured log lines or the saved PNG. The fixture's SetUp gives each test its own camera
 * and three solid sprites; the test adds nodes, calls Frame() and only then reads pixels, since a
 * change to a node shows after the next frame. Opaque results are compared exactly, blended ones
 * within 2 steps of 255 to allow for rounding. The expected coordinates all follow from the
 * fixture's scale of 50 pixels to a unit, so changing the screen size or the camera size
 * invalidates the numbers throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/SpriteRenderer.h"

using namespace mc;

namespace {
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

// Reads a whole file in binary mode, so that no byte is translated. A file that cannot be opened
// gives an empty string, which is why the caller checks the size before comparing.
std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

// A 100 x 100 offscreen screen; the camera shows 2 x 2 world units, so one unit is 50 pixels.
class RenderTest : public RenderFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the sprite writers and the world used below belong
        // to it.
        RenderFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Get().InitOffscreen(100, 100));
        Node* cam = Node::Create("Main Camera");
        cam->tag = "MainCamera";
        // The camera sits at z = -10 looking towards larger z, so in these tests a smaller z means
        // nearer to the viewer.
        cam->localPosition = {0, 0, -10};
        camera_ = cam->AddComponent<Camera>();
        camera_->orthographicSize = 1;
        camera_->backgroundColor = Color::Black();
        // Without settings of their own, sprites count 100 picture pixels to a unit: 50 pixels
        // make 0.5 units, which is 25 pixels on this screen.
        WriteSolidSprite("red", 50, 50, kRed);
        WriteSolidSprite("green", 50, 50, kGreen);
        WriteSolidSprite("white", 50, 50, kWhite);
    }
    SpriteRenderer* MakeSprite(const std::string& sprite, Vec3 pos, int order = 0) {
        Node* n = Node::Create(sprite);
        n->localPosition = pos;
        auto* r = n->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }
    // y counts from the bottom row, as in the world: world y = -0.5 lands on row 25 and y = 0.8 on
    // row 90.
    Color32 Pixel(int x, int y) { return RenderSystem::Get().ReadPixel(x, y); }
    // A canvas whose units are pixels of this small screen.
    Node* ScreenCanvas(const std::string& name = "Canvas", int order = 0) {
        Node* c = MakeCanvas(name, order);
        c->GetComponent<Canvas>()->scaleWithScreenSize = false;
        return c;
    }
    Camera* camera_ = nullptr;
};

// Three keys decide what lies on top: depth first, then sortingOrder, then place in the tree. Each
// case changes one key, or sets two against each other, while red is always created first.
TEST_F(RenderTest, NearerSpritesDrawOnTopThenSortingOrderThenTreeOrder) {
    struct Case {
        const char* what;
        float redZ, greenZ;
        int redOrder, greenOrder;
        Color32 expect;
    };
    const Case cases[] = {
        {"green nearer", 0, -1, 0, 0, kGreen},
        {"red nearer although first in the tree", -1, 0, 0, 0, kRed},
        {"same depth, red sorts later", 0, 0, 1, 0, kRed},
        {"same depth and order: tree order", 0, 0, 0, 0, kGreen},
        {"depth wins over sorting order", 0, -0.01f, 5, 0, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSprite("red", {0, 0, c.redZ}, c.redOrder);
        // The shift of 0.1 units is 5 pixels: red covers about x 37.5 to 62.5 and green 42.5 to
        // 67.5. Both cover pixel 50, where the order shows, while pixel 39 belongs to red alone
        // and proves that red was drawn at all.
        MakeSprite("green", {0.1f, 0, c.greenZ}, c.greenOrder);
        Frame();
        EXPECT_EQ(Pixel(50, 50), c.expect);
        EXPECT_EQ(Pixel(39, 50), kRed);  // only red reaches this far left
        EXPECT_EQ(Pixel(5, 5), kBlack);
        // Walks a copy of the root list, so the loop stays valid whatever Destroy does to the list
        // itself. The camera is spared because the following cases still need it.
        for (Node* r : std::vector<Node*>(World::Get().Roots()))
            if (r->name != "Main Camera") World::Get().Destroy(r);
        Frame();
    }
}

TEST_F(RenderTest, SpriteSizePivotScaleAndAlpha) {
    // At 50 pixels to a unit the picture is one unit wide, and pivot [0, 0] puts its lower left
    // corner on the node. It therefore covers 50 to 100 on both axes.
    WriteSolidSprite("corner", 50, 50, kWhite, R"({"pivot": [0, 0], "ppu": 50})");
    auto* s = MakeSprite("corner", {0, 0, 0});  // one unit, from the centre up and right
    // The colour multiplies the white picture, so half-transparent red over black gives 0.5 * 255
    // = 127.5, hence 128 give or take 2.
    s->color = {1, 0, 0, 0.5f};
    Frame();
    const Color32 half = Pixel(75, 75);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(Pixel(45, 45), kBlack);
    EXPECT_EQ(Pixel(99, 99).r, half.r);
    // Scaling works from the pivot: at half size the picture covers 50 to 75, so pixel 90 falls
    // outside and pixel 60 stays inside.
    s->node()->localScale = {0.5f, 0.5f, 1};
    Frame();
    EXPECT_EQ(Pixel(90, 90), kBlack);
    EXPECT_EQ(Pixel(60, 60).r, half.r);
}

TEST_F(RenderTest, FrameStripOffsetPicksTheFrame) {
    const Color32 frames[4] = {kRed, kGreen, kBlue, kWhite};
    // A strip of four 10-pixel frames, each in its own colour, so the colour at the quad's centre
    // tells which frame was picked. With "frames" set, the offset selects a whole frame instead of
    // scrolling.
    WriteSprite(
        "ball", 40, 10, [&](int x, int) { return frames[x / 10]; }, R"({"frames": 4})");
    Node* n = Node::Create("Quad");
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->material()->SetMainTexture("ball");
    struct Case {
        float offset;
        Color32 expect;
    };
    // frame = floor(fract(x) * 4): -0.3 -> 0.7 -> 2; 1.0 -> 0; -1.05 -> 0.95 -> 3.
    const Case cases[] = {{0, kRed}, {0.3f, kGreen}, {-0.3f, kBlue}, {1.0f, kRed}, {-1.05f, kWhite}};
    for (const Case& c : cases) {
        mr->material()->mainTextureOffset = {c.offset, 0};
        Frame();
        EXPECT_EQ(Pixel(50, 50), c.expect) << c.offset;
    }
}

TEST_F(RenderTest, ScrolledTextureWrapsAround) {
    WriteSprite("halves", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    Node* n = Node::Create("Quad");
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->SetMaterial(Material::Create("halves"));
    struct Case {
        float offset;
        Color32 left, middle, right;  // at x = 27, 45, 70 of the 50-pixel quad (x 25..75)
    };
    // The texture position is (x + 0.5 - 25) / 50 plus the offset, wrapped into 0..1; below 0.5 is
    // red. For pixel 27 that is 0.05: offset 0.5 gives 0.55, blue, and offset -0.25 gives -0.2,
    // which wraps to 0.8, also blue. Pixel 70 with offset 0.5 gives 1.41, wrapping to 0.41, red.
    const Case cases[] = {
        {0, kRed, kRed, kBlue},
        {0.5f, kBlue, kBlue, kRed},
        {-0.25f, kBlue, kRed, kBlue},
    };
    for (const Case& c : cases) {
        mr->material()->mainTextureOffset = {c.offset, 0};
        Frame();
        EXPECT_EQ(Pixel(27, 50), c.left) << c.offset;
        EXPECT_EQ(Pixel(45, 50), c.middle) << c.offset;
        EXPECT_EQ(Pixel(70, 50), c.right) << c.offset;
    }
    // The shared material is untouched: only this renderer's copy scrolled.
    EXPECT_EQ(mr->sharedMaterial()->mainTextureOffset, (Vec2{0, 0}));
}

TEST_F(RenderTest, LineRendererDrawsAThickMitredPolyline) {
    Node* n = Node::Create("Line");
    auto* line = n->AddComponent<LineRenderer>();
    // Width 0.2 is 10 pixels: the first leg fills rows 20 to 30 up to the middle, the second
    // columns 45 to 55 up to row 90. The two black probes lie 10 pixels or more outside these
    // bands.
    line->SetPositions({{-1, -0.5f, 0}, {0, -0.5f, 0}, {0, 0.8f, 0}});
    line->SetWidth(0.2f);
    line->startColor = line->endColor = {0, 1, 0, 1};
    Frame();
    EXPECT_EQ(Pixel(20, 25), kGreen);  // on the first leg
    EXPECT_EQ(Pixel(50, 70), kGreen);  // on the second leg
    EXPECT_EQ(Pixel(50, 25), kGreen);  // the corner is filled
    EXPECT_EQ(Pixel(20, 40), kBlack);
    EXPECT_EQ(Pixel(70, 70), kBlack);

    // A tiled texture repeats along the line: one repeat per 0.5 units here.
    WriteSprite("stripes", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    line->material()->SetMainTexture("stripes");
    line->startColor = line->endColor = Color::White();
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->tileLength = 0.5f;
    Frame();
    EXPECT_EQ(Pixel(5, 50), kRed);    // 0.1 units in: first half of a repeat
    EXPECT_EQ(Pixel(20, 50), kBlue);  // 0.4 units in
    EXPECT_EQ(Pixel(30, 50), kRed);   // 0.6 units in: the next repeat
}

TEST_F(RenderTest, OverlayCanvasDrawsOverTheWorldAndMasksClipIt) {
    // Three times 0.5 units is 75 pixels, so the sprite covers 12.5 to 87.5. The mask leaves the
    // red bar only 30 to 70, although the bar itself is wider than the screen. Pixel 25 thus lies
    // between the two edges and pixel 5 outside both.
    MakeSprite("green", {0, 0, -5})->node()->localScale = {3, 3, 1};
    Node* canvas = ScreenCanvas();
    Node* view = MakeRect("view", canvas, {0, 0}, {40, 40});
    view->AddComponent<RectMask2D>();
    Node* big = MakeRect("big", view, {0, 0}, {200, 20});
    big->AddComponent<Image>()->color = {1, 0, 0, 1};
    Frame();
    EXPECT_EQ(Pixel(50, 50), kRed);    // UI over a near sprite
    EXPECT_EQ(Pixel(25, 50), kGreen);  // clipped off by the mask: the sprite shows
    EXPECT_EQ(Pixel(5, 50), kBlack);
    // The group sits on the canvas, two levels above the image, so this also checks that alpha
    // reaches down through the tree. At 0.5 red and green share the pixel about evenly.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha = 0;
    Frame();
    EXPECT_EQ(Pixel(50, 50), kGreen);
    group->alpha = 0.5f;
    Frame();
    EXPECT_NEAR(Pixel(50, 50).r, 128, 2);
    EXPECT_NEAR(Pixel(50, 50).g, 127, 2);
}

TEST_F(RenderTest, HigherSortingCanvasDrawsLater) {
    // The canvas with the higher order is created first, so tree order alone would leave red on
    // top; blue shows that sortingOrder decides.
    Node* top = ScreenCanvas("top", 3);
    MakeRect("a", top, {0, 0}, {30, 30})->AddComponent<Image>()->color = {0, 0, 1, 1};
    Node* low = ScreenCanvas("low", 0);
    MakeRect("b", low, {0, 0}, {30, 30})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Frame();
    EXPECT_EQ(Pixel(50, 50), kBlue);
}

TEST_F(RenderTest, ScreenshotsAreByteIdentical) {
    MakeSprite("red", {0, 0, 0});
    // The turned sprite and the radial fill add slanted edges, where a difference between two runs
    // would show soonest.
    MakeSprite("green", {0.3f, 0.3f, -1})->node()->localEulerAngles = {0, 0, 30};
    Node* canvas = MakeCanvas();
    auto* img = MakeRect("fill", canvas, {0, -30}, {80, 10})->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.6f;
    Frame();
    const std::string a = resDir_ + "/a.png", b = resDir_ + "/b.png";
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(a));
    ASSERT_TRUE(RenderSystem::Get().InitOffscreen(100, 100));  // a fresh renderer, textures upload again
    Frame();
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(b));
    const std::string da = Bytes(a), db = Bytes(b);
    // A PNG file opens with an 8-byte signature whose bytes 1 to 3 spell PNG. This guards the
    // comparison below, which two empty files would also pass.
    ASSERT_GT(da.size(), 8u);
    EXPECT_EQ(da.substr(1, 3), "PNG");
    EXPECT_EQ(da, db);
}

TEST_F(RenderTest, WithoutATargetNothingIsDrawn) {
    MakeSprite("red", {0, 0, 0});
    RenderSystem::Get().Shutdown();
    // Taken after Shutdown, so the comparison covers the frame alone and not what Shutdown does to
    // the counter.
    const int before = RenderSystem::Get().FramesRendered();
    Frame();
    EXPECT_EQ(RenderSystem::Get().FramesRendered(), before);
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot(resDir_ + "/none.png"));
}

TEST_F(RenderTest, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    MakeSprite("nowhere", {0, 0, 0});
    MakeSprite("nowhere", {0.5f, 0, 0});
    // Two sprites over three frames ask for the picture six times, yet one log line is expected:
    // the failure has to be remembered per name, not per renderer or per frame.
    for (int i = 0; i < 3; ++i) Frame();
    int lines = 0;
    for (auto& [lvl, msg] : Log::Captured()) lines += msg.find("nowhere") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Pixel(50, 50), kBlack);
}

TEST_F(RenderTest, BadSpriteSettingsAreReportedAndDefaultsUsed) {
    // One wrong type, one negative number and one count far out of range. Each is reported by its
    // key, and the sprite still draws with defaults in their place.
    WriteSolidSprite("odd", 50, 50, kWhite, R"({"pivot": "middle", "ppu": -3, "frames": 99999})");
    MakeSprite("odd", {0, 0, 0});
    Frame();
    EXPECT_EQ(Pixel(50, 50), kWhite);
    EXPECT_TRUE(Log::Contains("odd.sprite.json: 'pivot'"));
    EXPECT_TRUE(Log::Contains("'ppu'"));
    EXPECT_TRUE(Log::Contains("'frames'"));
}

TEST_F(RenderTest, PicturesFarLargerThanTheScreenStillFillIt) {
    // A scrolled map is thousands of pixels wide; only a window of it is on screen.
    for (float scale : {20.0f, 200.0f, 2000.0f}) {
        auto* s = MakeSprite("green", {0.37f, -0.21f, 0});
        s->node()->localScale = {scale, scale, 1};
        Frame();
        EXPECT_EQ(Pixel(0, 0), kGreen) << scale;
        EXPECT_EQ(Pixel(99, 99), kGreen) << scale;
        EXPECT_EQ(Pixel(50, 50), kGreen) << scale;
        World::Get().Destroy(s->node());
        Frame();
    }
}

TEST_F(RenderTest, CoverWithAHoleDrawsEveryPixelAroundItOnce) {
    // A half-white cover over black, its hole at fractions of a pixel: where two parts of the cover
    // meet, a row drawn twice (or left out) would show as a line across the screen.
    Node* canvas = ScreenCanvas();
    auto* cover = MakeRect("cover", canvas, {0, 0}, {100, 100})->AddComponent<Image>();
    cover->color = {1, 1, 1, 0.5f};
    auto m = Material::Create();
    m->shader = "RectHole";
    m->color = Color::White();
    // The hole reaches from -13.05 to 27.65 in x and from -20.05 to 10.85 in y. Pixel centres lie
    // on halves, so no edge comes closer than 0.15 to one; other numbers should keep such a
    // distance.
    const float cx = 7.3f, cy = -4.6f, hx = 20.35f, hy = 15.45f;
    m->SetVector("_Center", {cx, cy, 0, 0});
    m->SetFloat("_SliderX", hx);
    m->SetFloat("_SliderY", hy);
    cover->SetMaterial(m);
    Frame();
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // The pixel's centre in canvas units from the canvas centre.
            const float px = static_cast<float>(x) + 0.5f - 50, py = static_cast<float>(y) + 0.5f - 50;
            // Signed distance beyond the hole's edge on each axis: negative means inside, and a
            // pixel is in the hole only when both are negative.
            const float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
            if (std::fabs(dx) < 0.01f || std::fabs(dy) < 0.01f) continue;  // centre on the hole's edge
            // Half white over black gives 128. A pixel covered twice would read about 191 and one
            // left out 0, both far beyond the tolerance.
            const int expect = dx < 0 && dy < 0 ? 0 : 128;
            // Counts each wrong pixel but describes only the first five, so a broken cover does
            // not flood the report.
            if (std::abs(Pixel(x, y).r - expect) > 2 && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int(Pixel(x, y).r) << ", not "
                              << expect;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, PicturesFarLargerThanTheScreenShowTheRightPartOfTheirTexture) {
    // Red rises 0..255 across a 256-pixel strip; the strip is laid so the screen's centre sees column
    // 64, whatever the turn. The picture is cut to the screen before drawing, so this checks that the
    // cut keeps the texture where it was.
    WriteSprite("ramp", 256, 4, [](int x, int) { return Color32{static_cast<uint8_t>(x), 0, 0, 255}; });
    const float scale = 2000;
    // Column 64 lies a quarter along the strip, 0.64 units left of its middle. Moving the middle
    // 1280 units along the turned direction brings that column to the screen's centre.
    const float reach = 0.64f * scale;  // (0.5 - 64/256) of the strip's 2.56 units, scaled
    for (float turn : {0.0f, 90.0f, 33.0f, 180.0f}) {
        auto* s =
            MakeSprite("ramp", {reach * std::cos(turn * kDeg2Rad), reach * std::sin(turn * kDeg2Rad), 0});
        s->node()->localScale = {scale, scale, 1};
        s->node()->localEulerAngles.z = turn;
        Frame();
        // One column is 0.01 * 2000 = 20 units wide, ten times the screen, so the corners must
        // read the same 64 as the centre. The alpha check shows the strip covers them too.
        for (auto [x, y] : {std::pair{50, 50}, std::pair{0, 0}, std::pair{99, 99}}) {
            Color32 c = Pixel(x, y);
            EXPECT_NEAR(c.r, 64, 2) << turn << " at " << x << "," << y;
            EXPECT_EQ(c.a, 255);
        }
        World::Get().Destroy(s->node());
        Frame();
    }
}
