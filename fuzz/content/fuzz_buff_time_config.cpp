// libFuzzer target: the effect-duration table reader; errors name the file, an accepted table writes
// back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/GameBuffTimeConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GameBuffTimeConfig config;
    std::string error;
    if (!ParseGameBuffTimeConfig(text, "GameBuffTimeConfig", config, error)) {
        // Searching backwards from position 0 can match only at the very start, so the name must
        // open the message.
        if (error.rfind("GameBuffTimeConfig: ", 0) != 0) std::abort();
        return 0;
    }
    // The JSON is built by hand from these three fields; a field added to the config and its
    // comparison must be added here too, or its value is lost on the way back.
    nlohmann::json j = {{"buff_jiansu_time", config.buff_jiansu_time},
                        {"buff_daotui_time", config.buff_daotui_time},
                        {"buff_zanting_time", config.buff_zanting_time}};
    GameBuffTimeConfig again;
    if (!ParseGameBuffTimeConfig(j.dump(), "GameBuffTimeConfig", again, error) || !(again == config))
        std::abort();
    return 0;
}
