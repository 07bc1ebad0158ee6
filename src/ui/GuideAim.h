#pragma once
// GuideAim: the drag of the guide's step, on the guide's button over the shooter. A drag that starts
// on the button turns the shooter towards the finger, as in play; letting go ends the step as a press
// of the button does (the first shot flies where the player aimed). The demonstration hand hides while
// the player drags.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/PointerHandlers.h"

class GuideAim : public mc::Behaviour,
                 public mc::BeginDragHandler,
                 public mc::DragHandler,
                 public mc::EndDragHandler {
public:
    MC_COMPONENT(GuideAim)
    mc::Node* demo = nullptr;  // the animated hand and arrow

    void Fields(mc::FieldVisitor& v) override;
    void OnBeginDrag(mc::PointerEventData& e) override;
    void OnDrag(mc::PointerEventData& e) override;
    void OnEndDrag(mc::PointerEventData& e) override;

private:
    void Aim(mc::Vec2 screenPoint);
};
