/*
 * Works out which special ball kinds a level teaches and which of them are new there. KindsOf
 * reduces one level's settings to a list without repeats, and IntroducedOn subtracts the lists of
 * all lower levels from it. The table of kinds decides what counts at all: a kind without a row
 * there has no name key and is dropped.
 */
#include "ui/SpecialKindInfo.h"

#include <algorithm>
#include <optional>

#include "frame/DataManager.h"
#include "frame/GameLevelConfig.h"
#include "frame/ResourceManager.h"

namespace {
struct KindTexts {
    const char* kind;
    const char* name;
};
// The kinds a player learns, with the key of their name; the rule's key is the name's + "说明".
constexpr KindTexts kKinds[] = {{"snow", "雪球"},      {"tengman", "藤蔓球"},  {"wenhao", "问号球"},
                                {"shitou", "石头球"},  {"yanjiang", "岩浆球"}, {"jiansu", "减速球"},
                                {"zanting", "暂停球"}, {"daotui", "倒退球"}};

// Levels up to here can only be adventure levels; the endless mode's number lies beyond.
constexpr int kLastAdventureLevel = 9998;

// Loads the resources first, because the lookup reads the dictionary directly. An entry of that
// name that is not text does not count as a level.
bool HasLevelFile(int level) {
    auto* rm = ResourceManager::Instance();
    rm->LoadAllRes();
    auto it = rm->resDictContainer.find("LevelData" + std::to_string(level));
    return it != rm->resDictContainer.end() && it->second->kind == mc::ResourceKind::Text;
}
}  // namespace

std::vector<std::string> SpecialKindInfo::KindsOf(const GameLevelConfig& config) {
    std::vector<std::string> kinds;
    auto add = [&kinds](const std::string& k) {
        if (NameKey(k).empty()) return;  // thunder and unknown names teach nothing
        // A repeated kind keeps its first position, so placed kinds come before timed ones.
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    };
    for (const SpecialBall& s : config.specialBalls)
        if (IsPlacedSpecialKind(s.ballName) && !BallPosHead(s.ballPos).empty()) add(s.ballName);
    for (const std::string& k : TimedBuffBag(config.specialBalls)) add(k);
    return kinds;
}

std::vector<std::string> SpecialKindInfo::IntroducedOn(int level) {
    if (level < 1 || level > kLastAdventureLevel || !HasLevelFile(level)) return {};
    std::optional<GameLevelConfig> config = DataManager::Instance().ReadLevelData(level);
    if (!config) return {};
    std::vector<std::string> kinds = KindsOf(*config);
    // If level 5 holds snow and wenhao and level 3 holds snow, only wenhao is left. The walk stops
    // early once nothing remains.
    for (int n = 1; n < level && !kinds.empty(); ++n) {
        if (!HasLevelFile(n)) continue;
        std::optional<GameLevelConfig> earlier = DataManager::Instance().ReadLevelData(n);
        if (!earlier) continue;
        for (const std::string& k : KindsOf(*earlier))
            kinds.erase(std::remove(kinds.begin(), kinds.end(), k), kinds.end());
    }
    return kinds;
}

std::string SpecialKindInfo::NameKey(const std::string& kind) {
    for (const KindTexts& k : kKinds)
        if (kind == k.kind) return k.name;
    return "";
}

// For "snow" this gives "雪球说明"; an unknown kind gives "" and not the bare suffix.
std::string SpecialKindInfo::RuleKey(const std::string& kind) {
    const std::string name = NameKey(kind);
    return name.empty() ? "" : name + "说明";
}
