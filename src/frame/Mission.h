#pragma once
// Mission: one daily quest of the workbook tables, shown in table order.
#include <string>

struct Mission {
    int id = 0;
    std::string name;    // text key of the quest's description
    int number = 0;      // steps needed
    std::string reward;  // two rewards "id-count|id-count", e.g. "1-200|13-1"
    std::string type;    // item type whose picture is the quest's icon

    bool operator==(const Mission&) const = default;
};
