// The path rules say where they break: each rule (field, HUD, lanes, crossing, shooter, bend radius,
// crossing angle, hole clearance, entry length, length) on a small fixture leaves a mark at the place
// an editor should highlight, and a path that keeps the rules leaves none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LevelEditDoc.h"
#include "track/PathRules.h"

using mc::Vec2;
using mc::Vec3;

namespace {

// A polyline as quadratic pieces: each straight run a -> b becomes a, middle, b.
std::vector<Vec3> Polyline(const std::vector<Vec2>& pts) {
    // Needs at least one point, since the first is read without a check. A list of n points gives
    // 2n - 1 entries: three points become five.
    std::vector<Vec3> c{{pts[0].x, pts[0].y, 0}};
    for (size_t i = 1; i < pts.size(); ++i) {
        // Putting the control point at the exact middle keeps the quadratic piece straight.
        Vec2 m = (pts[i - 1] + pts[i]) * 0.5f;
        c.push_back({m.x, m.y, 0});
        c.push_back({pts[i].x, pts[i].y, 0});
    }
    return c;
}

// One and the same mark must match both the rule name and the place, with the distance bound
// included. Marks of other rules are ignored, so a fixture may break more than one rule.
bool HasMark(const PathRules::Report& r, const std::string& rule, Vec2 near, float within) {
    for (const PathRules::Mark& m : r.marks)
        if (m.rule == rule && Vec2::Distance(m.at, near) <= within) return true;
    return false;
}

bool HasRule(const PathRules::Report& r, const std::string& rule) {
    for (const PathRules::Mark& m : r.marks)
        if (m.rule == rule) return true;
    return false;
}

}  // namespace

TEST(PathRuleMarks, EachRuleMarksWhereItBreaks) {
    const Vec3 farShooter{-2.0f, -3.5f, 0};
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        Vec3 shooter;
        int level;
        const char* rule;
        Vec2 at;
        float within;
    };
    const std::vector<Case> cases{
        {"off the right edge", {{-2, 3}, {2, 3}, {2, 0}, {4.5f, 0}}, farShooter, 7, "field", {3.2f, 0}, 0.6f},
        {"under the pet", {{-2, 0}, {2, 0}, {2, -4}}, farShooter, 7, "hud", {2, -3}, 1.0f},
        {"lanes 0.4 apart",
         {{-2, 1}, {2, 1}, {2, 0.6f}, {-2, 0.6f}},
         farShooter,
         7,
         "lanes",
         {0, 0.8f},
         1.8f},
        {"a crossing on a plain level",
         {{-2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, -2}},
         farShooter,
         7,
         "crossing",
         {0, 0},
         0.1f},
        {"the shooter on the track",
         {{-2, 0}, {2, 0}, {2, 2}, {-2, 2}},
         {0, 0, 0},
         7,
         "shooter",
         {0, 0},
         0.05f},
        {"a corner instead of a round turn", {{-2, 0}, {0, 0}, {0, 2}}, farShooter, 7, "bend", {0, 0}, 0.2f},
        // On a crossing level the way back crosses the way out at 18 degrees, near (-1.08, 0).
        {"a flat crossing",
         {{-2, 0}, {2, 0}, {2, 1}, {-2, -0.3f}},
         farShooter,
         6,
         "crossing-angle",
         {-1.08f, 0},
         0.1f},
        {"the end hole beside a lane",
         {{-2, 0}, {2, 0}, {2, 1.5f}, {-1, 1.5f}, {-1, 0.5f}},
         farShooter,
         7,
         "hole",
         {-1, 0.5f},
         0.05f},
        // Seventeen units of track above the screen and behind the top bar before it shows.
        {"a long hidden entry",
         {{-2, 20}, {-2, 6}, {-2, 0}, {2, 0}},
         farShooter,
         7,
         "entry",
         {-2, 3.0f},
         0.4f},
        {"a short path", {{-2, 0}, {2, 0}}, farShooter, 7, "length", {2, 0}, 0.3f},
    };
    for (const Case& c : cases) {
        PathRules::Report r = PathRules::Check(Polyline(c.path), c.shooter, c.level);
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_TRUE(HasMark(r, c.rule, c.at, c.within))
            << c.what << ": no '" << c.rule << "' mark near (" << c.at.x << ", " << c.at.y << ")";
    }
}

TEST(PathRuleMarks, CrossingLevelsMayCross) {
    std::vector<Vec3> cross = Polyline({{-2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, -2}});
    // Path and shooter are the same in both checks below, so only the level can explain a
    // different result. That holds only if 6 really is a crossing level, hence the assert.
    ASSERT_TRUE(PathRules::IsCrossingLevel(6));
    EXPECT_FALSE(HasRule(PathRules::Check(cross, {-2.0f, -3.5f, 0}, 6), "crossing"));
    EXPECT_TRUE(HasRule(PathRules::Check(cross, {-2.0f, -3.5f, 0}, 7), "crossing"));
}

TEST(PathRuleMarks, AFitPathLeavesNoMark) {
    PathRules::Report r = PathRules::Check(LevelEditDoc::StarterPath(), {-0.8f, -3.3f, 0}, 150);
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.marks.empty());
}
