#include "engine/GeometryBatch.h"

#include <algorithm>

#include "engine/Texture.h"

namespace mc {

void GeometryBatch::Begin(SDL_Renderer* renderer, uint64_t generation, int width, int height) {
    renderer_ = renderer;
    generation_ = generation;
    width_ = width;
    height_ = height;
    verts_.clear();
    texture_ = nullptr;
    sdlTexture_ = nullptr;
    hasClip_ = false;
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void GeometryBatch::SetClip(const SDL_Rect* clip) {
    bool same = clip ? hasClip_ && SDL_RectEquals(clip, &clip_) : !hasClip_;
    if (same) return;
    Flush();
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
    if (renderer_) SDL_RenderSetClipRect(renderer_, clip ? &clip_ : nullptr);
}

SDL_Vertex* GeometryBatch::Reserve(Texture* texture, BlendMode blend, int count) {
    if (count <= 0) return nullptr;
    if (texture != texture_ || blend != blend_) {
        Flush();
        SDL_Texture* t = nullptr;
        if (texture) {
            t = texture->Bind(renderer_, generation_);
            if (!t) return nullptr;
        }
        texture_ = texture;
        sdlTexture_ = t;
        blend_ = blend;
    }
    size_t at = verts_.size();
    verts_.resize(at + static_cast<size_t>(count));
    return verts_.data() + at;
}

void GeometryBatch::Flush() {
    if (verts_.empty() || !renderer_) {
        verts_.clear();
        return;
    }
    SDL_BlendMode mode = blend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (sdlTexture_)
        SDL_SetTextureBlendMode(sdlTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, sdlTexture_, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    ++drawCalls_;
    verts_.clear();
}

void GeometryBatch::AddQuad(Texture* texture, BlendMode blend, const SDL_FPoint p[4], const SDL_FPoint uv[4],
                            const SDL_Color c[4]) {
    if (Outside(p, 4)) return;
    SDL_Vertex* v = Reserve(texture, blend, 6);
    if (!v) return;
    static const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) v[i] = {p[order[i]], c[order[i]], uv[order[i]]};
}

bool GeometryBatch::Outside(const SDL_FPoint* p, int n) const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    if (hasClip_) return x1 < clip_.x || y1 < clip_.y || x0 > clip_.x + clip_.w || y0 > clip_.y + clip_.h;
    return x1 < 0 || y1 < 0 || x0 > width_ || y0 > height_;
}

SDL_Color GeometryBatch::ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace mc
