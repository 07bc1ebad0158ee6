#pragma once
// StarBoxReward: the star box's state in the save record.

struct StarBoxReward {
    int lingqucishu = 0;  // times the star box has been opened
    bool currentLingquState = false;

    bool operator==(const StarBoxReward&) const = default;
};
