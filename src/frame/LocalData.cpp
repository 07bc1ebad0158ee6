/*
 * Builds the start record on top of the member initialisers; lists that need the tables stay empty
 * here.
 */
#include "frame/LocalData.h"

LocalData LocalData::Fresh(const mc::DateTime& now) {
    LocalData d;
    d.leavegameTime = now;
    d.missionTime = now;
    for (int level = 1; level <= kLevelCount; ++level) d.levelStars.push_back({level, 0});
    d.gamePetDatas.emplace_back(1, 0, true, true);
    d.gamePetDatas.emplace_back(2, 0, false, false);
    d.gamePetDatas.emplace_back(3, 0, false, false);
    return d;
}
