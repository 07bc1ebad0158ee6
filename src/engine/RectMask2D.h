#pragma once
// Clips the drawing of everything below it to its own rectangle (screen-aligned: the bounds of its
// corners), and pointer events outside it do not reach what is below. Scroll views put one on their
// viewport.
//
// Template fields: none.
#include "engine/ComponentRegistry.h"

namespace mc {

class RectMask2D : public Component {
public:
    MC_COMPONENT(RectMask2D)
    bool showMaskGraphic = true;  // whether the masking node's own graphic is drawn (see Mask)
};

}  // namespace mc
