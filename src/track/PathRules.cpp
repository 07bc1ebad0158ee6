#include "track/PathRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "track/BezierCurves.h"

using mc::Vec2;
using mc::Vec3;

namespace {

constexpr float kSameLane = 1.05f;  // points closer than this along the path may be close in space
constexpr float kTurnArm = 0.2f;    // half the chord over which a bend's radius is measured
constexpr float kShooterMargin = 0.6f;
constexpr float kHoleMargin = 0.45f;
constexpr float kHoleSameLane = 1.6f;
constexpr size_t kMaxMarks = 200;
constexpr float kMarkSpacing = 0.3f;  // marks of one rule closer than this are one mark

std::string At(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
    return buf;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The HUD area that covers a point (a ball's middle, margin around it); nullptr when none does.
const PathRules::Area* HudAreaAt(Vec2 p, float margin) {
    for (const PathRules::Area& a : PathRules::HudAreas())
        if (p.x > a.x0 - margin && p.x < a.x1 + margin && p.y > a.y0 - margin && p.y < a.y1 + margin)
            return &a;
    return nullptr;
}

// The HUD area (or "the screen edge") that hides a point.
std::string HiddenBy(Vec2 p, float margin) {
    if (const PathRules::Area* a = HudAreaAt(p, margin)) return std::string("under the ") + a->name;
    return "off the screen";
}

// Buckets of a uniform grid keyed by cell.
struct Grid {
    float cell;
    std::unordered_map<long long, std::vector<int>> cells;
    explicit Grid(float c) : cell(c) {}
    static long long Key(int cx, int cy) { return (static_cast<long long>(cx) << 32) ^ (cy & 0xffffffffLL); }
    int C(float v) const { return static_cast<int>(std::floor(v / cell)); }
    void Add(Vec2 lo, Vec2 hi, int id) {
        for (int x = C(lo.x); x <= C(hi.x); ++x)
            for (int y = C(lo.y); y <= C(hi.y); ++y) cells[Key(x, y)].push_back(id);
    }
};

bool Intersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& at) {
    Vec2 r = b - a, s = d - c;
    float den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < 1e-9f) return false;
    Vec2 q = c - a;
    float t = (q.x * s.y - q.y * s.x) / den, u = (q.x * r.y - q.y * r.x) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    at = a + r * t;
    return true;
}

}  // namespace

const std::vector<int>& PathRules::CrossingLevels() {
    static const std::vector<int> levels{6, 28, 40, 48, 62, 68, 71, 76, 80, 82, 83, 85, 95, 100};
    return levels;
}

bool PathRules::IsCrossingLevel(int level) {
    const std::vector<int>& l = CrossingLevels();
    return std::find(l.begin(), l.end(), level) != l.end();
}

const std::vector<PathRules::Area>& PathRules::HudAreas() {
    // Measured on the level screen (640 x 1136 pixels, 100 pixels a unit, y up from the middle).
    static const std::vector<Area> areas{
        {"top bar", -3.2f, 4.13f, 3.2f, 5.68f},
        {"goal banner", -3.2f, 3.28f, 0.4f, 4.13f},
        {"skill buttons", -3.2f, -5.68f, 1.55f, -4.45f},
        {"pet", 1.0f, -5.68f, 3.2f, -2.3f},
    };
    return areas;
}

bool PathRules::Visible(Vec2 p, float margin) {
    if (std::fabs(p.x) > kHalfWidth - margin || std::fabs(p.y) > kHalfHeight - margin) return false;
    return HudAreaAt(p, margin) == nullptr;
}

namespace {

using Report = PathRules::Report;

// The track as the rules see it: the samples in the plane and the path length up to each.
struct Track {
    std::vector<Vec2> p;
    std::vector<float> s;
    int n = 0;
    int first = 0;  // the first sample that shows on screen

    explicit Track(const std::vector<Vec3>& samples) {
        for (const Vec3& v : samples) p.push_back({v.x, v.y});
        n = static_cast<int>(p.size());
        s.assign(n, 0);
        for (int i = 1; i < n; ++i) s[i] = s[i - 1] + Vec2::Distance(p[i], p[i - 1]);
    }
};

// What the rules find, written into the report: a few problems in words and every place a rule breaks.
struct Findings {
    static constexpr size_t kMaxProblems = 8;
    Report& rep;

    void Problem(const std::string& text) {
        if (rep.problems.size() < kMaxProblems) rep.problems.push_back(text);
    }
    // Neighbouring samples of one fault mark one place, not twenty.
    void Mark(const char* rule, Vec2 at) {
        if (rep.marks.size() >= kMaxMarks) return;
        for (const PathRules::Mark& m : rep.marks)
            if (m.rule == rule && Vec2::Distance(m.at, at) < kMarkSpacing) return;
        rep.marks.push_back({rule, at});
    }
};

// On screen and clear of the HUD once it has shown; before that it may come in from off the screen or
// from under the HUD along the screen's edges. False when it never shows (nothing more to judge).
bool CheckOnScreen(Track& t, Findings& f) {
    const std::vector<Vec2>& p = t.p;
    int first = 0;
    while (first < t.n && !PathRules::Visible(p[first])) ++first;
    t.first = first;
    if (first == t.n) {
        f.Problem("the track never shows on screen");
        f.Mark("field", p[0]);
        return false;
    }
    f.rep.hiddenEntry = t.s[first];
    if (f.rep.hiddenEntry > PathRules::kMaxHiddenEntry) {
        f.Problem("the entry runs " + Num(f.rep.hiddenEntry) + " off screen or under the HUD (at most " +
                  Num(PathRules::kMaxHiddenEntry) + ")");
        f.Mark("entry", p[first]);
    }
    bool reported = false;
    for (int i = first; i < t.n; ++i)
        if (!PathRules::Visible(p[i])) {
            std::string where = HiddenBy(p[i], PathRules::kBallRadius);
            if (!reported) f.Problem("the track goes " + where + " at " + At(p[i]));
            reported = true;
            f.Mark(where == "off the screen" ? "field" : "hud", p[i]);
        }
    return true;
}

void CheckLength(const Track& t, Findings& f) {
    if (f.rep.length < PathRules::kMinLength) {
        f.Problem("the path is " + Num(f.rep.length) + " long, shorter than " + Num(PathRules::kMinLength));
        f.Mark("length", t.p[t.n - 1]);
    }
}

// Round turns only: the radius of the circle through each sample and the samples an arm's length
// along the path either side of it.
void CheckBends(const Track& t, Findings& f) {
    const std::vector<Vec2>& p = t.p;
    const std::vector<float>& s = t.s;
    const int n = t.n;
    bool reported = false;
    for (int i = 1, a = 0, b = 1; i + 1 < n; ++i) {
        while (a + 1 < i && s[i] - s[a + 1] >= kTurnArm) ++a;
        if (b <= i) b = i + 1;
        while (b + 1 < n && s[b] - s[i] < kTurnArm) ++b;
        if (s[i] - s[a] < kTurnArm * 0.5f || s[b] - s[i] < kTurnArm * 0.5f) continue;
        float ab = Vec2::Distance(p[a], p[i]), bc = Vec2::Distance(p[i], p[b]),
              ca = Vec2::Distance(p[a], p[b]);
        float cross =
            std::fabs((p[i].x - p[a].x) * (p[b].y - p[a].y) - (p[i].y - p[a].y) * (p[b].x - p[a].x));
        if (cross < 1e-7f) continue;
        float radius = ab * bc * ca / (2 * cross);
        if (radius < PathRules::kMinTurnRadius) {
            if (!reported)
                f.Problem("a bend of radius " + Num(radius) + " at " + At(p[i]) + " is too sharp (at least " +
                          Num(PathRules::kMinTurnRadius) + ")");
            reported = true;
            f.Mark("bend", p[i]);
        }
    }
}

struct Crossings {
    std::vector<Vec2> at;  // every place the path crosses itself
    float worstAngle = 180;
    Vec2 worstAt;
};

// Where the path crosses itself, and the narrowest angle of its lanes there.
Crossings FindCrossings(const Track& t) {
    const std::vector<Vec2>& p = t.p;
    const std::vector<float>& s = t.s;
    Crossings c;
    Grid grid(0.5f);
    for (int i = 0; i + 1 < t.n; ++i)
        grid.Add({std::min(p[i].x, p[i + 1].x), std::min(p[i].y, p[i + 1].y)},
                 {std::max(p[i].x, p[i + 1].x), std::max(p[i].y, p[i + 1].y)}, i);
    for (auto& [key, ids] : grid.cells) {
        for (size_t x = 0; x < ids.size(); ++x)
            for (size_t y = x + 1; y < ids.size(); ++y) {
                int i = std::min(ids[x], ids[y]), j = std::max(ids[x], ids[y]);
                if (s[j] - s[i + 1] < kSameLane) continue;
                Vec2 at;
                if (!Intersect(p[i], p[i + 1], p[j], p[j + 1], at)) continue;
                bool known = false;
                for (Vec2 k : c.at) known = known || Vec2::Distance(k, at) < 0.05f;
                if (known) continue;
                c.at.push_back(at);
                Vec2 u = (p[i + 1] - p[i]).Normalized(), v = (p[j + 1] - p[j]).Normalized();
                float angle = std::acos(std::clamp(std::fabs(Vec2::Dot(u, v)), 0.0f, 1.0f)) * 57.29578f;
                if (angle < c.worstAngle) c.worstAngle = angle, c.worstAt = at;
            }
    }
    return c;
}

// Crossings closer together than a lane count as one.
std::vector<Vec2> DistinctCrossings(const std::vector<Vec2>& at) {
    std::vector<Vec2> distinct;
    for (Vec2 c : at) {
        bool near = false;
        for (Vec2 d : distinct) near = near || Vec2::Distance(c, d) < PathRules::kLaneDistance;
        if (!near) distinct.push_back(c);
    }
    return distinct;
}

// The path crosses itself on the crossing levels, at a wide enough angle, and nowhere else. Returns the
// crossings the lane rule makes room around (none off the crossing levels).
std::vector<Vec2> CheckCrossings(const Track& t, int level, Findings& f) {
    Crossings c = FindCrossings(t);
    std::vector<Vec2> distinct = DistinctCrossings(c.at);
    f.rep.crossings = static_cast<int>(distinct.size());
    const bool crossingLevel = PathRules::IsCrossingLevel(level);
    if (!crossingLevel && f.rep.crossings > 0) {
        f.Problem("the path crosses itself at " + At(distinct[0]) + " but level " + std::to_string(level) +
                  " is not a crossing level");
        for (Vec2 d : distinct) f.Mark("crossing", d);
    }
    if (crossingLevel && f.rep.crossings == 0)
        f.Problem("level " + std::to_string(level) +
                  " is a crossing level but its path never crosses itself");
    if (crossingLevel && c.worstAngle < PathRules::kMinCrossingAngle) {
        f.Problem("lanes cross at " + Num(c.worstAngle) + " degrees at " + At(c.worstAt) + " (at least " +
                  Num(PathRules::kMinCrossingAngle) + ")");
        f.Mark("crossing-angle", c.worstAt);
    }
    if (!crossingLevel) c.at.clear();
    return c.at;
}

// Neighbouring lanes far enough apart that their balls never touch, except near a crossing.
void CheckLanes(const Track& t, const std::vector<Vec2>& crossings, Findings& f) {
    const std::vector<Vec2>& p = t.p;
    const std::vector<float>& s = t.s;
    const int n = t.n;
    auto nearCrossing = [&](Vec2 q) {
        for (Vec2 c : crossings)
            if (Vec2::Distance(c, q) < PathRules::kCrossingZone) return true;
        return false;
    };
    Grid grid(PathRules::kLaneDistance);
    for (int i = 0; i < n; ++i) grid.Add(p[i], p[i], i);
    f.rep.nearestLane = 1e9f;
    float worst = 1e9f;
    Vec2 worstAt;
    std::vector<Vec2> closeAt;
    for (int i = 0; i < n; ++i) {
        int cx = grid.C(p[i].x), cy = grid.C(p[i].y);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                auto it = grid.cells.find(Grid::Key(cx + dx, cy + dy));
                if (it == grid.cells.end()) continue;
                for (int j : it->second) {
                    if (j <= i || s[j] - s[i] < kSameLane) continue;
                    float d = Vec2::Distance(p[i], p[j]);
                    if (d >= PathRules::kLaneDistance) continue;
                    if (nearCrossing(p[i]) || nearCrossing(p[j])) continue;
                    if (d < worst) worst = d, worstAt = (p[i] + p[j]) * 0.5f;
                    closeAt.push_back((p[i] + p[j]) * 0.5f);
                }
            }
    }
    if (worst < PathRules::kLaneDistance) {
        f.Problem("two lanes come within " + Num(worst) + " of each other at " + At(worstAt) + " (at least " +
                  Num(PathRules::kLaneDistance) + ")");
        for (Vec2 c : closeAt) f.Mark("lanes", c);
    }
    // The nearest approach for reports: sampled coarsely over well separated points.
    for (int i = 0; i < n; i += 4)
        for (int j = i + 4; j < n; j += 4)
            if (s[j] - s[i] >= kSameLane * 1.5f && !nearCrossing(p[i]) && !nearCrossing(p[j]))
                f.rep.nearestLane = std::min(f.rep.nearestLane, Vec2::Distance(p[i], p[j]));
}

// The end hole: visible, free of other lanes.
void CheckHole(const Track& t, Findings& f) {
    const Vec2 hole = t.p[t.n - 1];
    if (!PathRules::Visible(hole, kHoleMargin)) {
        f.Problem("the end hole at " + At(hole) + " is " + HiddenBy(hole, kHoleMargin));
        f.Mark("hole", hole);
    }
    for (int i = 0; i < t.n; ++i)
        if (t.s[t.n - 1] - t.s[i] > kHoleSameLane &&
            Vec2::Distance(t.p[i], hole) < PathRules::kHoleClearance) {
            f.Problem("a lane passes " + Num(Vec2::Distance(t.p[i], hole)) + " from the end hole at " +
                      At(hole) + " (at least " + Num(PathRules::kHoleClearance) + ")");
            f.Mark("hole", hole);
            break;
        }
}

// The shooter: visible, and well clear of the track once the track shows.
void CheckShooter(const Track& t, Vec2 shooter, Findings& f) {
    Report& rep = f.rep;
    if (!PathRules::Visible(shooter, kShooterMargin)) {
        rep.shooterProblems.push_back("the shooter at " + At(shooter) + " is " +
                                      HiddenBy(shooter, kShooterMargin));
        f.Mark("shooter", shooter);
    }
    rep.shooterDistance = 1e9f;
    Vec2 nearest;
    for (int i = t.first; i < t.n; ++i) {
        float d = Vec2::Distance(t.p[i], shooter);
        if (d < rep.shooterDistance) rep.shooterDistance = d, nearest = t.p[i];
    }
    if (rep.shooterDistance < PathRules::kShooterClearance) {
        rep.shooterProblems.push_back("the shooter at " + At(shooter) + " is " + Num(rep.shooterDistance) +
                                      " from the track at " + At(nearest) + " (at least " +
                                      Num(PathRules::kShooterClearance) + ")");
        f.Mark("shooter", shooter);
        f.Mark("shooter", nearest);
    }
}

}  // namespace

PathRules::Report PathRules::Check(const std::vector<Vec3>& controls, Vec3 shooter, int level) {
    Report rep;
    std::vector<Vec3> samples = BezierCurves::GetDrawPoints_2(controls, BezierCurves::kSamplesPerPiece);
    if (samples.size() < 3) {
        rep.problems.push_back("the path needs at least three control points");
        return rep;
    }
    Track track(samples);
    rep.length = track.s[track.n - 2];
    Findings findings{rep};
    if (!CheckOnScreen(track, findings)) return rep;
    CheckLength(track, findings);
    CheckBends(track, findings);
    const std::vector<Vec2> crossings = CheckCrossings(track, level, findings);
    CheckLanes(track, crossings, findings);
    CheckHole(track, findings);
    CheckShooter(track, {shooter.x, shooter.y}, findings);
    return rep;
}
