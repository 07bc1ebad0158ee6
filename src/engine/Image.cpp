#include "engine/Image.h"

#include <cmath>

#include "engine/Affine2D.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/NamedEnum.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace mc {
namespace {
constexpr float kReferencePixelsPerUnit = 100;  // sprite pixels per UI unit at ppu 100

struct P2 {
    float x, y;
};

// Keeps the part of a convex polygon on the left of the directed line through c along d.
int ClipHalfPlane(const P2* in, int n, P2 c, P2 d, P2* out) {
    // Cross product of d and p - c: positive on the left of the line, zero on it. Points on the
    // line count as inside.
    auto side = [&](P2 p) { return d.x * (p.y - c.y) - d.y * (p.x - c.x); };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        P2 a = in[i], b = in[(i + 1) % n];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out[m++] = a;
        // An edge that changes sides adds its crossing point. With sa = 1 and sb = -3, t is 0.25,
        // a quarter of the way from a to b. The differing sides also keep sa - sb from being zero.
        if ((sa >= 0) != (sb >= 0)) {
            float t = sa / (sa - sb);
            out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}
}  // namespace

void Image::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    Graphic::Fields(v);
    // The names stand in the order of the Type enumerators, as those of the fill methods below do
    // for FillMethod; keep them in step.
    static const char* const types[] = {"Simple", "Sliced", "Filled"};
    NamedEnum::Field(v, "Image", "imageType", type, types);  // "type" names the component in templates
    v.Field("preserveAspect", preserveAspect);
    static const char* const methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    NamedEnum::Field(v, "Image", "fillMethod", fillMethod, methods);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillCenter", fillCenter);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::SetNativeSize() {
    Sprite* s = GetSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // At 200 pixels per unit k is 2, so a sprite 300 pixels wide becomes 150 units wide.
    const float k = s->pixelsPerUnit / kReferencePixelsPerUnit;
    // With the anchors together, sizeDelta is the size itself and not a difference from the span
    // between them.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {s->Width() / k, s->Height() / k};
    SetVerticesDirty();
}

// Finds the hole in this node's local space. The material gives its centre and half sizes in the
// canvas's space; two opposite corners go to world space, are rounded there and come back through
// the node's inverse. Mapping just two corners relies on the node's axes staying parallel to the
// canvas's. Returns false without a RectHole material, a canvas or an invertible transform.
bool Image::HoleRect(Rect& out) {
    Material* m = material();
    if (!m || m->shader != "RectHole") return false;
    Canvas* cv = canvas();
    Affine2D inv;
    if (!cv || !Affine2D::Of(node()).Invert(inv)) return false;
    const Affine2D canvasM = Affine2D::Of(cv->node());
    const Vec4 c = m->GetVector("_Center");
    const float hx = std::fabs(m->GetFloat("_SliderX")), hy = std::fabs(m->GetFloat("_SliderY"));
    // The hole's sides lie on whole pixels (the canvas's world units are screen pixels): the parts
    // of the cover around it then meet on pixel boundaries, where even a renderer that draws
    // axis-aligned quads as whole-pixel rectangles leaves no gap and draws no row twice.
    auto pixel = [](Vec2 p) { return Vec2{std::round(p.x), std::round(p.y)}; };
    Vec2 a = inv.Apply(pixel(canvasM.Apply({c.x - hx, c.y - hy})));
    Vec2 b = inv.Apply(pixel(canvasM.Apply({c.x + hx, c.y + hy})));
    // The minimum and the absolute sizes keep the rect positive when a mirrored node swaps the
    // corners.
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return true;
}

Image::State Image::Current() {
    State s;
    s.sprite = GetSprite();
    s.type = type;
    s.method = fillMethod;
    s.origin = fillOrigin;
    s.amount = fillAmount;
    s.ppuMul = pixelsPerUnitMultiplier;
    s.aspect = preserveAspect;
    s.clockwise = fillClockwise;
    s.center = fillCenter;
    Rect hole;
    // The hole belongs to the snapshot because it moves with the node, the canvas and the
    // material's values, none of which are fields of this class. Without a hole the four values
    // stay 0.
    if (HoleRect(hole)) s.holeX = hole.x, s.holeY = hole.y, s.holeW = hole.w, s.holeH = hole.h;
    return s;
}

bool Image::SettingsChanged() {
    State s = Current();
    if (s == last_ && lastName_ == sprite) return false;
    // Storing the new snapshot here makes each change report true once.
    last_ = s;
    lastName_ = sprite;
    return true;
}

void Image::PopulateMesh(UIMesh& mesh, const MeshContext&) {
    last_ = Current();
    lastName_ = sprite;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Sprite* s = GetSprite();
    if (!sprite.empty() && !s) return;  // missing picture: logged once, nothing drawn
    Rect r = rt->LocalRect();
    const Color32 c = Color32::From(color);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    uint16_t tex = 0;
    if (s) {
        s->FrameUV(0, u0, v0, u1, v1);
        tex = mesh.TextureIndex(s->GetTexture());
    }
    if (s && preserveAspect && type != Type::Sliced) r = FitAspect(r, s->Width(), s->Height(), rt->pivot);
    if (type == Type::Sliced && s) return AddSliced(mesh, s, r, c, tex);
    if (type == Type::Filled) return AddFilled(mesh, r, u0, v0, u1, v1, c, tex);

    Rect hole;
    if (HoleRect(hole) && hole.w > 0 && hole.h > 0) {
        // The picture around a hole.
        const float hx0 = std::clamp(hole.x, r.x, r.x + r.w),
                    hx1 = std::clamp(hole.x + hole.w, r.x, r.x + r.w);
        const float hy0 = std::clamp(hole.y, r.y, r.y + r.h),
                    hy1 = std::clamp(hole.y + hole.h, r.y, r.y + r.h);
        // The eight cells of the 3 x 3 grid around the hole. Neighbouring cells share whole edges
        // (no corner of one lies on the side of another), so the rasterizer draws each pixel along a
        // seam exactly once.
        const float xs[4] = {r.x, hx0, hx1, r.x + r.w}, ys[4] = {r.y, hy0, hy1, r.y + r.h};
        auto U = [&](float x) { return u0 + (u1 - u0) * (x - r.x) / r.w; };
        auto V = [&](float y) { return v1 - (v1 - v0) * (y - r.y) / r.h; };
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1) continue;  // the hole
                const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
                if (x1 <= x0 || y1 <= y0) continue;
                const Vec2 p[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
                const Vec2 uv[4] = {{U(x0), V(y1)}, {U(x1), V(y1)}, {U(x1), V(y0)}, {U(x0), V(y0)}};
                mesh.AddQuad(p, uv, c, tex);
            }
        return;
    }
    const Vec2 p[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    mesh.AddQuad(p, uv, c, tex);
}

void Image::AddSliced(UIMesh& mesh, Sprite* s, Rect r, Color32 c, uint16_t tex) {
    // Converts border pixels to local units: at 100 pixels per unit and a multiplier of 2, a
    // 20-pixel border is 10 units wide. A multiplier of zero or less counts as 1.
    const float k = s->pixelsPerUnit / kReferencePixelsPerUnit *
                    (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
    float bl = s->border[0] / k, bb = s->border[1] / k, br = s->border[2] / k, bt = s->border[3] / k;
    // Borders wider than the rect shrink together.
    if (bl + br > r.w && bl + br > 0) {
        // Borders of 30 and 10 in a width of 20 get f = 0.5 and become 15 and 5, which leaves the
        // middle column empty.
        const float f = r.w / (bl + br);
        bl *= f, br *= f;
    }
    if (bb + bt > r.h && bb + bt > 0) {
        const float f = r.h / (bb + bt);
        bb *= f, bt *= f;
    }
    float u0, v0, u1, v1;
    s->FrameUV(0, u0, v0, u1, v1);
    const float tw = static_cast<float>(s->GetTexture()->Width()),
                th = static_cast<float>(s->GetTexture()->Height());
    const float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
    const float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
    // Texture cuts use the unscaled border pixels, so a shrunken border shows its whole artwork
    // squeezed, not cropped.
    const float us[4] = {u0, u0 + s->border[0] / tw, u1 - s->border[2] / tw, u1};
    const float vs[4] = {v1, v1 - s->border[1] / th, v0 + s->border[3] / th, v0};  // bottom up
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
            const Vec2 p[4] = {
                {xs[xi], ys[yi + 1]}, {xs[xi + 1], ys[yi + 1]}, {xs[xi + 1], ys[yi]}, {xs[xi], ys[yi]}};
            const Vec2 uv[4] = {
                {us[xi], vs[yi + 1]}, {us[xi + 1], vs[yi + 1]}, {us[xi + 1], vs[yi]}, {us[xi], vs[yi]}};
            mesh.AddQuad(p, uv, c, tex);
        }
}

void Image::AddFilled(UIMesh& mesh, Rect r, float u0, float v0, float u1, float v1, Color32 c, uint16_t tex) {
    const float amount = mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    // Positions and texture coordinates from a point of the unit square over the rect.
    auto P = [&](float s, float t) { return Vec2{r.x + s * r.w, r.y + t * r.h}; };
    // Takes the same unit-square point as P, so a partial fill uncovers the picture instead of
    // stretching it.
    auto UV = [&](float s, float t) { return Vec2{u0 + s * (u1 - u0), v1 - t * (v1 - v0)}; };
    auto quad = [&](float s0, float t0, float s1, float t1) {
        const Vec2 p[4] = {P(s0, t1), P(s1, t1), P(s1, t0), P(s0, t0)};
        const Vec2 uv[4] = {UV(s0, t1), UV(s1, t1), UV(s1, t0), UV(s0, t0)};
        mesh.AddQuad(p, uv, c, tex);
    };
    if (fillMethod == FillMethod::Horizontal) {
        // An amount of 0.25 from origin 1 covers s from 0.75 to 1. Any origin other than 1 fills
        // from the left; the vertical fill treats its origin the same way, from the bottom.
        if (fillOrigin == 1)
            quad(1 - amount, 0, 1, 1);
        else
            quad(0, 0, amount, 1);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1)
            quad(0, 1 - amount, 1, 1);
        else
            quad(0, 0, 1, amount);
        return;
    }
    // Radial fills: a wedge about a centre, in the unit square, starting at the origin's direction.
    P2 centre{0.5f, 0.5f};
    float start = 0, total = 0;  // clockwise start angle (degrees) and full sweep
    // Wraps any integer into 0..3, negative ones included: -1 becomes 3.
    const int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial90) {
        // Angles run counterclockwise from the positive s axis. Origin 0 is the bottom-left
        // corner: its wedge starts at 90 (straight up) and sweeps clockwise to 0 (right).
        static const P2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        centre = corners[o];
        start = starts[o];
        total = 90;
    } else if (fillMethod == FillMethod::Radial180) {
        // The centre is the middle of an edge. Origin 0 starts at 180 (left) and passes over the
        // top to 0 (right).
        static const P2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        centre = edges[o];
        start = starts[o];
        total = 180;
    } else {
        static const float starts[4] = {-90, 180, 90, 0};
        start = starts[o];
        total = 360;
    }
    if (amount >= 1 && total == 360) {
        quad(0, 0, 1, 1);
        return;
    }
    const float sweep = total * amount;
    // Clockwise runs toward smaller angles. Go over the wedge in pieces of at most 90 degrees, each
    // the square cut by two half-planes.
    float a0 = fillClockwise ? start - sweep : start - total;
    float a1 = fillClockwise ? start : start - total + sweep;
    // A sweep of 108 degrees gives 1.2, so two pieces of 54. The small subtraction keeps a
    // rounding error just above a multiple of 90 from adding another piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil((a1 - a0) / 90.0f - 1e-4f)));
    const float step = (a1 - a0) / pieces;
    for (int k = 0; k < pieces; ++k) {
        const float lo = (a0 + step * k) * kDeg2Rad, hi = (a0 + step * (k + 1)) * kDeg2Rad;
        // Each cut of a convex polygon adds at most one corner, so 4 grow to 6 at most and fit the
        // buffers.
        P2 poly[12] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tmp[12];
        int n = ClipHalfPlane(poly, 4, centre, {std::cos(lo), std::sin(lo)}, tmp);
        // The direction of hi is reversed so that the side kept is the one clockwise of it;
        // together with the first cut that leaves the wedge between lo and hi.
        n = ClipHalfPlane(tmp, n, centre, {-std::cos(hi), -std::sin(hi)}, poly);
        // A fan from the first corner is enough for a convex polygon; fewer than three corners
        // give no triangle.
        for (int i = 1; i + 1 < n; ++i)
            mesh.AddTriangle(P(poly[0].x, poly[0].y), P(poly[i].x, poly[i].y),
                             P(poly[i + 1].x, poly[i + 1].y), UV(poly[0].x, poly[0].y),
                             UV(poly[i].x, poly[i].y), UV(poly[i + 1].x, poly[i + 1].y), c, tex);
    }
}

}  // namespace mc
