#pragma once
// EventPenetrate: the touch filter of the guide's cover: the cover catches every touch that reaches
// it, so during the guide only the button above the cover can be pressed. targetImage is the
// highlighted picture.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/PointerHandlers.h"

namespace mc {
class RectTransform;
}

class EventPenetrate : public mc::Behaviour, public mc::RaycastFilter {
public:
    MC_COMPONENT(EventPenetrate)
    mc::RectTransform* targetImage = nullptr;

    bool IsRaycastLocationValid(mc::Vec2 screenPosition) override { return true; }
};
