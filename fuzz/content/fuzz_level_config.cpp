// libFuzzer target: the level configuration reader; an accepted file must survive every text-number
// reader and read back the same after writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/GameLevelConfig.h"

// Parses the input as a level configuration, runs the helpers that derive play data from an
// accepted one, then writes it out and parses it again. A broken expectation aborts, which
// libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GameLevelConfig config;
    std::string error;
    if (!ParseGameLevelConfig(text, "LevelData1", config, error)) {
        if (error.rfind("LevelData1: ", 0) != 0) std::abort();
        return 0;
    }
    mc::Vec3 p;
    if (!ReadLevelPos(config.shootPos, p)) std::abort();
    for (int c : BallColorQueue(config))
        if (c < 1 || c > 4) std::abort();
    if (RunLengthBag(config.ballContinueNums).empty()) std::abort();
    auto placed = PlacedSpecialBalls(config);
    // The result is dropped: this checks only that lookups at indices 0 to 63 survive, whether or
    // not a ball is placed there.
    for (int i = 0; i < 64; ++i) PlacedSpecialAt(placed, i);
    if (TimedBuffBag(config.specialBalls).size() > 3u * kMaxTimedBuffCount) std::abort();
    (void)LevelTimeLimit(config);
    GameLevelConfig again;
    if (!ParseGameLevelConfig(GameLevelConfigToJson(config), "LevelData1", again, error) ||
        !(again == config))
        std::abort();
    return 0;
}
