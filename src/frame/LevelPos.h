#pragma once
// One point of a level file in world units, each coordinate a decimal number held as text
// (the shooter's place in a level configuration, a control point in a path file).
#include <string>

#include "engine/Math.h"

struct LevelPos {
    std::string x;
    std::string y;
    std::string z;

    bool operator==(const LevelPos&) const = default;
};

// The point as numbers; false when a coordinate is not a decimal number.
bool ReadLevelPos(const LevelPos& pos, mc::Vec3& out);
