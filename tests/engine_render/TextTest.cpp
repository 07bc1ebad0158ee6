/*
 * Checks text layout on two levels: the mesh a Text builds, measured by vertex count, bounds and
 * colour, and the pixels that reach an offscreen screen of 400 by 200. SetUp registers the font
 * before any text exists and turns canvas scaling off, so one canvas unit is one pixel in the
 * pixel counts. Mesh can be asked for without drawing a frame, and most layout checks do that.
 * Each glyph takes six vertices, which turns vertex counts into glyph counts.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Text.h"
#include "engine/VerticalGradient.h"

using namespace mc;

class TextTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const std::string font = FindGameFont();
        // Skipping in SetUp also skips the test body, so a machine without the font reports the
        // tests as skipped and not as failed.
        if (font.empty()) GTEST_SKIP() << "the game font (fonts-wqy-microhei) is not installed";
        Font::Register(Font::kDefaultName, font);
        // A fatal failure here keeps the test body from running. The pixel rectangles used by the
        // tests depend on this size of 400 by 200.
        ASSERT_TRUE(RenderSystem::Get().InitOffscreen(400, 200));
        canvas_ = MakeCanvas();
        canvas_->GetComponent<Canvas>()->scaleWithScreenSize = false;  // units are pixels
    }
    Text* MakeText(const std::string& s, Vec2 size, int fontSize = 24) {
        Node* n = MakeRect("text", canvas_, {0, 0}, size);
        auto* t = n->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->color = Color::White();
        return t;
    }
    const UIMesh& Mesh(Text* t) { return t->Mesh(MeshContext{}); }
    static Rect Bounds(const UIMesh& m) {
        // The corners start inside out, so the first vertex sets both. A mesh without vertices
        // would come back with a width and height of about -2e9, so callers need at least one
        // glyph.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Lit pixels inside the screen rectangle x0..x1, y0..y1 (origin bottom left).
    int LitPixels(int x0, int y0, int x1, int y1) {
        int n = 0;
        // The upper bounds are exclusive, and a pixel counts when its red is above 100. That works
        // for white text on a dark background and would miss text with little red in it.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += RenderSystem::Get().ReadPixel(x, y).r > 100;
        return n;
    }
    Node* canvas_ = nullptr;
};

TEST_F(TextTest, EveryScriptOfTheGameRendersWithTheGameFont) {
    struct Case {
        const char* language;
        const char* text;
        // Visible characters, neither bytes nor spaces: "Marble Chain" has 12 characters and
        // counts 11.
        size_t glyphs;
    };
    const Case cases[] = {
        {"English", "Marble Chain", 11},    {"Chinese", "弹珠连锁", 4},
        {"Japanese", "ビー玉チェーン", 7},  {"Korean", "구슬 체인", 4},
        {"Russian", "Цепочка шариков", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Text* t = MakeText(c.text, {380, 80}, 32);
        t->alignment = Text::Alignment::MiddleCenter;
        Frame();
        // Two triangles per glyph make six vertices, so the English case needs 11 * 6 = 66. A
        // space that produced a quad would raise the number.
        EXPECT_EQ(Mesh(t).vertices.size(), c.glyphs * 6);
        // The 380 by 80 rectangle is centred on the screen, so it covers x 10 to 390 and y 60 to
        // 140.
        const int lit = LitPixels(10, 60, 390, 140);
        EXPECT_GT(lit, 150);
        EXPECT_EQ(LitPixels(0, 0, 400, 50), 0);  // nothing outside the text's place
        // The text is removed and a frame is drawn before the next language, so that its pixels
        // cannot be counted again.
        World::Get().Destroy(t->node());
        Frame();
    }
}

// The 300 by 100 rectangle is centred on the origin and y points up, so its edges lie at x -150
// and 150 and at y -50 and 50. Each case compares one edge or the middle of the glyph bounds with
// them.
TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    struct Case {
        Text::Alignment align;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {{Text::Alignment::UpperLeft, 0, 0},
                          {Text::Alignment::MiddleCenter, 1, 1},
                          {Text::Alignment::LowerRight, 2, 2},
                          {Text::Alignment::UpperRight, 2, 0},
                          {Text::Alignment::LowerLeft, 0, 2}};
    for (const Case& c : cases) {
        Text* t = MakeText("Ab", {300, 100});
        t->alignment = c.align;
        const Rect b = Bounds(Mesh(t));
        const float slack = 8;  // glyph side bearings and the space above capitals
        if (c.col == 0) {
            EXPECT_NEAR(b.x, -150, slack);
        }
        if (c.col == 1) {
            EXPECT_NEAR(b.x + b.w / 2, 0, slack);
        }
        if (c.col == 2) {
            EXPECT_NEAR(b.x + b.w, 150, slack);
        }
        if (c.row == 0) {
            EXPECT_NEAR(b.y + b.h, 50, slack);
        }
        if (c.row == 1) {
            EXPECT_NEAR(b.y + b.h / 2, 0, slack);
        }
        if (c.row == 2) {
            EXPECT_NEAR(b.y, -50, slack);
        }
        // Reset removes the canvas too, so canvas_ must be made anew before the next case uses it
        // as a parent.
        World::Get().Reset();
        canvas_ = MakeCanvas();
    }
}

// The Chinese and Korean samples hold no spaces, so they only fit if a line may break between two
// characters.
TEST_F(TextTest, WrapsWordsAndCjkWithinTheWidth) {
    for (const char* s : {"one two three four five six seven", "弹珠连锁弹珠连锁弹珠连锁弹珠连锁",
                          "구슬체인구슬체인구슬체인"}) {
        SCOPED_TRACE(s);
        Text* t = MakeText(s, {120, 400}, 20);
        // Overflow is set first to measure the height of a single line, which then serves as the
        // yardstick for the wrapped block.
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        const float oneLine = Bounds(Mesh(t)).h;
        t->horizontalOverflow = Text::HorizontalOverflow::Wrap;
        const Rect b = Bounds(Mesh(t));
        // A width of 120 around the origin reaches from -60 to 60, and one unit is allowed for
        // glyph edges.
        EXPECT_LE(b.x + b.w, 60 + 1);
        EXPECT_GE(b.x, -60 - 1);
        EXPECT_GT(b.h, oneLine * 1.5f);  // more than one line
        World::Get().Destroy(t->node());
    }
}

// With a height of 30 and a font size of 20 only one line fits. Line breaks produce no glyphs, so
// the three words give 5, 6 and 5 glyphs, or 96 vertices when nothing is cut.
TEST_F(TextTest, TruncateDropsLinesBelowTheRectButKeepsTheFirst) {
    Text* t = MakeText("first\nsecond\nthird", {300, 30}, 20);
    const size_t firstLine = 5 * 6;
    EXPECT_EQ(Mesh(t).vertices.size(), firstLine);
    t->verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(Mesh(t).vertices.size(), (5 + 6 + 5) * 6u);
    t->verticalOverflow = Text::VerticalOverflow::Truncate;
    // Not even one line fits into a height of 5, yet the first line must stay so that the text
    // does not vanish.
    RectTransform::Of(t->node())->sizeDelta = {300, 5};  // lower than a line
    EXPECT_EQ(Mesh(t).vertices.size(), firstLine);
}

TEST_F(TextTest, LayoutRunsOnlyWhenSomethingChanges) {
    Text* t = MakeText("Score 0", {300, 60});
    for (int i = 0; i < 5; ++i) Frame();
    // The count is taken after a few frames, so later checks measure the difference and do not
    // depend on how many layouts the start needed.
    const int after = t->LayoutCount();
    EXPECT_GE(after, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(t->LayoutCount(), after);
    t->text = "Score 10";
    Frame();
    EXPECT_EQ(t->LayoutCount(), after + 1);
    RectTransform::Of(t->node())->sizeDelta = {200, 60};
    Frame();
    EXPECT_EQ(t->LayoutCount(), after + 2);
    // A fade recolours the glyphs without laying them out again.
    t->color = {1, 1, 1, 0.5f};
    Frame();
    EXPECT_EQ(t->LayoutCount(), after + 2);
    // An alpha of 0.5 is 127.5 as a byte and rounds to 128. The new colour reached the mesh
    // although the layout count stood still.
    EXPECT_EQ(Mesh(t).vertices[0].color.a, 128);
}

TEST_F(TextTest, VerticalGradientShadesEveryGlyphTopToBottom) {
    Text* t = MakeText("AB", {300, 60});
    auto* g = t->node()->AddComponent<VerticalGradient>();
    g->topColor = {1, 0, 0, 1};
    g->bottomColor = {0, 1, 0, 1};
    const UIMesh& m = Mesh(t);
    ASSERT_EQ(m.vertices.size(), 12u);
    const Color32 top{255, 0, 0, 255}, bottom{0, 255, 0, 255};
    for (size_t q = 0; q < 2; ++q) {
        // In each group of six vertices, 0, 1 and 5 are the upper corners and 2, 3 and 4 the lower
        // ones. A change of vertex order in the mesh builder would break this test.
        for (size_t i : {0, 1, 5}) EXPECT_EQ(m.vertices[q * 6 + i].color, top);
        for (size_t i : {2, 3, 4}) EXPECT_EQ(m.vertices[q * 6 + i].color, bottom);
        EXPECT_GT(m.vertices[q * 6].position.y, m.vertices[q * 6 + 2].position.y);
    }
    // Switching the gradient off must bring back the text's own white, although neither the string
    // nor the rectangle changed.
    g->SetEnabled(false);
    EXPECT_EQ(Mesh(t).vertices[2].color, (Color32{255, 255, 255, 255}));
}

TEST_F(TextTest, BestFitShrinksToFit) {
    Text* t = MakeText("A rather long line of text", {150, 30}, 40);
    t->bestFit = true;
    t->minSize = 6;
    t->maxSize = 40;
    // Without wrapping, a smaller font is the only way to bring this line within 150 units. The
    // mesh is asked for before UsedFontSize is read, so the layout has run by then.
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    const Rect b = Bounds(Mesh(t));
    EXPECT_LT(t->UsedFontSize(), 40);
    EXPECT_GE(t->UsedFontSize(), 6);
    EXPECT_LE(b.w, 150 + 1);
}

TEST_F(TextTest, MalformedUtf8DoesNotBreakTheLayout) {
    // The literal is split before the "c", which would otherwise be read as another hex digit of
    // \xfe. The last two bytes begin a character of three bytes that is cut short, and the length
    // of 7 is given explicitly.
    Text* t = MakeText(std::string("ab\xff\xfe"
                                   "c\xe4\xb8",
                                   7),
                       {300, 60});
    EXPECT_FALSE(Mesh(t).vertices.empty());
    // The first four bytes would decode to U+110000 and the last three to U+D800. Nothing is
    // asserted here beyond the frame finishing.
    t->text = std::string("\xf4\x90\x80\x80\xed\xa0\x80", 7);  // beyond U+10FFFF, a surrogate
    Frame();
}

// There is no canvas, so the camera decides the size. A half height of 1 puts 2 units on 200
// pixels, and the scale of 0.01 brings a text unit back to one pixel.
TEST_F(TextTest, TextWithoutACanvasDrawsInTheWorld) {
    Node* cam = Node::Create("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 1;  // 100 px per unit on this 200-high screen
    cam->GetComponent<Camera>()->backgroundColor = Color::Black();
    Node* n = Node::Create("Score");
    n->localPosition = {0, 0, -2};
    n->localScale = {0.01f, 0.01f, 1};  // one text unit is one pixel
    auto* rt = n->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 60};
    auto* t = n->AddComponent<Text>();
    t->text = "+20";
    t->fontSize = 40;
    t->color = Color::White();
    t->alignment = Text::Alignment::MiddleCenter;
    Frame();
    // The 200 by 60 rectangle in the middle of the screen covers x 100 to 300 and y 70 to 130.
    EXPECT_GT(LitPixels(100, 70, 300, 130), 100);
}
