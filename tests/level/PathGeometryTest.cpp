// Path geometry: sampling Bezier chains, path lengths and places along the polyline. The reference
// functions below are the plain walks over the points; path lengths must equal them bit for bit, places
// to within the rounding of a sum taken in another order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Random.h"
#include "path/BezierPathController.h"
#include "track/BezierCurves.h"

using mc::Vec3;

namespace {

// Walk from the start: the sum of the segments before the point headed for, plus the rest.
float WalkLen(const std::vector<Vec3>& pts, Vec3 pos, Vec3 next) {
    int k = -1;
    for (size_t i = 0; i < pts.size(); ++i)
        if (pts[i] == next) {
            k = static_cast<int>(i);
            break;
        }
    if (k <= 0) return 0;
    float sum = 0;
    for (int i = 1; i <= k - 1; ++i) sum += (pts[i] - pts[i - 1]).Length();
    return sum + (pos - pts[k - 1]).Length();
}

std::vector<Vec3> Straight(int n, float step) {
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(step * static_cast<float>(i), 0, 0);
    return pts;
}

std::vector<Vec3> Wavy(int n) {
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) * 0.07f;
        pts.emplace_back(t, std::sin(t * 1.3f) * 2.0f, 0);
    }
    return pts;
}

}  // namespace

TEST(BezierCurves, QuadraticChainSamplesNineteenPointsPerPiece) {
    std::vector<Vec3> five{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, -2, 0}, {4, 0, 0}};
    auto pts = BezierCurves::GetDrawPoints_2(five, 20);
    ASSERT_EQ(pts.size(), 39u);
    EXPECT_EQ(pts[0], five[0]);
    EXPECT_EQ(pts[1], BezierCurves::Bezier_2(five[0], five[1], five[2], 0.05f));
    EXPECT_EQ(pts[19], BezierCurves::Bezier_2(five[0], five[1], five[2], 0.95f));
    EXPECT_EQ(pts[20], BezierCurves::Bezier_2(five[2], five[3], five[4], 0.05f));
    for (const Vec3& p : pts) {
        EXPECT_NE(p, five[2]);
        EXPECT_NE(p, five[4]);
    }
    // A sixth control point completes no piece and changes nothing.
    auto six = five;
    six.emplace_back(9, 9, 0);
    EXPECT_EQ(BezierCurves::GetDrawPoints_2(six, 20), pts);
    // 2k + 1 controls give 1 + k (count - 1) points.
    EXPECT_EQ(BezierCurves::GetDrawPoints_2(five, 7).size(), 1u + 2u * 6u);
    EXPECT_TRUE(BezierCurves::GetDrawPoints_2({{0, 0, 0}, {1, 1, 0}}, 20).empty());
}

TEST(BezierCurves, CubicMatchesItsEndsAndSteppingByThree) {
    Vec3 a{0, 0, 0}, b{1, 3, 0}, c{3, 3, 0}, d{4, 0, 0};
    EXPECT_EQ(BezierCurves::Bezier_3(a, b, c, d, 0), a);
    EXPECT_EQ(BezierCurves::Bezier_3(a, b, c, d, 1), d);
    auto pts = BezierCurves::GetDrawPoints({a, b, c, d, {5, -3, 0}, {7, -3, 0}, {8, 0, 0}}, 10);
    EXPECT_EQ(pts.size(), 1u + 2u * 9u);
}

TEST(PathLength, EqualsTheWalkFromTheStart) {
    BezierPathController c;
    c.UsePathPoints(Wavy(300));
    const auto& pts = c.pathPoints;
    mc::Random::Seed(7);
    for (int trial = 0; trial < 500; ++trial) {
        int k = mc::Random::Range(0, static_cast<int>(pts.size()));
        float f = mc::Random::Value();
        Vec3 pos = k > 0 ? Vec3::Lerp(pts[k - 1], pts[k], f) : pts[0];
        EXPECT_EQ(c.GetLenInPath(pos, pts[k]), WalkLen(pts, pos, pts[k])) << k;
    }
    // Heading for the first point, or for a point not on the path: 0.
    EXPECT_EQ(c.GetLenInPath(pts[0], pts[0]), 0.0f);
    EXPECT_EQ(c.GetLenInPath(pts[5], Vec3(100, 100, 0)), 0.0f);
    // Standing exactly on point 3 heading for point 4: the first three segments.
    float three = (pts[1] - pts[0]).Length() + (pts[2] - pts[1]).Length() + (pts[3] - pts[2]).Length();
    EXPECT_EQ(c.GetLenInPath(pts[3], pts[4]), three);
    // The end length is that of the second-to-last point.
    EXPECT_EQ(c.endPosDistanceForPath, WalkLen(pts, pts[pts.size() - 2], pts.back()));
}

TEST(PathLength, DuplicatePointsUseTheFirstIndexLikeTheSearch) {
    BezierPathController c;
    std::vector<Vec3> pts{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    c.UsePathPoints(pts);
    EXPECT_EQ(c.PointIndex(Vec3(1, 0, 0)), 1);
    EXPECT_EQ(c.GetLenInPath(Vec3(1.5f, 0, 0), Vec3(2, 0, 0)), WalkLen(pts, Vec3(1.5f, 0, 0), Vec3(2, 0, 0)));
    // -0 equals +0 as the search sees it.
    EXPECT_EQ(c.PointIndex(Vec3(-0.0f, 0, 0)), 0);
    EXPECT_EQ(c.PointIndex(Vec3(NAN, 0, 0)), -1);
}

TEST(PathPlace, ForwardLandsOnPointsAsTheNextSegmentStart) {
    BezierPathController c;
    c.UsePathPoints(Straight(10, 0.5f));
    const auto& p = c.pathPoints;
    // From 0.1 along the first segment, 0.4 more ends exactly on point 1: reported heading for point 2.
    auto v = c.ComputePosForMoveInPathForward(Vec3(0.1f, 0, 0), 0.4f, p[1]);
    EXPECT_EQ(v.nextIndex, 2);
    EXPECT_EQ(v.position, p[1]);
    // Inside the first segment.
    v = c.ComputePosForMoveInPathForward(Vec3(0.1f, 0, 0), 0.2f, p[1]);
    EXPECT_EQ(v.nextIndex, 1);
    EXPECT_NEAR(v.position.x, 0.3f, 1e-6);
    // Across several points.
    v = c.ComputePosForMoveInPathForward(Vec3(0.1f, 0, 0), 1.7f, p[1]);
    EXPECT_EQ(v.nextIndex, 4);
    EXPECT_NEAR(v.position.x, 1.8f, 1e-5);
    // Not on the path.
    v = c.ComputePosForMoveInPathForward(Vec3(0.1f, 0, 0), 1, Vec3(7, 7, 7));
    EXPECT_EQ(v.nextIndex, 0);
    EXPECT_EQ(v.position, Vec3());
    // Beyond the end: the last point.
    v = c.ComputePosForMoveInPathForward(Vec3(0.1f, 0, 0), 100, p[1]);
    EXPECT_EQ(v.nextIndex, 9);
    EXPECT_EQ(v.position, p[9]);
}

TEST(PathPlace, NegativeForwardIsBackward) {
    BezierPathController c;
    c.UsePathPoints(Wavy(200));
    const auto& p = c.pathPoints;
    struct Case {
        int k;
        float f, len;
    };
    for (Case cs :
         {Case{50, 0.3f, 0.01f}, Case{50, 0.3f, 1.0f}, Case{120, 0.9f, 3.3f}, Case{3, 0.5f, 50.0f}}) {
        Vec3 pos = Vec3::Lerp(p[cs.k - 1], p[cs.k], cs.f);
        auto a = c.ComputePosForMoveInPathForward(pos, -cs.len, p[cs.k]);
        auto b = c.ComputePosForMoveInPathBackWard(pos, cs.len, p[cs.k]);
        EXPECT_EQ(a.nextIndex, b.nextIndex);
        EXPECT_EQ(a.position, b.position);
        if (cs.len < 10) {
            // Going back by a length lowers the path length by that length.
            EXPECT_NEAR(c.GetLenInPath(b.position, p[b.nextIndex]), c.GetLenInPath(pos, p[cs.k]) - cs.len,
                        1e-3);
        } else {
            EXPECT_EQ(b.nextIndex, 0);  // past the first point
        }
    }
}

namespace {
struct Place {
    int next;
    Vec3 pos;
};
// The walks over the points that the place queries replace with a search of the path lengths.
Place WalkForward(const std::vector<Vec3>& p, Vec3 from, float len, int a) {
    float m = (p[a] - from).Length();
    if (m > len) return {a, from + (p[a] - from).Normalized() * len};
    float e = len - m;
    for (int d = a; d + 1 < static_cast<int>(p.size()); ++d) {
        float seg = (p[d + 1] - p[d]).Length();
        if (e < seg) return {d + 1, p[d] + (p[d + 1] - p[d]).Normalized() * e};
        e -= seg;
    }
    return {static_cast<int>(p.size()) - 1, p.back()};
}
Place WalkBackward(const std::vector<Vec3>& p, Vec3 from, float len, int a) {
    float m = (p[a - 1] - from).Length();
    if (m > len) return {a, from + (from - p[a]).Normalized() * len};
    len -= m;
    for (int g = a - 1; g >= 1; --g) {
        float seg = (p[g] - p[g - 1]).Length();
        if (len < seg) return {g, p[g] + (p[g - 1] - p[g]).Normalized() * len};
        len -= seg;
    }
    return {0, Vec3()};
}
}  // namespace

TEST(PathPlace, ForwardAndBackwardFindThePlacesOfTheWalkOverThePoints) {
    // Uneven segments, a run of repeated points and lengths from a hair to most of the path.
    std::vector<Vec3> pts = Wavy(400);
    pts.insert(pts.begin() + 200, 3, pts[200]);
    BezierPathController c;
    c.UsePathPoints(pts);
    const int n = static_cast<int>(pts.size());
    mc::Random::Seed(11);
    for (int trial = 0; trial < 2000; ++trial) {
        int k = mc::Random::Range(1, n);
        if (c.PointIndex(pts[k]) != k) continue;  // a repeat: the search names the first
        Vec3 from = Vec3::Lerp(pts[k - 1], pts[k], mc::Random::Value());
        float len = trial % 3 == 0 ? mc::Random::Value() * 0.2f : mc::Random::Value() * 40.0f;
        Place want = WalkForward(pts, from, len, k);
        auto got = c.ComputePosForMoveInPathForward(from, len, pts[k]);
        // The sums differ in their last bits; the segment may differ only for a place on a point.
        EXPECT_LT((got.position - want.pos).Length(), 1e-4f) << trial;
        if (got.nextIndex != want.next) {
            EXPECT_LT((got.position - pts[got.nextIndex - 1]).Length(), 1e-4f) << trial;
        }
        want = WalkBackward(pts, from, len, k);
        got = c.ComputePosForMoveInPathBackWard(from, len, pts[k]);
        EXPECT_LT((got.position - want.pos).Length(), 1e-4f) << trial;
        if (got.nextIndex != want.next) {
            EXPECT_LT((got.position - pts[got.nextIndex]).Length(), 1e-4f) << trial;
        }
    }
    // Landing exactly on a point going back: that point, heading for it.
    BezierPathController s;
    s.UsePathPoints(Straight(10, 0.5f));
    auto v = s.ComputePosForMoveInPathBackWard(Vec3(2.2f, 0, 0), 0.7f, s.pathPoints[5]);
    EXPECT_EQ(v.nextIndex, 4);
    EXPECT_NEAR(v.position.x, 1.5f, 1e-6);
    EXPECT_EQ(s.ComputePosForMoveInPathBackWard(Vec3(0.2f, 0, 0), 0.2f, s.pathPoints[1]).nextIndex, 0);
}

TEST(PathPlace, PingjunLenOfNoBallsIsZero) {
    BezierPathController c;
    c.UsePathPoints(Straight(5, 1));
    EXPECT_EQ(c.PingjunLen({}), 0.0f);
}
