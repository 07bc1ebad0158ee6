#pragma once
// Base of interactive widgets (buttons, sliders): the interactable switch (also off when a canvas
// group above says so) and the press transition: tint the target graphic (ColorTint) or scale
// the node (Scale) while pressed, and tint it as disabled while not interactable.
//
// Template fields: interactable, transition ("None" | "ColorTint" | "Scale"), targetGraphic (node
// path; default the node's own graphic), normalColor, pressedColor, disabledColor, pressedScale.
#include "engine/ComponentRegistry.h"
#include "engine/LinkGuard.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"

namespace mc {

class Graphic;

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Graphic* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
    float pressedScale = 0.95f;

    // interactable, and no canvas group above turns interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void UpdateVisual();

private:
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
    Color appliedTint_{-1, -1, -1, -1};
    LinkGuard<Graphic> targetGuard_;
};

}  // namespace mc
