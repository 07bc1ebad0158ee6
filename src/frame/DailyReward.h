#pragma once
// DailyReward: the reward of one day of the seven-day daily reward (row n - 1 is day n).
#include <string>

struct DailyReward {
    int id = 0;
    std::string reward;  // "id|count", e.g. "1|500"

    bool operator==(const DailyReward&) const = default;
};
