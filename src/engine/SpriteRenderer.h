#pragma once
// Draws a sprite in the world at its pixel size / pixels-per-unit, placed by the sprite's pivot and
// scaled, turned and moved by the node's world transform. A frame strip shows `frame`, and plays
// at the sprite's fps from the moment the renderer is enabled when autoPlay is on.
//
// Template fields: sprite (name), color, flipX, flipY, sortingOrder, frame, autoPlay.
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/SpriteRef.h"

namespace mc {

class SpriteRenderer : public Renderer {
public:
    MC_COMPONENT(SpriteRenderer)
    std::string sprite;
    Color color;
    bool flipX = false, flipY = false;
    int frame = 0;
    bool autoPlay = true;  // strips with fps > 0 advance by themselves

    void SetSprite(std::shared_ptr<Sprite> s) { ref_.Set(std::move(s), sprite); }
    void SetSprite(const std::string& name) { sprite = name; }
    Sprite* GetSprite() { return ref_.Resolve(sprite); }
    // The frame shown now.
    int CurrentFrame();
    // World-space size before the node's scale.
    Vec2 LocalSize();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) override;

private:
    SpriteRef ref_;
    double playStart_ = 0;
};

}  // namespace mc
