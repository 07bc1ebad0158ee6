#include "path/RootCalls.h"

#include <cstdint>
#include <map>

#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#include "frame/ResourceManager.h"
#include "track/LevelRules.h"

namespace {
// Without a game root (tests, tools) the level keeps its own copy of the record's currentLevel.
int currentLevel = 1;
std::map<int, int> missions;
std::string lastFailure;
}  // namespace

int RootCalls::CurrentLevel() {
    if (GameRoot* root = GameRoot::Existing()) return root->LocalData().currentLevel;
    return currentLevel;
}

void RootCalls::SetCurrentLevel(int level) {
    // The local copy is written even when a root exists, so it still holds the last level set here
    // if no root is found later.
    currentLevel = level;
    if (GameRoot* root = GameRoot::Existing()) root->LocalData().currentLevel = level;
}

void RootCalls::AddMissionNums(int missionId) {
    // Counted before the callback, so a handler that asks MissionCount sees the new total.
    ++missions[missionId];
    if (GameRoot* root = GameRoot::Existing()) root->AddMissionNums(missionId);
    if (onMission) onMission(missionId);
}

int RootCalls::MissionCount(int missionId) {
    auto it = missions.find(missionId);
    return it == missions.end() ? 0 : it->second;
}

void RootCalls::ResetForTests() {
    missions.clear();
    lastFailure.clear();
    currentLevel = 1;
    onLevelFailed = nullptr;
    onLevelBroken = nullptr;
    onMission = nullptr;
}

std::optional<std::string> RootCalls::LoadText(const std::string& name) {
    return ResourceManager::Instance()->LoadText(name);
}

bool RootCalls::ReadLevelData(int level, GameLevelConfig& out) {
    const std::string name = LevelFiles::DataName(level);
    std::optional<std::string> text = LoadText(name);
    if (!text) {
        LevelFailed(name + ": the level configuration is missing");
        return false;
    }
    std::string error;
    GameLevelConfig config;
    if (!ParseGameLevelConfig(*text, name, config, error)) {
        LevelFailed(error);
        return false;
    }
    // A file that reads but that no level could play as meant (a chain running backwards, a queue of
    // a million balls) is refused by the level rules' words; the path controller logs the rest.
    const std::string broken = LevelRules::CheckConfig(config, level).First(LevelRules::Severity::Error);
    if (!broken.empty()) {
        LevelFailed(name + ": " + broken);
        return false;
    }
    out = std::move(config);
    return true;
}

void RootCalls::LevelFailed(const std::string& message) {
    // Several readers of one level scene may trip over the same bad file in one frame: report it once.
    static uint64_t lastFrame = ~0ull;
    // Only the latest message is remembered: A, B, A within one frame is reported three times, A,
    // A once.
    if (lastFailure == message && lastFrame == mc::Time::frameCount) return;
    lastFailure = message;
    lastFrame = mc::Time::frameCount;
    GameLog::PrintError(message);
    // An installed handler takes over completely: no level start is given back and no scene is
    // loaded.
    if (onLevelFailed) {
        onLevelFailed(message);
        return;
    }
    if (GameRoot* root = GameRoot::Existing()) root->GiveBackLevelStart();
    if (onLevelBroken) onLevelBroken();
    mc::World::Get().LoadScene("Hall");
}
