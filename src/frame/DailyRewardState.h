#pragma once
// DailyRewardState: where the player stands in a seven-day reward (the daily and the beginner reward).
#include "engine/DateTime.h"

struct DailyRewardState {
    int day = 1;           // 1 to 7
    bool gotIt = false;    // taken for the current day
    mc::DateTime gotTime;  // when taken; the zero date until then

    bool operator==(const DailyRewardState&) const = default;
};
