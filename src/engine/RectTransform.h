#pragma once
// The rectangle of a UI node inside its parent's rectangle: anchors (fractions of the parent rect),
// pivot (fraction of its own rect), size delta (size beyond the anchors' span) and anchored
// position (pivot relative to the anchor point). The node's localPosition stays the one truth for
// where the node is (tweens and game code move it); the anchored position is read from it, and when
// the parent's rect or this node's anchors change, the node moves so the anchored position holds.
// UI world space is screen pixels (origin bottom left) under an overlay canvas. Every UI node needs
// one (graphics and canvases add theirs): a node without one counts as an empty rect for its
// children's anchors.
//
// Template fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {

class Node;

class RectTransform : public Component {
public:
    MC_COMPONENT(RectTransform)
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // The RectTransform of a node, if it has one.
    static RectTransform* Of(const Node* n);
    // Places a canvas node at a world point of its canvas. A node that was never laid out takes its
    // template place first, so the new place is not overwritten by it.
    static void PlaceAt(Node* n, Vec3 position);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    // Size and local rectangle (origin at the pivot, in the node's own units).
    Vec2 Size() const;
    Rect LocalRect() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // The lower-left and upper-right edges relative to their anchors.
    Vec2 OffsetMin();
    Vec2 OffsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches to fill the parent.
    void StretchToParent();

    // Corners in the node's local space and in world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;
    // A screen point as a point of this rect's local space (through the camera for a world canvas);
    // false when the transform cannot be inverted.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Brings localPosition in line with a changed parent rect or anchors (called by the UI passes).
    void Sync();
    // Sync of every rect transform from the root down to this one (before reading world positions).
    void SyncChain();

    void Fields(FieldVisitor& v) override;

private:
    Vec2 AnchorReference() const;
    Vec2 ParentSize(Vec2* parentPivot = nullptr) const;

    Vec2 pendingAnchored_;
    bool pending_ = false;  // a template gave anchoredPosition; apply it at the first sync
    bool synced_ = false;
    Vec2 lastRef_, lastLocal_;
    const Node* lastParent_ = nullptr;
};

}  // namespace mc
