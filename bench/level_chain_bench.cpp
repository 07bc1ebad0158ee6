// The chain's per-frame step against the number of balls and of path points, and the path queries.
// Paths are 1000 units long whatever their point count, so the same chain fits on each; a frame moves
// every main-chain ball 2/120 of a unit, as a chain at speed 2 does at 120 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "balls/BallGen.h"
#include "balls/CommonBall.h"
#include "balls/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "path/BezierPathController.h"
#include "path/RootCalls.h"

namespace {

constexpr float kPathLength = 1000;
// The generator's ball distance, the gap between starting places and, doubled, the move in
// BM_PlaceQuery all use this value, so they change together.
constexpr float kSpacing = 0.5775f;

std::vector<mc::Vec3> WavyPath(int points) {
    std::vector<mc::Vec3> pts;
    pts.reserve(static_cast<size_t>(points));
    // There is one gap fewer than there are points, so points must be at least 2. 1,000 points lie
    // about 1.001 apart in x, 16,000 about 0.0625.
    const float step = kPathLength / static_cast<float>(points - 1);
    for (int i = 0; i < points; ++i) {
        float s = step * static_cast<float>(i);
        // A gentle wave: segment lengths stay close to the step.
        pts.emplace_back(s, 0.5f * std::sin(s * 0.05f), 0);
    }
    return pts;
}

struct ChainScene {
    BezierPathController* path = nullptr;
    // start[i] is the distance along the path for balls[i], leading ball first: with 100 balls it
    // runs from 67.17 down to 10.
    std::vector<float> start;

    ChainScene(int balls, int points) {
        mc::World::Get().Reset();
        RootCalls::ResetForTests();
        RootCalls::onLevelFailed = [](const std::string&) {};
        GameLog::log = false;
        mc::Node* pn = mc::World::Get().CreateNode("PathController");
        // The node stays inactive until drawMode and runOnStart are set, so that activation finds
        // these values already in place.
        pn->SetActive(false);
        path = pn->AddComponent<BezierPathController>();
        path->drawMode = true;
        path->runOnStart = false;
        pn->SetActive(true);
        path->UsePathPoints(WavyPath(points));
        path->game_State = Game_State::Ready;
        mc::Node* gn = mc::World::Get().CreateNode("BallGen");
        BallGen* gen = gn->AddComponent<BallGen>();
        gen->ball_Distance = kSpacing;
        mc::World::Get().CreateNode("GameManager")->AddComponent<GameManager>();
        for (int i = 0; i < balls; ++i) {
            mc::Node* n = mc::World::Get().CreateNode("Ball", gn);
            auto* b = n->AddComponent<CommonBall>();
            b->bezierPathController = path;
            path->balls.emplace_back(b);
            start.push_back(10 + kSpacing * static_cast<float>(balls - 1 - i));
        }
        Place();
    }
    // Measures each start distance from the path's first point and sets position and next point
    // together, since both say where the ball is on the path. It leaves start unchanged, so a
    // later call rewinds the chain.
    void Place() {
        for (size_t i = 0; i < path->balls.size(); ++i) {
            auto v = path->ComputePosForMoveInPathForward(path->pathPoints[0], start[i], path->pathPoints[1]);
            path->balls[i]->SetPosition(v.position);
            path->SetNextPoint(path->balls[i].get(), v.nextIndex);
        }
    }
    ~ChainScene() { mc::World::Get().Reset(); }
};

void BM_ChainStep(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    ChainScene scene(balls, points);
    const float step = 2.0f / 120.0f;
    int frames = 0;
    for (auto _ : state) {
        scene.path->MoveAllBallsForward_All(scene.path->balls, step);
        // 20,000 steps of 2/120 come to about 333 units; then the chain is put back with the clock
        // stopped, so that Place is not timed.
        if (++frames == 20000) {
            state.PauseTiming();
            scene.Place();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * balls);
    // The inverted rate is seconds per ball and step: 1,000 steps of 100 balls in 1 ms give 1e-8,
    // which is 10 ns.
    state.counters["ns_per_ball"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * balls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainStep)->ArgsProduct({{100, 400, 1600}, {1000, 4000, 16000}})->Unit(benchmark::kMicrosecond);

void BM_PathLengthQuery(benchmark::State& state) {
    BezierPathController c;
    c.UsePathPoints(WavyPath(static_cast<int>(state.range(0))));
    const auto& p = c.pathPoints;
    size_t k = p.size() / 2;
    mc::Vec3 pos = mc::Vec3::Lerp(p[k - 1], p[k], 0.3f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.GetLenInPath(pos, p[k]));
        // k never drops below 1 because p[k - 1] is read. With 1,000 points it climbs by 7 from
        // 500 to 997, then wraps to 1, so successive queries fall on different segments.
        k = k + 7 < p.size() ? k + 7 : 1;
        pos = mc::Vec3::Lerp(p[k - 1], p[k], 0.3f);
    }
}
BENCHMARK(BM_PathLengthQuery)->Arg(1000)->Arg(16000);

void BM_PlaceQuery(benchmark::State& state) {
    BezierPathController c;
    c.UsePathPoints(WavyPath(static_cast<int>(state.range(0))));
    const auto& p = c.pathPoints;
    size_t k = p.size() / 2;
    for (auto _ : state) {
        mc::Vec3 pos = mc::Vec3::Lerp(p[k - 1], p[k], 0.3f);
        benchmark::DoNotOptimize(c.ComputePosForMoveInPathForward(pos, 2 * kSpacing, p[k]));
        // Wrapping 100 points early leaves room for the move of 1.155 units, about 18.5 segments
        // at 16,000 points. The subtraction is unsigned, so the path needs at least 100 points.
        k = k + 7 < p.size() - 100 ? k + 7 : 1;
    }
}
BENCHMARK(BM_PlaceQuery)->Arg(1000)->Arg(16000);

}  // namespace

BENCHMARK_MAIN();
