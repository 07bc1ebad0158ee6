// BezierPathController: level end on the path — winning with the end bonus trail, the empty main chain
// replaced by a detached group, revive and giving up.
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

bool BezierPathController::JudgeGameWin(Vec3 lastballPos) {
    BallGen* gen = Gen();
    if (!NoBallInPath()) return false;
    lastEmptiedAt = lastballPos;
    if (gen && !gen->BallBirthOver()) return false;
    GameWin(lastballPos, false);
    return true;
}

void BezierPathController::GameWin(Vec3 lastBallPos, bool isMain) {
    GameManager* gm = GameManager::Instance();
    gm->gameState = GameState::GameComplete;
    gm->game_complete = true;
    StopMove(false);
    float delay = 0;
    // A win with a path point for the last ball earns the bonus between it and the end.
    if (PointIndex(lastBallPos) >= 0) {
        const int n = GetSpacingTime(lastBallPos);
        HudCalls::AddCurrentScore(kBonusPerStep * static_cast<float>(n));
        StartRoutine(Cor_ShowScoreTextInPath(lastBallPos));
        delay = kBonusInterval * static_cast<float>(n);
    }
    HudCalls::Win(delay);
    HudCalls::HideUI();
    if (!isMain) HudCalls::StopTimeStamp();
}

namespace {
// The path length of point j measured as heading from point j - 1: the length up to point j - 2 plus
// the straight distance from point j - 2 to point j (0 when j - 1 is the first point or before it).
float BonusMeasure(const BezierPathController& c, int j) {
    if (j < 1) return 0;
    return c.GetLenInPath(c.pathPoints[static_cast<size_t>(j)], c.pathPoints[static_cast<size_t>(j - 1)]);
}
}  // namespace

int BezierPathController::GetSpacingTime(Vec3 lastBallPos) const {
    const int k = PointIndex(lastBallPos);
    const int N = static_cast<int>(pathPoints.size());
    if (k < 0 || k >= N - 2) return 0;
    const float L0 = GetLenInPath(lastBallPos, pathPoints[static_cast<size_t>(k + 1)]);
    float thr = 1;
    int n = 0;
    for (int j = k; j <= N - 3; ++j) {
        if (BonusMeasure(*this, j) - L0 - thr >= 0) {
            ++n;
            thr += 1;
        }
    }
    return n;
}

mc::Routine BezierPathController::Cor_ShowScoreTextInPath(Vec3 lastBallPos) {
    const int k = PointIndex(lastBallPos);
    const int N = static_cast<int>(pathPoints.size());
    if (k < 0 || k >= N - 2) co_return;
    const float L0 = GetLenInPath(lastBallPos, pathPoints[static_cast<size_t>(k + 1)]);
    float thr = 1;
    for (int j = k; j <= N - 3; ++j) {
        if (BonusMeasure(*this, j) - L0 - thr >= 0) {
            ShowScoreText(kBonusPerStep, pathPoints[static_cast<size_t>(j)]);
            HudCalls::PlayVoice(SoundClips::pathscore);
            thr += 1;
            co_await mc::Wait(kBonusInterval);
        }
    }
}

bool BezierPathController::TriggerBallsIsNullForwardNotNull(bool resetTrigger) {
    if (!balls.empty()) return false;
    BallGen* gen = Gen();
    if (gen && !gen->BallBirthOver()) return false;
    BallList* best = nullptr;
    float bestLen = 0;
    for (auto& g : forwardBalls) {
        if (g->empty()) continue;
        float l = GetLenInPath((*g)[0]);
        if (!best || l < bestLen) {
            best = g.get();
            bestLen = l;
        }
    }
    if (!best) return false;
    // The group nearest the entrance takes over as the main chain and rolls on.
    balls.insert(balls.begin(), best->begin(), best->end());
    best->clear();
    if (resetTrigger) {
        RemoveConnectTriggerAll();
        AddConnectTriggerAll();
    }
    return true;
}

void BezierPathController::Relive() {
    GameManager::Instance()->gameState = GameState::Ready;
    const float saved = speed_ToStart;
    speed_ToStart = kReliveSpeed;
    MoveAllBallsToHole(kReliveTime, false);
    HudCalls::PlayVoice(SoundClips::reverse_buff);
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    PlayDelayRun(kReliveTime, [this, saved] {
        GameManager::Instance()->gameState = GameState::Running;
        speed_ToStart = saved;
        Correction();
    });
}

void BezierPathController::StartMove_OverGame() {
    if (moveBall) return;
    game_State = Game_State::GameOver;
    BallsSpeed = kGameOverSpeed;
    GameManager::Instance()->gameState = GameState::GameOver;
    moveBall = true;
    HudCalls::HideUI();
    if (BallGen* gen = Gen()) {
        gen->listLevel.clear();
        gen->StartGen();
    }
    StartMoveAll();
}
