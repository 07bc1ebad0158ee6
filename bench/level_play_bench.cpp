// A whole generated level of 150 balls on the long spiral, played by the bot in the real "Game"
// scene headless at 120 frames a second: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "balls/AutoplayBot.h"
#include "balls/LevelComponents.h"
#include "balls/LevelControl.h"
#include "engine/MotionComponents.h"
#include "engine/Random.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "path/HudCalls.h"
#include "path/LevelStateDump.h"
#include "path/RootCalls.h"

#ifndef MC_BENCH_RES_DIR
#define MC_BENCH_RES_DIR "res"
#endif

namespace fs = std::filesystem;

namespace {

void BM_BotPlaysAGeneratedLevel(benchmark::State& state) {
    const char* env = std::getenv("MC_RES_DIR");
    const std::string res = env ? env : MC_BENCH_RES_DIR;
    fs::path overlay = fs::temp_directory_path() / ("mc_play_bench_" + std::to_string(::getpid()));
    fs::create_directories(overlay);
    // Level 4's path with a queue of 150 balls in three colours.
    std::ifstream in(fs::path(res) / "levels/LevelData4.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find("\"ballNum\"");
    if (at == std::string::npos) {
        state.SkipWithError("no LevelData4 in the resources");
        return;
    }
    text.replace(at, text.find(',', at) - at, "\"ballNum\": 150");
    std::ofstream(overlay / "LevelData4.txt") << text;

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
        if (LevelStateDump::Result() == "won") ++won;
        else if (LevelStateDump::Result() == "lost") ++lost;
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

}  // namespace

BENCHMARK_MAIN();
