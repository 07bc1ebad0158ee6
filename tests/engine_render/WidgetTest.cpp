/*
 * Drives sliders, scroll views and buttons with queued pointer events and checks what they do to
 * values, positions and colours. Push only queues an event and the following Frame lets the
 * widgets react, so nearly every check comes after a Frame. Calls such as SetValue, Press and
 * Invoke take effect at once and are checked without one. A widget at canvas position 0, 0 has its
 * centre at pointer position 320, 568, and one unit there equals one pixel.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/UIEvent.h"

using namespace mc;

class WidgetTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        canvas_ = MakeCanvas();
    }
    void Push(PointerEvent::Type t, Vec2 p) { Input::Push({t, p}); }
    Node* canvas_ = nullptr;
};

TEST_F(WidgetTest, SliderShowsItsValueInTheFillAndFollowsThePointer) {
    Node* s = MakeRect("slider", canvas_, {0, 0}, {400, 40});
    s->AddComponent<Image>();
    Node* area = MakeRect("Fill Area", s, {0, 0}, {0, 0});
    // The area fills the slider and the fill starts out filling the area, so the fill's right
    // anchor is directly the shown share of the slider's width.
    RectTransform::Of(area)->StretchToParent();
    Node* fill = MakeRect("Fill", area, {0, 0}, {0, 0});
    RectTransform::Of(fill)->StretchToParent();
    auto* slider = s->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 200;
    float told = -1;
    slider->onValueChanged.AddListener([&](float v) { told = v; });

    slider->SetValue(50);
    // 50 in a range of 0 to 200 is a quarter. No frame has run since SetValue, so the fill and the
    // listener are both updated inside that call.
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(told, 50);
    slider->SetValue(900);  // clamped
    EXPECT_FLOAT_EQ(slider->value, 200);

    slider->value = 100;  // written directly: shown on the next frame
    Frame();
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->anchorMax.x, 0.5f);

    // A press at three quarters of the width sets the value there.
    Push(PointerEvent::Type::Down, {320 + 100, 568});
    Push(PointerEvent::Type::Up, {320 + 100, 568});
    Frame();
    // The slider is 400 wide and spans x 120 to 520. The press at 420 lies 300 along, and 300 /
    // 400 * 200 gives 150.
    EXPECT_NEAR(slider->value, 150, 1e-3);

    slider->interactable = false;
    // If the slider still reacted, a press at x 170 would set 50 / 400 * 200 = 25.
    Push(PointerEvent::Type::Down, {320 - 150, 568});
    Push(PointerEvent::Type::Up, {320 - 150, 568});
    Frame();
    EXPECT_NEAR(slider->value, 150, 1e-3);
}

TEST_F(WidgetTest, SliderWithAFilledImageSetsItsFillAmount) {
    Node* s = MakeRect("slider", canvas_, {0, 0}, {400, 40});
    Node* fill = MakeRect("Fill", s, {0, 0}, {400, 40});
    auto* img = fill->AddComponent<Image>();
    // With a Filled image the slider has to drive fillAmount, where a plain fill is sized through
    // its anchors.
    img->type = Image::Type::Filled;
    auto* slider = s->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.3f);
}

// Sets up a view 400 wide over content 1200 wide, so 800 units are hidden and the content's x runs
// from 0 at the left end to -800 at the right end.
class ScrollRectTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Node* view = MakeRect("Scroll View", canvas_, {0, 0}, {400, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        content_ = MakeRect("Content", view, {0, 0}, {1200, 300});
        auto* crt = RectTransform::Of(content_);
        // Anchor and pivot both sit on the left edge, so x = 0 means that the left edges meet.
        // They are set before the position because an anchored position is measured from them.
        crt->anchorMin = crt->anchorMax = {0, 0.5f};
        crt->pivot = {0, 0.5f};
        crt->SetAnchoredPosition({0, 0});
        scroll_ = view->AddComponent<ScrollRect>();
        scroll_->content = content_;
    }
    float ContentX() { return RectTransform::Of(content_)->AnchoredPosition().x; }
    // Runs frames without input, so that a glide or spring can come to rest.
    void Settle(int frames = 240) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    Node* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenWidth) {
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0, 1e-4);
    scroll_->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentX(), -800, 1e-3);
    scroll_->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentX(), -400, 1e-3);
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.5f, 1e-4);
}

// The pointer moves 200 to the left in ten equal steps, one per frame, which gives the drag a
// steady speed for the glide to continue from.
TEST_F(ScrollRectTest, DragMovesTheContentAndItGlidesOnAfterRelease) {
    Push(PointerEvent::Type::Down, {400, 568});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Push(PointerEvent::Type::Move, {400 - 20.0f * i, 568});
        Frame();
    }
    const float afterDrag = ContentX();
    EXPECT_LT(afterDrag, -150);  // the first few pixels only start the drag
    Push(PointerEvent::Type::Up, {200, 568});
    Frame();
    Settle(30);
    EXPECT_LT(ContentX(), afterDrag - 10);  // inertia
    Settle();
    // Exactly zero, so the glide has to end and not just become very slow.
    EXPECT_EQ(scroll_->velocity.x, 0);
    EXPECT_GE(ContentX(), -801);
}

TEST_F(ScrollRectTest, ElasticPullPastTheEdgeSpringsBack) {
    // With inertia off, only the spring can move the content after the release.
    scroll_->inertia = false;
    Push(PointerEvent::Type::Down, {300, 568});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Push(PointerEvent::Type::Move, {300 + 30.0f * i, 568});
        Frame();
    }
    const float pulled = ContentX();
    EXPECT_GT(pulled, 0);
    // The content already stands at its left end and the pointer goes 300 further. Moving less
    // than 285 shows that the pull meets resistance.
    EXPECT_LT(pulled, 300 - 15);  // gives way less than the pointer moved
    Push(PointerEvent::Type::Up, {600, 568});
    Frame();
    Settle(120);
    EXPECT_NEAR(ContentX(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdge) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    Push(PointerEvent::Type::Down, {300, 568});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Push(PointerEvent::Type::Move, {300 + 30.0f * i, 568});
        Frame();
    }
    // Checked while the pointer is still down, because an elastic view would also be back at 0
    // some time after the release.
    EXPECT_NEAR(ContentX(), 0, 1e-3);
    Push(PointerEvent::Type::Up, {600, 568});
    Frame();
}

// Calls listed in persistentCalls go through the shared handler first, and then the listeners run
// in the order they were added. The number AddListener returns is what RemoveListener takes.
TEST_F(WidgetTest, ButtonListenersRunInOrderAndCanBeRemoved) {
    Node* n = MakeRect("b", canvas_, {0, 0}, {100, 100});
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    std::vector<std::string> calls;
    b->persistentCalls = {"Panel.Open"};
    Button::SetCallHandler([&](Button&, const std::string& c) { calls.push_back("persistent " + c); });
    b->onClick.AddListener([&] { calls.push_back("first"); });
    const int second = b->onClick.AddListener([&] { calls.push_back("second"); });
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent Panel.Open", "first", "second"}));
    calls.clear();
    b->onClick.RemoveListener(second);
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent Panel.Open", "first"}));
    calls.clear();
    b->onClick.RemoveAllListeners();
    // The two lists are separate, so removing the listeners leaves the persistent calls in place
    // and they are cleared on their own.
    b->persistentCalls.clear();
    b->Press();
    EXPECT_TRUE(calls.empty());
    // The handler is shared by all buttons and refers to the local list, so it must be taken out
    // before that list goes out of scope.
    Button::SetCallHandler(nullptr);
}

TEST_F(WidgetTest, ListenerMayChangeTheListWhileTheEventRuns) {
    UIEvent<> e;
    int a = 0, b = 0;
    // The listener removes itself while it runs and adds another one. The newcomer must wait for
    // the next Invoke, which is why b is still 0 after the first.
    e.AddListener([&] {
        ++a;
        e.RemoveAllListeners();
        e.AddListener([&] { ++b; });
    });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    e.Invoke();
    EXPECT_EQ(b, 1);
}

TEST_F(WidgetTest, PressTintsTheButtonAndDisabledDims) {
    Node* n = MakeRect("b", canvas_, {0, 0}, {100, 100});
    auto* img = n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    Frame();
    EXPECT_EQ(img->Tint(), b->normalColor);
    Push(PointerEvent::Type::Down, {320, 568});
    // This frame runs between press and release, so the held state can be seen. With both events
    // in one frame the pressed colour would be missed.
    Frame();
    EXPECT_EQ(img->Tint(), b->pressedColor);
    Push(PointerEvent::Type::Up, {320, 568});
    Frame();
    EXPECT_EQ(img->Tint(), b->normalColor);
    b->interactable = false;
    Frame();
    EXPECT_EQ(img->Tint(), b->disabledColor);

    // The button is made usable again before the second half, which checks that the Scale
    // transition shrinks or grows the node and restores it.
    b->interactable = true;
    b->transition = Selectable::Transition::Scale;
    Push(PointerEvent::Type::Down, {320, 568});
    Frame();
    EXPECT_FLOAT_EQ(n->localScale.x, b->pressedScale);
    Push(PointerEvent::Type::Up, {320, 568});
    Frame();
    EXPECT_FLOAT_EQ(n->localScale.x, 1);
}

TEST_F(ScrollRectTest, LinkedNodesThatAreDestroyedReadAsNull) {
    // From here on the fixture's content_ points at a destroyed node, so only the link held by the
    // scroll view may be asked.
    World::Get().Destroy(content_);
    Frame();
    Push(PointerEvent::Type::Down, {300, 568});
    Push(PointerEvent::Type::Move, {400, 568});
    Push(PointerEvent::Type::Up, {400, 568});
    Frame();
    EXPECT_EQ(scroll_->content, nullptr);

    Node* n = MakeRect("b", canvas_, {0, 200}, {100, 100});
    n->AddComponent<Image>();
    Node* label = MakeRect("label", n, {0, 0}, {100, 100});
    auto* b = n->AddComponent<Button>();
    b->targetGraphic = label->AddComponent<Image>();
    Frame();
    World::Get().Destroy(label);
    Frame();
    // The button sits 200 above the centre, hence 568 + 200 = 768. It is pressed after its graphic
    // has gone and has to cope without it.
    Push(PointerEvent::Type::Down, {320, 768});
    Push(PointerEvent::Type::Up, {320, 768});
    Frame();
    EXPECT_EQ(b->targetGraphic, nullptr);
}
