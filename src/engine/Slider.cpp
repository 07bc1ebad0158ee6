/*
 * Turns a number into anchor positions and pointer positions back into that number. A press or
 * drag goes through SetFromPointer, which finds a 0..1 fraction and hands it to SetNormalizedValue
 * and SetValue, where it is clamped, shown and announced. UpdateVisuals works the other way, from
 * value to the fill and handle anchors, and stores what it showed in shown_. LateUpdate compares
 * the two, so a plain write to value reaches the screen too, but without a notification.
 */
#include "engine/Slider.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/NamedEnum.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace mc {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Link("fillRect", fillRect);
    v.Link("handleRect", handleRect);
    static const char* const dirs[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    NamedEnum::Field(v, "Slider", "direction", direction, dirs);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
}

// The bounds are sorted because std::clamp needs lo <= hi; a minValue above maxValue thus works as
// a reversed range.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Equal bounds answer 0 instead of dividing by zero. The signed span suits reversed ranges: from
// 10 to 0, value 4 gives (4 - 10) / (0 - 10) = 0.6.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return mathf::Clamp01((Clamp(value) - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // The comparison uses the clamped value, so with a maximum of 1, setting 5 while already at 1
    // notifies nobody.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    if (value != shown_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
    value = Clamp(value);
    shown_ = value;
    const float n = NormalizedValue();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    fillGuard_.Check(fillRect);
    handleGuard_.Check(handleRect);
    if (RectTransform* fill = RectTransform::Of(fillRect)) {
        // Starts from a full stretch and moves one edge: n = 0.25 spans 0 to 0.25, or 0.75 to 1
        // when reversed. A Filled image keeps the full stretch.
        Vec2 mn{0, 0}, mx{1, 1};
        Image* img = fillRect->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
        } else if (reverse) {
            set(mn, axis, 1 - n);
        } else {
            set(mx, axis, n);
        }
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    // Both anchors get the same number on the value's axis, pinning the handle to a point; the
    // other axis keeps its anchors.
    if (RectTransform* handle = RectTransform::Of(handleRect)) {
        Vec2 mn = handle->anchorMin, mx = handle->anchorMax;
        set(mn, axis, reverse ? 1 - n : n);
        set(mx, axis, reverse ? 1 - n : n);
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The area the value spans: the fill's (or handle's) parent, else the slider itself.
    fillGuard_.Check(fillRect);
    handleGuard_.Check(handleRect);
    Node* area = fillRect ? fillRect->Parent() : handleRect ? handleRect->Parent() : node();
    RectTransform* rt = RectTransform::Of(area);
    if (!rt) rt = RectTransform::Of(node());
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(e.position, local)) return;
    const Rect r = rt->LocalRect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float size = axis == 0 ? r.w : r.h;
    // An area without extent would divide by zero, so the value stays as it is.
    if (size <= 0) return;
    float n = mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (reverse) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

}  // namespace mc
