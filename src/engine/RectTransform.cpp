/*
 * Works out a UI node's size and place from its parent's rectangle and keeps the place in the
 * node's localPosition. Sizes are computed afresh up the parent chain at each request, while the
 * position has memory: Sync compares the present anchor reference and parent with those of the
 * last sync and moves the node to match. Corner and screen point queries sync the chain first,
 * because a resized parent or changed anchor reaches localPosition only through Sync. An anchored
 * position given before there is a node waits in pendingAnchored_.
 */
#include "engine/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/Affine2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {

RectTransform* RectTransform::Of(const Node* n) {
    return n ? n->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::PlaceAt(Node* n, Vec3 position) {
    if (!n) return;
    // Sync uses up the pending template position, so a later Sync takes the new place for an
    // ordinary move and keeps it.
    if (RectTransform* rt = Of(n)) rt->Sync();
    n->SetPosition(position);
}

Vec2 RectTransform::ParentSize(Vec2* parentPivot) const {
    const RectTransform* p = node() ? Of(node()->Parent()) : nullptr;
    // Without a parent rect the size and pivot are zero, so the anchor reference is zero and the
    // anchored position equals localPosition.
    if (!p) {
        if (parentPivot) *parentPivot = {0, 0};
        return {0, 0};
    }
    if (parentPivot) *parentPivot = p->pivot;
    return p->Size();
}

Vec2 RectTransform::Size() const {
    Vec2 ps = ParentSize();
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors leave
    // just sizeDelta.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    Vec2 pp;
    Vec2 ps = ParentSize(&pp);
    // Parent rect minimum plus the point between the anchors that the pivot picks.
    return {-pp.x * ps.x + ps.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            -pp.y * ps.y + ps.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

void RectTransform::Sync() {
    Node* n = node();
    if (!n) return;
    const Vec2 ref = AnchorReference();
    const Node* parent = n->Parent();
    Vec2 lp = n->localPosition.xy();
    if (!synced_) {
        // The first sync adopts the current localPosition unless an anchored position is waiting.
        if (pending_) lp = ref + pendingAnchored_;
        pending_ = false;
    } else if (parent != lastParent_) {
        // Re-parented keeping the local position (not the world one): keep the anchored position.
        if (lp == lastLocal_) lp = ref + (lastLocal_ - lastRef_);
    } else if (!(ref == lastRef_)) {
        // Shifting the current position also keeps moves made since the last sync. With both
        // anchors at 1 and a centred parent pivot, a parent growing from 200 to 300 moves the
        // reference from 100 to 150, and the node by 50.
        lp += ref - lastRef_;
    }
    if (!(lp == n->localPosition.xy())) {
        n->localPosition.x = lp.x;
        n->localPosition.y = lp.y;
    }
    lastRef_ = ref;
    lastLocal_ = lp;
    lastParent_ = parent;
    synced_ = true;
}

void RectTransform::SyncChain() {
    if (!node()) return;
    // Climbs through the unbroken run of parents that have a RectTransform; a world position
    // combines all their local positions.
    if (RectTransform* p = Of(node()->Parent())) p->SyncChain();
    Sync();
}

Vec2 RectTransform::AnchoredPosition() {
    if (!node()) return pendingAnchored_;
    Sync();
    return node()->localPosition.xy() - lastRef_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (!node()) {
        pendingAnchored_ = p;
        pending_ = true;
        return;
    }
    // Brings lastRef_ up to date with the present anchors and clears a pending position that would
    // otherwise replace p later.
    Sync();
    Vec2 lp = lastRef_ + p;
    node()->localPosition.x = lp.x;
    node()->localPosition.y = lp.y;
    // Recorded so that a re-parenting sees the node as unmoved and carries this anchored position
    // over.
    lastLocal_ = lp;
}

Vec2 RectTransform::OffsetMin() {
    Vec2 ap = AnchoredPosition();
    return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() {
    Vec2 ap = AnchoredPosition();
    return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - OffsetMin();
    // The opposite edge stays put: with pivot 0.5, size delta 100 and anchored position 0, moving
    // the minimum from -50 to -30 gives size delta 80 and position 10, so the maximum is still 50.
    sizeDelta -= off;
    Vec2 ap = AnchoredPosition();
    SetAnchoredPosition({ap.x + off.x * (1 - pivot.x), ap.y + off.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - OffsetMax();
    sizeDelta += off;
    Vec2 ap = AnchoredPosition();
    SetAnchoredPosition({ap.x + off.x * pivot.x, ap.y + off.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 ps = ParentSize();
    Vec2 ap = AnchoredPosition();  // keep the pivot where it is
    if (axis == 0)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
    SetAnchoredPosition(ap);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Must follow the anchor change, as the zero offset is measured from the new anchor reference.
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = LocalRect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.h, 0};
    out[2] = {r.x + r.w, r.y + r.h, 0};
    out[3] = {r.x + r.w, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    if (!node()) return;
    // Syncing may move nodes, which is why a const query has to cast.
    const_cast<RectTransform*>(this)->SyncChain();
    Affine2D m = Affine2D::Of(node());
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.Apply(out[i].xy());
        out[i] = {p.x, p.y, m.z};
    }
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    if (!node()) return false;
    const_cast<RectTransform*>(this)->SyncChain();
    Vec2 p = screen;
    Canvas* canvas = Canvas::Of(node());
    if (canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace) {
        Camera* cam = Camera::Main();
        // On each false return local is left as the caller passed it.
        if (!cam) return false;
        p = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    }
    Affine2D inv;
    if (!Affine2D::Of(node()).Invert(inv)) return false;
    local = inv.Apply(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 l;
    return ScreenPointToLocal(screen, l) && LocalRect().Contains(l);
}

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    if (v.Reading()) {
        // Any anchoredPosition in the data places the node, [0, 0] included.
        const float unset = std::numeric_limits<float>::quiet_NaN();
        Vec2 ap{unset, unset};
        v.Field("anchoredPosition", ap);
        if (!std::isnan(ap.x) && !std::isnan(ap.y)) {
            pendingAnchored_ = ap;
            pending_ = true;
            // Sends the next Sync down its first-time branch, where the pending position is
            // applied.
            synced_ = false;
        }
        return;
    }
    // Before the first sync the stored value is written, so a node that was not yet laid out gives
    // back the anchoredPosition it was read with.
    Vec2 ap = pending_ || !node() || !synced_ ? pendingAnchored_ : AnchoredPosition();
    v.Field("anchoredPosition", ap);
}

}  // namespace mc
