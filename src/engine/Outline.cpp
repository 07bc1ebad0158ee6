/*
 * Passes four diagonal offsets, one per sign combination, to the inherited AddCopies.
 */
#include "engine/Outline.h"

namespace mc {

void Outline::ModifyMesh(UIMesh& mesh) {
    const Vec2 d = effectDistance;
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4);
}

}  // namespace mc
