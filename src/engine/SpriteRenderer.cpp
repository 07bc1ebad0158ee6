/*
 * Draws a sprite as one textured quad. Draw resolves the sprite by name, lays out its corners
 * around the pivot in local units and sends each through the world transform and the screen map.
 * CurrentFrame derives the strip's frame from the time since OnEnable, so playback keeps no
 * counter to advance.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Time.h"

namespace mc {

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("sortingOrder", sortingOrder);
    v.Field("frame", frame);
    v.Field("autoPlay", autoPlay);
}

void SpriteRenderer::OnEnable() {
    playStart_ = Time::time;
}

int SpriteRenderer::CurrentFrame() {
    Sprite* s = GetSprite();
    if (!s || s->frames <= 1) return 0;
    int f = frame;
    // Playback is added to frame, which acts as the starting offset: at 10 fps, 0.35 seconds add 3
    // frames.
    if (autoPlay && s->fps > 0) f += static_cast<int>(std::floor((Time::time - playStart_) * s->fps));
    return ((f % s->frames) + s->frames) % s->frames;
}

Vec2 SpriteRenderer::LocalSize() {
    Sprite* s = GetSprite();
    if (!s) return {};
    return {s->Width() / s->pixelsPerUnit, s->Height() / s->pixelsPerUnit};
}

void SpriteRenderer::Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) {
    Sprite* s = GetSprite();
    if (!s || color.a <= 0) return;
    const float w = s->Width() / s->pixelsPerUnit, h = s->Height() / s->pixelsPerUnit;
    float x0 = -s->pivot.x * w, x1 = x0 + w, y0 = -s->pivot.y * h, y1 = y0 + h;
    // Flipping mirrors about the pivot, the node's origin.
    if (flipX) {
        // With a pivot of 0.25 and width 4, the span -1..3 becomes -3..1.
        const float l = -x1, r = -x0;
        x0 = l, x1 = r;
    }
    if (flipY) {
        const float b = -y1, t = -y0;
        y0 = b, y1 = t;
    }
    float u0, v0, u1, v1;
    s->FrameUV(CurrentFrame(), u0, v0, u1, v1);
    // The flipped corners are still in left-to-right order, so the picture itself is mirrored by
    // swapping its texture coordinates.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners run top left, top right, bottom right, bottom left, and uv must follow the same
    // order.
    const SDL_FPoint p[4] = {map.ToPixel(world.Apply({x0, y1})), map.ToPixel(world.Apply({x1, y1})),
                             map.ToPixel(world.Apply({x1, y0})), map.ToPixel(world.Apply({x0, y0}))};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Color c = GeometryBatch::ToSdl(color);
    const SDL_Color cs[4] = {c, c, c, c};
    batch.AddQuad(s->GetTexture(), BlendMode::Alpha, p, uv, cs);
}

}  // namespace mc
