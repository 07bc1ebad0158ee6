/*
 * Handles a click in two stages: the template's call texts go to one handler shared by all
 * buttons, then the onClick listeners run. Without a handler the texts are skipped and the
 * listeners still run.
 */
#include "engine/Button.h"

#include "engine/Fields.h"

namespace mc {
namespace {
Button::CallHandler& Handler() {
    static Button::CallHandler h;
    return h;
}
}  // namespace

void Button::SetCallHandler(CallHandler handler) {
    Handler() = std::move(handler);
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("onClick", persistentCalls);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (Handler()) {
        auto calls = persistentCalls;  // a call may change the button
        for (const auto& c : calls) Handler()(*this, c);
    }
    onClick.Invoke();
}

}  // namespace mc
