#include "game/GameHooks.h"

#include <cstdlib>

#include "balls/AutoplayBot.h"
#include "balls/LevelControl.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "path/LevelRunStats.h"
#include "path/LevelStateDump.h"
#include "path/RootCalls.h"
#include "ui/LevelResult.h"

namespace GameHooks {
namespace {
// strtof leaves its end pointer at the first character it could not use, so "12px" stops at "p"
// and is refused. An empty string leaves it on the terminator, which looks like success, hence the
// separate empty tests. The comma expression sets error and then returns false. x and y may
// already be overwritten when parsing fails.
bool TwoNumbers(const std::vector<std::string>& args, float& x, float& y, std::string& error) {
    if (args.size() != 2) return error = "needs X Y", false;
    char* e1 = nullptr;
    char* e2 = nullptr;
    x = std::strtof(args[0].c_str(), &e1);
    y = std::strtof(args[1].c_str(), &e2);
    if (*e1 || *e2 || args[0].empty() || args[1].empty()) return error = "X Y must be numbers", false;
    return true;
}
}  // namespace

// Keep this list in step with the branches of RunCommand. The static vector is built on the first
// call, so the returned reference stays valid between calls.
const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names = {"aim", "aimworld", "shoot", "swap", "dump"};
    return names;
}

bool RunCommand(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    float x = 0, y = 0;
    if (name == "aim" || name == "aimworld") {
        if (!TwoNumbers(args, x, y, error)) return false;
        bool ok = name == "aim" ? LevelControl::Aim(x, y) : LevelControl::AimWorld(x, y);
        if (!ok) error = "no shooter in this scene";
        return ok;
    }
    if (name == "shoot") {
        LevelControl::Shoot();  // a shot refused by the game state is part of play, not a script error
        return true;
    }
    if (name == "swap") {
        LevelControl::Swap();
        return true;
    }
    if (name == "dump") {
        if (args.size() != 1) return error = "needs a file", false;
        if (!LevelControl::Dump(args[0])) return error = "cannot write " + args[0], false;
        return true;
    }
    error = "unknown command";
    return false;
}

void InstallAutoplay(const std::string& skill, uint32_t seed) {
    BotSkill s = BotSkill::expert;
    BotProfile::Parse(skill, s);
    AutoplayBot::Install(s, seed);
}

void InstallRunStats() {
    LevelRunStats::Install();
}

bool LevelFinished() {
    // The result is known once the win or the lose screen is up; two seconds more let it finish
    // opening and the win screen's stars fill in, so a last screenshot shows it.
    constexpr float kScreenSettleSeconds = 2.0f;
    static LevelResult result;
    return result.ShownFor(kScreenSettleSeconds);
}

bool WriteState(const std::string& path) {
    return LevelStateDump::Write(path);
}
void OnLevelFailed(std::function<void(const std::string&)> handler) {
    RootCalls::onLevelFailed = std::move(handler);
}
}  // namespace GameHooks
