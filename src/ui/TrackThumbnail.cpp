/*
 * Draws a small map of a level's track. SetLevel reads the path and the shooter position and keeps
 * them in world units; PopulateMesh later scales them into the rect and builds the track from
 * quads and the hole and shooter from discs. A resized rect therefore needs a new mesh but no new
 * reading of the files.
 */
#include "ui/TrackThumbnail.h"

#include <cmath>
#include <optional>

#include "engine/Fields.h"
#include "engine/RectTransform.h"
#include "engine/ReferenceScreen.h"
#include "frame/DataManager.h"
#include "frame/GameLevelConfig.h"
#include "frame/LevelPosConfig.h"
#include "frame/ResourceManager.h"
#include "frame/TextNumber.h"
#include "track/BezierCurves.h"

namespace {
constexpr float kPixelsPerUnit = 100;  // the camera's scale on the reference screen
constexpr int kCircleSteps = 16;

// Adds one straight piece as a quad. From (0,0) to (10,0) with half width 2, u is (2,0) and n is
// (0,2), so the quad covers x from -2 to 12 and y from -2 to 2.
void AddSegment(mc::UIMesh& mesh, mc::Vec2 a, mc::Vec2 b, float halfWidth, mc::Color32 c) {
    mc::Vec2 d{b.x - a.x, b.y - a.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two samples on the same spot have no direction, and the division below would be by zero.
    if (len <= 1e-6f) return;
    // Each piece runs on by half a width at both ends, so bends show no notch.
    const mc::Vec2 u{d.x / len * halfWidth, d.y / len * halfWidth};
    const mc::Vec2 n{-u.y, u.x};
    a = {a.x - u.x, a.y - u.y};
    b = {b.x + u.x, b.y + u.y};
    const mc::Vec2 p[4] = {
        {a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    const mc::Vec2 uv[4] = {};
    mesh.AddQuad(p, uv, c, 0);
}

// A fan of 16 triangles around the centre, each spanning 22.5 degrees.
void AddDisc(mc::UIMesh& mesh, mc::Vec2 c, float r, mc::Color32 col) {
    for (int i = 0; i < kCircleSteps; ++i) {
        const float a0 = 2 * mc::kPi * i / kCircleSteps, a1 = 2 * mc::kPi * (i + 1) / kCircleSteps;
        mesh.AddTriangle(c, {c.x + r * std::cos(a0), c.y + r * std::sin(a0)},
                         {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, {}, {}, {}, col, 0);
    }
}
}  // namespace

void TrackThumbnail::Fields(mc::FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("edgeColor", edgeColor);
    v.Field("laneColor", laneColor);
    v.Field("holeColor", holeColor);
    v.Field("shooterColor", shooterColor);
}

mc::Vec2 TrackThumbnail::FieldHalfSize() {
    return {mc::kReferenceScreenWidth * 0.5f / kPixelsPerUnit,
            mc::kReferenceScreenHeight * 0.5f / kPixelsPerUnit};
}

bool TrackThumbnail::SetLevel(int level) {
    // The old level is cleared before anything can fail, so a failed read leaves an empty track
    // and not the previous one.
    points_.clear();
    hasShooter_ = false;
    SetVerticesDirty();
    const std::string name = "LevelPath" + std::to_string(level);
    std::optional<std::string> text = ResourceManager::Instance()->LoadText(name);
    LevelPosConfig config;
    std::string error;
    if (!text || !ParseLevelPosConfig(*text, name, config, error)) return false;
    points_ = BezierCurves::GetDrawPoints_2(LevelPathPoints(config), kSamplesPerPiece);
    if (std::optional<GameLevelConfig> data = DataManager::Instance().ReadLevelData(level)) {
        float x = 0, y = 0;
        // The position is stored as text; the shooter is shown only if both numbers parse. Without
        // it the track still counts as loaded.
        if (ReadDecimalNumber(data->shootPos.x, x) && ReadDecimalNumber(data->shootPos.y, y)) {
            shooter_ = {x, y, 0};
            hasShooter_ = true;
        }
    }
    return points_.size() >= 2;
}

void TrackThumbnail::PopulateMesh(mc::UIMesh& mesh, const mc::MeshContext&) {
    mc::RectTransform* rt = rectTransform();
    if (!rt || points_.size() < 2) return;
    const mc::Rect r = rt->LocalRect();
    const mc::Vec2 half = FieldHalfSize();
    const float sx = r.w / (2 * half.x), sy = r.h / (2 * half.y);
    // One scale for both axes keeps discs round and the whole field inside the rect: with sx 20
    // and sy 30, both use 20.
    const float s = std::min(sx, sy);
    auto toLocal = [&](mc::Vec3 w) {
        return mc::Vec2{r.x + r.w * 0.5f + w.x * s, r.y + r.h * 0.5f + w.y * s};
    };
    // The entry may come from off the screen: only what lies on the field is drawn.
    auto onField = [&](mc::Vec3 w) { return std::fabs(w.x) <= half.x && std::fabs(w.y) <= half.y; };
    const mc::Color32 edge = mc::Color32::From(edgeColor * color),
                      lane = mc::Color32::From(laneColor * color);
    // All edge pieces go in before the first lane piece, so the edge of one piece does not cover
    // the lane of its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const float hw = (pass == 0 ? kEdgeWidth : kLaneWidth) * 0.5f * s;
        for (size_t i = 1; i < points_.size(); ++i)
            if (onField(points_[i - 1]) && onField(points_[i]))
                AddSegment(mesh, toLocal(points_[i - 1]), toLocal(points_[i]), hw, pass == 0 ? edge : lane);
    }
    AddDisc(mesh, toLocal(points_.back()), kHoleRadius * s, mc::Color32::From(holeColor * color));
    if (hasShooter_) {
        AddDisc(mesh, toLocal(shooter_), (kShooterRadius + 0.08f) * s, edge);
        AddDisc(mesh, toLocal(shooter_), kShooterRadius * s, mc::Color32::From(shooterColor * color));
    }
}
