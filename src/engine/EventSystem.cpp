/*
 * Step feeds the frame's pointer events one by one into Down, Move and Up, which form a small
 * state machine around pressed_ and dragging_. Down raycasts once and remembers the nodes that
 * will get the click, drag and press calls; Move may turn the press into a drag; Up delivers the
 * closing calls and clears everything. The remembered nodes live in Refs and are fetched again
 * between handler calls, because a handler can change the scene or this state.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Affine2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/PointerHandlers.h"
#include "engine/ReferenceScreen.h"

namespace mc {
namespace {
bool Live(Component* c) {
    return c->IsActiveAndEnabled() && c->node() && c->node()->ActiveInHierarchy();
}

// Calls f on every live handler of type H on the node; true when there was one.
template <class H, class F>
bool SendTo(Node* n, F f) {
    if (!n || n->IsDestroying()) return false;
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < n->Components().size(); ++i) {
        Component* c = n->Components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && Live(c)) {
            f(*h);
            any = true;
        }
    }
    return any;
}

// Applies the same liveness test as SendTo, so a node found this way has a handler that SendTo
// will reach.
template <class H>
bool HasHandler(Node* n) {
    if (!n || n->IsDestroying()) return false;
    for (auto& c : n->Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// The first node at or above `start` with a handler of type H.
template <class H>
Node* FindHandler(Node* start) {
    for (Node* n = start; n; n = n->Parent())
        if (HasHandler<H>(n)) return n;
    return nullptr;
}

// Walks from the node to the root, and one enabled filter that refuses is enough to reject the
// hit. Filters get the screen point even for world-space canvases.
bool PassesFilters(Node* n, Vec2 screen) {
    for (; n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* f = dynamic_cast<RaycastFilter*>(c.get()); f && c->IsActiveAndEnabled())
                if (!f->IsRaycastLocationValid(screen)) return false;
    return true;
}
}  // namespace

EventSystem& EventSystem::Get() {
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static EventSystem* e = new EventSystem();
    return *e;
}

void EventSystem::Reset() {
    data_ = {};
    press_.reset();
    drag_.reset();
    click_.reset();
    pressed_ = dragging_ = false;
}

void EventSystem::Step() {
    // Handlers that push input queue it for the next frame; this list stays as it is.
    const std::vector<PointerEvent>& events = Input::FrameEvents();
    for (size_t i = 0; i < events.size(); ++i) Process(events[i]);
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            Down(e.position);
            break;
        case PointerEvent::Type::Move:
            Move(e.position);
            break;
        case PointerEvent::Type::Up:
            Up(e.position);
            break;
    }
}

float EventSystem::ThresholdPixels() const {
    // The smaller ratio decides: on a 1280 x 1704 screen the ratios are 2 and 1.5, so a threshold
    // of 10 becomes 15 pixels. A scale of zero or less counts as 1.
    const float s = std::min(Device::ScreenWidth() / static_cast<float>(kReferenceScreenWidth),
                             Device::ScreenHeight() / static_cast<float>(kReferenceScreenHeight));
    return dragThreshold * (s > 0 ? s : 1);
}

// Runs for every raycast, so layout or hierarchy changes made by one event's handlers already
// count for the next event.
void EventSystem::BuildTargets() {
    walker_.Clear();
    CanvasWalker::FindRootCanvases(roots_);
    for (Canvas* c : roots_) {
        c->UpdateLayout();
        walker_.AddCanvas(c, Affine2D::Of(c->node()), 1);
    }
    walker_.Order(false, overlay_);
    walker_.Order(true, world_);
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    BuildTargets();
    Vec2 worldPoint = screen;
    Camera* cam = Camera::Main();
    if (cam) worldPoint = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    auto test = [&](const std::vector<const CanvasItem*>& list, Vec2 p) {
        // The lists are in drawing order, so going backwards yields the topmost item first.
        for (size_t i = list.size(); i-- > 0;) {
            const CanvasItem& it = *list[i];
            Graphic* g = it.graphic;
            if (!g || !g->raycastTarget || !it.blocksRaycasts) continue;
            const CanvasLayer& layer = walker_.layers[static_cast<size_t>(it.layer)];
            if (!layer.root->receivesInput) continue;
            // The clip is compared with the point before it is transformed, while HitTest needs it
            // in the graphic's own space. A transform that cannot be inverted, such as zero scale,
            // is never hit.
            if (it.hasClip && !it.clip.Contains(p)) continue;
            Affine2D inv;
            if (!it.world.Invert(inv) || !g->HitTest(inv.Apply(p))) continue;
            if (!PassesFilters(g->node(), screen)) continue;
            out.push_back({g->node(), g});
        }
    };
    test(overlay_, screen);
    // World-space canvases need a camera to map the point, so without one they get no hits.
    if (cam) test(world_, worldPoint);
}

Node* EventSystem::Raycast(Vec2 screen) {
    RaycastAll(screen, hits_);
    return hits_.empty() ? nullptr : hits_[0].node;
}

void EventSystem::Down(Vec2 p) {
    if (pressed_) Up(data_.position);  // a release we never saw
    data_ = {};
    data_.position = data_.pressPosition = p;
    data_.eligibleForClick = true;
    Node* hit = Raycast(p);
    data_.pointerCurrentRaycast = data_.pointerPressRaycast = hit;
    pressed_ = true;
    dragging_ = false;

    // Each lookup climbs on its own, so the nodes can differ: pressing a button in a scroll view
    // may give the button the click and the scroll view the drag.
    Node* clickNode = FindHandler<PointerClickHandler>(hit);
    Node* dragNode = FindHandler<DragHandler>(hit);
    Node* pressNode = FindHandler<PointerDownHandler>(hit);
    click_ = clickNode;
    drag_ = dragNode;
    data_.pointerDrag = dragNode;
    // Without a down handler the click node stands in as the pressed node, so it can still receive
    // OnPointerUp.
    data_.pointerPress = pressNode ? pressNode : clickNode;
    press_ = data_.pointerPress;
    if (pressNode)
        SendTo<PointerDownHandler>(pressNode, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
    // Read again from drag_ because OnPointerDown may have called Reset.
    if (Node* d = drag_.get())
        SendTo<InitializePotentialDragHandler>(
            d, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vec2 p) {
    // With no press in progress only the position is recorded; no raycast is made and no handler
    // called.
    if (!pressed_) {
        data_.position = p;
        return;
    }
    data_.delta = p - data_.position;
    data_.position = p;
    data_.pointerCurrentRaycast = Raycast(p);
    Node* d = drag_.get();
    // Distance is measured from the press position, not the last move, so many small moves add up
    // to a drag. The drag handler was fixed at press time and does not depend on what is now under
    // the pointer.
    if (!dragging_ && d && Vec2::Distance(p, data_.pressPosition) >= ThresholdPixels()) {
        dragging_ = true;
        data_.dragging = true;
        // Stays false until the next press, so dragging back to the start does not bring the click
        // back.
        data_.eligibleForClick = false;
        SendTo<BeginDragHandler>(d, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // The press ends where a drag taken by someone else begins (a button in a scroll view).
        if (Node* pr = press_.get(); pr && pr != d) {
            SendTo<PointerUpHandler>(pr, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.reset();
            data_.pointerPress = nullptr;
        }
    }
    // Also runs for the move that began the drag, so OnBeginDrag is followed by an OnDrag at the
    // same position. The node is fetched again because the handlers above may have cleared it.
    if (dragging_ && (d = drag_.get())) SendTo<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Vec2 p) {
    if (!pressed_) return;
    data_.delta = p - data_.position;
    data_.position = p;
    Node* hit = Raycast(p);
    data_.pointerCurrentRaycast = hit;
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
    if (Node* pr = press_.get())
        SendTo<PointerUpHandler>(pr, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    // The release must resolve to the same click handler as the press. Ending on a different child
    // of one button still clicks; sliding off it does not.
    if (Node* c = click_.get(); c && data_.eligibleForClick && FindHandler<PointerClickHandler>(hit) == c)
        SendTo<PointerClickHandler>(c, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (dragging_) {
        // The drop is sent before the end of the drag, so the target is told while data_.dragging
        // is still true.
        if (Node* target = FindHandler<DropHandler>(hit))
            SendTo<DropHandler>(target, [&](DropHandler& h) { h.OnDrop(data_); });
        if (Node* d = drag_.get()) SendTo<EndDragHandler>(d, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared last, so handlers called above still see IsPressed as true.
    pressed_ = dragging_ = false;
    data_.dragging = false;
    press_.reset();
    drag_.reset();
    click_.reset();
}

}  // namespace mc
