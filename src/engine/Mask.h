#pragma once
// A mask as picture-based UIs place them: here the same rectangular clip as RectMask2D, with the
// choice of hiding the masking node's own picture.
//
// Template fields: showMaskGraphic.
#include "engine/RectMask2D.h"

namespace mc {

class Mask : public RectMask2D {
public:
    MC_COMPONENT(Mask)
    void Fields(FieldVisitor& v) override;
};

}  // namespace mc
