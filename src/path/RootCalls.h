#pragma once
// The level's calls into the game root and the data manager, in one place: the player's current level,
// quest counting, reading the level's configuration, and what happens when a level file is bad. The
// game root is reached only from RootCalls.cpp; without one (tests, tools) the level keeps its own
// current level and quest counts, and the hooks below stand in.
#include <functional>
#include <optional>
#include <string>

#include "frame/GameLevelConfig.h"

class RootCalls {
public:
    // The save record's currentLevel.
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    // GameRoot.AddMissionNums.
    static void AddMissionNums(int missionId);
    // "LevelData" + level through the resource manager, parsed and checked against the level rules'
    // errors; false with the refusal logged (it names the file) and reported through LevelFailed.
    static bool ReadLevelData(int level, GameLevelConfig& out);
    // A text resource by bare name (the path file).
    static std::optional<std::string> LoadText(const std::string& name);
    // A level cannot be built: log the reason, then leave the level: back to the hall's map with the
    // lives and refill time its start took given back (a headless run sets onLevelFailed to exit with
    // the message instead).
    static void LevelFailed(const std::string& message);

    // Hooks (tests, tools, the headless shell); unset = the game root's behaviour.
    static inline std::function<void(const std::string&)> onLevelFailed;
    static inline std::function<void(int)> onMission;
    // Called when a player's level could not be built, before the hall loads (the interface tells the
    // player; the game root has given back what the start took).
    static inline std::function<void()> onLevelBroken;
    // Quest counts made while no game root exists, by quest id (tests read them).
    static int MissionCount(int missionId);
    static void ResetForTests();
};
