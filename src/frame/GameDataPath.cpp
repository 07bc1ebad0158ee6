/*
 * Joins the data folder with fixed endings to form the authoring paths, once at program start and
 * again on SetDataPath. Both places spell out the same list, so a new path needs a line in each.
 */
#include "frame/GameDataPath.h"

#include <cstdlib>

namespace {
const char* const kLevelConfig = "/Resources/LevelData/data/LevelData";
const char* const kLevelPos = "/Resources/LevelData/path/LevelPath";
const char* const kTextExcel = "/Res/Excel/GameText.xlsx";
const char* const kTextJson = "/Resources/LevelData/GameText.txt";
const char* const kBuffTimeJson = "/Resources/LevelData/GameBuffTimeConfig.txt";
const char* const kAudioClips = "/Resources/Sounds";

std::string DefaultDataPath() {
    const char* env = std::getenv("MC_DATA_DIR");
    // A variable that is set but empty counts as unset; the paths then start with "./".
    return env && *env ? env : ".";
}
}  // namespace

// Must stay the first definition: statics of one source file are initialized in order, and the
// paths below read this one.
std::string GameDataPath::dataPath = DefaultDataPath();
std::string GameDataPath::gameLevelConfigPath = dataPath + kLevelConfig;
std::string GameDataPath::gameLevelPosPath = dataPath + kLevelPos;
std::string GameDataPath::gameTextExcelPath = dataPath + kTextExcel;
std::string GameDataPath::gameTextJsonPath = dataPath + kTextJson;
std::string GameDataPath::gameBuffTimeJsonPath = dataPath + kBuffTimeJson;
std::string GameDataPath::audioClipPath = dataPath + kAudioClips;
std::string GameDataPath::BaseUrl;

void GameDataPath::SetDataPath(const std::string& folder) {
    dataPath = folder;
    gameLevelConfigPath = folder + kLevelConfig;
    gameLevelPosPath = folder + kLevelPos;
    gameTextExcelPath = folder + kTextExcel;
    gameTextJsonPath = folder + kTextJson;
    gameBuffTimeJsonPath = folder + kBuffTimeJson;
    audioClipPath = folder + kAudioClips;
}
