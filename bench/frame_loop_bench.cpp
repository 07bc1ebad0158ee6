// The whole frame loop (World::Step with tweens, animation, audio timing and trigger physics
// installed) with 2,000 active behaviours and N moving sphere colliders spread over the
// 6.4 x 11.36 play field. The per-frame cost should grow linearly with N: the grid broad phase
// keeps the pair search near linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/MotionComponents.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/World.h"

#ifndef MC_BENCH_RES_DIR
#define MC_BENCH_RES_DIR "res"
#endif

namespace {

constexpr int kBehaviours = 2000;
constexpr float kHalfWidth = 3.2f;
constexpr float kHalfHeight = 5.68f;
// Ball radius at 1,000 colliders. In the fixed field the balls crowd as N grows, so the contacts
// (and their enter events) grow with N squared whatever the broad phase does; the second family
// shrinks the balls with N to keep the crowding, and so the contacts per ball, the same.
constexpr float kRadius = 0.05f;

// Moves its node and bounces off the field's edges.
class Mover : public mc::Behaviour {
public:
    mc::Vec3 velocity;
    void Update() override {
        mc::Vec3& p = node()->localPosition;
        p += velocity * mc::Time::deltaTime;
        if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity.x = -velocity.x;
        if (p.y < -kHalfHeight || p.y > kHalfHeight) velocity.y = -velocity.y;
    }
};

// A behaviour with a little per-frame work of its own.
class Ticker : public mc::Behaviour {
public:
    float total = 0;
    void Update() override { total += mc::Time::deltaTime; }
};

void Run(benchmark::State& state, bool sameCrowding) {
    const int colliders = static_cast<int>(state.range(0));
    const float radius =
        sameCrowding ? kRadius * std::sqrt(1000.0f / static_cast<float>(colliders)) : kRadius;
    auto& world = mc::World::Get();
    world.Reset();
    mc::ResetMotionSystems();
    mc::InstallMotionSystems();
    mc::Time::fixedStepMode = true;

    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> px(-kHalfWidth, kHalfWidth), py(-kHalfHeight, kHalfHeight),
        v(-2, 2);
    mc::Node* field = mc::Node::Create("Field");
    for (int i = 0; i < kBehaviours; ++i) {
        mc::Node* n = mc::Node::Create("Ball" + std::to_string(i), field);
        n->localPosition = {px(rng), py(rng), 0};
        if (i < colliders) {
            auto* m = n->AddComponent<Mover>();
            m->velocity = {v(rng), v(rng), 0};
            auto* c = n->AddComponent<mc::SphereCollider>();
            c->radius = radius;
            c->isTrigger = i % 2 == 0;
        } else {
            n->AddComponent<Ticker>();
        }
    }
    for (int i = 0; i < 10; ++i) world.Step(mc::Time::fixedStep);

    for (auto _ : state) world.Step(mc::Time::fixedStep);

    state.SetComplexityN(colliders);
    state.counters["contacts"] = static_cast<double>(mc::Physics::ContactCount());
    state.counters["cell"] = mc::Physics::LastCellSize();
    world.Reset();
    mc::ResetMotionSystems();
}

// Balls of one size in the 6.4 x 11.36 field.
void BM_FrameLoop(benchmark::State& state) {
    Run(state, false);
}
// Balls shrinking with N: the same share of the field covered at every N.
void BM_FrameLoopSameCrowding(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_FrameLoop)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_FrameLoopSameCrowding)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A frame in which the tree changes (a ball made and one destroyed, as in play) beside a level path of
// N point markers (plain components under one node) and 150 behaviours: the frame should cost the
// same whatever N.
class Marker : public mc::Component {};

void BM_FrameWithTreeChangeBesidePathMarkers(benchmark::State& state) {
    const int markers = static_cast<int>(state.range(0));
    auto& world = mc::World::Get();
    world.Reset();
    mc::Time::fixedStepMode = true;
    mc::Node* level = mc::Node::Create("Level");
    mc::Node* path = mc::Node::Create("Path", level);
    for (int i = 0; i < markers; ++i) mc::Node::Create("BezierPoint", path)->AddComponent<Marker>();
    mc::Node* balls = mc::Node::Create("Balls", level);
    for (int i = 0; i < 150; ++i) mc::Node::Create("Ball", balls)->AddComponent<Ticker>();
    for (int i = 0; i < 10; ++i) world.Step(mc::Time::fixedStep);

    for (auto _ : state) {
        mc::Node::Create("Ball", balls)->AddComponent<Ticker>();
        world.Destroy(balls->Child(0));
        world.Step(mc::Time::fixedStep);
    }
    world.Reset();
}
BENCHMARK(BM_FrameWithTreeChangeBesidePathMarkers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Building the resource index of the built res/ folder, as start-up does (MC_RES_DIR or the build's).
void BM_ResourceIndex(benchmark::State& state) {
    const char* env = std::getenv("MC_RES_DIR");
    const std::string res = env ? env : MC_BENCH_RES_DIR;
    for (auto _ : state) mc::Resources::Init(res);
    state.counters["resources"] = static_cast<double>(mc::Resources::AllEntries().size());
}
BENCHMARK(BM_ResourceIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
