/*
 * Draws a material onto a rectangle centred on the node, taking its corners through the world
 * transform and then the screen map to pixels. The slot's current material decides the path: a
 * plain coloured quad without a texture, one cell of a frame strip, or a quad split where the
 * texture wraps.
 */
#include "engine/MeshRenderer.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Sprite.h"
#include "engine/UvWrap.h"

namespace mc {
namespace {
constexpr int kMaxRepeats = 16;  // tiling beyond this is drawn stretched
}

void MeshRenderer::Fields(FieldVisitor& v) {
    slot_.Fields(v);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
}

void MeshRenderer::Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) {
    Material* m = slot_.Current();
    if (!m || m->color.a <= 0) return;
    Sprite* s = m->MainTexture().empty() ? nullptr : m->MainSprite();
    if (!m->MainTexture().empty() && !s) return;  // missing picture: logged once, nothing drawn
    const SDL_Color c = GeometryBatch::ToSdl(m->color);
    const SDL_Color cs[4] = {c, c, c, c};
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // fx and fy run from 0 to 1 across the rectangle from its lower left, so corner(0, 1) is the
    // upper left.
    auto corner = [&](float fx, float fy) {
        return map.ToPixel(world.Apply({-hx + fx * size.x, -hy + fy * size.y}));
    };

    if (!s) {
        const SDL_FPoint p[4] = {corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)};
        const SDL_FPoint uv[4] = {};
        batch.AddQuad(nullptr, m->blend, p, uv, cs);
        return;
    }
    if (s->frames > 1) {
        const float ox = m->mainTextureOffset.x;
        // Subtracting the floor keeps negative offsets in range: with 4 frames, -0.25 becomes 0.75
        // and picks frame 3. The min is needed because a tiny negative offset can round to exactly
        // 1, which would give frame 4.
        const int f =
            std::min(s->frames - 1, static_cast<int>(std::floor((ox - std::floor(ox)) * s->frames)));
        float u0, v0, u1, v1;
        s->FrameUV(f, u0, v0, u1, v1);
        const SDL_FPoint p[4] = {corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)};
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        batch.AddQuad(s->GetTexture(), m->blend, p, uv, cs);
        return;
    }
    // Scrolled / tiled: texture u runs offset.x .. offset.x + scale.x across, v (upwards) likewise.
    const Vec2 off = m->mainTextureOffset, sc = m->mainTextureScale;
    UvWrap::Pieces(off.x, sc.x, kMaxRepeats, [&](float xa, float xb, float ua, float ub) {
        UvWrap::Pieces(off.y, sc.y, kMaxRepeats, [&](float ya, float yb, float va, float vb) {
            // Texture rows run top down; the material's v runs bottom up.
            const SDL_FPoint p[4] = {corner(xa, yb), corner(xb, yb), corner(xb, ya), corner(xa, ya)};
            // Flipping v swaps the ends: for va 0 and vb 0.25 the upper edge samples 0.75 and the
            // lower edge 1.
            const SDL_FPoint uv[4] = {{ua, 1 - vb}, {ub, 1 - vb}, {ub, 1 - va}, {ua, 1 - va}};
            batch.AddQuad(s->GetTexture(), m->blend, p, uv, cs);
        });
    });
}

}  // namespace mc
