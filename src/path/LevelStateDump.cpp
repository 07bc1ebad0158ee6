/*
 * Takes a snapshot of the running level as JSON, for reading by people or tools. ToJson asks each
 * part of the game for its existing instance and leaves out the keys of parts that are absent, so
 * a dump can be taken outside a level as well. Readers must therefore expect missing keys. Write
 * puts the same snapshot into a file.
 */
#include "path/LevelStateDump.h"

#include <cmath>
#include <fstream>

#include "balls/AutoplayBot.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Time.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelRunStats.h"

namespace {
const char* Name(GameState s) {
    switch (s) {
        case GameState::Ready:
            return "Ready";
        case GameState::Running:
            return "Running";
        case GameState::GameOver:
            return "GameOver";
        case GameState::GameComplete:
            return "GameComplete";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}
const char* Name(Game_State s) {
    switch (s) {
        case Game_State::Ready:
            return "Ready";
        case Game_State::Running:
            return "Running";
        case Game_State::GameOver:
            return "GameOver";
    }
    return "?";
}
const char* Name(MoveState s) {
    switch (s) {
        case MoveState::forward:
            return "forward";
        case MoveState::backward:
            return "backward";
        case MoveState::pause:
            return "pause";
    }
    return "?";
}
// Path lengths rounded to 1e-4, so a dump reads the same however it is printed.
double Rounded(float v) {
    // For example 1.23456 is scaled to 12345.6, rounded to 12346 and stored as 1.2346.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

nlohmann::json ListJson(BezierPathController& path, const BallList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& b : list) {
        // Empty slots are skipped, so an index in the output can be lower than the ball's index in
        // the list.
        if (!b) continue;
        // The JSON library turns a list of string and value pairs into an object. GetLenInPath
        // also refreshes the ball's nextPosIndex through PointIndex, and gives 0 for a ball whose
        // next point is the first one or is not found.
        out.push_back({{"ballId", b->ballId},
                       {"ballSpecialType", BallSpecialTypeName(b->ballSpecialType)},
                       {"pathLength", Rounded(path.GetLenInPath(b.get()))}});
    }
    return out;
}
}  // namespace

std::string LevelStateDump::Result() {
    // Tested first, so a lose screen recorded since the last HudCalls::Reset outranks a completed
    // game.
    if (HudCalls::Log().loseShown > 0) return "lost";
    GameManager* gm = GameManager::Existing();
    if (gm && gm->game_complete) return "won";
    return "running";
}

nlohmann::json LevelStateDump::ToJson() {
    nlohmann::json j;
    j["frame"] = mc::Time::frameCount;
    GameManager* gm = GameManager::Existing();
    j["GameState"] = gm ? Name(gm->gameState) : "none";
    BezierPathController* path = BezierPathController::Existing();
    // Comes from the HUD if the backend has one, otherwise from the journal, so it is present even
    // without a path controller.
    j["score"] = Rounded(HudCalls::CurrentScore());
    if (path) {
        j["level"] = path->level_Game;
        j["game_State"] = Name(path->game_State);
        j["moveState"] = Name(path->moveState);
        j["balls"] = ListJson(*path, path->balls);
        nlohmann::json groups = nlohmann::json::array();
        // Empty groups are dropped, so positions in this array need not match those in
        // forwardBalls. With no group left the key still appears, as an empty array.
        for (auto& g : path->forwardBalls)
            if (!g->empty()) groups.push_back(ListJson(*path, *g));
        j["forwardBalls"] = groups;
    }
    if (BallGen* gen = BallGen::Existing()) {
        j["queue"] = gen->listLevel.size();
        j["generateComplete"] = gen->generateComplete;
    }
    if (BallShoot* shooter = BallShoot::Existing())
        j["BallIndex"] = {shooter->BallIndex[0], shooter->BallIndex[1]};
    j["result"] = Result();
    if (LevelRunStats* stats = LevelRunStats::Existing()) {
        j["secondsPlayed"] = Rounded(stats->secondsPlayed);
        // The negative start value means that no ball has been on the path yet; it is written as
        // null so that it can't be taken for a distance.
        j["closestApproach"] =
            stats->closestApproach < 0 ? nlohmann::json() : nlohmann::json(Rounded(stats->closestApproach));
        j["loseDistance"] = Rounded(stats->loseDistance);
        j["revives"] = stats->revives;
    }
    if (AutoplayBot* bot = AutoplayBot::Existing())
        j["bot"] = {{"skill", BotProfile::Name(bot->profile.skill)},
                    {"shots", bot->shots},
                    {"swaps", bot->swaps},
                    {"revives", bot->revives},
                    {"givenUp", bot->givenUp},
                    {"guideTaps", bot->guideTaps}};
    return j;
}

bool LevelStateDump::Write(const std::string& path) {
    // Opening replaces an existing file; if that fails, the snapshot is never built.
    std::ofstream out(path);
    if (!out) return false;
    out << ToJson().dump(1) << "\n";
    return static_cast<bool>(out);
}
