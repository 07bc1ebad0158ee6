// BezierPathController: path geometry — building the path and its markers, path lengths and places.
#include <cmath>

#include "balls/BallGen.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Node.h"
#include "frame/GameLog.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "path/BezierPathController.h"
#include "path/BezierPoint.h"
#include "path/LevelEngine.h"
#include "path/RootCalls.h"
#include "track/BezierCurves.h"
#include "track/LevelRules.h"

using mc::Vec3;

// The stored index goes to track_ as a hint for the search, and a null ball gives -1. The length
// methods treat an index of 0 or less as having no segment, so -1 ends up as length 0 there.
int BezierPathController::PointIndex(const BallBase* ball) const {
    if (!ball) return -1;
    int k = track_.IndexOf(ball->nextPos, ball->nextPosIndex);
    // Remember the answer beside nextPos; it is checked against nextPos before every use.
    const_cast<BallBase*>(ball)->nextPosIndex = k;
    return k;
}

// k must be a valid index into pathPoints. The position and its index are written together because
// PointIndex searches with the pair.
void BezierPathController::SetNextPoint(BallBase* ball, int k) const {
    ball->nextPos = pathPoints[k];
    ball->nextPosIndex = track_.FirstIndex(k);
}

// The result is the path length up to the point before ballNextPos, plus the straight distance
// from that point to the ball. With 2.0 up to that point and the ball 0.3 past it, the result is
// 2.3. An index of 0 has no point before it, so it gives 0, as does a point that is not found.
float BezierPathController::GetLenInPath(Vec3 ballPosition, Vec3 ballNextPos) const {
    int k = track_.IndexOf(ballNextPos);
    if (k <= 0) return 0;
    return track_.LengthTo(k - 1) + (ballPosition - pathPoints[k - 1]).Length();
}

// The same measure, but through PointIndex, so the index stored in the ball is used and refreshed.
float BezierPathController::GetLenInPath(const BallBase* ball) const {
    if (!ball) return 0;
    int k = PointIndex(ball);
    if (k <= 0) return 0;
    return track_.LengthTo(k - 1) + (ball->Position() - pathPoints[k - 1]).Length();
}

BezierPathController::BackValue BezierPathController::ComputePosForMoveInPathForward(Vec3 targetPos,
                                                                                     float length,
                                                                                     Vec3 nextPos) const {
    if (length < 0) return ComputePosForMoveInPathBackWard(targetPos, length, nextPos);
    const int n = static_cast<int>(pathPoints.size());
    int a = track_.IndexOf(nextPos);
    if (a < 0 || a >= n) return {0, Vec3()};
    float m = (nextPos - targetPos).Length();
    if (m > length) return {a, targetPos + (nextPos - targetPos).Normalized() * length};
    // The place lies (length - m) past point a. The first point whose path length is beyond it ends
    // its segment; found by a binary search of the path lengths rather than a walk over the points
    // between, so the cost does not grow with how finely the path is sampled. Strict: a place exactly
    // on a point starts the next segment.
    const double at = static_cast<double>(track_.LengthTo(a)) + static_cast<double>(length - m);
    const int j = track_.FirstPointBeyond(at, a);
    // Beyond the end of the path: the last point (callers ask at most two spacings ahead of a chain
    // ball, which stops well before the end).
    if (j >= n) return {n - 1, pathPoints[n - 1]};
    const int d = j - 1;
    const float e = static_cast<float>(at - static_cast<double>(track_.LengthTo(d)));
    return {j, pathPoints[d] + (pathPoints[j] - pathPoints[d]).Normalized() * e};
}

BezierPathController::BackValue BezierPathController::ComputePosForMoveInPathBackWard(Vec3 targetPos,
                                                                                      float length,
                                                                                      Vec3 nextPos) const {
    const int n = static_cast<int>(pathPoints.size());
    int a = track_.IndexOf(nextPos);
    if (a <= 0 || a >= n) return {0, Vec3()};
    float L = std::fabs(length);
    float m = (pathPoints[a - 1] - targetPos).Length();
    if (m > L) return {a, targetPos + (targetPos - nextPos).Normalized() * L};
    // The place lies (L - m) before point a - 1; the last point whose path length is below it starts
    // its segment (binary search, as forward). Passing the first point gives index 0 at the origin.
    const double at = static_cast<double>(track_.LengthTo(a - 1)) - static_cast<double>(L - m);
    const int i = track_.LastPointBefore(at, a - 1);
    if (i < 0) return {0, Vec3()};
    const int g = i + 1;
    const float back = static_cast<float>(static_cast<double>(track_.LengthTo(g)) - at);
    return {g, pathPoints[g] + (pathPoints[g - 1] - pathPoints[g]).Normalized() * back};
}

// The mean path length of the balls: lengths 2 and 4 give 3. The early return keeps an empty list
// from dividing by zero. A null entry adds 0 but still counts in the divisor.
float BezierPathController::PingjunLen(const BallList& ballBases) const {
    if (ballBases.empty()) return 0;
    float sum = 0;
    for (auto& b : ballBases) sum += GetLenInPath(b.get());
    return sum / static_cast<float>(ballBases.size());
}

// pathPoints and track_ must change together, because indices found by track_ are used directly on
// pathPoints. The track has to be built before the end distance is measured, since GetLenInPath
// reads it.
void BezierPathController::UsePathPoints(std::vector<Vec3> points) {
    pathPoints = std::move(points);
    track_.Build(pathPoints);
    const int n = static_cast<int>(pathPoints.size());
    // This measures a ball standing on the last point but one, so with path lengths 0, 1, 2 and 3
    // the end distance is 2, not 3.
    endPosDistanceForPath = n >= 2 ? GetLenInPath(pathPoints[n - 2], pathPoints[n - 1]) : 0;
}

void BezierPathController::WarnOfLevelRules(const GameLevelConfig& config,
                                            const std::vector<Vec3>& controls) {
    // Once a level: the level plays as its files say, and whoever made them hears what the level
    // table would have refused.
    const LevelRules::Report rep = LevelRules::Check(config, controls, level_Game);
    for (const LevelRules::Problem& p : rep.problems)
        GameLog::PrintWarning("level " + std::to_string(level_Game) + " breaks a level rule: " + p.text);
}

namespace {
// The angle of the start marker: from (0, 1) to the first control segment, signed by its x.
float StartAngle(Vec3 c0, Vec3 c1) {
    // Depth is left out so that only the direction on screen counts. A first segment going
    // straight right gives minus a quarter turn, one going straight left plus a quarter turn.
    Vec3 d = c1 - c0;
    float angle = Vec3::Angle(Vec3(0, 1, 0), Vec3(d.x, d.y, 0));
    return c1.x < c0.x ? angle : -angle;
}
}  // namespace

bool BezierPathController::LoadLevelPointForBezier() {
    bezierPoints.clear();
    if (mc::Node* line = node()->FindChild("Line")) lineRenderer = LevelEngine::FindLine(line);

    const std::string name = LevelFiles::PathName(level_Game);
    std::optional<std::string> text = RootCalls::LoadText(name);
    if (!text) {
        FailLevel(name + ": the path file is missing");
        return false;
    }
    LevelPosConfig config;
    std::string error;
    if (!ParseLevelPosConfig(*text, name, config, error)) {
        FailLevel(error);
        return false;
    }
    std::vector<Vec3> controls = LevelPathPoints(config);
    const std::string broken = LevelRules::CheckPath(controls).First(LevelRules::Severity::Error);
    if (!broken.empty()) {
        FailLevel(name + ": " + broken);
        return false;
    }
    if (count < 2) count = 2;  // fewer samples would make no path
    std::vector<Vec3> samples = BezierCurves::GetDrawPoints_2(controls, count);
    if (samples.size() < 3) {
        FailLevel(name + ": the path has too few points");
        return false;
    }

    GameObjectGen* gen = GameObjectGen::Instance();
    std::vector<Vec3> linePoints(samples.size());
    Vec3 first0 = config.levelPosGroup.front().levelPos.size() > 0 ? controls[0] : Vec3();
    Vec3 first1 = controls.size() > 1 ? controls[1] : first0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Vec3 s = samples[i];
        mc::Node* marker = gen->CreateGameObjectRepeat("BezierPoint", root);
        BezierPoint* bp = marker ? marker->GetComponent<BezierPoint>() : nullptr;
        if (marker && !bp) bp = marker->AddComponent<BezierPoint>();
        if (bp) {
            marker->SetPosition(s);
            bezierPoints.emplace_back(bp);
        }
        linePoints[i] = s.z >= -0.05f ? Vec3(s.x, s.y, -0.01f) : s;
        if (i == 0) {
            if (mc::Node* start = gen->CreateGameObject("Start", mapRoot)) {
                start->SetPosition(Vec3(s.x, s.y, -0.1f));
                start->SetRotationZ(StartAngle(first0, first1));
            }
        }
        if (i + 1 == samples.size()) {
            if (mc::Node* end = gen->CreateGameObject("End", mapRoot))
                end->SetPosition(Vec3(s.x, s.y, -0.05f));
        }
    }
    LevelEngine::SetLine(lineRenderer, linePoints);

    GameLevelConfig levelConfig;
    if (RootCalls::ReadLevelData(RootCalls::CurrentLevel(), levelConfig)) {
        Vec3 shootPos;
        if (ReadLevelPos(levelConfig.shootPos, shootPos))
            if (mc::Node* shoot = gen->CreateGameObject("Shoot", mapRoot)) shoot->SetPosition(shootPos);
        WarnOfLevelRules(levelConfig, controls);
    }

    // The markers may be missing (no template); the path is the samples all the same.
    std::vector<Vec3> points;
    points.reserve(samples.size());
    if (bezierPoints.size() == samples.size()) {
        for (auto& bp : bezierPoints) points.push_back(bp->node()->Position());
    } else {
        points = samples;
    }
    UsePathPoints(std::move(points));
    return true;
}
