// A whole generated level of 150 balls on the long spiral, played by the bot in the real "Game"
// scene headless at 120 frames a second: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "balls/AutoplayBot.h"
#include "balls/LevelComponents.h"
#include "balls/LevelControl.h"
#include "engine/Device.h"
#include "engine/MotionComponents.h"
#include "engine/Random.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelStateDump.h"
#include "path/RootCalls.h"

#ifndef MC_BENCH_RES_DIR
#define MC_BENCH_RES_DIR "res"
#endif

namespace fs = std::filesystem;

namespace {

// The resource folder, and an overlay folder named after tag holding level 4 with a queue of 150
// balls; false (and the benchmark skipped) when the resources have no level 4.
bool MakeLevel4Overlay(benchmark::State& state, const char* tag, std::string& res, fs::path& overlay) {
    const char* env = std::getenv("MC_RES_DIR");
    res = env ? env : MC_BENCH_RES_DIR;
    overlay = fs::temp_directory_path() / (std::string(tag) + std::to_string(::getpid()));
    fs::create_directories(overlay);
    std::ifstream in(fs::path(res) / "levels/LevelData4.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find("\"ballNum\"");
    if (at == std::string::npos) {
        state.SkipWithError("no LevelData4 in the resources");
        return false;
    }
    text.replace(at, text.find(',', at) - at, "\"ballNum\": 150");
    std::ofstream(overlay / "LevelData4.txt") << text;
    return true;
}

void BM_BotPlaysAGeneratedLevel(benchmark::State& state) {
    // Level 4's path with a queue of 150 balls in three colours.
    std::string res;
    fs::path overlay;
    if (!MakeLevel4Overlay(state, "mc_play_bench_", res, overlay)) return;

    mc::RegisterMotionComponents();
    mc::RegisterRenderComponents();
    LevelComponents::Register();
    GameLog::log = false;
    double simulated = 0, wall = 0;
    long long frames = 0;
    int won = 0, lost = 0;
    for (auto _ : state) {
        mc::World::Get().Reset();
        mc::ResetMotionSystems();
        mc::InstallMotionSystems();
        mc::Time::fixedStepMode = true;
        RootCalls::ResetForTests();
        RootCalls::onLevelFailed = [](const std::string&) {};
        HudCalls::Reset();
        mc::Resources::Init(res, {overlay.string()});
        mc::World::Get().SetSceneLoader([](const std::string& n) { return mc::Templates::LoadScene(n); });
        mc::Random::Seed(1);
        LevelControl::StartLevel(4);
        mc::World::Get().FlushSceneLoad();
        AutoplayBot::Install();
        auto t0 = std::chrono::steady_clock::now();
        long long n = 0;
        while (!LevelControl::Finished() && n < 120LL * 900) {
            mc::World::Get().Step(1.0f / 120.0f);
            ++n;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += static_cast<double>(n) / 120.0;
        frames += n;
        if (LevelStateDump::Result() == "won")
            ++won;
        else if (LevelStateDump::Result() == "lost")
            ++lost;
    }
    mc::World::Get().Reset();
    fs::remove_all(overlay);
    state.counters["sim_seconds_per_wall_second"] = simulated / wall;
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = won;
    state.counters["lost"] = lost;
}
BENCHMARK(BM_BotPlaysAGeneratedLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// Level 4 with 150 balls on a straight path 200 units long, sampled with 20 or 7,601 points (one
// Bezier piece, or 400 pieces of 19 samples), rolling unplayed for 20 simulated seconds: the rush-in
// and the slow roll, with a game root as in the game. The time per run should not depend on how finely
// the path is sampled.
void BM_LevelOnAStraightPath(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    std::string res;
    fs::path overlay;
    if (!MakeLevel4Overlay(state, "mc_path_bench_", res, overlay)) return;
    // 2 * pieces + 1 evenly spaced control points on y = 4.9; the last one is not on the path.
    std::string path = "{\"levelPosGroup\": [{\"levelPos\": [";
    for (int i = 0; i <= 2 * pieces; ++i) {
        float x = -12.0f + 200.0f * static_cast<float>(i) / static_cast<float>(2 * pieces);
        path += (i ? ", " : "") + std::string("{\"x\": \"") + std::to_string(x) +
                "\", \"y\": \"4.9\", \"z\": \"0\"}";
    }
    path += "]}]}";
    std::ofstream(overlay / "LevelPath4.txt") << path;

    mc::RegisterMotionComponents();
    mc::RegisterRenderComponents();
    LevelComponents::Register();
    GameLog::log = false;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mc::World::Get().Reset();
        mc::ResetMotionSystems();
        mc::InstallMotionSystems();
        mc::Time::fixedStepMode = true;
        RootCalls::ResetForTests();
        RootCalls::onLevelFailed = [](const std::string&) {};
        HudCalls::Reset();
        mc::Resources::Init(res, {overlay.string()});
        mc::World::Get().SetSceneLoader([](const std::string& n) { return mc::Templates::LoadScene(n); });
        // A game root, as in the game: without one every lookup of it searches the whole tree.
        mc::Device::SetDataPath(res);
        mc::Device::SetPersistentDataPath(overlay.string());
        GameRoot* root = mc::Node::Create("GameRoot")->AddComponent<GameRoot>();
        for (int i = 0; i < 10 && !root->dataReady; ++i) mc::World::Get().Step(1.0f / 120.0f);
        mc::Random::Seed(1);
        LevelControl::StartLevel(4);
        mc::World::Get().FlushSceneLoad();
        state.ResumeTiming();
        for (int n = 0; n < 120 * 20; ++n) mc::World::Get().Step(1.0f / 120.0f);
        state.PauseTiming();
        if (auto* c = BezierPathController::Existing()) points = c->pathPoints.size();
        state.ResumeTiming();
    }
    mc::World::Get().Reset();
    fs::remove_all(overlay);
    state.counters["path_points"] = static_cast<double>(points);
}
BENCHMARK(BM_LevelOnAStraightPath)->Arg(1)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
