#pragma once
// Collects textured, vertex-coloured triangles and hands them to SDL_RenderGeometry in as few calls
// as the texture, blend and clip changes allow. One batch lives in RenderSystem; its buffer is
// reused from frame to frame. Also holds ScreenMap, the world-to-pixel mapping of a draw pass.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Material.h"
#include "engine/Math.h"

namespace mc {

class Texture;

// Maps a world (or canvas) point to a render pixel: top-left origin, y down.
struct ScreenMap {
    float scale = 1;       // pixels per world unit
    float cx = 0, cy = 0;  // world point at the centre of the screen
    float halfW = 0, halfH = 0;
    SDL_FPoint ToPixel(Vec2 p) const { return {(p.x - cx) * scale + halfW, halfH - (p.y - cy) * scale}; }
};

class GeometryBatch {
public:
    void Begin(SDL_Renderer* renderer, uint64_t generation, int width, int height);
    // Clip in render pixels (top-left origin); nullptr for none.
    void SetClip(const SDL_Rect* clip);
    // Room for `count` vertices (whole triangles) drawn with that texture (nullptr: plain colour).
    // Fill them at once: the next call may move the buffer. nullptr when the texture cannot draw.
    SDL_Vertex* Reserve(Texture* texture, BlendMode blend, int count);
    // Draws what is collected. A triangle reaching far past the drawn area (a scrolled map thousands
    // of pixels wide) is first cut to that area: the software renderer works on a triangle's whole
    // bounding box and would otherwise allocate and fill gigabytes for a few visible pixels.
    void Flush();
    // One quad (corners top-left, top-right, bottom-right, bottom-left) as two triangles in that
    // order; skipped when it lies off the target.
    void AddQuad(Texture* texture, BlendMode blend, const SDL_FPoint p[4], const SDL_FPoint uv[4],
                 const SDL_Color c[4]);

    // True when every point lies off one side of the target (the shape cannot be seen).
    bool Outside(const SDL_FPoint* pts, int n) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

    static SDL_Color ToSdl(Color c);

private:
    SDL_Renderer* renderer_ = nullptr;
    uint64_t generation_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<SDL_Vertex> verts_;
    Texture* texture_ = nullptr;
    SDL_Texture* sdlTexture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    bool hasClip_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    int drawCalls_ = 0;
    // Triangles reaching far past the drawn area, cut down to it (see Flush).
    std::vector<SDL_Vertex> clipped_;
    bool ClipFarTriangles();
};

}  // namespace mc
