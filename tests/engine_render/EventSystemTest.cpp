/*
 * Sends pointer events through the UI and checks which components hear them, and in what order.
 * Tests build pictures on a canvas, queue pointer events with Push and run Frame, which dispatches
 * them. The recorder components append "tag:event" strings to one shared list, so a single
 * comparison covers target, order and count. Since that list outlives a test, SetUp clears it, and
 * tests with several gestures clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PointerHandlers.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"

using namespace mc;

namespace {
// Shared by the recorders below; entries stay until a test or SetUp clears them.
std::vector<std::string> events;

class ClickRecorder : public Behaviour, public PointerClickHandler {
public:
    std::string tag;
    void OnPointerClick(PointerEventData&) override { events.push_back(tag + ":click"); }
};

class PressRecorder : public Behaviour,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    std::string tag;
    void OnPointerDown(PointerEventData&) override { events.push_back(tag + ":down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back(tag + ":up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back(tag + ":click"); }
};

class DragRecorder : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    std::string tag;
    void OnBeginDrag(PointerEventData&) override { events.push_back(tag + ":begin"); }
    void OnDrag(PointerEventData&) override { events.push_back(tag + ":drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back(tag + ":end"); }
};

// Accepts points from x = 320 on, the middle of the 640-pixel screen, so taps on either side of it
// tell whether the filter is consulted.
class NoTouchInLeftHalf : public Behaviour, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 p) override { return p.x >= 320; }
};
}  // namespace

class EventSystemTest : public RenderFixture {
protected:
    // The base set-up runs first because the canvas is built on what it prepares.
    void SetUp() override {
        RenderFixture::SetUp();
        events.clear();
        canvas_ = MakeCanvas();
    }
    // A picture with a click recorder, centred at `centre`: screen pixels on a root canvas, else
    // an offset from the parent's centre.
    Node* Target(const std::string& name, Node* parent, Vec2 centre, Vec2 size = {200, 200}) {
        Node* n = MakeRect(name, parent, {0, 0}, size);
        auto* rt = RectTransform::Of(n);
        // Anchoring to the canvas's lower left corner makes the anchored position equal to screen
        // pixels. Under another parent the anchors stay as MakeRect set them. The anchors come
        // first because the position is measured from them.
        if (auto* c = parent->GetComponent<Canvas>(); c && c->IsRoot())
            rt->anchorMin = rt->anchorMax = {0, 0};
        rt->SetAnchoredPosition(centre);
        n->AddComponent<Image>();
        n->AddComponent<ClickRecorder>()->tag = name;
        return n;
    }
    void Push(PointerEvent::Type t, Vec2 p) { Input::Push({t, p}); }
    // Press and release are queued together, so a single frame has to handle both and keep their
    // order.
    void Tap(Vec2 p) {
        Push(PointerEvent::Type::Down, p);
        Push(PointerEvent::Type::Up, p);
        Frame();
    }
    // Each move gets a frame of its own, so the number of steps is also the number of drag events
    // to expect. The i / steps fraction reaches 1 on the last move, which puts the release at the
    // point already reached.
    void DragPath(Vec2 from, Vec2 to, int steps) {
        Push(PointerEvent::Type::Down, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Push(PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        Push(PointerEvent::Type::Up, to);
        Frame();
    }
    Node* canvas_ = nullptr;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostTargetOnly) {
    Target("below", canvas_, {320, 568});
    Target("above", canvas_, {360, 568});  // later sibling: drawn on top
    // The pictures cover x 220..420 and 260..460, so 340 lies on both and 230 just on the lower
    // one.
    Tap({340, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"above:click"}));
    events.clear();
    Tap({230, 568});  // only the lower one is there
    EXPECT_EQ(events, (std::vector<std::string>{"below:click"}));
    events.clear();
    Tap({600, 100});  // nothing there
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, TargetsThatDoNotTakeRaycastsLetTheClickThrough) {
    struct Case {
        const char* what;
        std::function<void(Node* above)> change;
    };
    // Each entry takes the upper picture out of hit testing in a different way; the tap must then
    // reach the one exactly beneath it.
    const Case cases[] = {
        {"canvas group blocksRaycasts false",
         [](Node* n) { n->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"raycastTarget false", [](Node* n) { n->GetComponent<Image>()->raycastTarget = false; }},
        {"inactive node", [](Node* n) { n->SetActive(false); }},
        {"disabled image", [](Node* n) { n->GetComponent<Image>()->SetEnabled(false); }},
        {"group on a parent",
         [](Node* n) {
             Node* holder = Node::Create("holder", n->Parent());
             holder->AddComponent<RectTransform>()->StretchToParent();
             holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             // Keeps the picture's place on screen while moving it under the holder, so only the
             // group on the ancestor can explain the missed hit.
             n->SetParent(holder, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Target("below", canvas_, {320, 568});
        Node* above = Target("above", canvas_, {320, 568});
        c.change(above);
        Tap({320, 568});
        EXPECT_EQ(events, (std::vector<std::string>{"below:click"}));
        World::Get().Reset();
        // The reset destroys the canvas from SetUp, so canvas_ has to be renewed before the next
        // case uses it.
        canvas_ = MakeCanvas();
    }
}

TEST_F(EventSystemTest, HigherSortingCanvasIsOnTopWhateverTheTreeOrder) {
    // The canvas with order 5 is created before the one with order 0, so tree order alone would
    // give the tap to the wrong picture.
    Node* front = MakeCanvas("front", 5);
    Node* back = MakeCanvas("back", 0);
    Target("onFront", front, {320, 568});
    Target("onBack", back, {320, 568});
    Target("onFirst", canvas_, {320, 568});
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"onFront:click"}));
}

TEST_F(EventSystemTest, NestedCanvasWithItsOwnSortingComesOutOnTop) {
    Node* a = MakeRect("a", canvas_, {0, 0}, {640, 1136});
    Node* layer = MakeRect("layer", a, {0, 0}, {640, 1136});
    auto* nested = layer->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    // A nested canvas is not a root, so {0, 0} here means the centre of the layer, which is the
    // same screen point as {320, 568}.
    Target("popup", layer, {0, 0});
    Target("later", canvas_, {320, 568});  // later in the tree, lower layer
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"popup:click"}));
    events.clear();
    // Without the override the order of 5 no longer counts and the later sibling wins.
    nested->overrideSorting = false;
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"later:click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAbove) {
    Node* panel = Target("panel", canvas_, {320, 568}, {400, 400});
    Node* icon = MakeRect("icon", panel, {0, 0}, {50, 50});
    icon->AddComponent<Image>();  // a picture without handlers
    // The icon is the topmost hit but has no click handler, so the search climbs to its parent.
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"panel:click"}));
}

TEST_F(EventSystemTest, DragDoesNotAlsoClickButASmallWobbleDoes) {
    Node* pad = Target("pad", canvas_, {320, 568}, {600, 600});
    pad->AddComponent<DragRecorder>()->tag = "pad";
    // The first move already covers 25 pixels, enough to begin the drag, and that same move also
    // counts as the first of the four drag events.
    DragPath({320, 568}, {420, 568}, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"pad:begin", "pad:drag", "pad:drag", "pad:drag", "pad:drag",
                                                "pad:end"}));
    events.clear();
    // The release is about 4.5 pixels from the press, so no drag begins and the click survives.
    DragPath({320, 568}, {324, 570}, 2);  // under the threshold
    EXPECT_EQ(events, (std::vector<std::string>{"pad:click"}));
}

TEST_F(EventSystemTest, PressGoesToTheButtonAndTheDragToTheScrollerAbove) {
    Node* scroller = MakeRect("scroller", canvas_, {0, 0}, {640, 1136});
    scroller->AddComponent<Image>();
    scroller->AddComponent<DragRecorder>()->tag = "scroller";
    Node* btn = MakeRect("btn", scroller, {0, 0}, {200, 100});
    btn->AddComponent<Image>();
    btn->AddComponent<PressRecorder>()->tag = "btn";
    // The button takes the press but handles no drags, so the drag goes to its ancestor. Each move
    // covers 66 pixels, and the first one produces begin, the button's up and a drag in that
    // order.
    DragPath({320, 568}, {320, 700}, 2);
    // The press ends when the scroller takes the drag; no click.
    EXPECT_EQ(events, (std::vector<std::string>{"btn:down", "scroller:begin", "btn:up", "scroller:drag",
                                                "scroller:drag", "scroller:end"}));
    events.clear();
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"btn:down", "btn:up", "btn:click"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNotAClick) {
    Target("a", canvas_, {200, 568});
    Target("b", canvas_, {500, 568});
    // The press lands on one picture and the release on another, so neither may report a click.
    Push(PointerEvent::Type::Down, {200, 568});
    Push(PointerEvent::Type::Up, {500, 568});
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, MasksAndFiltersLimitWhereTargetsCanBeHit) {
    // The mask shows x 220..420, while the content is 1000 wide and reaches past both screen
    // edges. A tap at 500 therefore hits the content but not the mask.
    Node* view = MakeRect("view", canvas_, {0, 0}, {200, 200});
    view->AddComponent<RectMask2D>();
    Node* wide = Target("wide", view, {0, 0}, {1000, 200});
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"wide:click"}));
    events.clear();
    Tap({500, 568});  // on the content, but outside the mask
    EXPECT_TRUE(events.empty());

    wide->AddComponent<NoTouchInLeftHalf>();
    // 300 is inside the mask, so here it is the filter that turns the tap away.
    Tap({300, 568});
    EXPECT_TRUE(events.empty());
    Tap({340, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"wide:click"}));
}

TEST_F(EventSystemTest, ButtonClickRespectsInteractableAndCanvasGroups) {
    Node* n = MakeRect("button", canvas_, {0, 0}, {200, 100});
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Tap({320, 568});
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    Tap({320, 568});
    EXPECT_EQ(clicks, 1);
    // Switched back on so that the canvas group alone accounts for the next ignored tap.
    b->interactable = true;
    canvas_->AddComponent<CanvasGroup>()->interactable = false;
    Tap({320, 568});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI({320, 568}));  // still blocks the pointer
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI({10, 10}));
}

TEST_F(EventSystemTest, CanvasThatDoesNotReceiveInputIsSkipped) {
    Node* hud = MakeCanvas("hud", 10);
    // With order 10 this canvas would otherwise lie on top and swallow the tap.
    hud->GetComponent<Canvas>()->receivesInput = false;
    Target("hudPicture", hud, {320, 568});
    Target("button", canvas_, {320, 568});
    Tap({320, 568});
    EXPECT_EQ(events, (std::vector<std::string>{"button:click"}));
}

TEST_F(EventSystemTest, DestroyedPressTargetIsForgottenSafely) {
    Node* t = Target("gone", canvas_, {320, 568});
    t->AddComponent<DragRecorder>()->tag = "gone";
    Push(PointerEvent::Type::Down, {320, 568});
    Frame();
    // The node goes while the pointer is held on it. The later move of 132 pixels would begin a
    // drag and the release would end the press, so a kept reference to the node would be used
    // here.
    World::Get().Destroy(t);
    Frame();
    Push(PointerEvent::Type::Move, {320, 700});
    Push(PointerEvent::Type::Up, {320, 700});
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(EventSystem::Get().IsPressed());
}
