#pragma once
// LevelStateDump: the state of the running level as JSON, for headless runs, tools and tests: the frame
// count, the game manager's GameState, the path controller's game_State and moveState, the score, the
// main chain and each detached group as lists of {ballId, ballSpecialType, pathLength}, the queue
// length, whether the generator is done, the shooter's two colour indices and the level result; with
// the run's figures installed (LevelRunStats): the game seconds played, the closest approach of the
// chain to the lose point, the path length to that point and the revives taken; with a bot: its skill
// and counts.
#include <nlohmann/json.hpp>
#include <string>

class LevelStateDump {
public:
    // "won" once the level has been won, "lost" once the lose screen was asked for, else "running".
    static std::string Result();
    static nlohmann::json ToJson();
    // Writes ToJson() to a file; false when the file cannot be written.
    static bool Write(const std::string& path);
};
