#include "engine/LineRenderer.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/NamedEnum.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UvWrap.h"

namespace mc {
namespace {
constexpr float kMiterLimit = 4.0f;  // sharper corners are bevelled at four half-widths
constexpr int kMaxRepeatsPerSegment = 256;

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
}  // namespace

void LineRenderer::Fields(FieldVisitor& v) {
    v.Field("positions", positions);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    static const char* const modes[] = {"Stretch", "Tile"};
    NamedEnum::Field(v, "LineRenderer", "textureMode", textureMode, modes);
    v.Field("tileLength", tileLength);
    v.Field("scrollSpeed", scrollSpeed);
    v.Field("innerBand", innerBand);
    v.Field("sortingOrder", sortingOrder);
    slot_.Fields(v);
}

float LineRenderer::SortDepth(const Affine2D& world) const {
    if (positions.empty()) return world.z;
    float z = 0;
    for (const Vec3& p : positions) z += p.z;
    z /= static_cast<float>(positions.size());
    return useWorldSpace ? z : world.z + world.zs * z;
}

void LineRenderer::BuildEdges(float widthScale) {
    const size_t n = pts_.size();
    const float total = dist_[n - 1];
    left_.resize(n);
    right_.resize(n);
    const bool closed = loop && (pts_.front() - pts_.back()).SqrLength() <= 1e-12f;
    for (size_t i = 0; i < n; ++i) {
        const float t = total > 0 ? dist_[i] / total : 0;
        const float half = mathf::Lerp(startWidth, endWidth, t) * 0.5f * widthScale;
        Vec2 dIn, dOut;
        if (i > 0) dIn = (pts_[i] - pts_[i - 1]).Normalized();
        if (i + 1 < n) dOut = (pts_[i + 1] - pts_[i]).Normalized();
        if (closed && (i == 0 || i + 1 == n)) {
            dIn = (pts_[n - 1] - pts_[n - 2]).Normalized();
            dOut = (pts_[1] - pts_[0]).Normalized();
        }
        if (i == 0 && !closed) dIn = dOut;
        if (i + 1 == n && !closed) dOut = dIn;
        Vec2 nIn = Perp(dIn), nOut = Perp(dOut);
        Vec2 miter = (nIn + nOut).Normalized();
        float len = half;
        if (miter.SqrLength() < 0.5f) {
            miter = nOut;  // the line turns back on itself
        } else {
            const float cosHalf = Vec2::Dot(miter, nOut);
            len = cosHalf > 1e-3f ? std::min(half / cosHalf, half * kMiterLimit) : half * kMiterLimit;
        }
        left_[i] = pts_[i] + miter * len;
        right_[i] = pts_[i] - miter * len;
    }
}

void LineRenderer::Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) {
    Material* m = slot_.Current();
    Sprite* s = m && !m->MainTexture().empty() ? m->MainSprite() : nullptr;
    if (m && !m->MainTexture().empty() && !s) return;
    const Color tint = m ? m->color : Color::White();

    // Points in world space, without repeats (a zero-length segment has no direction).
    pts_.clear();
    for (const Vec3& p : positions) {
        Vec2 w = useWorldSpace ? p.xy() : world.Apply(p.xy());
        if (pts_.empty() || (w - pts_.back()).SqrLength() > 1e-12f) pts_.push_back(w);
    }
    if (loop && pts_.size() > 2 && (pts_.front() - pts_.back()).SqrLength() > 1e-12f)
        pts_.push_back(pts_.front());
    const size_t n = pts_.size();
    if (n < 2) return;
    dist_.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) dist_[i] = dist_[i - 1] + Vec2::Distance(pts_[i - 1], pts_[i]);
    const float total = dist_[n - 1];

    // Texture coordinate along the line.
    float repeat = total;  // world length of one texture repeat
    if (s && textureMode == TextureMode::Tile) {
        repeat =
            tileLength > 0
                ? tileLength
                : std::max(1e-4f, (startWidth + endWidth) * 0.5f * s->Width() / std::max(1.0f, s->Height()));
    }
    const Vec2 offset = (m ? m->mainTextureOffset : Vec2{}) + scrollSpeed * static_cast<float>(Time::time);
    Texture* tex = s ? s->GetTexture() : nullptr;
    const BlendMode blend = m ? m->blend : BlendMode::Alpha;
    float fu0 = 0, fv0 = 0, fu1 = 1, fv1 = 1;
    if (s) s->FrameUV(0, fu0, fv0, fu1, fv1);
    // Sample half a texel inside the tile's edges, so the joins between repeats show no seam.
    const float inset = s && s->Width() > 2 ? 0.5f / s->Width() : 0.0f;

    // One strip over the whole length, then (when set) the inner band of the texture drawn again over
    // the whole length, narrower: where the track crosses itself the later stretch's rims would cut
    // across the earlier one's bed; the second pass lays bed over every rim inside a bed.
    auto pass = [&](float v0, float v1) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const Color ca = Color::Lerp(startColor, endColor, total > 0 ? dist_[i] / total : 0) * tint;
            const Color cb = Color::Lerp(startColor, endColor, total > 0 ? dist_[i + 1] / total : 1) * tint;
            auto emit = [&](float ta, float tb, float ua, float ub) {
                // Segment ends use the shared corner points exactly, so neighbouring quads meet without a
                // gap.
                auto along = [](Vec2 a, Vec2 b, float t) {
                    return t <= 0 ? a : t >= 1 ? b : a + (b - a) * t;
                };
                const Vec2 la = along(left_[i], left_[i + 1], ta), lb = along(left_[i], left_[i + 1], tb);
                const Vec2 ra = along(right_[i], right_[i + 1], ta), rb = along(right_[i], right_[i + 1], tb);
                const SDL_FPoint p[4] = {map.ToPixel(la), map.ToPixel(lb), map.ToPixel(rb), map.ToPixel(ra)};
                const float u0 = fu0 + (fu1 - fu0) * (inset + (1 - 2 * inset) * ua),
                            u1 = fu0 + (fu1 - fu0) * (inset + (1 - 2 * inset) * ub);
                const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                const SDL_Color c0 = GeometryBatch::ToSdl(Color::Lerp(ca, cb, ta));
                const SDL_Color c1 = GeometryBatch::ToSdl(Color::Lerp(ca, cb, tb));
                const SDL_Color cs[4] = {c0, c1, c1, c0};
                // Four triangles around the quad's centre: the software renderer turns two triangles
                // that make an upright rectangle into a rectangle copy, whose edges round unlike the
                // neighbouring triangles (a pixel gap at every join) and which ignores a turned texture.
                SDL_Vertex* v = batch.Outside(p, 4) ? nullptr : batch.Reserve(tex, blend, 12);
                if (!v) return;
                const SDL_FPoint pc = {(p[0].x + p[1].x + p[2].x + p[3].x) * 0.25f,
                                       (p[0].y + p[1].y + p[2].y + p[3].y) * 0.25f};
                const SDL_FPoint uc = {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f};
                const SDL_Color cc = GeometryBatch::ToSdl(Color::Lerp(ca, cb, (ta + tb) * 0.5f));
                for (int k = 0; k < 4; ++k) {
                    const int a = k, b = (k + 1) % 4;
                    v[3 * k] = {pc, cc, uc};
                    v[3 * k + 1] = {p[a], cs[a], uv[a]};
                    v[3 * k + 2] = {p[b], cs[b], uv[b]};
                }
            };
            if (!s) {
                emit(0, 1, 0, 1);
                continue;
            }
            const float u0 = dist_[i] / repeat + offset.x;
            const float du = (dist_[i + 1] - dist_[i]) / repeat;
            UvWrap::Pieces(u0, du, kMaxRepeatsPerSegment, emit);
        }
    };
    BuildEdges(1.0f);
    pass(fv0, fv1);
    if (s && innerBand.y > innerBand.x) {
        const float b0 = std::clamp(innerBand.x, 0.0f, 1.0f), b1 = std::clamp(innerBand.y, 0.0f, 1.0f);
        BuildEdges(b1 - b0);
        pass(fv0 + (fv1 - fv0) * b0, fv0 + (fv1 - fv0) * b1);
    }
}

}  // namespace mc
