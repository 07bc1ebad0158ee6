/*
 * Gives the program's shell plain functions for driving and observing a level. Most of them
 * forward to the level's classes; LevelFinished instead watches the result panels when the UI
 * module is built in. Without the modules a function needs, it does nothing or returns false, so
 * callers need no build switches of their own. LevelFinished keeps state between calls and is
 * meant to be polled.
 */
#include "game/GameHooks.h"

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Time.h"
#if MC_HAVE_GAME_UI
#include "ui/GameLosePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/UIManager.h"
#endif
#if MC_HAVE_GAME_LEVEL
#include "balls/AutoplayBot.h"
#include "balls/LevelControl.h"
#include "path/LevelRunStats.h"
#include "path/LevelStateDump.h"
#include "path/RootCalls.h"
#endif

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
#if MC_HAVE_GAME_LEVEL
    float x = 0, y = 0;
    if (name == "aim" || name == "aimworld") {
        if (!TwoNumbers(args, x, y, error)) return false;
        // Both aim commands share the parsing and differ only in which LevelControl call receives
        // the two numbers.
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
#else
    (void)args;
    (void)TwoNumbers;
    error = "levels are not part of this build (" + name + ")";
    return false;
#endif
}

void InstallAutoplay(const std::string& skill, uint32_t seed) {
#if MC_HAVE_GAME_LEVEL
    // The skill stays expert if Parse leaves s untouched.
    BotSkill s = BotSkill::expert;
    BotProfile::Parse(skill, s);
    AutoplayBot::Install(s, seed);
#else
    (void)skill;
    (void)seed;
#endif
}

void InstallRunStats() {
#if MC_HAVE_GAME_LEVEL
    LevelRunStats::Install();
#endif
}

bool LevelFinished() {
#if MC_HAVE_GAME_UI
    // The result is known once the win or the lose screen is up; half a second more lets it finish
    // opening, so a last screenshot shows it.
    constexpr uint64_t kScreenSettleFrames = 60;
    // Frame at which a result screen was first seen; 0 means none is up.
    static uint64_t shownAt = 0;
    UIManager* ui = UIManager::Existing();
    UIBase* win = ui ? ui->UIisExist<GameWinPanel>() : nullptr;
    UIBase* lose = ui ? ui->UIisExist<GameLosePanel>() : nullptr;
    // A panel that exists but is hidden does not count, so both existence and visibility are
    // checked.
    bool up = (win && win->node()->ActiveInHierarchy()) || (lose && lose->node()->ActiveInHierarchy());
    if (!up) {
        // Forgetting the frame makes the next result screen wait its full time again.
        shownAt = 0;
        return false;
    }
    // Only the first call that sees the screen stores the frame: seen at frame 500, the function
    // returns true from frame 560 on.
    if (shownAt == 0) shownAt = mc::Time::frameCount;
    return mc::Time::frameCount >= shownAt + kScreenSettleFrames;
#elif MC_HAVE_GAME_LEVEL
    return LevelControl::Finished();
#else
    return false;
#endif
}

bool WriteState(const std::string& path) {
#if MC_HAVE_GAME_LEVEL
    return LevelStateDump::Write(path);
#else
    (void)path;
    return false;
#endif
}
void OnLevelFailed(std::function<void(const std::string&)> handler) {
#if MC_HAVE_GAME_LEVEL
    // Assignment replaces a handler set earlier; there is one at a time.
    RootCalls::onLevelFailed = std::move(handler);
#else
    (void)handler;
#endif
}
}  // namespace GameHooks
