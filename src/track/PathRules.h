#pragma once
// PathRules: whether a level path is fit for play. One checker for the level tool, the content tests
// and a level editor: the track must stay on screen after its entry and clear of the HUD (top bar and
// goal banner, skill buttons, pet), neighbouring lanes must be far enough apart that balls on them never
// touch, turns must be round, the path may cross itself only on the crossing levels (and must there),
// the end hole must be visible and free, and the shooter must stand well clear of the track.
// The path is judged as the game samples it (quadratic pieces, BezierCurves::kSamplesPerPiece samples
// each).
#include <string>
#include <vector>

#include "engine/Math.h"

class PathRules {
public:
    // The field in world units: the camera shows x -3.2..3.2, y -5.68..5.68.
    static constexpr float kHalfWidth = 3.2f;
    static constexpr float kHalfHeight = 5.68f;
    static constexpr float kBallRadius = 0.28f;       // a chain ball (0.55 across) with a hair to spare
    static constexpr float kLaneDistance = 0.62f;     // nearest two lanes may come (balls 0.55 across)
    static constexpr float kMinTurnRadius = 0.28f;    // a ball's radius: tighter bends look like corners
    static constexpr float kShooterClearance = 1.2f;  // shooter middle to track (the shooter is ~1.45 across)
    static constexpr float kHoleClearance = 0.8f;     // end hole middle to any other lane (rim + a ball)
    static constexpr float kMaxHiddenEntry = 10.0f;   // path length allowed off screen or under the HUD
    static constexpr float kMinLength = 34.0f;        // the opening rush alone carries the front ~28 along
    static constexpr float kMinCrossingAngle = 45.0f;  // degrees between lanes where they cross
    static constexpr float kCrossingZone = 0.95f;      // lanes may come closer this near a crossing

    // Levels whose path crosses itself; balls there are drawn lifted so they read over the other lane.
    static const std::vector<int>& CrossingLevels();
    static bool IsCrossingLevel(int level);

    struct Area {
        const char* name;
        float x0, y0, x1, y1;
    };
    // The screen parts the HUD covers, in world units.
    static const std::vector<Area>& HudAreas();

    // Where a broken rule shows on the field, for an editor to highlight: the rule ("field", "hud",
    // "entry", "length", "bend", "crossing", "crossing-angle", "lanes", "hole", "shooter") and a place.
    struct Mark {
        std::string rule;
        mc::Vec2 at;
    };
    struct Report {
        std::vector<std::string> problems;  // empty when the path passes
        std::vector<std::string> shooterProblems;
        float length = 0;       // path length to the second-to-last sample
        float hiddenEntry = 0;  // length before the track first shows
        float nearestLane = 0;  // closest approach of two different lanes (outside crossings)
        float shooterDistance = 0;
        int crossings = 0;
        std::vector<Mark> marks;  // every place a rule is broken (several per problem)
        bool Ok() const { return problems.empty() && shooterProblems.empty(); }
    };
    // Judges the control points of a path file with the shooter at shooter, for the given level.
    static Report Check(const std::vector<mc::Vec3>& controls, mc::Vec3 shooter, int level);
    // Whether a point (a ball's middle) is on screen and clear of the HUD.
    static bool Visible(mc::Vec2 p, float margin = kBallRadius);
};
