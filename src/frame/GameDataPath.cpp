/*
 * Builds the paths of the authoring data files by joining a data folder, a fixed folder and, for
 * level files, a file stem. The strings are filled once at start-up and again when SetDataPath
 * changes the folder.
 */
#include "frame/GameDataPath.h"

#include <cstdlib>

#include "frame/LevelFiles.h"

namespace {
// The authoring folders of the level files; the paths below end in the files' stem (LevelFiles).
const char* const kLevelConfigDir = "/Resources/LevelData/data/";
const char* const kLevelPosDir = "/Resources/LevelData/path/";
const char* const kTextExcel = "/Res/Excel/GameText.xlsx";
const char* const kTextJson = "/Resources/LevelData/GameText.txt";
const char* const kBuffTimeJson = "/Resources/LevelData/GameBuffTimeConfig.txt";
const char* const kAudioClips = "/Resources/Sounds";

// An empty variable counts as unset; otherwise the paths would start at the file system's root.
std::string DefaultDataPath() {
    const char* env = std::getenv("MC_DATA_DIR");
    return env && *env ? env : ".";
}
}  // namespace

// Must stay first: statics of one source file are initialised in order of definition, and the
// paths below read it. With "/game" the workbook is "/game/Res/Excel/GameText.xlsx".
std::string GameDataPath::dataPath = DefaultDataPath();
std::string GameDataPath::gameLevelConfigPath = dataPath + kLevelConfigDir + LevelFiles::kDataStem;
std::string GameDataPath::gameLevelPosPath = dataPath + kLevelPosDir + LevelFiles::kPathStem;
std::string GameDataPath::gameTextExcelPath = dataPath + kTextExcel;
std::string GameDataPath::gameTextJsonPath = dataPath + kTextJson;
std::string GameDataPath::gameBuffTimeJsonPath = dataPath + kBuffTimeJson;
std::string GameDataPath::audioClipPath = dataPath + kAudioClips;
std::string GameDataPath::BaseUrl;

// Each path is a finished copy, so changing dataPath alone moves nothing; a new path needs a line
// here too.
void GameDataPath::SetDataPath(const std::string& folder) {
    dataPath = folder;
    gameLevelConfigPath = folder + kLevelConfigDir + LevelFiles::kDataStem;
    gameLevelPosPath = folder + kLevelPosDir + LevelFiles::kPathStem;
    gameTextExcelPath = folder + kTextExcel;
    gameTextJsonPath = folder + kTextJson;
    gameBuffTimeJsonPath = folder + kBuffTimeJson;
    audioClipPath = folder + kAudioClips;
}
