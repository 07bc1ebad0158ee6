#pragma once
// A sprite: a picture from res/sprites by bare name with its settings from the optional sidecar
// NAME.sprite.json {"pivot":[0.5,0.5],"ppu":100,"border":[l,b,r,t],"frames":N,"fps":F}.
// A picture with frames N > 1 is a horizontal strip of N equal frames; the sprite's size is one
// frame. Sprites are shared and cached by name; a missing one is logged once and answered null.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace mc {

class Texture;

class Sprite {
public:
    // The sprite of that name; nullptr (logged once per name) when there is no such picture.
    static std::shared_ptr<Sprite> Get(const std::string& name, bool quiet = false);
    // A sprite over a whole texture (generated pictures, tests).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const std::string& name = "",
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          int frames = 1);
    // Forgets cached sprites (after Resources::Init points somewhere else).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }

    // One frame's size in pixels.
    float Width() const;
    float Height() const;
    Vec2 pivot{0.5f, 0.5f};          // 0..1 of the frame, from the bottom left
    float pixelsPerUnit = 100;       // world size = pixels / pixelsPerUnit
    float border[4] = {0, 0, 0, 0};  // 9-slice border in pixels: left, bottom, right, top
    int frames = 1;
    float fps = 0;  // playback rate of a frame strip (0: still)

    // Texture coordinates of frame i (wrapped into range), top-left origin: u0 < u1, v0 < v1.
    void FrameUV(int frame, float& u0, float& v0, float& u1, float& v1) const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace mc
