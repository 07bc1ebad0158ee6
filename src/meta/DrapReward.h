#pragma once
// DrapReward: one listed reward of RewardPanel::ShowReward: a kind and a number.
#include "meta/DrapType.h"

struct DrapReward {
    ::DrapType DrapType = ::DrapType::money;
    int DrapNums = 0;
};
