#include "track/PathShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

using mc::Vec2;
using mc::Vec3;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 0.02;         // spacing of the dense polyline a shape is drawn as
constexpr double kMaxPieceTurn = 0.5;  // radians a fitted quadratic piece may turn (~29 degrees)
constexpr float kDefaultPiece = 1.2f;  // longest fitted piece on straight stretches

double Rad(double degrees) {
    return degrees * kPi / 180.0;
}

// Draws dense polylines: straight runs, arcs and arcs whose radius changes as they turn.
struct Pen {
    std::vector<Vec2> pts;
    double x = 0, y = 0, heading = 0;  // heading in radians, 0 = +x

    void Start(double px, double py, double h) {
        x = px, y = py, heading = h;
        pts.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    void Put() { pts.push_back({static_cast<float>(x), static_cast<float>(y)}); }
    void Line(double len) {
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(len) / kStep)));
        double dx = std::cos(heading) * len / n, dy = std::sin(heading) * len / n;
        for (int i = 0; i < n; ++i) {
            x += dx, y += dy;
            Put();
        }
    }
    // Turns by degrees (positive = left) while the radius goes from r0 to r1.
    void Spiral(double r0, double r1, double degrees) {
        double total = Rad(std::fabs(degrees));
        double sign = degrees < 0 ? -1 : 1;
        double rmax = std::max(std::fabs(r0), std::fabs(r1));
        int n = std::max(1, static_cast<int>(std::ceil(total * rmax / kStep)));
        double dt = total / n;
        for (int i = 0; i < n; ++i) {
            double r = r0 + (r1 - r0) * (i + 0.5) / n;
            double mid = heading + sign * dt / 2;
            x += std::cos(mid) * r * dt, y += std::sin(mid) * r * dt;
            heading += sign * dt;
            Put();
        }
    }
    void Arc(double r, double degrees) { Spiral(r, r, degrees); }
};

double Get(const PathShape::Values& v, const char* name) {
    auto it = v.find(name);
    return it == v.end() ? 0.0 : it->second;
}

// A superellipse point: exponent 2 is an ellipse, larger exponents square it off with round corners.
Vec2 Super(double cx, double cy, double rx, double ry, double angle, double sq) {
    double c = std::cos(angle), s = std::sin(angle), e = 2.0 / std::max(1.0, sq);
    double px = (c < 0 ? -1 : 1) * std::pow(std::fabs(c), e);
    double py = (s < 0 ? -1 : 1) * std::pow(std::fabs(s), e);
    return {static_cast<float>(cx + rx * px), static_cast<float>(cy + ry * py)};
}

// An inward spiral from the outer end at angle a0: the radii shrink by gap per turn, and by hook more over
// the last third of a turn, so that the inner end (where the hole sits) keeps off the lane around it.
std::vector<Vec2> SpiralIn(double cx, double cy, double rx, double ry, double turns, double gap, double a0,
                           double dir, double sq, double hook) {
    std::vector<Vec2> out;
    double len = turns * 2 * kPi * std::max(rx, ry);
    int n = std::max(8, static_cast<int>(std::ceil(len / (kStep * 0.5))));
    double hookFrom = std::max(0.0, turns - 0.33);
    for (int i = 0; i <= n; ++i) {
        double u = turns * i / n;
        double k = turns > hookFrom ? std::clamp((u - hookFrom) / (turns - hookFrom), 0.0, 1.0) : 0.0;
        double shrink = gap * u + hook * k * k * (3 - 2 * k);
        out.push_back(Super(cx, cy, std::max(0.05, rx - shrink), std::max(0.05, ry - shrink),
                            Rad(a0) + dir * 2 * kPi * u, sq));
    }
    return out;
}

double HeadingAt(const std::vector<Vec2>& p, bool atEnd) {
    size_t n = p.size();
    if (n < 2) return 0;
    // Look a little way along, past the very first step.
    size_t k = std::min<size_t>(n - 1, 5);
    Vec2 d = atEnd ? p[n - 1] - p[n - 1 - k] : p[k] - p[0];
    return std::atan2(d.y, d.x);
}

double WrapPi(double a) {
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

void Append(std::vector<Vec2>& to, const std::vector<Vec2>& from) {
    for (Vec2 p : from)
        if (to.empty() || Vec2::Distance(to.back(), p) > 1e-4f) to.push_back(p);
}

// A way out of the end of a shape that crosses its lanes (crossing levels only): a round bend into the
// direction exitAngle, then a straight run of exitLen.
void AppendExit(std::vector<Vec2>& out, const PathShape::Values& v) {
    if (Get(v, "exit") <= 0.5 || out.size() < 2) return;
    Pen pen;
    pen.Start(out.back().x, out.back().y, HeadingAt(out, true));
    double target = Rad(Get(v, "exitAngle"));
    double turn = WrapPi(target - pen.heading) * 180 / kPi;
    pen.Arc(std::max(0.4, Get(v, "exitRadius")), turn);
    pen.Line(Get(v, "exitLen"));
    Append(out, pen.pts);
}

std::vector<Vec2> BuildSpiral(const PathShape::Values& v) {
    double cx = Get(v, "cx"), cy = Get(v, "cy");
    std::vector<Vec2> sp =
        SpiralIn(cx, cy, Get(v, "rx"), Get(v, "ry"), Get(v, "turns"), Get(v, "gap"), Get(v, "start"),
                 Get(v, "dir") < 0 ? -1 : 1, Get(v, "sq"), Get(v, "hook"));
    std::vector<Vec2> out;
    double entry = Get(v, "entry");
    bool outward = Get(v, "out") > 0.5;
    // Walked outwards, the lead-in becomes a run out to the end hole.
    if (entry > 0) {
        Pen pen;
        double h = HeadingAt(sp, false);
        pen.Start(sp[0].x - std::cos(h) * entry, sp[0].y - std::sin(h) * entry, h);
        pen.Line(entry);
        Append(out, pen.pts);
    }
    Append(out, sp);
    AppendExit(out, v);
    if (outward) std::reverse(out.begin(), out.end());
    return out;
}

// Rows (or columns) joined by round U-turns; a row may bulge in a smooth wave.
std::vector<Vec2> BuildSerpentine(const PathShape::Values& v) {
    bool cols = Get(v, "cols") > 0.5;
    double a0 = Get(v, "x0"), a1 = Get(v, "x1");
    int rows = std::clamp(static_cast<int>(std::lround(Get(v, "rows"))), 1, 40);
    double gap = Get(v, "gap"), first = Get(v, "top"), wave = Get(v, "wave");
    double waves = std::max(1.0, std::round(Get(v, "waves")));
    int split = static_cast<int>(std::lround(Get(v, "split")));
    double splitGap = Get(v, "splitGap"), entry = Get(v, "entry"), hook = Get(v, "hook");
    bool fromHigh = Get(v, "from") > 0;  // the first row runs from x1 towards x0
    // Work in (u along a row, w across rows); rows step to smaller w. Columns map u -> y, w -> -x.
    auto put = [&](std::vector<Vec2>& out, double u, double w) {
        Vec2 p = cols ? Vec2{static_cast<float>(-w), static_cast<float>(u)}
                      : Vec2{static_cast<float>(u), static_cast<float>(w)};
        if (out.empty() || Vec2::Distance(out.back(), p) > 1e-4f) out.push_back(p);
    };
    std::vector<Vec2> out;
    double w = cols ? -first : first;
    bool forward = !fromHigh;
    double lo = std::min(a0, a1), hi = std::max(a0, a1);
    for (int r = 0; r < rows; ++r) {
        double from = forward ? lo : hi, to = forward ? hi : lo;
        if (r == 0 && entry > 0) {
            double start = forward ? from - entry : from + entry;
            int n = std::max(1, static_cast<int>(std::ceil(entry / kStep)));
            for (int i = 0; i < n; ++i) put(out, start + (from - start) * i / n, w);
        }
        int n = std::max(2, static_cast<int>(std::ceil((hi - lo) / kStep)));
        for (int i = 0; i <= n; ++i) {
            double t = static_cast<double>(i) / n;
            // Zero slope at both ends, so the row meets its U-turns smoothly.
            // Same bulge at the same place in every row (by position, not by walking direction).
            double tx = forward ? t : 1 - t;
            double bulge = wave * std::sin(kPi * waves * tx) * std::sin(kPi * tx);
            // The last row bends away from the one before it towards its end, where the hole sits.
            double k = r + 1 == rows ? std::clamp((t - 0.75) / 0.25, 0.0, 1.0) : 0.0;
            double away = hook * k * k * (3 - 2 * k);
            put(out, from + (to - from) * t, w + (cols ? -bulge : bulge) - away);
        }
        if (r + 1 == rows) break;
        double step = gap + (r + 1 == split ? splitGap : 0);
        double radius = step / 2, cu = to, cw = w - radius;
        int m = std::max(8, static_cast<int>(std::ceil(kPi * radius / kStep)));
        for (int i = 1; i < m; ++i) {
            double a = kPi * i / m;
            double du = std::sin(a) * radius * (forward ? 1 : -1);
            put(out, cu + du, cw + std::cos(a) * radius);
        }
        w -= step;
        forward = !forward;
    }
    AppendExit(out, v);
    return out;
}

// Two spirals sharing the field: out of the first one's middle, over an S-bend, into the second one.
std::vector<Vec2> BuildDouble(const PathShape::Values& v) {
    double gap = Get(v, "gap"), sq = Get(v, "sq");
    double x1 = Get(v, "x1"), y1 = Get(v, "y1"), x2 = Get(v, "x2"), y2 = Get(v, "y2");
    double rx = Get(v, "rx"), ry1 = Get(v, "ry1"), ry2 = Get(v, "ry2");
    // Both drawn as inward spirals turning clockwise from their bottom/top; the first is walked backward,
    // so the path leaves it along its outer lane heading +x and enters the second heading +x.
    std::vector<Vec2> a = SpiralIn(x1, y1, rx, ry1, Get(v, "turns1"), gap, -90, -1, sq, 0);
    std::vector<Vec2> b = SpiralIn(x2, y2, rx, ry2, Get(v, "turns2"), gap, 90, -1, sq, Get(v, "hook"));
    std::reverse(a.begin(), a.end());
    std::vector<Vec2> out = a;
    Vec2 p0 = a.back(), p1 = b.front();
    double m = std::max(1.0, static_cast<double>(Vec2::Distance(p0, p1))) * Get(v, "bend");
    int n = std::max(8, static_cast<int>(std::ceil(Vec2::Distance(p0, p1) * 2 / kStep)));
    for (int i = 1; i < n; ++i) {
        double t = static_cast<double>(i) / n, t2 = t * t, t3 = t2 * t;
        double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        out.push_back({static_cast<float>(h00 * p0.x + h10 * m + h01 * p1.x + h11 * m),
                       static_cast<float>(h00 * p0.y + h01 * p1.y)});
    }
    Append(out, b);
    return out;
}

// A figure-eight of two round lobes whose straight lanes cross at the waist, entered on the second lobe
// and ending in a curl inside it (crossing levels only).
std::vector<Vec2> BuildFigure8(const PathShape::Values& v) {
    double r = std::max(0.5, Get(v, "r")), h = std::max(r * 1.05, Get(v, "h"));
    double gap = Get(v, "gap"), join = std::clamp(Get(v, "join"), 0.0, 300.0);
    double beta = std::asin(r / h), t = std::sqrt(h * h - r * r);
    double lobe = 180 + 2 * beta * 180 / kPi;  // degrees turned around a lobe between the two lanes
    // Local frame: crossing at the origin, lobe A above (walked anticlockwise), lobe B below (clockwise).
    // The lane leaves B at its upper left heading up and right towards the crossing.
    double hUp = kPi / 2 - beta;
    double tx = -r * std::cos(beta), ty = -h + r * std::sin(beta);  // where the lane leaves B
    // The join point lies `join` degrees before that on B's clockwise circle.
    double ja = std::atan2(ty + h, tx) + Rad(join);
    double jx = r * std::cos(ja), jy = -h + r * std::sin(ja);
    double jh = hUp + Rad(join);
    Pen pen;
    double entry = Get(v, "entry");
    pen.Start(jx - std::cos(jh) * entry, jy - std::sin(jh) * entry, jh);
    if (entry > 0) pen.Line(entry);
    pen.Arc(r, -join);
    pen.Line(2 * t);
    pen.Arc(r, lobe);
    pen.Line(2 * t);
    // The curl: shrink by one lane before passing the join point again, then on at the same rate.
    double before = std::max(60.0, lobe - join);
    double curl = std::max(0.0, Get(v, "curl")) * 360;
    double rate = gap / before;  // radius lost per degree
    double rEnd = std::max(0.45, r - rate * curl);
    double hook = std::min(Get(v, "hook"), rEnd - 0.35);
    pen.Spiral(r, rEnd, -(r - rEnd) / rate);
    if (hook > 0) pen.Spiral(rEnd, rEnd - hook, -90);
    std::vector<Vec2> out = pen.pts;
    double tilt = Rad(Get(v, "tilt")), c = std::cos(tilt), s = std::sin(tilt);
    double cx = Get(v, "cx"), cy = Get(v, "cy");
    for (Vec2& p : out)
        p = {static_cast<float>(cx + c * p.x - s * p.y), static_cast<float>(cy + s * p.x + c * p.y)};
    return out;
}

const std::vector<PathShape::Param> kCommon = {
    {"ox", 0, "moves the whole shape right by this much"},
    {"oy", 0, "moves the whole shape up by this much"},
    {"rot", 0, "turns the whole shape about the middle of the field, degrees anticlockwise"},
    {"mirror", 0, "1 mirrors the shape left to right"},
    {"piece", kDefaultPiece, "longest Bezier piece written to the path file"},
};

std::vector<PathShape::Param> With(std::vector<PathShape::Param> own) {
    own.insert(own.end(), kCommon.begin(), kCommon.end());
    return own;
}

}  // namespace

const std::vector<PathShape::Family>& PathShape::Families() {
    static const std::vector<Family> families = {
        {"spiral", "a spiral around a middle, inwards (or outwards with out=1)",
         With(
             {{"cx", 0, "middle x"},
              {"cy", 0.2f, "middle y"},
              {"rx", 2.7f, "outer half width"},
              {"ry", 3.1f, "outer half height"},
              {"turns", 2, "turns of the spiral"},
              {"gap", 0.72f, "distance between neighbouring lanes"},
              {"start", 90, "angle of the outer end, degrees (90 = top)"},
              {"dir", -1, "1 anticlockwise, -1 clockwise (walking inwards)"},
              {"sq", 2, "2 round, up to 4 for a rounded box"},
              {"hook", 0.2f, "extra inward bend of the inner end, away from the lane around it"},
              {"entry", 3, "straight lead-in to the outer end (with out=1: the run from it to the end hole)"},
              {"out", 0, "1 walks the spiral from the middle outwards"},
              {"exit", 0, "1 leaves the middle across the outer lanes (crossing levels)"},
              {"exitAngle", -90, "direction of that way out, degrees"},
              {"exitRadius", 0.7f, "radius of the bend into the way out"},
              {"exitLen", 3, "length of the way out"}})},
        {"serpentine", "rows joined by round U-turns (columns with cols=1)",
         With({{"x0", -2.3f, "where the rows begin (columns: bottom)"},
               {"x1", 2.3f, "where the rows end (columns: top)"},
               {"top", 2.6f, "y of the first row (columns: x of the first column)"},
               {"rows", 6, "number of rows"},
               {"gap", 0.9f, "distance between neighbouring rows"},
               {"from", -1, "-1 the first row runs from x0 to x1, 1 the other way"},
               {"entry", 2, "straight lead-in before the first row"},
               {"wave", 0, "height of a smooth bulge in every row"},
               {"waves", 1, "half waves of the bulge per row"},
               {"split", 0, "after this row the next one is splitGap further away"},
               {"splitGap", 0, "extra room after row split (for the shooter)"},
               {"cols", 0, "1 turns rows into columns"},
               {"hook", 0.2f, "how far the end of the last row bends away from the row before"},
               {"exit", 0, "1 leaves the last row across the others (crossing levels)"},
               {"exitAngle", 90, "direction of that way out, degrees"},
               {"exitRadius", 0.7f, "radius of the bend into the way out"},
               {"exitLen", 5, "length of the way out"}})},
        {"double", "two spirals sharing the field: out of the first, into the second",
         With({{"x1", 0, "middle x of the first spiral"},
               {"y1", 1.8f, "middle y of the first spiral"},
               {"x2", 0, "middle x of the second spiral"},
               {"y2", -1.9f, "middle y of the second spiral"},
               {"rx", 2.6f, "outer half width of both"},
               {"ry1", 1.5f, "outer half height of the first"},
               {"ry2", 1.6f, "outer half height of the second"},
               {"turns1", 1, "turns of the first"},
               {"turns2", 1.5f, "turns of the second"},
               {"gap", 0.72f, "distance between neighbouring lanes"},
               {"sq", 2, "2 round, up to 4 for rounded boxes"},
               {"hook", 0.2f, "extra inward bend at the inner end of the second"},
               {"bend", 1, "how long the S-bend between them runs sideways"}})},
        {"figure8", "a figure-eight of two lobes crossing at the waist, ending in a curl (crossing levels)",
         With({{"cx", 0, "x of the crossing"},
               {"cy", -0.5f, "y of the crossing"},
               {"r", 1.5f, "radius of the lobes"},
               {"h", 1.9f, "distance from the crossing to each lobe's middle"},
               {"tilt", 0, "turns the eight, degrees anticlockwise"},
               {"join", 90, "degrees of the lower lobe walked before the first crossing"},
               {"entry", 3, "straight lead-in to the lower lobe"},
               {"curl", 1, "turns of the closing curl inside the lower lobe"},
               {"gap", 0.72f, "distance between the lobe and the curl"},
               {"hook", 0.2f, "extra inward bend at the end of the curl"}})},
    };
    return families;
}

const PathShape::Family* PathShape::FindFamily(const std::string& name) {
    for (const Family& f : Families())
        if (name == f.name) return &f;
    return nullptr;
}

std::string PathShape::FamilyNames() {
    std::string s;
    for (const Family& f : Families()) s += (s.empty() ? "" : ", ") + std::string(f.name);
    return s;
}

std::string PathShape::ParamNames(const Family& family) {
    std::string s;
    for (const Param& p : family.params) s += (s.empty() ? "" : ", ") + std::string(p.name);
    return s;
}

bool PathShape::ParseParams(const Family& family, const std::string& text, Values& out, std::string& error) {
    out.clear();
    for (const Param& p : family.params) out[p.name] = p.value;
    std::set<std::string> seen;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::string(" \t\r\n,;").find(text[i]) != std::string::npos) ++i;
        if (i == text.size()) break;
        size_t end = i;
        while (end < text.size() && std::string(" \t\r\n,;").find(text[end]) == std::string::npos) ++end;
        std::string item = text.substr(i, end - i);
        i = end;
        size_t eq = item.find('=');
        if (eq == std::string::npos) {
            error = "'" + item + "' is not name=value";
            return false;
        }
        std::string name = item.substr(0, eq), value = item.substr(eq + 1);
        bool known = false;
        for (const Param& p : family.params) known = known || name == p.name;
        if (!known) {
            error = "unknown parameter '" + name + "' for " + family.name + " (" + ParamNames(family) + ")";
            return false;
        }
        if (!seen.insert(name).second) {
            error = "parameter '" + name + "' is given twice";
            return false;
        }
        char* stop = nullptr;
        double d = value.empty() ? NAN : std::strtod(value.c_str(), &stop);
        if (value.empty() || *stop != '\0' || !std::isfinite(d) || std::fabs(d) > 1000) {
            error = "parameter '" + name + "' needs a number, got '" + value + "'";
            return false;
        }
        out[name] = static_cast<float>(d);
    }
    return true;
}

std::vector<Vec3> PathShape::Build(const Family& family, const Values& given) {
    Values v;
    for (const Param& p : family.params) v[p.name] = p.value;
    for (const auto& [k, val] : given) v[k] = val;
    std::string name = family.name;
    std::vector<Vec2> dense;
    if (name == "spiral")
        dense = BuildSpiral(v);
    else if (name == "serpentine")
        dense = BuildSerpentine(v);
    else if (name == "double")
        dense = BuildDouble(v);
    else if (name == "figure8")
        dense = BuildFigure8(v);
    double rot = Rad(Get(v, "rot")), c = std::cos(rot), s = std::sin(rot);
    bool mirror = Get(v, "mirror") > 0.5;
    double ox = Get(v, "ox"), oy = Get(v, "oy");
    for (Vec2& p : dense) {
        double x = mirror ? -p.x : p.x, y = p.y;
        p = {static_cast<float>(c * x - s * y + ox), static_cast<float>(s * x + c * y + oy)};
    }
    return FitQuadratic(dense, std::clamp(static_cast<float>(Get(v, "piece")), 0.2f, 5.0f));
}

bool PathShape::Build(const std::string& shape, const std::string& params, std::vector<Vec3>& controls,
                      std::string& error) {
    const Family* f = FindFamily(shape);
    if (!f) {
        error = "unknown shape '" + shape + "' (" + FamilyNames() + ")";
        return false;
    }
    Values v;
    if (!ParseParams(*f, params, v, error)) return false;
    controls = Build(*f, v);
    return true;
}

std::vector<Vec3> PathShape::FitQuadratic(const std::vector<Vec2>& dense, float maxPiece) {
    std::vector<Vec3> out;
    if (dense.size() < 3) {
        Vec2 a = dense.empty() ? Vec2{} : dense.front(), b = dense.empty() ? Vec2{} : dense.back();
        out = {Vec3(a), Vec3((a + b) * 0.5f), Vec3(b)};
        return out;
    }
    size_t n = dense.size();
    std::vector<double> len(n, 0.0), turn(n, 0.0);
    for (size_t i = 1; i < n; ++i) len[i] = len[i - 1] + Vec2::Distance(dense[i], dense[i - 1]);
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec2 a = dense[i] - dense[i - 1], b = dense[i + 1] - dense[i];
        turn[i] = turn[i - 1] + std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
    }
    turn[n - 1] = turn[n - 2];
    auto at = [&](double s) {  // the polyline point at length s
        size_t k = static_cast<size_t>(std::upper_bound(len.begin(), len.end(), s) - len.begin());
        if (k == 0) return dense.front();
        if (k >= n) return dense.back();
        double seg = len[k] - len[k - 1];
        float f = seg > 1e-9 ? static_cast<float>((s - len[k - 1]) / seg) : 0.0f;
        return dense[k - 1] + (dense[k] - dense[k - 1]) * f;
    };
    size_t a = 0;
    out.push_back(Vec3(dense[0]));
    while (a + 1 < n) {
        size_t b = a + 1;
        while (b + 1 < n && len[b + 1] - len[a] <= maxPiece && turn[b + 1] - turn[a] <= kMaxPieceTurn) ++b;
        // Leave no sliver of a last piece.
        if (b + 1 < n && len[n - 1] - len[b] < 0.15) b = n - 1;
        Vec2 pa = dense[a], pb = dense[b], mid = at((len[a] + len[b]) / 2);
        out.push_back(Vec3(mid * 2.0f - (pa + pb) * 0.5f));
        out.push_back(Vec3(pb));
        a = b;
    }
    return out;
}
