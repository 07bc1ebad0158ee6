#pragma once
// A slider: a value between minValue and maxValue shown by a fill rect (its anchors follow the
// value; a Filled image there gets the fill amount instead) and an optional handle. Pressing or
// dragging inside it sets the value while interactable. Setting `value` directly is shown on the
// next frame; SetValue also tells onValueChanged.
//
// Template fields: fillRect, handleRect (node paths), direction ("LeftToRight" | "RightToLeft" |
// "BottomToTop" | "TopToBottom"), minValue, maxValue, wholeNumbers, value, and those of Selectable.
#include "engine/LinkGuard.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace mc {

class Node;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    MC_COMPONENT(Slider)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Node* fillRect = nullptr;
    Node* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    UIEvent<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(mathf::Lerp(minValue, maxValue, n)); }
    // Shows the current value now.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
    void Fields(FieldVisitor& v) override;
    void OnEnable() override { UpdateVisuals(); }
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEventData& e);
    float shown_ = -1e30f;
    LinkGuard<Node> fillGuard_, handleGuard_;
};

}  // namespace mc
