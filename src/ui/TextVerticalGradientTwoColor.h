#pragma once
// TextVerticalGradientTwoColor: shades every glyph of a text from colorTop at its upper edge to
// colorBottom at its lower edge (titles and banners). Rewrites the text's mesh whenever it is rebuilt.
#include <vector>

#include "engine/MeshEffect.h"

class TextVerticalGradientTwoColor : public mc::MeshEffect {
public:
    MC_COMPONENT(TextVerticalGradientTwoColor)
    mc::Color colorTop{1, 0, 0, 1};
    mc::Color colorBottom{0, 1, 0, 1};

    void Fields(mc::FieldVisitor& v) override;
    void ModifyMesh(mc::UIMesh& mesh) override;
    bool Changed() override;

    // Replaces the colour of one vertex of the list.
    static void setColor(std::vector<mc::UIVertex>& verts, int index, mc::Color32 c);

private:
    mc::Color lastTop_, lastBottom_;
    bool seen_ = false;
};
