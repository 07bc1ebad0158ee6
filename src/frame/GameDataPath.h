#pragma once
// The authoring places of the game's data files, each the application's data folder followed by a
// fixed path. The text converter and the authoring reader of level files use them; at run time the
// same files are fetched as resources by bare name instead.
#include <string>

class GameDataPath {
public:
    // The application's data folder: MC_DATA_DIR when set, else the working folder.
    static std::string dataPath;

    static std::string gameLevelConfigPath;   // + level + ".txt": level configuration files
    static std::string gameLevelPosPath;      // + level + ".txt": path files
    static std::string gameTextExcelPath;     // the text workbook
    static std::string gameTextJsonPath;      // the text table written from it
    static std::string gameBuffTimeJsonPath;  // the effect-duration table
    static std::string audioClipPath;         // the folder of sound clips
    static std::string BaseUrl;               // the game server's base URL; nothing uses it

    // Moves every path to another data folder.
    static void SetDataPath(const std::string& folder);
};
