#pragma once
// BeginerReward: the reward of one day of the beginner reward (row n - 1 is day n).
#include <string>

struct BeginerReward {
    int id = 0;
    std::string reward;  // "id|count"

    bool operator==(const BeginerReward&) const = default;
};
