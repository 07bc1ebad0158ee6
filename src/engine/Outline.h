#pragma once
// An outline: the mesh drawn four more times underneath, moved diagonally by effectDistance.
//
// Template fields: effectColor, effectDistance, useGraphicAlpha.
#include "engine/Shadow.h"

namespace mc {

class Outline : public Shadow {
public:
    MC_COMPONENT(Outline)
    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace mc
