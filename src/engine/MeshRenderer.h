#pragma once
// A textured quad in the world (a unit quad scaled by `size` and the node's transform) drawn with a
// material: the material's main texture, colour and main-texture offset / scale. The offset scrolls
// the texture with wrap-around; for a frame-strip texture (sprite settings frames: N) the offset's
// x instead picks the frame, floor(fract(x) * N), which is how a ball's picture rolls.
//
// Template fields: material, texture, color, mainTextureOffset, mainTextureScale (see
// MaterialSlot), size, sortingOrder.
#include <memory>

#include "engine/MaterialSlot.h"
#include "engine/Renderer.h"

namespace mc {

class MeshRenderer : public Renderer {
public:
    MC_COMPONENT(MeshRenderer)
    Vec2 size{1, 1};  // world units before the node's scale, centred on the node

    // The renderer's own material (a copy of the shared one, made on first use).
    Material* material() { return slot_.Instance(); }
    Material* sharedMaterial() const { return slot_.Shared(); }
    // Puts a material on the renderer (drops an earlier private copy).
    void SetMaterial(std::shared_ptr<Material> m) { slot_.SetShared(std::move(m)); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { slot_.SetShared(std::move(m)); }
    // What is drawn now: the private copy, else the shared material.
    Material* DrawnMaterial() const { return slot_.Current(); }

    void Fields(FieldVisitor& v) override;
    void Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) override;

private:
    MaterialSlot slot_;
};

}  // namespace mc
