// BezierPathController: special balls and timed path effects — slow, pause, reverse, dragonflies,
// stones rolling out, the meteor's flight, the last-colour rule and the colour queries.
#include <algorithm>

#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/BallSpecialType.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

using mc::Vec3;

// ---- destroyed special balls -----------------------------------------------------------------------------

bool BezierPathController::TriggerDestroySpecialBalls(const BallList& ballDestroy, float delay) {
    // Slow balls let the loop go on, while the first pause or reverse ends it, so one batch starts
    // at most one of these two. Sounds and pictures come at once; the effects wait for the delay.
    for (auto& r : ballDestroy) {
        BallBase* b = r.get();
        if (!b) continue;
        switch (b->ballSpecialType) {
            case BallSpecialType::jiansu:
                PlayDelayRun(delay, [this] { SlowBallSpeed(kSlowTime); });
                HudCalls::PlayBuffAnim(BallBuff::SLOW);
                HudCalls::PlayVoice(SoundClips::jiansu_buff);
                break;
            case BallSpecialType::zanting:
                PlayDelayRun(delay, [this] {
                    // StopMove(true) clears moveBall, without which StartMove in ResumeFromPause
                    // would return at once. moveState must be set before the triggers are marked
                    // anew, as AddConnectTriggerAll reads it.
                    StopMove(true);
                    moveState = MoveState::pause;
                    RemoveConnectTriggerAll();
                    AddConnectTriggerAll();
                    // The handle is kept so that StartReverse can cancel the resume.
                    pauseCor = PlayDelayRun(kPauseTime, [this] { ResumeFromPause(); });
                });
                HudCalls::PlayVoice(SoundClips::stop_buff);
                HudCalls::PlayBuffAnim(BallBuff::STOP);
                return true;
            case BallSpecialType::daotui:
                ScheduleReverse(delay + kReverseStartDelay, false);
                HudCalls::PlayVoice(SoundClips::reverse_buff);
                HudCalls::PlayBuffAnim(BallBuff::REVERSE);
                return true;
            default:
                break;
        }
    }
    return false;
}

void BezierPathController::StartReverse() {
    // A reverse ends a pause and any slow-down, then runs the chain back for its time.
    if (pauseCor) StopRoutine(pauseCor);
    MoveAllBallsToHole(kReverseTime, false);
    // Zero also makes a running Cor_SlowBall leave its loop at its next check.
    slow_time = 0;
    BallsSpeed = initBallsSpeed;
}

// Keeps the due time and the voice flag beside the handle, so that MoveAllBallsToHole can schedule
// the start again after stopping all routines. The voice, if wanted, is played when the reverse
// starts, not when it is scheduled.
void BezierPathController::ScheduleReverse(float delay, bool withVoice) {
    pendingReverseAt_ = mc::Time::time + delay;
    pendingReverseVoice_ = withVoice;
    pendingReverse_ = PlayDelayRun(delay, [this, withVoice] {
        StartReverse();
        if (withVoice) HudCalls::PlayVoice(SoundClips::reverse_buff);
    });
}

void BezierPathController::ResumeFromPause() {
    // Set before the triggers are marked, so that the main chain rolls again instead of keeping
    // its paused look.
    moveState = MoveState::forward;
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    StartMove();
}

// Here the effects start without the delay that TriggerDestroySpecialBalls takes. A pause or a
// reverse returns true and skips the Cor_CheckLianxiao routine; otherwise that check is started
// and false returned. With notTriggerSpecialball set, the balls are ignored and just the check
// runs.
bool BezierPathController::TriggerDestroySpecialBallsAndLianxiao(const BallList& ballDestroy,
                                                                 bool notTriggerSpecialball) {
    if (!notTriggerSpecialball) {
        for (auto& r : ballDestroy) {
            BallBase* b = r.get();
            if (!b) continue;
            switch (b->ballSpecialType) {
                case BallSpecialType::daotui:
                    ScheduleReverse(kReverseStartDelay, true);
                    HudCalls::PlayBuffAnim(BallBuff::REVERSE);
                    return true;
                case BallSpecialType::jiansu:
                    SlowBallSpeed(kSlowTime);
                    HudCalls::PlayBuffAnim(BallBuff::SLOW);
                    HudCalls::PlayVoice(SoundClips::jiansu_buff);
                    break;
                case BallSpecialType::zanting:
                    StopMove(true);
                    moveState = MoveState::pause;
                    pauseCor = PlayDelayRun(kPauseTime, [this] {
                        ResumeFromPause();
                        HudCalls::PlayVoice(SoundClips::stop_buff);
                    });
                    HudCalls::PlayBuffAnim(BallBuff::STOP);
                    return true;
                case BallSpecialType::qingting:
                    HudCalls::GetQingting(b->Position());
                    break;
                default:
                    break;
            }
        }
    }
    StartRoutine(Cor_CheckLianxiao(nullptr));
    return false;
}

// Deals with the qingting balls that TriggerDestroySpecialBalls passes over;
// TriggerDestroySpecialBallsAndLianxiao handles them itself. The position is read from the ball,
// so it must still exist at this point.
void BezierPathController::TriggerDestroyQingtingBalls(const BallList& ballDestroy, float) {
    for (auto& r : ballDestroy)
        if (r && r->ballSpecialType == BallSpecialType::qingting) HudCalls::GetQingting(r->Position());
}

// ---- slow ------------------------------------------------------------------------------------------------

void BezierPathController::SlowBallSpeed(float slowtime) {
    // A reverse ignores slow balls, since it moves the chain by speed_ToStart and not by
    // BallsSpeed.
    if (slowtime <= 0 || moveState == MoveState::backward) return;
    // slow_time doubles as the sign that a slow is running. With 2 seconds left, another 5 gives 7
    // seconds at the same halved speed.
    if (slow_time <= 0) {
        slow_time = slowtime;
        StartRoutine(Cor_SlowBall());
    } else {
        // A running slow lasts longer; the speed is not halved again.
        slow_time += slowtime;
    }
}

mc::Routine BezierPathController::Cor_SlowBall() {
    BallsSpeed *= 0.5f;
    while (slow_time > 0) {
        slow_time -= mc::Time::deltaTime;
        co_await mc::NextFrame();
    }
    slow_time = 0;
    // Set to the normal speed rather than doubled: StopMove may have restored BallsSpeed in the
    // meantime, and doubling would then leave the chain at twice its normal speed.
    BallsSpeed = initBallsSpeed;
}

// ---- reverse ---------------------------------------------------------------------------------------------

void BezierPathController::MoveAllBallsToHole(float times, bool closeAll) {
    moveState = MoveState::backward;
    reverse_time = times;
    if (BallGen* gen = Gen()) gen->canGenerate = false;
    StopMoveAll();
    // Cleared so that a later StartMove is not turned away by its guard.
    moveBall = false;
    // A shot's check resumes a running reverse in the very frame a reverse ball it broke is due to start
    // its own: that start survives the stop below and runs when it is due.
    const bool reversePending = closeAll && IsRoutineRunning(pendingReverse_);
    if (closeAll) {
        StopAllRoutines();
        move_Routine.clear();
        routine_MoveAll = {};
        BallsSpeed = initBallsSpeed;
    }
    // moveState is already backward here, so the marking picks the list nearest the end as the one
    // that rolls.
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    // A reverse that starts while another runs takes its place rather than doubling its speed.
    if (reverseMover_) StopRoutine(reverseMover_);
    if (reverseTimer_) StopRoutine(reverseTimer_);
    reverseMover_ = StartRoutine(Cor_MoveBallsToHole());
    reverseTimer_ = StartRoutine(Cor_ReverseTimer(true));
    // Scheduled again with the time it had left: a start due at 10.5 and stopped at 10.25 gets
    // 0.25 seconds. A due time already past gives a delay of zero.
    if (reversePending)
        ScheduleReverse(static_cast<float>(std::max(0.0, pendingReverseAt_ - mc::Time::time)),
                        pendingReverseVoice_);
}

// The timer counts reverse_time down, so this goes on with what is left of it. At zero the new
// timer ends at once and the chain turns forward again.
void BezierPathController::ResumeBack() {
    MoveAllBallsToHole(reverse_time, true);
}

// Pulls just the list nearest the end, so gaps close from the front: that list runs back into the
// one behind it. Nothing is pulled while isConnected is set.
mc::Routine BezierPathController::Cor_MoveBallsToHole() {
    for (;;) {
        if (!isConnected) {
            BallList* front = GetBallContainerNearEnd();
            if (front && !front->empty()) {
                // With no balls on the path the loop idles. Once the timer has set reverse_time to
                // zero, the first frame that finds balls ends the routine instead of pulling them
                // back.
                if (reverse_time <= 0) co_return;
                MoveBallsToHole(*front, speed_ToStart * mc::Time::deltaTime);
            }
        }
        co_await mc::EndOfFrame();
    }
}

// Ends the reverse in one of two ways: the time runs out and the chain simply turns forward, or
// the path empties early and the chain is sent in again.
mc::Routine BezierPathController::Cor_ReverseTimer(bool) {
    bool emptied = false;
    while (reverse_time > 0) {
        if (NoBallInPath()) {
            emptied = true;
            break;
        }
        reverse_time -= mc::Time::deltaTime;
        co_await mc::NextFrame();
    }
    // Cor_MoveBallsToHole stops on this value, so an early exit must bring it to zero as well.
    reverse_time = 0;
    if (!emptied) {
        EndMoveAllBallsToHole(true);
        co_return;
    }
    // Every ball went back past the entrance: the chain comes in again, briefly at a rush.
    co_await mc::Wait(0.2f);
    // The faster speed lasts for the one second waited below, with the state at Ready as in
    // StartRun; then Running and the normal speed return.
    BallsSpeed = kReenterSpeed;
    GameManager::Instance()->gameState = GameState::Ready;
    EndMoveAllBallsToHole(true);
    co_await mc::Wait(1);
    GameManager::Instance()->gameState = GameState::Running;
    BallsSpeed = initBallsSpeed;
}

void BezierPathController::EndMoveAllBallsToHole(bool) {
    // Must precede the marking, which reads it. StartMoveAll is called directly, so moveBall plays
    // no part in this restart.
    moveState = MoveState::forward;
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    if (BallGen* gen = Gen()) gen->StartGen();
    StartMoveAll();
}

void BezierPathController::MoveBallsToHole(const BallList& list, float distanceFrame) {
    // A ball that passes the entrance leaves the list it is in: walk a copy.
    const BallList copy = list;
    for (auto& b : copy) MoveBallToHole(b.get(), distanceFrame);
}

// Walks the ball back point by point as MoveBallBack does, but lets it leave at the entrance. With
// points at 0, 3 and 7, a ball at 2 asked to go back 4 uses 2 to reach the first point and has 2
// left, so it goes out.
void BezierPathController::MoveBallToHole(BallBase* ball, float distanceFrame) {
    if (!ball) {
        GameLog::PrintError("if (ball == null)");
        return;
    }
    int k = PointIndex(ball) - 1;
    float covered = 0;
    Vec3 pos = ball->Position();
    // A ball whose distance ends exactly on the first point stays there for now and leaves on the
    // next call, when k starts at -1.
    while (covered < distanceFrame) {
        if (k < 0) {
            // Past the entrance: the ball goes back to its pool and to the front of the queue.
            if (GetBallContainer(ball)) {
                // Taken out of its list before it is recycled, so that no list holds a ball lying
                // in the pool. A ball already in no list is not queued a second time.
                RemoveBall(ball);
                GameObjectGen::Instance()->RecycleGameObject(ball->node(), "Ball");
                // Inserting at the front keeps the order when balls leave one after another: of A,
                // B, C with A leading, C goes out first, then B, then A, and the queue again reads
                // A, B, C. The id and type are read before ResetBall.
                if (BallGen* gen = Gen())
                    gen->listLevel.insert(gen->listLevel.begin(),
                                          QueueBall(ball->ballId, ball->ballSpecialType));
                if (!KeepsLookWhenRequeued(ball->ballSpecialType)) ball->ResetBall();
            }
            return;
        }
        const float m = (pos - pathPoints[static_cast<size_t>(k)]).Length();
        if (distanceFrame - covered < m) {
            ball->SetPosition(
                Vec3::Lerp(pos, pathPoints[static_cast<size_t>(k)], (distanceFrame - covered) / m));
            return;
        }
        // Taken before pos is overwritten, as Rotate needs the direction of the leg just walked.
        const Vec3 step = pathPoints[static_cast<size_t>(k)] - pos;
        pos = pathPoints[static_cast<size_t>(k)];
        ball->SetPosition(pos);
        SetNextPoint(ball, k);
        ball->Rotate(false, step);
        covered += m;
        --k;
    }
}

// ---- stones ----------------------------------------------------------------------------------------------

void BezierPathController::TriggerBoneBallCanDestroy() {
    // Lets a stone roll out once no other ball is level with it or ahead. With stones at 10 and 9,
    // the one at 10 goes first; the repeat call a second later finds the other one free, if
    // nothing else is ahead.
    std::vector<BallBase*> stones;
    auto collect = [&stones](const BallList& list) {
        for (auto& b : list)
            if (b && b->ballSpecialType == BallSpecialType::shitou) stones.push_back(b.get());
    };
    collect(balls);
    for (auto& g : forwardBalls) collect(*g);
    if (stones.empty()) return;
    std::stable_sort(stones.begin(), stones.end(),
                     [this](BallBase* x, BallBase* y) { return GetLenInPath(x) < GetLenInPath(y); });
    for (BallBase* stone : stones) {
        const float own = GetLenInPath(stone);
        bool blocked = false;
        auto check = [&](const BallList& list) {
            for (auto& b : list)
                if (b && b.get() != stone && GetLenInPath(b) >= own) blocked = true;
        };
        check(balls);
        for (auto& g : forwardBalls) check(*g);
        if (blocked) continue;
        stone->DeBuffBorken(BallSpecialType::shitou);
        SplitBallList(stone);
        const float E = endPosDistanceForPath;
        const float roll = E - own;
        // Distance and speed are the same number, so the roll takes one second whatever its
        // length: from 42 to an end at 50 it is 8 at a speed of 8. That matches the one second
        // delay before the stone is destroyed.
        MoveBallListDistance({mc::Ref<BallBase>(stone)}, roll, roll);
        // Counted on the generator, so that stopping the chain does not keep a stone on the path.
        mc::Ref<BallBase> ref(stone);
        if (BallGen* gen = Gen()) {
            // The callback can outlive both the stone and this controller, so it holds a reference
            // it tests and looks the controller up instead of capturing this.
            gen->PlayDelayRun(1, [ref] {
                if (ref) mc::World::Get().Destroy(ref->node());
                if (BezierPathController* path = BezierPathController::Existing())
                    path->TriggerBoneBallCanDestroy();
            });
        }
    }
}

// ---- meteor ----------------------------------------------------------------------------------------------

void BezierPathController::LaunchYunshi() {
    // The state stays at Ready for the three seconds of the show. StartMove in the callback has an
    // effect only if the chain was stopped meanwhile, since moveBall guards it.
    GameManager::Instance()->gameState = GameState::Ready;
    isPlaySkill = true;
    StartRoutine(Cor_Yunshi());
    PlayDelayRun(3, [this] {
        GameManager::Instance()->gameState = GameState::Running;
        RemoveConnectTriggerAll();
        AddConnectTriggerAll();
        StartMove();
        isPlaySkill = false;
    });
}

// Launches one meteor per pair of start and end points, 0.15 seconds apart, and stops at the first
// incomplete pair. With five pairs the last starts at 0.6 seconds and lands at 1.1.
mc::Routine BezierPathController::Cor_Yunshi() {
    for (size_t i = 0; i < yunshiPos.size(); ++i) {
        if (i >= yunshiEndPos.size() || !yunshiPos[i] || !yunshiEndPos[i]) break;
        mc::Node* meteor = GameObjectGen::Instance()->CreateGameObject("skill_yunshi", node());
        HudCalls::PlayVoice(SoundClips::yunshi);
        if (meteor) {
            const Vec3 from = yunshiPos[i]->Position();
            const Vec3 to = yunshiEndPos[i]->Position();
            meteor->SetPosition(from);
            // The meteor picture flies along its +y.
            Vec3 d = to - from;
            // atan2 measures from +x, hence the 90 degrees taken off: a flight to the right gives
            // 0 - 90 = -90, which turns +y onto +x. Equal start and end points give no direction
            // and leave the rotation alone.
            if (d.x != 0 || d.y != 0) meteor->SetRotationZ(std::atan2(d.y, d.x) * mc::kRad2Deg - 90);
            mc::Ref<mc::Node> ref(meteor);
            // The meteor may be gone when the flight ends, so it is tested first; the bomb appears
            // at the stored end point either way.
            mc::Tweens::Move(meteor, to, 0.5f).OnComplete([this, ref, to] {
                if (ref) ref->SetActive(false);
                if (mc::Node* bomb = GameObjectGen::Instance()->CreateGameObject("yun_shi_bomb", node()))
                    bomb->SetPosition(to);
            });
        }
        co_await mc::Wait(0.15f);
    }
}

// ---- colours ---------------------------------------------------------------------------------------------

void BezierPathController::TriggerLastBallColor() {
    BallGen* gen = Gen();
    // While balls are still to come, one colour on the path does not mean it is the last one.
    if (!gen || !gen->BallBirthOver()) return;
    std::vector<int> ids;
    for (auto& b : balls)
        if (b) ids.push_back(b->ballId);
    for (auto& g : forwardBalls)
        for (auto& b : *g)
            if (b) ids.push_back(b->ballId);
    if (ids.empty()) return;
    const int c = ids.front();
    for (int id : ids)
        if (id != c) return;
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter) return;
    // ballId counts from 1 and BallIndex from 0, so id 3 matches index 2. Nothing is changed when
    // both of the shooter's entries already have the colour.
    if (c != shooter->BallIndex[0] + 1 || c != shooter->BallIndex[1] + 1) gen->ChangeGameStateAndBallColor(c);
}

// Gives each id once, in order of first appearance with the main chain first: 2, 2, 3, 1 gives 2,
// 3, 1.
std::vector<int> BezierPathController::GetColorList() const {
    std::vector<int> out;
    auto add = [&out](const BallList& list) {
        for (auto& b : list)
            if (b && std::find(out.begin(), out.end(), b->ballId) == out.end()) out.push_back(b->ballId);
    };
    add(balls);
    for (auto& g : forwardBalls) add(*g);
    return out;
}

std::vector<int> BezierPathController::GetBallCurrentLiveList() const {
    std::vector<int> out = GetColorList();
    // Turns ids counted from 1 into indexes counted from 0, as BallShoot uses them: 2, 3, 1
    // becomes 1, 2, 0.
    for (int& v : out) v -= 1;
    return out;
}

// Emptied groups can linger in forwardBalls, so each one is looked into rather than just testing
// forwardBalls itself.
bool BezierPathController::NoBallInPath() const {
    if (!balls.empty()) return false;
    for (auto& g : forwardBalls)
        if (!g->empty()) return false;
    return true;
}

BallBase* BezierPathController::GetRandomBallInPath() const {
    if (NoBallInPath()) return nullptr;
    std::vector<BallBase*> plain;
    auto add = [&plain](const BallList& list) {
        for (auto& b : list)
            if (b && b->ballSpecialType == BallSpecialType::None) plain.push_back(b.get());
    };
    add(balls);
    for (auto& g : forwardBalls) add(*g);
    // The path can hold balls and still have no plain one, so this is tested apart from
    // NoBallInPath.
    if (plain.empty()) return nullptr;
    // The size is passed as the upper bound, so the index is valid only because Range leaves that
    // bound out for integers.
    return plain[static_cast<size_t>(mc::Random::Range(0, static_cast<int>(plain.size())))];
}
