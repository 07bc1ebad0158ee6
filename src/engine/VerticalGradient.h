#pragma once
// Shades a graphic from topColor at the top to bottomColor at the bottom, replacing the vertex
// colours. perQuad (the default) shades every quad on its own, so each glyph of a text runs from
// the top colour at its upper edge to the bottom colour at its lower edge; otherwise the gradient
// spans the whole mesh.
//
// Template fields: topColor, bottomColor, perQuad.
#include "engine/MeshEffect.h"

namespace mc {

class VerticalGradient : public MeshEffect {
public:
    MC_COMPONENT(VerticalGradient)
    Color topColor{1, 1, 1, 1};
    Color bottomColor{0, 0, 0, 1};
    bool perQuad = true;

    void ModifyMesh(UIMesh& mesh) override;
    bool Changed() override;
    void Fields(FieldVisitor& v) override;

private:
    Color lastTop_, lastBottom_;
    bool lastPerQuad_ = true;
};

}  // namespace mc
