#pragma once
// DayRewardCells: what the daily and the beginner panel share: filling the day cells from a table of
// "id|count" rewards, and claiming the reward of a day into the reward panel.
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "frame/DailyRewardState.h"

namespace mc {
class Node;
}

class DayRewardCells {
public:
    // Cell i gets the reward of row i: its picture (unless i is iconlessCell), "x" + count, "Claimed"
    // for the days before dayNum and "Edge" on day dayNum. With hideBoard the cell's "Board" hides.
    static void Fill(const std::vector<mc::Node*>& cells, const std::vector<std::string>& rewards, int dayNum,
                     int iconlessCell, bool hideBoard);
    // True when the calendar date of `today` lies after that of `last` (the zero date lies before all).
    static bool IsLaterDay(const mc::DateTime& today, const mc::DateTime& last);
    // Grants the reward of day dayNum through the reward panel and marks the day taken; false (and
    // nothing granted) when the day is taken already, today is not after the last claim's date, or
    // its row is missing or unreadable.
    static bool Claim(const std::vector<std::string>& rewards, int dayNum, DailyRewardState& state,
                      bool thenPiggyBank, const char* panelName);
};
