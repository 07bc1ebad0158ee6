/*
 * Turns press state and interactability into a tint or a node scale. Pointer events only change
 * pressed_; UpdateVisual derives the look from the current state and touches the graphic or node
 * when something differs. LateUpdate repeats this, so a changed field or canvas group shows
 * without a notification.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/Graphic.h"
#include "engine/NamedEnum.h"
#include "engine/Node.h"

namespace mc {

void Selectable::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    static const char* const names[] = {"None", "ColorTint", "Scale"};
    NamedEnum::Field(v, TypeName(), "transition", transition, names);
    v.Link("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("pressedScale", pressedScale);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::At(node()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::OnDisable() {
    // A disabled widget may not see the pointer released, so the press is dropped here and the
    // look restored.
    pressed_ = false;
    UpdateVisual();
}

void Selectable::LateUpdate() {
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    const bool on = IsInteractable();
    const bool down = pressed_ && on && IsActiveAndEnabled();
    Color tint = Color::White();
    if (transition == Transition::ColorTint) tint = !on ? disabledColor : down ? pressedColor : normalColor;
    // The guard is asked before the pointer is used. appliedTint_ starts at -1 per channel, so the
    // first ordinary tint is applied.
    if (targetGuard_.Check(targetGraphic) && !(tint == appliedTint_)) {
        targetGraphic->SetTint(tint);
        appliedTint_ = tint;
    }
    if (transition == Transition::Scale && down && !scaled_) {
        // scaled_ lets the shrink happen once per press; without it a second update would turn
        // 0.95 into 0.9025. The saved scale restores whatever the node had before.
        restScale_ = node()->localScale;
        node()->localScale = restScale_ * pressedScale;
        scaled_ = true;
    } else if (scaled_ && !down) {
        node()->localScale = restScale_;
        scaled_ = false;
    }
}

}  // namespace mc
