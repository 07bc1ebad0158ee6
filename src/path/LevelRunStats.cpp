/*
 * Follows one level run frame by frame and keeps its figures for the state dump. Install puts the
 * component on a node that outlives scene loads, and Update then reads the path controller, the
 * game manager and the HUD call log. A new controller resets the figures, and a decided result
 * freezes them.
 */
#include "path/LevelRunStats.h"

#include <algorithm>

#include "balls/GameManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelStateDump.h"

LevelRunStats* LevelRunStats::Existing() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* s = r->GetComponent<LevelRunStats>()) return s;
    return nullptr;
}

LevelRunStats* LevelRunStats::Install() {
    if (LevelRunStats* s = Existing()) return s;
    mc::Node* n = mc::World::Get().CreateNode("LevelRunStats");
    mc::World::Get().DontDestroyOnLoad(n);
    return n->AddComponent<LevelRunStats>();
}

void LevelRunStats::Update() {
    BezierPathController* path = BezierPathController::Existing();
    GameManager* gm = GameManager::Existing();
    if (!path || !gm) return;
    const int offers = HudCalls::Log().continueOffers;
    // A different controller means a new level. offersSeen_ takes the current count, so offers
    // logged before this point cannot count as revives here.
    if (path != level_) {
        level_ = path;
        secondsPlayed = 0;
        closestApproach = -1;
        revives = 0;
        offersSeen_ = offers;
        offerOpen_ = false;
    }
    if (LevelStateDump::Result() != "running") return;
    secondsPlayed += mc::Time::deltaTime;
    loseDistance = path->endPosDistanceForPath - BezierPathController::kEndThreshold;

    // An offer is answered by a revive when play runs again, by giving up when the chain drains.
    if (offers < offersSeen_) offersSeen_ = offers;
    if (offers > offersSeen_) {
        offersSeen_ = offers;
        offerOpen_ = true;
    }
    if (offerOpen_) {
        if (path->game_State == Game_State::GameOver) {
            offerOpen_ = false;
        } else if (gm->gameState == GameState::Running) {
            offerOpen_ = false;
            ++revives;
        }
    }
    // Measuring stops in this state, so the draining chain cannot pull closestApproach down to 0.
    if (path->game_State == Game_State::GameOver) return;

    // The front of each list is its first ball; stones roll out by themselves and do not count.
    float front = -1;
    // Takes the furthest front over the main chain and the detached groups; -1 remains when no
    // list has a countable ball.
    auto look = [&](const BallList& list) {
        for (auto& r : list) {
            const BallBase* b = r.get();
            if (!b || b->ballSpecialType == BallSpecialType::shitou) continue;
            front = std::max(front, path->GetLenInPath(b));
            break;
        }
    };
    look(path->balls);
    for (auto& g : path->forwardBalls)
        if (g) look(*g);
    if (front < 0) return;
    // With loseDistance 40 and a front at 37.5, 2.5 is left; a front beyond the lose point gives
    // 0.
    const float left = std::max(0.0f, loseDistance - front);
    if (closestApproach < 0 || left < closestApproach) closestApproach = left;
}
