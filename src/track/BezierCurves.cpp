/*
 * Samples chains of Bezier pieces into point lists: both GetDrawPoints functions hand one shared
 * loop a lambda that picks a piece's controls and blends them, so quadratic and cubic chains obey
 * the same end rules.
 */
#include "track/BezierCurves.h"

using mc::Vec3;

namespace {

// Samples a chain of pieces of step + 1 controls sharing their ends: targets[0], then t = i/count for
// i = 1 .. count-1 of every piece (piece(j, t): the piece starting at control j).
template <class Piece>
std::vector<Vec3> SampleChain(const std::vector<Vec3>& targets, int count, size_t step, Piece piece) {
    std::vector<Vec3> out;
    if (targets.size() < step + 1) return out;
    // With step 2, four controls run only j = 0, as 2 + 2 < 4 fails, so the fourth is left out.
    for (size_t j = 0; j + step < targets.size(); j += step) {
        if (j == 0) out.push_back(targets[0]);
        // Five controls at step 2 and count 20 give 1 + 19 + 19 = 39 points; the shared control
        // targets[2] is stepped over.
        for (int i = 1; i < count; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(count);
            out.push_back(piece(j, t));
        }
    }
    return out;
}

}  // namespace

Vec3 BezierCurves::Bezier_2(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    float a = 1 - t;
    Vec3 p0p1 = p0 * a + p1 * t;
    Vec3 p1p2 = p1 * a + p2 * t;
    return p0p1 * a + p1p2 * t;
}

Vec3 BezierCurves::Bezier_3(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float a = 1 - t;
    Vec3 p0p1 = p0 * a + p1 * t;
    Vec3 p1p2 = p1 * a + p2 * t;
    Vec3 p2p3 = p2 * a + p3 * t;
    Vec3 q0 = p0p1 * a + p1p2 * t;
    Vec3 q1 = p1p2 * a + p2p3 * t;
    return q0 * a + q1 * t;
}

std::vector<Vec3> BezierCurves::GetDrawPoints_2(const std::vector<Vec3>& targets, int count) {
    return SampleChain(targets, count, 2, [&](size_t j, float t) {
        return Bezier_2(targets[j], targets[j + 1], targets[j + 2], t);
    });
}

std::vector<Vec3> BezierCurves::GetDrawPoints(const std::vector<Vec3>& targets, int count) {
    return SampleChain(targets, count, 3, [&](size_t j, float t) {
        return Bezier_3(targets[j], targets[j + 1], targets[j + 2], targets[j + 3], t);
    });
}
