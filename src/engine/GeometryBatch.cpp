#include "engine/GeometryBatch.h"

#include <algorithm>
#include <cstddef>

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
    const std::vector<SDL_Vertex>& draw = ClipFarTriangles() ? clipped_ : verts_;
    if (!draw.empty()) {
        SDL_RenderGeometry(renderer_, sdlTexture_, draw.data(), static_cast<int>(draw.size()), nullptr, 0);
        ++drawCalls_;
    }
    verts_.clear();
}

namespace {

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto f = [t](float x, float y) { return x + (y - x) * t; };
    auto ch = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(
            std::clamp(static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f, 0.0f, 255.0f));
    };
    return {{f(a.position.x, b.position.x), f(a.position.y, b.position.y)},
            {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b),
             ch(a.color.a, b.color.a)},
            {f(a.tex_coord.x, b.tex_coord.x), f(a.tex_coord.y, b.tex_coord.y)}};
}

// Keeps the part of a convex polygon on the inner side of one edge of the area (Sutherland-Hodgman).
// axis 0 clips x, 1 clips y; keepBelow keeps coordinates <= limit, else >= limit.
int ClipEdge(const SDL_Vertex* in, int n, SDL_Vertex* out, int axis, float limit, bool keepBelow) {
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out[m++] = a;
        if (ina != inb) out[m++] = Mix(a, b, (limit - coord(a)) / (coord(b) - coord(a)));
    }
    return m;
}

}  // namespace

bool GeometryBatch::ClipFarTriangles() {
    // The drawn area: the clip, else the target. Triangles within a few area sizes of it are drawn as
    // they are, so ordinary sprites overlapping the edge keep their exact pixels.
    const float ax = hasClip_ ? static_cast<float>(clip_.x) : 0.0f;
    const float ay = hasClip_ ? static_cast<float>(clip_.y) : 0.0f;
    const float aw = static_cast<float>(hasClip_ ? clip_.w : width_);
    const float ah = static_cast<float>(hasClip_ ? clip_.h : height_);
    // SDL's software rasteriser reads outside the texture for some cut triangles near the area's
    // edge (a scrolled map tile), so only triangles reaching very far are cut; those wholly outside
    // the area are dropped, which needs no cut at all.
    constexpr float kReach = 4;
    auto far = [&](const SDL_Vertex* t) {
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint& p = t[i].position;
            if (!(p.x >= ax - kReach * aw && p.x <= ax + (kReach + 1) * aw && p.y >= ay - kReach * ah &&
                  p.y <= ay + (kReach + 1) * ah))
                return true;
        }
        return false;
    };
    auto outside = [&](const SDL_Vertex* t) {
        auto all = [&](auto pred) {
            return pred(t[0].position) && pred(t[1].position) && pred(t[2].position);
        };
        return all([&](const SDL_FPoint& p) { return p.x < ax; }) ||
               all([&](const SDL_FPoint& p) { return p.x > ax + aw; }) ||
               all([&](const SDL_FPoint& p) { return p.y < ay; }) ||
               all([&](const SDL_FPoint& p) { return p.y > ay + ah; });
    };
    auto skip = [&](const SDL_Vertex* t) { return far(t) || outside(t); };
    const size_t n = verts_.size() / 3 * 3;
    size_t first = 0;
    while (first < n && !skip(&verts_[first])) first += 3;
    if (first == n) return false;

    // Cut to the area with a pixel to spare, so the renderer's own edge rules decide every pixel shown.
    const float x0 = ax - 1, x1 = ax + aw + 1, y0 = ay - 1, y1 = ay + ah + 1;
    clipped_.assign(verts_.begin(), verts_.begin() + static_cast<std::ptrdiff_t>(first));
    for (size_t t = first; t < n; t += 3) {
        if (outside(&verts_[t])) continue;
        if (!far(&verts_[t])) {
            clipped_.insert(clipped_.end(), verts_.begin() + static_cast<std::ptrdiff_t>(t),
                            verts_.begin() + static_cast<std::ptrdiff_t>(t + 3));
            continue;
        }
        // A triangle cut by four edges has at most seven corners.
        SDL_Vertex a[8], b[8];
        int m = 3;
        std::copy(verts_.begin() + static_cast<std::ptrdiff_t>(t),
                  verts_.begin() + static_cast<std::ptrdiff_t>(t + 3), a);
        m = ClipEdge(a, m, b, 0, x0, false);
        m = ClipEdge(b, m, a, 0, x1, true);
        m = ClipEdge(a, m, b, 1, y0, false);
        m = ClipEdge(b, m, a, 1, y1, true);
        for (int i = 1; i + 1 < m; ++i) {
            clipped_.push_back(a[0]);
            clipped_.push_back(a[i]);
            clipped_.push_back(a[i + 1]);
        }
    }
    return true;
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
