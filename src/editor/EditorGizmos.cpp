#include "editor/EditorGizmos.h"

#include <cmath>
#include <utility>

#include "editor/LevelEditDoc.h"

using mc::Color;
using mc::Vec2;
using mc::Vec3;

namespace {

constexpr int kCircleSides = 20;

struct Painter {
    mc::GeometryBatch& batch;
    const mc::ScreenMap& map;

    void Tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Color col) {
        SDL_Vertex* v = batch.Reserve(nullptr, mc::BlendMode::Alpha, 3);
        if (!v) return;
        SDL_Color sc = mc::GeometryBatch::ToSdl(col);
        v[0] = {a, sc, {0, 0}};
        v[1] = {b, sc, {0, 0}};
        v[2] = {c, sc, {0, 0}};
    }
    // Width in world units.
    void Line(Vec2 a, Vec2 b, float width, Color col) {
        Vec2 d = b - a;
        float len = d.Length();
        if (len < 1e-6f) return;
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        SDL_FPoint p0 = map.ToPixel(a + n), p1 = map.ToPixel(b + n), p2 = map.ToPixel(b - n),
                   p3 = map.ToPixel(a - n);
        Tri(p0, p1, p2, col);
        Tri(p0, p2, p3, col);
    }
    void Disc(Vec2 c, float r, Color col) {
        SDL_FPoint m = map.ToPixel(c);
        for (int i = 0; i < kCircleSides; ++i) {
            float a0 = 2 * mc::kPi * i / kCircleSides, a1 = 2 * mc::kPi * (i + 1) / kCircleSides;
            Tri(m, map.ToPixel(c + Vec2{std::cos(a0), std::sin(a0)} * r),
                map.ToPixel(c + Vec2{std::cos(a1), std::sin(a1)} * r), col);
        }
    }
    void Ring(Vec2 c, float r, float width, Color col) {
        for (int i = 0; i < kCircleSides * 2; ++i) {
            float a0 = mc::kPi * i / kCircleSides, a1 = mc::kPi * (i + 1) / kCircleSides;
            Line(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, width,
                 col);
        }
    }
    void Square(Vec2 c, float h, Color col) {
        SDL_FPoint a = map.ToPixel(c + Vec2{-h, -h}), b = map.ToPixel(c + Vec2{h, -h}),
                   d = map.ToPixel(c + Vec2{h, h}), e = map.ToPixel(c + Vec2{-h, h});
        Tri(a, b, d, col);
        Tri(a, d, e, col);
    }
    void Rect(float x0, float y0, float x1, float y1, Color fill, Color edge) {
        SDL_FPoint a = map.ToPixel({x0, y0}), b = map.ToPixel({x1, y0}), c = map.ToPixel({x1, y1}),
                   d = map.ToPixel({x0, y1});
        Tri(a, b, c, fill);
        Tri(a, c, d, fill);
        const float w = 0.03f;
        Line({x0, y0}, {x1, y0}, w, edge);
        Line({x1, y0}, {x1, y1}, w, edge);
        Line({x1, y1}, {x0, y1}, w, edge);
        Line({x0, y1}, {x0, y0}, w, edge);
    }
};

Vec2 V2(Vec3 v) {
    return {v.x, v.y};
}

Color RuleColour(const std::string& rule) {
    if (rule == "shooter") return {1.0f, 0.45f, 0.1f, 0.55f};
    if (rule == "crossing" || rule == "crossing-angle") return {0.85f, 0.2f, 1.0f, 0.55f};
    if (rule == "hud" || rule == "field" || rule == "entry") return {1.0f, 0.85f, 0.1f, 0.5f};
    return {1.0f, 0.1f, 0.1f, 0.55f};
}

}  // namespace

void EditorGizmos::Show(const LevelEditDoc& doc, int selected, PathRules::Report report) {
    doc_ = &doc;
    selected_ = selected;
    report_ = std::move(report);
}

void EditorGizmos::Draw(mc::GeometryBatch& batch, const mc::ScreenMap& map, const mc::Affine2D&) {
    if (!doc_) return;
    const LevelEditDoc& doc = *doc_;
    const LevelEditDoc::State& st = doc.Current();
    Painter p{batch, map};

    // The HUD areas, which the track must keep clear of.
    for (const PathRules::Area& a : PathRules::HudAreas())
        p.Rect(a.x0, a.y0, a.x1, a.y1, {0.05f, 0.05f, 0.15f, 0.35f}, {0.6f, 0.7f, 1.0f, 0.6f});

    // Pull lines: each piece's pull point to its two track points.
    const std::vector<Vec3>& c = st.controls;
    for (size_t i = 1; i + 1 < c.size(); i += 2) {
        p.Line(V2(c[i - 1]), V2(c[i]), 0.025f, {0.5f, 0.9f, 1.0f, 0.7f});
        p.Line(V2(c[i]), V2(c[i + 1]), 0.025f, {0.5f, 0.9f, 1.0f, 0.7f});
    }
    // The sampled track: a thin green line through the samples and a dot on each.
    std::vector<Vec3> samples = doc.Samples();
    for (size_t i = 1; i < samples.size(); ++i)
        p.Line(V2(samples[i - 1]), V2(samples[i]), 0.03f, {0.2f, 1.0f, 0.3f, 0.9f});
    for (const Vec3& s : samples) p.Disc(V2(s), 0.03f, {0.1f, 0.5f, 0.15f, 1.0f});

    // Broken rules, where they happen.
    for (const PathRules::Mark& m : report_.marks) {
        Color col = RuleColour(m.rule);
        p.Disc(m.at, 0.3f, {col.r, col.g, col.b, 0.3f});
        p.Ring(m.at, 0.3f, 0.05f, {col.r, col.g, col.b, 1.0f});
    }

    // Markers: the shooter with its clearance, the start, the end hole.
    Vec2 shooter = V2(st.shooter);
    bool shooterBad = !report_.shooterProblems.empty();
    p.Ring(shooter, PathRules::kShooterClearance, 0.03f,
           shooterBad ? Color{1.0f, 0.3f, 0.1f, 0.9f} : Color{0.6f, 0.8f, 1.0f, 0.5f});
    p.Disc(shooter, 0.2f, {0.2f, 0.5f, 1.0f, 0.9f});
    if (!c.empty()) {
        p.Ring(V2(c.front()), 0.3f, 0.07f, {0.2f, 1.0f, 0.3f, 1.0f});
        if (!samples.empty()) {
            p.Ring(V2(samples.back()), 0.35f, 0.09f, {0.05f, 0.05f, 0.1f, 1.0f});
            p.Ring(V2(samples.back()), 0.35f, 0.04f, {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }

    // Handles on top.
    const int selected = selected_;
    for (size_t i = 0; i < c.size(); ++i) {
        bool sel = static_cast<int>(i) == selected;
        Color fill =
            sel ? Color{1.0f, 0.9f, 0.1f, 1.0f} : (i % 2 ? Color{0.5f, 0.9f, 1.0f, 1.0f} : Color{1, 1, 1, 1});
        if (i % 2) {
            p.Square(V2(c[i]), 0.1f, {0, 0, 0, 0.8f});
            p.Square(V2(c[i]), 0.07f, fill);
        } else {
            p.Disc(V2(c[i]), 0.13f, {0, 0, 0, 0.8f});
            p.Disc(V2(c[i]), 0.1f, fill);
        }
    }
    if (selected == -1) p.Ring(shooter, 0.26f, 0.05f, {1.0f, 0.9f, 0.1f, 1.0f});
    batch.Flush();
}
