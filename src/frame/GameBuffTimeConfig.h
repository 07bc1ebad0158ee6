#pragma once
// The effect-duration table, the text resource "GameBuffTimeConfig": the durations of the slow-down,
// reverse and pause effects as texts. It ships with the game's data, but play uses the durations that
// the path controller holds; only tools read this file.
#include <string>

#include "frame/JsonFieldReader.h"

struct GameBuffTimeConfig {
    std::string buff_jiansu_time;
    std::string buff_daotui_time;
    std::string buff_zanting_time;

    bool operator==(const GameBuffTimeConfig&) const = default;
};

// Parses the table; false with "<fileName>: <member>: <reason>" in error.
inline bool ParseGameBuffTimeConfig(const std::string& text, const std::string& fileName,
                                    GameBuffTimeConfig& out, std::string& error) {
    JsonFieldReader r(fileName, error);
    nlohmann::json doc;
    GameBuffTimeConfig config;
    if (!r.ParseObject(text, doc) || !r.Text(doc, "", "buff_jiansu_time", config.buff_jiansu_time) ||
        !r.Text(doc, "", "buff_daotui_time", config.buff_daotui_time) ||
        !r.Text(doc, "", "buff_zanting_time", config.buff_zanting_time))
        return false;
    out = std::move(config);
    return true;
}
