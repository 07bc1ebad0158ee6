/*
 * Draws the path editor's overlay into a geometry batch: grid, screen frame, track, broken rules,
 * markers and handles. Show stores the session, the rule report and the editor, and Draw does
 * nothing until it has run. Draw reads the level, view and selection from the session on each
 * call, while the report stays as Show last left it. Each shape goes through Painter, which turns
 * world positions into pixel triangles. The order of the calls is the stacking order, so later
 * shapes cover earlier ones.
 */
#include "editor/EditorGizmos.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/EditSession.h"
#include "editor/PathEditor.h"

using mc::Color;
using mc::Vec2;
using mc::Vec3;

namespace {

constexpr int kCircleSides = 20;

// Holds references only, so it must not outlive the Draw call that builds it. Tri takes pixels;
// the other shapes take world units and map their corners first.
struct Painter {
    mc::GeometryBatch& batch;
    const mc::ScreenMap& map;

    void Tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Color col) {
        SDL_Vertex* v = batch.Reserve(nullptr, mc::BlendMode::Alpha, 3);
        // When the batch gives no room, this triangle is dropped and drawing goes on.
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
        // Two points in the same place have no direction, and the division by len below would
        // break down.
        if (len < 1e-6f) return;
        // Half the width, at right angles to the line: d = (3, 4) with width 0.1 gives n = (-0.04,
        // 0.03), which is 0.05 long.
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
        // 40 segments of 9 degrees, hence kPi here where Disc has 2 * kPi. The band is centred on
        // r, half its width to each side.
        for (int i = 0; i < kCircleSides * 2; ++i) {
            float a0 = mc::kPi * i / kCircleSides, a1 = mc::kPi * (i + 1) / kCircleSides;
            Line(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, width,
                 col);
        }
    }
    // h is half the side, so 0.1 draws a square 0.2 wide.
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

// Rules are matched by their text, and a name not listed here falls through to red. The alpha
// counts only in the preview; the normal view sets its own.
Color RuleColour(const std::string& rule) {
    if (rule == "shooter") return {1.0f, 0.45f, 0.1f, 0.55f};
    if (rule == "crossing" || rule == "crossing-angle") return {0.85f, 0.2f, 1.0f, 0.55f};
    if (rule == "hud" || rule == "field" || rule == "entry") return {1.0f, 0.85f, 0.1f, 0.5f};
    return {1.0f, 0.1f, 0.1f, 0.55f};
}

}  // namespace

// The session and editor are kept by address and must outlive the drawing; the report is owned
// here. The editor may be null, which only leaves out the selection box.
void EditorGizmos::Show(const EditSession& session, PathRules::Report report, const PathEditor* editor) {
    session_ = &session;
    editor_ = editor;
    report_ = std::move(report);
}

void EditorGizmos::Draw(mc::GeometryBatch& batch, const mc::ScreenMap& map, const mc::Affine2D&) {
    if (!session_) return;
    const EditSession& session = *session_;
    // Doc() looks the level up with at(), which throws if the session has no level open.
    const LevelEditDoc& doc = session.Doc();
    const LevelEditDoc::State& st = doc.Current();
    Painter p{batch, map};
    // Sizes are given at the game's own view and grow as the view zooms out.
    const float u = session.CurrentView().halfHeight / EditSession::kDefaultHalfHeight;

    // The grid, only as far as the view reaches.
    if (session.Grid() > 0) {
        const EditSession::View& v = session.CurrentView();
        const float g = session.Grid(), hw = v.halfHeight * 640.0f / 1136.0f;
        // Starting on a multiple of g keeps the lines fixed in the world while the view pans: a
        // left edge of -3.2 with g = 0.5 starts at -3.5.
        const float x0 = std::floor((v.center.x - hw) / g) * g, x1 = v.center.x + hw;
        const float y0 = std::floor((v.center.y - v.halfHeight) / g) * g, y1 = v.center.y + v.halfHeight;
        // Too many lines on either axis drops the whole grid: a step of 0.05 at half height 20
        // would need about 800 rows.
        if ((x1 - x0) / g < 400 && (y1 - y0) / g < 400) {
            for (float x = x0; x <= x1; x += g) p.Line({x, y0}, {x, y1}, 0.01f * u, {1, 1, 1, 0.12f});
            for (float y = y0; y <= y1; y += g) p.Line({x0, y}, {x1, y}, 0.01f * u, {1, 1, 1, 0.12f});
        }
    }
    // The screen's edge (the rest of the view is off the screen) and the HUD areas.
    const float hw = PathRules::kHalfWidth, hh = PathRules::kHalfHeight;
    for (auto [a, b] : {std::pair{Vec2{-hw, -hh}, Vec2{hw, -hh}}, std::pair{Vec2{hw, -hh}, Vec2{hw, hh}},
                        std::pair{Vec2{hw, hh}, Vec2{-hw, hh}}, std::pair{Vec2{-hw, hh}, Vec2{-hw, -hh}}})
        p.Line(a, b, 0.04f * u, {1, 1, 1, 0.8f});
    // The preview shows the level as it plays: its HUD art stands where the areas are, and the handles
    // would hide the chain; the broken rules stay marked.
    if (session.Previewing()) {
        for (const PathRules::Mark& m : report_.marks) p.Ring(m.at, 0.3f, 0.05f * u, RuleColour(m.rule));
        // This early way out needs its own flush, as the one at the end is not reached.
        batch.Flush();
        return;
    }
    for (const PathRules::Area& a : PathRules::HudAreas())
        p.Rect(a.x0, a.y0, a.x1, a.y1, {0.05f, 0.05f, 0.15f, 0.35f}, {0.6f, 0.7f, 1.0f, 0.6f});

    // Pull lines: each piece's pull point to its two track points.
    const std::vector<Vec3>& c = st.controls;
    // Even indices are track points and odd ones pull points, with neighbouring pieces sharing a
    // track point. Five controls make two pieces and four lines; an unfinished last piece is
    // skipped.
    for (size_t i = 1; i + 1 < c.size(); i += 2) {
        p.Line(V2(c[i - 1]), V2(c[i]), 0.025f * u, {0.5f, 0.9f, 1.0f, 0.7f});
        p.Line(V2(c[i]), V2(c[i + 1]), 0.025f * u, {0.5f, 0.9f, 1.0f, 0.7f});
    }
    // The sampled track: a thin green line through the samples and a dot on each.
    std::vector<Vec3> samples = doc.Samples();
    for (size_t i = 1; i < samples.size(); ++i)
        p.Line(V2(samples[i - 1]), V2(samples[i]), 0.03f * u, {0.2f, 1.0f, 0.3f, 0.9f});
    for (const Vec3& s : samples) p.Disc(V2(s), 0.03f * u, {0.1f, 0.5f, 0.15f, 1.0f});

    // Broken rules, where they happen.
    for (const PathRules::Mark& m : report_.marks) {
        Color col = RuleColour(m.rule);
        p.Disc(m.at, 0.3f, {col.r, col.g, col.b, 0.3f});
        p.Ring(m.at, 0.3f, 0.05f * u, {col.r, col.g, col.b, 1.0f});
    }

    // Markers: the shooter with its clearance, the start, the end hole.
    Vec2 shooter = V2(st.shooter);
    bool shooterBad = !report_.shooterProblems.empty();
    // The clearance is a true world distance, so unlike the shooter's disc it does not scale with
    // u.
    p.Ring(shooter, PathRules::kShooterClearance, 0.03f * u,
           shooterBad ? Color{1.0f, 0.3f, 0.1f, 0.9f} : Color{0.6f, 0.8f, 1.0f, 0.5f});
    p.Disc(shooter, 0.2f * u, {0.2f, 0.5f, 1.0f, 0.9f});
    if (!c.empty()) {
        p.Ring(V2(c.front()), 0.3f * u, 0.07f * u, {0.2f, 1.0f, 0.3f, 1.0f});
        if (!samples.empty()) {
            // The hole sits on the last sample, not the last control. The wider dark ring leaves a
            // border of 0.025 on each side of the white one at u = 1.
            p.Ring(V2(samples.back()), 0.35f * u, 0.09f * u, {0.05f, 0.05f, 0.1f, 1.0f});
            p.Ring(V2(samples.back()), 0.35f * u, 0.04f * u, {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }

    // Handles on top.
    const std::vector<int>& sel = session.Selection();
    for (size_t i = 0; i < c.size(); ++i) {
        // The selection is in the order of picking, not sorted, so it takes a linear search.
        const bool picked = std::find(sel.begin(), sel.end(), static_cast<int>(i)) != sel.end();
        Color fill = picked ? Color{1.0f, 0.9f, 0.1f, 1.0f}
                            : (i % 2 ? Color{0.5f, 0.9f, 1.0f, 1.0f} : Color{1, 1, 1, 1});
        const Vec2 at = V2(c[i]);
        // Pull points are squares and carry no mode mark, so the rest of the loop is for track
        // points only.
        if (i % 2) {
            p.Square(at, 0.1f * u, {0, 0, 0, 0.8f});
            p.Square(at, 0.07f * u, fill);
            continue;
        }
        p.Disc(at, 0.13f * u, {0, 0, 0, 0.8f});
        p.Disc(at, 0.1f * u, fill);
        const LevelEditDoc::PointMode mode =
            i < st.modes.size() ? st.modes[i] : LevelEditDoc::PointMode::Free;
        if (mode == LevelEditDoc::PointMode::Smooth)
            p.Ring(at, 0.17f * u, 0.03f * u, {0.3f, 1.0f, 0.6f, 1.0f});
        // The bar needs a pull on both sides, which the first and last controls lack; the checks
        // also keep i - 1 and i + 1 in range.
        if (mode == LevelEditDoc::PointMode::Aligned && i > 0 && i + 1 < c.size()) {
            // A bar along the line of its pulls.
            const Vec2 d = (V2(c[i + 1]) - V2(c[i - 1])).Normalized() * (0.2f * u);
            p.Line(at - d, at + d, 0.04f * u, {0.3f, 1.0f, 0.6f, 1.0f});
        }
    }
    // The shooter has its own flag because the selection list holds control indices only.
    if (session.ShooterSelected()) p.Ring(shooter, 0.26f * u, 0.05f * u, {1.0f, 0.9f, 0.1f, 1.0f});

    // The box of a selection being dragged out.
    Vec2 a, b;
    // A drag can run in any direction, so the corners are sorted: (2, 1) to (-1, 3) becomes x -1
    // to 2, y 1 to 3.
    if (editor_ && editor_->BoxSelecting(a, b))
        p.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
               {1.0f, 0.9f, 0.1f, 0.12f}, {1.0f, 0.9f, 0.1f, 0.9f});
    batch.Flush();
}
