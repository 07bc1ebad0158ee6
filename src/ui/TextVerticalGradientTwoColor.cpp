/*
 * Recolours a text mesh so that each glyph's upper corners take one colour and its lower corners
 * another; the blend between them comes from interpolation across the triangles. Changed compares
 * the colours with those last seen to report when the mesh needs rebuilding.
 */
#include "ui/TextVerticalGradientTwoColor.h"

#include "engine/Fields.h"

void TextVerticalGradientTwoColor::Fields(mc::FieldVisitor& v) {
    v.Field("colorTop", colorTop);
    v.Field("colorBottom", colorBottom);
}

void TextVerticalGradientTwoColor::setColor(std::vector<mc::UIVertex>& verts, int index, mc::Color32 c) {
    // An index outside the list is ignored.
    if (index >= 0 && index < static_cast<int>(verts.size())) verts[static_cast<size_t>(index)].color = c;
}

void TextVerticalGradientTwoColor::ModifyMesh(mc::UIMesh& mesh) {
    if (!IsActiveAndEnabled()) return;
    const mc::Color32 top = mc::Color32::From(colorTop);
    const mc::Color32 bottom = mc::Color32::From(colorBottom);
    // Six vertices per glyph quad: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    const int whole = static_cast<int>(mesh.vertices.size()) / 6 * 6;
    // Only whole quads are coloured: 14 vertices give 14 / 6 * 6 = 12, so two glyphs change and
    // the last two vertices keep their colour.
    for (int i = 0; i < whole; i += 6) {
        setColor(mesh.vertices, i + 0, top);
        setColor(mesh.vertices, i + 1, top);
        setColor(mesh.vertices, i + 2, bottom);
        setColor(mesh.vertices, i + 3, bottom);
        setColor(mesh.vertices, i + 4, bottom);
        setColor(mesh.vertices, i + 5, top);
    }
}

bool TextVerticalGradientTwoColor::Changed() {
    bool base = MeshEffect::Changed();
    // seen_ makes the first call report a change even if the colours equal the defaults of
    // lastTop_ and lastBottom_.
    if (!seen_ || !(colorTop == lastTop_) || !(colorBottom == lastBottom_)) {
        seen_ = true;
        lastTop_ = colorTop;
        lastBottom_ = colorBottom;
        return true;
    }
    return base;
}
