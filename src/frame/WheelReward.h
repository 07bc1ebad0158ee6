#pragma once
// WheelReward: one slot of the lucky wheel, in the order of the wheel's slots.
#include <string>

struct WheelReward {
    int id = 0;
    std::string reward;  // "id|count"
    float chance = 0;    // share of the draws, as a fraction of 1

    bool operator==(const WheelReward&) const = default;
};
