#pragma once
// ScrollViewNevigation: on a scroll view, glides the view so that a given item comes to the middle of the
// viewport. Missing references are taken from its own object ("Viewport", "Viewport/MapContent").
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {
class RectTransform;
class ScrollRect;
}  // namespace mc

class ScrollViewNevigation : public mc::Behaviour {
public:
    MC_COMPONENT(ScrollViewNevigation)
    mc::ScrollRect* scrollRect = nullptr;
    mc::RectTransform* scrollRect_rect = nullptr;
    mc::RectTransform* viewport = nullptr;
    mc::RectTransform* content = nullptr;

    static constexpr float kGlideSeconds = 0.8f;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override { Init(); }
    void Init();
    // Tweens the normalised position so that item's centre comes to the viewport's centre.
    void Nevigate(mc::RectTransform* item);
    // The world position of the centre of a rectangle.
    mc::Vec3 ConvertLocalPosToWorldPos(mc::RectTransform* target);
};
