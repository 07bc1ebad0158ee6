/*
 * Recolours the vertices of a finished mesh, either quad by quad or by height across the whole
 * mesh. ModifyMesh remembers the settings it used and Changed compares against them, so an edited
 * colour or mode is noticed.
 */
#include "engine/VerticalGradient.h"

#include "engine/Fields.h"

namespace mc {

void VerticalGradient::Fields(FieldVisitor& v) {
    v.Field("topColor", topColor);
    v.Field("bottomColor", bottomColor);
    v.Field("perQuad", perQuad);
}

bool VerticalGradient::Changed() {
    bool c = MeshEffect::Changed() || !(lastTop_ == topColor) || !(lastBottom_ == bottomColor) ||
             lastPerQuad_ != perQuad;
    return c;
}

void VerticalGradient::ModifyMesh(UIMesh& mesh) {
    lastTop_ = topColor;
    lastBottom_ = bottomColor;
    lastPerQuad_ = perQuad;
    const Color32 top = Color32::From(topColor), bottom = Color32::From(bottomColor);
    auto& v = mesh.vertices;
    if (perQuad) {
        // Quad corners TL, TR, BR, BR, BL, TL: 0, 1 and 5 are on top.
        for (size_t i = 0; i + 6 <= v.size(); i += 6) {
            v[i].color = v[i + 1].color = v[i + 5].color = top;
            v[i + 2].color = v[i + 3].color = v[i + 4].color = bottom;
        }
        return;
    }
    if (v.empty()) return;
    float y0 = v[0].position.y, y1 = y0;
    for (auto& p : v) {
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    const float span = y1 - y0;
    for (auto& p : v) {
        // Larger y is higher: with y running from 10 to 30, a vertex at 15 gets t = 0.25, a
        // quarter of the way from bottomColor to topColor. A mesh of no height takes topColor
        // throughout.
        float t = span > 0 ? (p.position.y - y0) / span : 1;
        p.color = Color32::From(Color::Lerp(bottomColor, topColor, t));
    }
}

}  // namespace mc
