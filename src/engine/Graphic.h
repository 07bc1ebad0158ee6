#pragma once
// Base of UI graphics (images, texts). A graphic builds a mesh in its node's local space from its
// RectTransform and settings, rebuilding only when something it depends on changed (colour, rect,
// raster scale, its own settings, its mesh effects). The UI passes draw it with the canvas groups'
// alpha and a transition tint multiplied in, and hit-test it for pointer events when raycastTarget.
//
// Template fields (every graphic): color, raycastTarget, material.
#include <memory>
#include <string>

#include "engine/Affine2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GeometryBatch.h"
#include "engine/Material.h"
#include "engine/UIMesh.h"

namespace mc {

class Canvas;
class RectTransform;

// What a graphic needs to know to build its mesh.
struct MeshContext {
    float pixelScale = 1;  // render pixels per local unit (texts rasterise at this size)
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Forces a rebuild before the next draw.
    void SetVerticesDirty() { dirty_ = true; }

    // The material (shared: UI materials are not copied per graphic); nullptr for the default look.
    Material* material() const { return material_.get(); }
    void SetMaterial(std::shared_ptr<Material> m);

    // Multiplies the colour at draw time without rebuilding (buttons' press and disabled tints).
    void SetTint(Color c) { tint_ = c; }
    Color Tint() const { return tint_; }

    // The mesh for that raster scale, rebuilt first when needed.
    const UIMesh& Mesh(const MeshContext& ctx);
    // Whether a point in the node's local space hits this graphic.
    virtual bool HitTest(Vec2 localPoint) const;

    // Draws the mesh; `alpha` is the canvas groups' product.
    void Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world, float alpha,
              const MeshContext& ctx);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override { dirty_ = true; }

protected:
    // Fills the mesh (cleared before the call) in local units, every vertex in `color` (a colour
    // change alone recolours the vertices without calling this again).
    virtual void PopulateMesh(UIMesh& mesh, const MeshContext& ctx) = 0;
    // Per-frame check of the graphic's own settings; true when the mesh must be rebuilt.
    virtual bool SettingsChanged() { return false; }

private:
    bool EffectsChanged();

    UIMesh base_;  // as the graphic built it
    UIMesh mesh_;  // after the effects
    bool dirty_ = true;
    Color lastColor_;
    Rect lastRect_;
    float lastScale_ = 0;
    uint64_t effectsKey_ = 0;
    Color tint_{1, 1, 1, 1};
    std::string materialName_;
    std::shared_ptr<Material> material_;
};

}  // namespace mc
