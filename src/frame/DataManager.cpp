/*
 * Turns the text of a level into a GameLevelConfig. The text is fetched whole first, then passed
 * to one shared parsing helper together with the name it came from. A failure at either stage ends
 * as an empty optional, so a caller must test the result before using it.
 */
#include "frame/DataManager.h"

#include "engine/Resources.h"
#include "frame/GameDataPath.h"
#include "frame/GameLog.h"
#include "frame/LevelFiles.h"
#include "frame/ResourceManager.h"

namespace {
std::optional<GameLevelConfig> Parse(const std::string& text, const std::string& name) {
    GameLevelConfig config;
    std::string error;
    // The record is filled locally, so a text that fails halfway never hands out a partly filled
    // configuration.
    if (!ParseGameLevelConfig(text, name, config, error)) {
        GameLog::PrintError(error);
        return std::nullopt;
    }
    return config;
}
}  // namespace

std::optional<GameLevelConfig> DataManager::ReadLevelData(int level) {
    std::string name = LevelFiles::DataName(level);
    auto text = ResourceManager::Instance()->LoadText(name);
    if (!text) return std::nullopt;
    return Parse(*text, name);
}

std::optional<GameLevelConfig> DataManager::ReadLevelDataNoRunMode(int level) {
    // The level number is appended directly, so the configured path must already end in its
    // separator or name stem.
    std::string path = GameDataPath::gameLevelConfigPath + std::to_string(level) + LevelFiles::kExtension;
    std::string text;
    if (!mc::Resources::ReadFile(path, text)) {
        GameLog::PrintError(path + ": cannot open the level file");
        return std::nullopt;
    }
    return Parse(text, path);
}
