/*
 * Moves a content rect inside a viewport by drag, glide and spring, and reads or sets how far it
 * is scrolled. UpdateBounds measures both rects in the viewport's local space; that shared pair
 * has to be refreshed before CalculateOffset turns it into the correction that brings the content
 * back inside. The drag handlers place the content relative to where the drag began, while
 * LateUpdate turns that movement into a velocity and spends it once the drag is over. LateUpdate
 * also compares the result with the last frame to decide whether onValueChanged fires.
 */
#include "engine/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/Affine2D.h"
#include "engine/Fields.h"
#include "engine/NamedEnum.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace mc {
namespace {
// How far a drag past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size has no room to stretch and would divide by zero below.
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: 100 units past the edge of a 100 unit
    // view give (1 - 1 / 1.55) * 100, about 35.5. The sign follows overStretching.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward a target.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    const float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target, original = target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * ex;
    float out = current - change + (change + temp) * ex;
    // True when the step reached or passed the target; it then lands exactly there and the
    // velocity becomes 0, so the spring does not swing through.
    if ((original - current > 0) == (out > original)) {
        out = original;
        vel = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}
}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
    v.Link("content", content);
    v.Link("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    // Listed in the order of the MovementType enumerators.
    static const char* const types[] = {"Unrestricted", "Elastic", "Clamped"};
    NamedEnum::Field(v, "ScrollRect", "movementType", movementType, types);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::ViewRect() {
    // Without a usable viewport rect the scroll view's own rect takes its place.
    if (RectTransform* v = RectTransform::Of(viewportGuard_.Check(viewport))) return v;
    return RectTransform::Of(node());
}

RectTransform* ScrollRect::ContentRect() {
    return RectTransform::Of(contentGuard_.Check(content));
}

// Recomputes viewBounds_ and contentBounds_. Without a content rect contentBounds_ becomes empty;
// without a view rect both keep their old values.
void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* cont = ContentRect();
    if (!view) return;
    // Both chains are synced before any rect or matrix is read, so the measurements belong to the
    // current layout.
    view->SyncChain();
    if (cont) cont->SyncChain();
    const Rect vr = view->LocalRect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    if (!cont) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    Affine2D inv;
    const Affine2D viewM = Affine2D::Of(view->node());
    if (!viewM.Invert(inv)) return;
    const Affine2D contM = Affine2D::Of(cont->node());
    const Rect cr = cont->LocalRect();
    const Vec2 cs[4] = {{cr.x, cr.y}, {cr.x + cr.w, cr.y}, {cr.x + cr.w, cr.y + cr.h}, {cr.x, cr.y + cr.h}};
    // Starts as an inverted box, so the first corner replaces both ends. All four corners are
    // needed because a rotated content has its extremes at any of them.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (const Vec2& c : cs) {
        const Vec2 p = inv.Apply(contM.Apply(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Padding makes short content rest where its pivot says instead of being pulled to an edge.
    // With a view of 0..100 and content of 0..60 with pivot 0, the excess is 40, the centre moves
    // from 30 to 50 and the bounds become 0..100, so no correction is due.
    const Vec2 excess = viewBounds_.Size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (cont->pivot.x - 0.5f);
        size.x = viewBounds_.Size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (cont->pivot.y - 0.5f);
        size.y = viewBounds_.Size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the move that would bring the content back inside the view if it were first shifted by
// delta; zero means it fits. With a view of 0..100, content of 0..300 and a delta of +20, the left
// edge would sit at 20, so offset.x is -20. Gaps within 0.001 are ignored so rounding does not
// start a correction, and a disabled axis yields 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed for it.
// Bounds are measured again only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* cont = ContentRect();
    if (!cont) return;
    const Vec2 cur = cont->AnchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) {
        cont->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Ends a running glide, so the content holds still under the pointer before the drag itself
    // begins.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* cont = ContentRect();
    if (!IsActiveAndEnabled() || !view || !cont) return;
    UpdateBounds();
    pointerStart_ = {};
    // The start point is kept in the view's local space, which does not move with the content.
    // OnDrag measures from these two start values rather than from the previous event, so errors
    // do not add up.
    view->ScreenPointToLocal(e.position, pointerStart_);
    contentStart_ = cont->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* cont = ContentRect();
    if (!dragging_ || !IsActiveAndEnabled() || !view || !cont) return;
    Vec2 local;
    if (!view->ScreenPointToLocal(e.position, local)) return;
    UpdateBounds();
    Vec2 position = contentStart_ + (local - pointerStart_);
    // contentBounds_ describes the content where it is now, so the delta is the wanted position
    // minus the current one.
    const Vec2 offset = CalculateOffset(position - cont->AnchoredPosition());
    // The full correction puts the content on the edge; Elastic then gives part of the overshoot
    // back. In a 100 unit view, 100 units too far right gives an offset of -100, and subtracting
    // RubberDelta's -35.5 leaves the content 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* cont = ContentRect();
    if (!cont) return;
    UpdateBounds();
    // Unscaled time keeps the glide and spring independent of the game's time scale.
    const float dt = Time::unscaledDeltaTime;
    const Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        Vec2 position = cont->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity.x : velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                // The target is the nearest position inside the bounds, and the glide's velocity
                // feeds into the spring. Speeds below 1 unit per second are cut to 0 so the motion
                // comes to an end.
                pos = SmoothDamp(pos, pos + off, vel, elasticity, dt);
                if (std::fabs(vel) < 1) vel = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames that took.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        // The bounds still describe the position before this step, so the correction is computed
        // for the difference and applied before the content moves.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - cont->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Follows the drag speed so that a release can glide on. The blend smooths jitter: at dt 0.016
    // each frame takes 16% of the new speed, and from 0.1 seconds up it takes all of it. This must
    // run before prevPosition_ is overwritten below.
    if (dragging_ && inertia && dt > 0) {
        const Vec2 v = (cont->AnchoredPosition() - prevPosition_) / dt;
        velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10);
    }
    const Vec2 pos = cont->AnchoredPosition();
    if (!havePrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) ||
        !(pos == prevPosition_)) {
        // The first pass only records the state, since there is nothing to compare it with.
        if (havePrev_) onValueChanged.Invoke(NormalizedPosition());
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = pos;
        havePrev_ = true;
    }
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float cmin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
        const float vmin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
        const float hidden = (axis == 0 ? contentBounds_.Size().x - viewBounds_.Size().x
                                        : contentBounds_.Size().y - viewBounds_.Size().y);
        // Content at -50..250 in a view of 0..100 hides 200 units and gives (0 + 50) / 200 = 0.25.
        // When nothing is hidden the division is skipped and the answer is 0 or 1, depending on
        // whether the content starts before the view.
        const float v =
            std::fabs(hidden) < 1e-4f ? (vmin > cmin + 0.001f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
        (axis == 0 ? out.x : out.y) = v;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    RectTransform* cont = ContentRect();
    if (!cont) return;
    UpdateBounds();
    const float hidden = contentBounds_.Size().x - viewBounds_.Size().x;
    const float wantMin = viewBounds_.min.x - x * hidden;
    const float shift = wantMin - contentBounds_.min.x;
    if (std::fabs(shift) > 0.0001f) {
        Vec2 ap = cont->AnchoredPosition();
        cont->SetAnchoredPosition({ap.x + shift, ap.y});
        velocity.x = 0;
        UpdateBounds();
    }
}

// Same calculation on the y axis, where 0 lines up the bottom edges; x position and x velocity
// stay untouched.
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    RectTransform* cont = ContentRect();
    if (!cont) return;
    UpdateBounds();
    const float hidden = contentBounds_.Size().y - viewBounds_.Size().y;
    const float wantMin = viewBounds_.min.y - y * hidden;
    const float shift = wantMin - contentBounds_.min.y;
    if (std::fabs(shift) > 0.0001f) {
        Vec2 ap = cont->AnchoredPosition();
        cont->SetAnchoredPosition({ap.x, ap.y + shift});
        velocity.y = 0;
        UpdateBounds();
    }
}

}  // namespace mc
