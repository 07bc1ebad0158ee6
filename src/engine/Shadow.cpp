/*
 * Puts offset, recoloured copies of a mesh's vertices in front of the originals. AddCopies does
 * the work for any number of offsets and records the settings it used, which Changed compares with
 * the current ones.
 */
#include "engine/Shadow.h"

#include "engine/Fields.h"

namespace mc {

void Shadow::Fields(FieldVisitor& v) {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
    v.Field("useGraphicAlpha", useGraphicAlpha);
}

bool Shadow::Changed() {
    return MeshEffect::Changed() || !(lastColor_ == effectColor) || !(lastDistance_ == effectDistance);
}

void Shadow::AddCopies(UIMesh& mesh, const Vec2* offsets, int n) {
    lastColor_ = effectColor;
    lastDistance_ = effectDistance;
    const size_t count = mesh.vertices.size();
    scratch_.clear();
    // Room for the copies and the original: 6 vertices and one offset need 12.
    scratch_.reserve(count * static_cast<size_t>(n + 1));
    const Color32 c = Color32::From(effectColor);
    for (int k = 0; k < n; ++k)
        for (size_t i = 0; i < count; ++i) {
            UIVertex v = mesh.vertices[i];
            v.position += offsets[k];
            uint8_t a = c.a;
            // Adding 127 rounds to nearest: alphas 128 and 129 give 16639 / 255 = 65, where plain
            // division would give 64.
            if (useGraphicAlpha) a = static_cast<uint8_t>((a * v.color.a + 127) / 255);
            v.color = {c.r, c.g, c.b, a};
            scratch_.push_back(v);
        }
    scratch_.insert(scratch_.end(), mesh.vertices.begin(), mesh.vertices.end());
    // The swap leaves the mesh's old buffer in scratch_ for reuse.
    mesh.vertices.swap(scratch_);
}

void Shadow::ModifyMesh(UIMesh& mesh) {
    AddCopies(mesh, &effectDistance, 1);
}

}  // namespace mc
