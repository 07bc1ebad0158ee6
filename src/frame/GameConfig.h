#pragma once
// Build settings given in the title scene; only versionCode is read (against the save's version).
#include <string>

enum class TimeType { Local = 0, NetWork = 1 };

struct GameConfig {
    TimeType timeType = TimeType::Local;
    std::string versionCode;
    bool noAd = false;
};
