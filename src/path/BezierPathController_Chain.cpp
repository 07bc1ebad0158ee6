// BezierPathController: chain movement — the per-frame move, single-ball steps, timed pushes and pulls,
// spacing repair, joining triggers and joins, starting and stopping the chain.
#include <algorithm>

#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

// ---- run, start and stop ---------------------------------------------------------------------------------

void BezierPathController::StartRun() {
    // A second call does nothing, so the rush-in below cannot be started twice.
    if (isRun) return;
    isRun = true;
    if (BallGen* gen = Gen()) gen->StartGen();
    // The chain comes in at kRushSpeed with the state at Ready; after kRushTime the callback sets
    // Running and puts initBallsSpeed back. Cor_MoveAll reads BallsSpeed anew each frame, so the
    // change needs no restart of the mover.
    BallsSpeed = kRushSpeed;
    GameManager::Instance()->gameState = GameState::Ready;
    StartMoveAll();
    PlayDelayRun(kRushTime, [this] {
        GameManager::Instance()->gameState = GameState::Running;
        BallsSpeed = initBallsSpeed;
        if (level_Game > 3)
            if (BallGen* gen = Gen()) gen->StartUpRandomGenSpecialBuff();
        HudCalls::TriggerGuide();
    });
}

// moveBall is the guard here. StopMove and MoveAllBallsToHole clear it, which is what lets a later
// call set the chain moving again.
void BezierPathController::StartMove() {
    if (moveBall) return;
    moveBall = true;
    if (BallGen* gen = Gen()) gen->StartGen();
    StartMoveAll();
}

// The old mover is stopped first: two copies of Cor_MoveAll would each push the chain a full step
// per frame and double its speed.
void BezierPathController::StartMoveAll() {
    if (routine_MoveAll) StopRoutine(routine_MoveAll);
    routine_MoveAll = StartRoutine(Cor_MoveAll());
    // The pausing StopMove stops the recorded handles and merely clears routine_MoveAll, so an
    // unrecorded mover would run on through a pause.
    Record(routine_MoveAll);
}

// Moves just the main chain; the groups in forwardBalls stand still while the chain rolls forward
// and catches up with them.
mc::Routine BezierPathController::Cor_MoveAll() {
    moveState = MoveState::forward;
    while (ballMove) {
        MoveAllBallsForward_All(balls, BallsSpeed * mc::Time::deltaTime);
        co_await mc::EndOfFrame();
    }
}

// A pause stops the recorded moves and leaves other routines alive, among them the PlayDelayRun
// timers that end the pause. A full stop ends every routine of the controller, so pending delayed
// callbacks are lost with it.
void BezierPathController::StopMove(bool isPause) {
    moveBall = false;
    if (BallGen* gen = Gen()) gen->canGenerate = false;
    EndAllBallAnim();
    BallsSpeed = initBallsSpeed;
    if (!isPause) {
        move_Routine.clear();
        StopAllRoutines();
        routine_MoveAll = {};
        // The routine that would end a running insertion is gone with the others: end it here, or
        // the shot ball would be skipped by every later move and the spacing never repaired again.
        if (insertBall) {
            insertBall = nullptr;
            canCorrection = true;
            insertedBallList.clear();
            SetDontMove({});
        }
    } else {
        for (auto& h : move_Routine) StopRoutine(h);
        move_Routine.clear();
        routine_MoveAll = {};
    }
}

// Halts the forward mover alone; timed pushes, pulls and delayed callbacks carry on.
void BezierPathController::StopMoveAll() {
    if (routine_MoveAll) StopRoutine(routine_MoveAll);
}

void BezierPathController::EndAllBallAnim() {
    for (auto& b : balls)
        if (b) b->UVAnim(false);
    for (auto& g : forwardBalls)
        for (auto& b : *g)
            if (b) b->UVAnim(false);
}

// ---- moving balls --------------------------------------------------------------------------------------

void BezierPathController::SetDontMove(BallList list) {
    // The list and the set must stay in step, so change dontMove through here: the per-frame move
    // looks balls up in the set, not in the list.
    dontMove = std::move(list);
    dontMoveSet_.clear();
    for (auto& b : dontMove)
        if (b) dontMoveSet_.insert(b.get());
}

void BezierPathController::MoveAllBallsForward_All(const BallList& bal, float time) {
    // The end test may take the ball out of the list it is in; go on with the ball that took its place.
    for (size_t i = 0; i < bal.size();) {
        BallBase* b = bal[i].get();
        if (b && !dontMoveSet_.count(b)) MoveBallForward(b, time);
        if (i < bal.size() && bal[i].get() == b) ++i;
    }
}

// Unlike MoveAllBallsForward_All, this pays no heed to dontMove, so a timed push can move balls
// that the chain's own move leaves out.
void BezierPathController::MoveAllBallsForward(const BallList& bal, float time) {
    for (size_t i = 0; i < bal.size();) {
        BallBase* b = bal[i].get();
        MoveBallForward(b, time);
        if (i < bal.size() && bal[i].get() == b) ++i;
    }
}

// Returns true when the caller must not move the ball: it has been removed, or it is held where it
// is at the end of the path. False lets the move go on.
bool BezierPathController::EndTest(BallBase* ball) {
    if (endPosDistanceForPath - GetLenInPath(ball) > kEndThreshold) return false;
    const bool stone = ball->ballSpecialType == BallSpecialType::shitou;
    // This comes before the stone exception, so that after the game is lost stones are removed
    // too. Balls vanish one by one as they reach the end, and the lose panel waits until the main
    // chain is empty.
    if (game_State == Game_State::GameOver) {
        RemoveBall(ball);
        mc::World::Get().Destroy(ball->node());
        if (balls.empty()) {
            HudCalls::ShowLosePanel(level_Game);
            HudCalls::StopTimeStamp();
        }
        return true;
    }
    // Stones roll out into the hole by themselves; they never end the level.
    if (stone) return false;
    if (game_State == Game_State::Running) {
        if (!insertBall) {
            ReachEndWhileRunning();
        } else {
            // With a shot ball still being inserted, the stop is put off by 0.2 seconds. Until
            // then the true below holds the ball at the end.
            PlayDelayRun(0.2f, [this] { ReachEndWhileRunning(); });
        }
    }
    return true;
}

void BezierPathController::ReachEndWhileRunning() {
    // The spacing repair below moves balls forward and so runs the end test again (a stone rolling
    // out ahead leaves a gap): the chain is being stopped once, not again from inside the repair.
    if (stoppingAtEnd_) return;
    stoppingAtEnd_ = true;
    GameManager::Instance()->gameState = GameState::Ready;
    // Must run before StopMove, which clears insertBall: during an insertion Correction sees
    // insertBall and leaves the balls alone.
    Correction();
    StopMove(false);
    OpenContinueOffer();
    stoppingAtEnd_ = false;
}

void BezierPathController::OpenContinueOffer() {
    HudCalls::OpenContinuePanel();
}

// The argument time is a distance along the path, not a duration. The ball walks from point to
// point, with d the length already covered. With points at 0, 3 and 7, a ball at 0 heading for 3
// and a time of 5, the first leg gives l = 3 and is used up; the next gives l = 7, so the
// remaining 2 puts the ball at 5, heading for the point at 7.
void BezierPathController::MoveBallForward(BallBase* ball, float time) {
    if (!ball || ball == insertBall.get() || time <= 0) return;
    if (EndTest(ball)) return;
    const Vec3 p = ball->Position();
    Vec3 cur = p;
    int k = PointIndex(ball);
    if (k < 0) return;  // not on the path: nothing to follow
    const int last = static_cast<int>(pathPoints.size()) - 1;
    float d = 0;
    for (;;) {
        float l = d + (pathPoints[k] - cur).Length();
        // When l equals time the ball lands on the point and keeps it as its heading; the next
        // move then sees a leg of length 0 and passes on to the following point.
        if (l < time) {
            cur = pathPoints[k];
            if (k == last) {
                // The ball ends on the last point, still heading for it.
                SetNextPoint(ball, k);
                ball->SetPosition(cur);
                return;
            }
            ++k;
            d = l;
            continue;
        }
        // The remainder goes in the direction from where the ball started toward its new heading.
        cur = cur + (pathPoints[k] - p).Normalized() * (time - d);
        SetNextPoint(ball, k);
        ball->SetPosition(cur);
        ball->Rotate(true);
        return;
    }
}

void BezierPathController::MoveListBallBack(const BallList& bal, float time) {
    for (auto& b : bal) MoveBallBack(b.get(), time);
}

// The mirror of MoveBallForward, without the end test; time is a distance here too. With points at
// 0, 3 and 7, a ball at 5 heading for 7 and a time of 4, the first leg of 2 brings it to 3, and
// the remaining 2 of the next 3 leave it at 1.
void BezierPathController::MoveBallBack(BallBase* ball, float time) {
    if (!ball || ball == insertBall.get() || time <= 0) return;
    int idx = PointIndex(ball);
    // Index 0 has no point behind it and a negative index means the ball is not on the path. A
    // pull therefore stops at the first point and never takes a ball off the path, unlike
    // MoveBallToHole.
    if (idx <= 0) return;
    int k = idx - 1;
    float covered = 0;
    Vec3 pos = ball->Position();
    for (;;) {
        float m = (pos - pathPoints[k]).Length();
        // What is left to cover is above zero here, so a leg that passes this test has m above
        // zero and the division is sound.
        if (time - covered < m) {
            ball->SetPosition(Vec3::Lerp(pos, pathPoints[k], (time - covered) / m));
            return;
        }
        pos = pathPoints[k];
        ball->SetPosition(pos);
        // The point just reached becomes the heading, so a later forward move starts from it
        // without skipping a leg.
        SetNextPoint(ball, k);
        --k;
        covered += m;
        if (k < 0 || covered >= time) return;
    }
}

mc::RoutineHandle BezierPathController::MoveBallListDistance(const BallList& ballList, float distance,
                                                             float speed) {
    // The routine takes the list by value, so the caller may pass a temporary, and balls that
    // later leave the chain do not shift its entries.
    mc::RoutineHandle h = StartRoutine(Cor_MoveBallForward(ballList, distance, speed));
    Record(h);
    return h;
}

mc::Routine BezierPathController::Cor_MoveBallForward(BallList bal, float len, float speed) {
    // Written as a negation so that a NaN speed is refused along with zero and negative ones,
    // before the division.
    if (!(speed > 0)) co_return;
    const float T = len / speed;
    float elapsed = 0;
    while (elapsed < T) {
        const float before = elapsed;
        const float dt = mc::Time::deltaTime;
        elapsed += dt;
        // The last step is cut to the time left, so the total equals len whatever the frame rate.
        // With len 1 and speed 2, T is 0.5; frames of 0.2 seconds give steps of 0.4, 0.4 and 0.2.
        const float step = (elapsed >= T ? T - before : dt) * speed;
        MoveAllBallsForward(bal, step);
        co_await mc::EndOfFrame();
    }
}

// The callback runs even when time is zero or less, in which case the balls do not move at all.
// The last step is trimmed as in Cor_MoveBallForward.
mc::Routine BezierPathController::Cor_MoveBallBackDelay(BallList bal, float len, float time,
                                                        std::function<void()> callback) {
    if (time > 0) {
        const float speed = len / time;
        float elapsed = 0;
        while (elapsed < time) {
            const float before = elapsed;
            const float dt = mc::Time::deltaTime;
            elapsed += dt;
            const float step = (elapsed >= time ? time - before : dt) * speed;
            MoveListBallBack(bal, step);
            co_await mc::EndOfFrame();
        }
    }
    if (callback) callback();
}

// Moves the ball in a straight line, not along the path, and leaves its next point untouched.
mc::Routine BezierPathController::Cor_MoveBallToTargetPos(mc::Ref<BallBase> bb, Vec3 targetPos, float time) {
    if (!bb) co_return;
    const Vec3 start = bb->Position();
    float elapsed = 0;
    for (;;) {
        // The ball may be destroyed between two frames, so the reference is tested again after
        // each wait.
        if (!bb) co_return;
        elapsed += mc::Time::deltaTime;
        // Tested before the Lerp, so a time of zero puts the ball on its target at once and never
        // reaches the division.
        if (elapsed >= time) {
            bb->SetPosition(targetPos);
            co_return;
        }
        bb->SetPosition(Vec3::Lerp(start, targetPos, elapsed / time));
        co_await mc::NextFrame();
    }
}

// The handle is returned but not recorded, so a pausing StopMove leaves the delay running while a
// full stop cancels it.
mc::RoutineHandle BezierPathController::PlayDelayRun(float delay, std::function<void()> callback) {
    return StartRoutine(Cor_DelayRunCallBack(delay, std::move(callback)));
}

mc::Routine BezierPathController::Cor_DelayRunCallBack(float delay, std::function<void()> callback) {
    co_await mc::Wait(delay);
    if (callback) callback();
}

// ---- spacing repair --------------------------------------------------------------------------------------

void BezierPathController::Correction() {
    if (!canCorrection || insertBall) return;
    const float D = Distance();
    // Each ball is set against the already repaired ball ahead of it.
    for (size_t i = 0; i + 1 < balls.size(); ++i) {
        BallBase* a = balls[i].get();
        BallBase* b = balls[i + 1].get();
        if (!a || !b) continue;
        float gap = GetLenInPath(a) - GetLenInPath(b);
        if (gap < D)
            MoveBallBack(b, D - gap);
        else
            MoveBallForward(b, gap - D);
        if (i + 1 >= balls.size()) break;
    }
}

// ---- joining -------------------------------------------------------------------------------------------

void BezierPathController::RemoveConnectTriggerAll() {
    // Called just before AddConnectTriggerAll, which sets flags but clears none: without this step
    // a ball that is no longer at an end would keep its trigger.
    for (auto& b : balls)
        if (b) {
            b->SetCanTriggerConnect(false);
            b->UVAnim(true);
        }
    for (auto& g : forwardBalls)
        for (auto& b : *g)
            if (b) {
                b->SetCanTriggerConnect(false);
                b->UVAnim(true);
            }
}

// Depends on moveState, so set that first. Forward, the main chain rolls; paused, nothing does;
// backward, the one list nearest the end rolls, which is the main chain only when no group has
// balls.
void BezierPathController::AddConnectTriggerAll() {
    BallList* nearEnd = GetBallContainerNearEnd();
    if (!balls.empty() && balls[0]) balls[0]->SetCanTriggerConnect(true);
    const bool mainRolls =
        moveState == MoveState::backward ? nearEnd == &balls : moveState != MoveState::pause;
    for (auto& b : balls)
        if (b) b->UVAnim(mainRolls);
    for (auto& g : forwardBalls) {
        BallList& list = *g;
        if (list.empty()) continue;
        if (list.front()) list.front()->SetCanTriggerConnect(true);
        if (list.back()) list.back()->SetCanTriggerConnect(true);
        const bool rolls = moveState == MoveState::backward && nearEnd == &list;
        for (auto& b : list)
            if (b) b->UVAnim(rolls);
    }
}

void BezierPathController::ConnectBallList(BallBase* ball1, BallBase* ball2) {
    BallList* c1 = GetBallContainer(ball1);
    BallList* c2 = GetBallContainer(ball2);
    // Also covers two balls that are in no list, where both pointers are null.
    if (c1 == c2) return;
    isConnected = true;
    if (c1 && c2 && !c1->empty() && !c2->empty()) {
        // Lists run from the ball nearest the end to the rearmost, so the first balls tell which
        // list is ahead. Equal lengths give no order and the lists are not merged.
        const float a = GetLenInPath((*c1)[0]);
        const float b = GetLenInPath((*c2)[0]);
        if (a != b) {
            BallList* ahead = a > b ? c1 : c2;
            BallList* behind = a > b ? c2 : c1;
            // The list behind keeps its identity and takes the one ahead in front of it; the main chain
            // always survives a join, so a main chain found ahead takes the group behind at its rear.
            BallList* keep = IsMainChain(ahead) ? ahead : behind;
            BallList* gone = keep == ahead ? behind : ahead;
            // Either way the ball order is kept: [A, B] ahead and [C, D] behind become [A, B, C,
            // D], whichever list survives.
            if (keep == behind)
                keep->insert(keep->begin(), gone->begin(), gone->end());
            else
                keep->insert(keep->end(), gone->begin(), gone->end());
            if (!IsMainChain(gone)) {
                auto it =
                    std::find_if(forwardBalls.begin(), forwardBalls.end(),
                                 [gone](const std::shared_ptr<BallList>& g) { return g.get() == gone; });
                // Erasing the group may drop its last owner; hold keeps the list alive for the
                // clear that follows through the raw pointer.
                std::shared_ptr<BallList> hold;
                if (it != forwardBalls.end()) {
                    hold = *it;
                    forwardBalls.erase(it);
                }
                gone->clear();
            }
        }
    }
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    StopMoveBallListToHole(false);
    // Closes the gap or overlap left at the seam. It works on the main chain, so a join of two
    // groups is not respaced by it.
    Correction();
    isConnected = false;
}

// ---- list queries ----------------------------------------------------------------------------------------

BallList* BezierPathController::GetBallContainer(const BallBase* bb) {
    // A null result also serves as a membership test: MoveBallToHole uses it to see whether a ball
    // still belongs to the path.
    if (!bb) return nullptr;
    for (auto& b : balls)
        if (b.get() == bb) return &balls;
    for (auto& g : forwardBalls)
        for (auto& b : *g)
            if (b.get() == bb) return g.get();
    return nullptr;
}

// Takes the ball out of the lists without destroying or recycling it. A group that becomes empty
// stays in forwardBalls, which is why the other methods test for empty groups.
void BezierPathController::RemoveBall(const BallBase* ball) {
    auto drop = [ball](BallList& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [ball](const mc::Ref<BallBase>& b) { return b.get() == ball; }),
                   list.end());
    };
    drop(balls);
    for (auto& g : forwardBalls) drop(*g);
}

// A group with balls takes precedence over the main chain, whose length is not compared. Among
// groups the greatest length of the first ball wins, and a tie keeps the earlier group.
BallList* BezierPathController::GetBallContainerNearEnd() {
    bool anyGroup = false;
    for (auto& g : forwardBalls)
        if (!g->empty()) anyGroup = true;
    if (!anyGroup) return balls.empty() ? nullptr : &balls;
    BallList* best = nullptr;
    float bestLen = 0;
    for (auto& g : forwardBalls) {
        if (g->empty()) continue;
        float l = GetLenInPath((*g)[0]);
        if (!best || l > bestLen) {
            best = g.get();
            bestLen = l;
        }
    }
    return best;
}
