#pragma once
// Reads level configurations: by resource name during play, or from the authoring folder for tools.
// Nothing is cached; every call reads and parses again and each caller gets its own record.
#include <optional>
#include <string>

#include "frame/GameLevelConfig.h"
#include "frame/LevelFiles.h"
#include "frame/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    static inline const std::string levelName = LevelFiles::kDataStem;
    // The configuration of a level; nothing (with the file and reason in the error log) when the
    // resource is missing or does not parse.
    std::optional<GameLevelConfig> ReadLevelData(int level);
};
