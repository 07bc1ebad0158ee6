/*
 * Pairs a shared material with a private copy that takes its place once made. Choosing another
 * shared material, by call or by name, drops the copy together with its edits.
 */
#include "engine/MaterialSlot.h"

#include "engine/Fields.h"

namespace mc {

Material* MaterialSlot::Instance() {
    if (!instance_) instance_ = shared_ ? shared_->Clone() : Material::Create();
    return instance_.get();
}

void MaterialSlot::SetShared(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    name_ = shared_ ? shared_->name : std::string();
    instance_.reset();
}

void MaterialSlot::Fields(FieldVisitor& v) {
    // The name is applied before the four overrides, so those are compared with the newly chosen
    // material. Visiting locals and comparing afterwards means that a visitor that changes nothing
    // creates no private copy.
    std::string name = name_;
    v.Field("material", name);
    if (name != name_) {
        name_ = name;
        shared_ = name.empty() ? nullptr : Material::Load(name);
        instance_.reset();
    }
    const Material* cur = Current();
    const Material blank;
    if (!cur) cur = &blank;
    std::string tex = cur->MainTexture();
    Color col = cur->color;
    Vec2 off = cur->mainTextureOffset, sc = cur->mainTextureScale;
    v.Field("texture", tex);
    v.Field("color", col);
    v.Field("mainTextureOffset", off);
    v.Field("mainTextureScale", sc);
    if (tex != cur->MainTexture() || !(col == cur->color) || !(off == cur->mainTextureOffset) ||
        !(sc == cur->mainTextureScale)) {
        Material* m = Instance();
        m->SetMainTexture(tex);
        m->color = col;
        m->mainTextureOffset = off;
        m->mainTextureScale = sc;
    }
}

}  // namespace mc
