// libFuzzer target: the path file reader; an accepted file has at least three points that all convert.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/LevelPosConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LevelPosConfig config;
    std::string error;
    if (!ParseLevelPosConfig(text, "LevelPath1", config, error)) {
        if (error.rfind("LevelPath1: ", 0) != 0) std::abort();
        return 0;
    }
    auto points = LevelPathPoints(config);
    if (points.size() < kMinPathPoints || UsablePathPointCount(points.size()) % 2 == 0) std::abort();
    LevelPosConfig again;
    if (!ParseLevelPosConfig(LevelPosConfigToJson(config), "LevelPath1", again, error) || !(again == config))
        std::abort();
    return 0;
}
