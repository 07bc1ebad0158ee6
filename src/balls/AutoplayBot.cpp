#include "balls/AutoplayBot.h"

#include <algorithm>

#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

namespace {
constexpr float kShotSpeed = 22.5f;     // a fired ball covers about this much in its first second
constexpr float kClearance = 0.55f;     // a ball closer than this to the line of flight is hit first
constexpr float kSwapMargin = 2.0f;     // the next ball must be this much better to swap
constexpr float kLightRadius = 2.0f;

// The number of balls of colour c around index i of a list, the ball at i included.
int RunAround(const BallList& list, int i, int c) {
    int n = 0;
    for (int j = i; j >= 0 && list[static_cast<size_t>(j)] && list[static_cast<size_t>(j)]->ballId == c; --j) ++n;
    for (int j = i + 1; j < static_cast<int>(list.size()) && list[static_cast<size_t>(j)] &&
                        list[static_cast<size_t>(j)]->ballId == c;
         ++j)
        ++n;
    return n;
}

bool HoldsSnow(const BallList& list, int i, int c) {
    for (int j = i; j >= 0 && list[static_cast<size_t>(j)] && list[static_cast<size_t>(j)]->ballId == c; --j)
        if (list[static_cast<size_t>(j)]->ballSpecialType == BallSpecialType::snow) return true;
    for (int j = i + 1; j < static_cast<int>(list.size()) && list[static_cast<size_t>(j)] &&
                        list[static_cast<size_t>(j)]->ballId == c;
         ++j)
        if (list[static_cast<size_t>(j)]->ballSpecialType == BallSpecialType::snow) return true;
    return false;
}
}  // namespace

AutoplayBot* AutoplayBot::Install() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* bot = r->GetComponent<AutoplayBot>()) return bot;
    mc::Node* n = mc::World::Get().CreateNode("AutoplayBot");
    mc::World::Get().DontDestroyOnLoad(n);
    return n->AddComponent<AutoplayBot>();
}

Vec3 AutoplayBot::Predict(BezierPathController& path, const BallBase* b, Vec3 from) const {
    Vec3 p = b->Position();
    if (!path.IsMainChain(path.GetBallContainer(b)) || !path.moveBall || path.moveState != MoveState::forward) return p;
    // The main chain rolls on while the shot flies.
    float t = (p - from).Length() / kShotSpeed;
    return path.ComputePosForMoveInPathForward(p, path.BallsSpeed * t, b->nextPos).position;
}

bool AutoplayBot::Visible(BezierPathController& path, Vec3 from, const BallBase* target, Vec3 at) const {
    Vec3 d = at - from;
    d.z = 0;
    const float len = d.Length();
    if (len < 1e-4f) return false;
    Vec3 u = d / len;
    auto blocks = [&](const BallList& list) {
        for (auto& r : list) {
            const BallBase* b = r.get();
            if (!b || b == target) continue;
            Vec3 q = b->Position() - from;
            q.z = 0;
            float along = Vec3::Dot(q, u);
            if (along <= 0 || along >= len - 0.05f) continue;
            Vec3 off = q - u * along;
            if (off.Length() < kClearance) return true;
        }
        return false;
    };
    if (blocks(path.balls)) return false;
    for (auto& g : path.forwardBalls)
        if (blocks(*g)) return false;
    return true;
}

AutoplayBot::Choice AutoplayBot::Best(BezierPathController& path, BallShoot& shooter, int c, bool light) const {
    Choice best;
    if (shooter.cuurentHaveBall.empty() || !shooter.cuurentHaveBall[0]) return best;
    const Vec3 from = shooter.cuurentHaveBall[0]->Position();
    const float end = std::max(path.endPosDistanceForPath, 1.0f);
    auto consider = [&](const BallList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            BallBase* b = list[i].get();
            if (!b || b->ballSpecialType == BallSpecialType::shitou) continue;
            const float danger = 2.0f * path.GetLenInPath(b) / end;
            float value;
            if (light) {
                int near = 0;
                auto count = [&](const BallList& l) {
                    for (auto& o : l)
                        if (o && o->ballSpecialType != BallSpecialType::shitou &&
                            (o->Position() - b->Position()).Length() <= kLightRadius)
                            ++near;
                };
                count(path.balls);
                for (auto& g : path.forwardBalls) count(*g);
                value = static_cast<float>(near) + danger * 3;
            } else if (b->ballId == c) {
                const int run = RunAround(list, static_cast<int>(i), c);
                const int need = HoldsSnow(list, static_cast<int>(i), c) ? 3 : 2;
                value = (run >= need ? 10.0f + static_cast<float>(run) : 3.0f + static_cast<float>(run)) + danger;
            } else {
                // A place for a ball no run wants: near the entrance, out of the way.
                value = 1.0f - danger * 0.5f;
            }
            if (value <= best.value) continue;
            const Vec3 at = Predict(path, b, from);
            if (!Visible(path, from, b, at)) continue;
            best = {b, at, value};
        }
    };
    consider(path.balls);
    for (auto& g : path.forwardBalls) consider(*g);
    return best;
}

void AutoplayBot::Update() {
    BezierPathController* path = BezierPathController::Existing();
    BallShoot* shooter = BallShoot::Existing();
    GameManager* gm = GameManager::Existing();
    if (!path || !shooter || !gm) return;
    // A revive offer: give up, so the level ends.
    if (HudCalls::Log().continueOffers > revivesSeen_) {
        revivesSeen_ = HudCalls::Log().continueOffers;
        ++givenUp;
        path->StartMove_OverGame();
        return;
    }
    if (HudCalls::Log().continueOffers < revivesSeen_) revivesSeen_ = HudCalls::Log().continueOffers;
    if (gm->gameState != GameState::Running || gm->game_complete || !shooter->canshoot) return;
    if (shooter->cuurentHaveBall.size() < 2) return;
    const int c0 = shooter->BallIndex[0] + 1;
    const int c1 = shooter->BallIndex[1] + 1;
    Choice now = Best(*path, *shooter, c0, shooter->lightball);
    if (!shooter->lightball && shooter->CanSwap()) {
        Choice next = Best(*path, *shooter, c1, false);
        if (next.value > now.value + kSwapMargin) {
            shooter->RefreshBallIndex();
            ++swaps;
            return;
        }
    }
    if (!now.target) return;
    shooter->AimWorld(now.aim);
    shooter->Shoot();
    ++shots;
}
