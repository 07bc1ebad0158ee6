/*
 * Turns a graphic's settings into triangles and hands them to the batch. Draw asks Mesh for the
 * current triangles, and Mesh compares rect, raster scale, colour, settings and effects with what
 * it saw last and redoes just the stale stage. base_ holds what PopulateMesh built; mesh_ is the
 * copy that the effects alter. Tint, group alpha and material colour are multiplied in by Draw, so
 * a new tint or alpha needs no rebuild.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/MeshEffect.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace mc {

RectTransform* Graphic::rectTransform() const {
    return node() ? node()->GetComponent<RectTransform>() : nullptr;
}
Canvas* Graphic::canvas() const {
    return Canvas::Of(node());
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) node()->AddComponent<RectTransform>();
}

// Keeps the name in step with the pointer, so a later Fields visit that brings the same name does
// not load the material again.
void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    materialName_ = material_ ? material_->name : std::string();
    dirty_ = true;
}

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    // The visitor works on a copy: only a name that comes back different loads a material, and an
    // empty one drops it.
    std::string name = materialName_;
    v.Field("material", name);
    if (name != materialName_) {
        materialName_ = name;
        material_ = name.empty() ? nullptr : Material::Load(name);
        dirty_ = true;
    }
}

bool Graphic::EffectsChanged() {
    bool changed = false;
    uint64_t key = 0;
    for (auto& c : node()->Components()) {
        auto* e = dynamic_cast<MeshEffect*>(c.get());
        if (!e || !e->IsActiveAndEnabled()) continue;
        // The key mixes the addresses in component order, so enabling, disabling, adding or
        // reordering effects changes it. With no active effect it stays 0, the initial value of
        // effectsKey_. The loop never stops early because the key needs every active effect.
        key = key * 1000003u + reinterpret_cast<uintptr_t>(e);
        if (e->Changed()) changed = true;
    }
    if (key != effectsKey_) {
        effectsKey_ = key;
        changed = true;
    }
    return changed;
}

const UIMesh& Graphic::Mesh(const MeshContext& ctx) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->LocalRect() : Rect{};
    bool rebuild = dirty_;
    if (r.x != lastRect_.x || r.y != lastRect_.y || r.w != lastRect_.w || r.h != lastRect_.h ||
        ctx.pixelScale != lastScale_)
        rebuild = true;
    if (SettingsChanged()) rebuild = true;
    const bool recolour = !(color == lastColor_);
    // Evaluated even when a rebuild is already due, so that the stored key is current and the same
    // change is not reported again on the next call.
    const bool effects = node() && EffectsChanged();
    if (rebuild) {
        // Cleared before PopulateMesh, so a SetVerticesDirty call made while populating still
        // counts for the next call.
        dirty_ = false;
        lastRect_ = r;
        lastScale_ = ctx.pixelScale;
        lastColor_ = color;
        base_.Clear();
        PopulateMesh(base_, ctx);
    } else if (recolour) {
        // A colour change (a fade) only recolours: the layout stays.
        lastColor_ = color;
        const Color32 c = Color32::From(color);
        for (auto& v : base_.vertices) v.color = c;
    }
    if (rebuild || recolour || effects) {
        // Effects start again from the untouched base mesh; running them on their own earlier
        // output would pile up their changes.
        mesh_.vertices.assign(base_.vertices.begin(), base_.vertices.end());
        mesh_.textures.assign(base_.textures.begin(), base_.textures.end());
        for (auto& c : node()->Components())
            if (auto* e = dynamic_cast<MeshEffect*>(c.get()); e && e->IsActiveAndEnabled())
                e->ModifyMesh(mesh_);
    }
    return mesh_;
}

// Tests the rect, not the triangles, so parts of the rect that the mesh leaves empty count as hits
// too.
bool Graphic::HitTest(Vec2 p) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->LocalRect().Contains(p);
}

void Graphic::Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world, float alpha,
                   const MeshContext& ctx) {
    const UIMesh& mesh = Mesh(ctx);
    const auto& vs = mesh.vertices;
    if (vs.empty()) return;
    Color mul = tint_;
    mul.a *= alpha;
    if (material_) mul = mul * material_->color;
    if (mul.a <= 0) return;
    const BlendMode blend = material_ ? material_->blend : BlendMode::Alpha;
    const bool plain = mul == Color::White();

    // Whole-mesh culling first: most hidden UI (scrolled-away map buttons) stops here.
    {
        Vec2 lo = vs[0].position, hi = lo;
        for (const auto& v : vs) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        // All four corners are mapped because the world transform may rotate the box.
        SDL_FPoint c4[4] = {map.ToPixel(world.Apply(lo)), map.ToPixel(world.Apply({hi.x, lo.y})),
                            map.ToPixel(world.Apply(hi)), map.ToPixel(world.Apply({lo.x, hi.y}))};
        if (batch.Outside(c4, 4)) return;
    }

    size_t i = 0;
    while (i < vs.size()) {
        size_t j = i;
        const uint16_t t = vs[i].texture;
        while (j < vs.size() && vs[j].texture == t) ++j;
        // Whole triangles only.
        const size_t run = (j - i) / 3 * 3;
        // A mesh without registered textures uses index 0 with an empty list and so draws with a
        // null texture.
        Texture* tex = t < mesh.textures.size() ? mesh.textures[t] : nullptr;
        if (run > 0)
            if (SDL_Vertex* out = batch.Reserve(tex, blend, static_cast<int>(run))) {
                for (size_t k = 0; k < run; ++k) {
                    const UIVertex& v = vs[i + k];
                    out[k].position = map.ToPixel(world.Apply(v.position));
                    out[k].tex_coord = {v.uv.x, v.uv.y};
                    if (plain) {
                        out[k].color = {v.color.r, v.color.g, v.color.b, v.color.a};
                    } else {
                        out[k].color = GeometryBatch::ToSdl(v.color.ToColor() * mul);
                    }
                }
            }
        i = j;
    }
}

}  // namespace mc
