#pragma once
// A drop shadow: the mesh drawn once more underneath, moved by effectDistance (UI units) and
// coloured effectColor (its alpha times the vertex alpha when useGraphicAlpha).
//
// Template fields: effectColor, effectDistance, useGraphicAlpha.
#include "engine/MeshEffect.h"

namespace mc {

class Shadow : public MeshEffect {
public:
    MC_COMPONENT(Shadow)
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) override;
    bool Changed() override;
    void Fields(FieldVisitor& v) override;

protected:
    // Appends a shifted, recoloured copy of vertices [0, count) in front of the mesh.
    void AddCopies(UIMesh& mesh, const Vec2* offsets, int n);

private:
    Color lastColor_;
    Vec2 lastDistance_;
    std::vector<UIVertex> scratch_;
};

}  // namespace mc
