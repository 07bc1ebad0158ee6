#pragma once
// The goal of a level as the generator records it for the HUD: 1 hold out for limitTime seconds,
// 2 collect the dragonflies at the queue positions of collectNums, 3 clear all balls, 4 boss.
#include <string>

struct GameComplete {
    int completeType = 0;
    int limitTime = 0;  // seconds
    std::string collectNums;
};
