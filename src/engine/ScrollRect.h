#pragma once
// A scroll view: dragging moves the content rect inside the viewport; after release it glides on
// (inertia, slowing by decelerationRate per second) and springs back inside the bounds (Elastic,
// over `elasticity` seconds; dragging past the edge gives way less and less), or stops at the
// edges (Clamped). normalizedPosition is 0..1 per axis: 0 shows the content's left / bottom edge.
// Put a RectMask2D on the viewport to clip the content.
//
// Template fields: content, viewport (node paths; viewport defaults to the scroll view itself),
// horizontal, vertical, movementType ("Unrestricted" | "Elastic" | "Clamped"), elasticity, inertia,
// decelerationRate.
#include "engine/ComponentRegistry.h"
#include "engine/LinkGuard.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/UIEvent.h"

namespace mc {

class Node;
class RectTransform;

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    MC_COMPONENT(ScrollRect)
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Node* content = nullptr;
    Node* viewport = nullptr;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vec2 velocity;
    UIEvent<Vec2> onValueChanged;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect();
    RectTransform* ContentRect();
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);

    Bounds viewBounds_, contentBounds_, prevView_, prevContent_;
    Vec2 prevPosition_;
    Vec2 pointerStart_, contentStart_;
    bool dragging_ = false;
    bool havePrev_ = false;
    LinkGuard<Node> contentGuard_, viewportGuard_;
};

}  // namespace mc
