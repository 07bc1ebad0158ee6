#pragma once
// LevelStar: the best stars of one level, one entry per level in the save record.

struct LevelStar {
    int level = 0;
    int starNum = 0;  // 0 to 3

    bool operator==(const LevelStar&) const = default;
};
