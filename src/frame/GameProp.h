#pragma once
// GameProp: one kind of prop the player owns, with its count.
#include <string>

struct GameProp {
    std::string propName;  // the type of the item catalogue row of propId
    int propNums = 0;
    int propId = 0;

    bool operator==(const GameProp&) const = default;
};
