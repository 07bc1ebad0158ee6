#pragma once
// Bezier evaluation and sampling of chains of Bezier pieces. Level paths are chains of quadratic pieces
// sharing their end points (controls 0-1-2, 2-3-4, ...); the cubic form serves authoring.
#include <vector>

#include "engine/Math.h"

class BezierCurves {
public:
    // Samples per quadratic piece of a level path: the game builds its track so (the path controller's
    // "count" in the Game scene), and the path rules and the editor judge and draw the same track.
    static constexpr int kSamplesPerPiece = 20;

    // Quadratic Bezier at t by repeated linear interpolation.
    static mc::Vec3 Bezier_2(mc::Vec3 p0, mc::Vec3 p1, mc::Vec3 p2, float t);
    // Cubic Bezier at t by repeated linear interpolation.
    static mc::Vec3 Bezier_3(mc::Vec3 p0, mc::Vec3 p1, mc::Vec3 p2, mc::Vec3 p3, float t);
    // Samples quadratic pieces: targets[0], then t = i/count for i = 1 .. count-1 of every piece. The end
    // of a piece (t = 1) is never a sample, nor is a trailing control point that completes no piece.
    static std::vector<mc::Vec3> GetDrawPoints_2(const std::vector<mc::Vec3>& targets, int count);
    // The same with cubic pieces of four controls stepping by three.
    static std::vector<mc::Vec3> GetDrawPoints(const std::vector<mc::Vec3>& targets, int count);
};
