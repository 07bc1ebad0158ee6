// BezierPathController: shot insertion — choosing the side, opening a gap, gliding the shot ball in,
// making room against a close group ahead, and removing one ball with a split of its group.
#include <algorithm>

#include "balls/BallGen.h"
#include "path/BezierPathController.h"

using mc::Vec3;

namespace {
// The balls of a list in front of index i.
BallList FrontPart(const BallList& list, int i) {
    // The index is clamped, so the -1 that IndexIn returns for an absent ball gives an empty list
    // and an index past the end gives the whole list. The result is a separate list, so routines
    // given it keep the same balls when the source list is edited later.
    return BallList(list.begin(), list.begin() + std::clamp(i, 0, static_cast<int>(list.size())));
}

int IndexIn(const BallList& list, const BallBase* ball) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == ball) return static_cast<int>(i);
    return -1;
}
}  // namespace

void BezierPathController::InsertBall(BallBase* ball, BallBase* nextBall) {
    if (!ball || !nextBall) return;
    // The hit ball's way of travel against the way from the shot ball to it.
    Vec3 h = nextBall->nextPos - nextBall->Position();
    Vec3 w = nextBall->Position() - ball->Position();
    h.z = 0;
    w.z = 0;
    BallBase* target = nextBall;
    // Index 0 is the front of a list, so i + 1 is the ball behind. With h = (1, 0) and w = (1,
    // 0.2) the angle is about 11 degrees: the shot came from behind, and the rear neighbour
    // becomes the target. The last ball has no neighbour behind it and stays the target itself.
    if (Vec3::Angle(h, w) < 90) {
        // Touched from behind: the shot goes in front of the ball behind the hit one.
        if (BallList* c = GetBallContainer(nextBall)) {
            int i = IndexIn(*c, nextBall);
            if (i >= 0 && i + 1 < static_cast<int>(c->size()) && (*c)[static_cast<size_t>(i + 1)])
                target = (*c)[static_cast<size_t>(i + 1)].get();
        }
    }
    if (moveState == MoveState::backward)
        InsertBallBackward(ball, target, false);
    else
        InsertBallForward(ball, target, false);
}

void BezierPathController::InsertBallForward(BallBase* insert_ball, BallBase* nextBall, bool) {
    BallList* C = GetBallContainer(nextBall);
    if (!C) return;
    canCorrection = false;
    const float D = Distance();
    // The shot takes this index, so balls 0 to i - 1 are the ones that must move ahead by one
    // spacing D, while nextBall and those behind it keep their places in the order.
    const int i = IndexIn(*C, nextBall);
    float t = insert_time;
    float o = 0;
    const bool inComboPull =
        iscanLianxiao && std::any_of(lianxiaoMoveBallList.begin(), lianxiaoMoveBallList.end(),
                                     [nextBall](const mc::Ref<BallBase>& b) { return b.get() == nextBall; });
    if (inComboPull) {
        // Into a group being pulled back: land where the group will be once the pull is done.
        insertedBallList = *C;
        insertBall = insert_ball;
        SetDontMove(FrontPart(*C, i));
        const float pull = -cc_moveBackSpeed * moveBackTime;
        // cc_moveBackSpeed is negative during a pull, so pull is the full positive length and f
        // the part already covered. With speed -20, time 0.2, a start at 30 and the front now at
        // 29, pull is 4, f is 0.25 and o is -3: the landing point shifts back by the 3 still to
        // go.
        const float f = pull != 0 ? (cc_MoveBackLen - GetLenInPath((*C)[0])) / pull : 1.0f;
        o = cc_moveBackSpeed * (1 - f) * moveBackTime;
        t = 0.15f;
    } else if (isShortBack && reverse_time_short != 0) {
        insertBall = insert_ball;
        StopMoveBallListToHole(true);
        // Matches the 0.1 s that StopMoveBallListToHole(true) waits before restarting the chain,
        // so the target stands still during the glide and needs no lead.
        t = 0.1f;
        o = 0;
    } else {
        insertBall = insert_ball;
        t = insert_time;
        // The landing point leads by what the rolling main chain covers during the glide.
        o = IsMainChain(C) && moveState != MoveState::pause ? insert_time * BallsSpeed : 0;
    }
    const bool F = ForwardHaveBallList(C);
    if (i > 0 && F) {
        // With isfirst false, AbsorbBallList also pushes the front part when no group is close
        // enough, so no separate push is needed here. With i == 0 there is nothing of the own list
        // to push, and only a close group matters.
        AbsorbBallList(C, D, i, D, false);
    } else if (i > 0) {
        moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*C, i), D, D / t));
        Record(moveForwardCor);
    } else if (F) {
        AbsorbBallList(C, D, 0, D, true);
    }
    const BackValue P = ComputePosForMoveInPathForward(nextBall->Position(), D + o, nextBall->nextPos);
    Record(StartRoutine(Cor_MoveBallToTargetPos(mc::Ref<BallBase>(insert_ball), P.position, t)));
    // The check waits t before it looks for the ball's list, so it may be started here although
    // the ball is inserted a few lines below.
    StartRoutine(Cor_CheckBall(mc::Ref<BallBase>(insert_ball), t, nullptr));
    PlayDelayRun(t, [this] {
        // MoveBallListToHole refuses to start while canCorrection is false or insertBall is set,
        // so knock-backs are held off until the glide has ended.
        canCorrection = true;
        insertBall = nullptr;
        insertedBallList.clear();
        SetDontMove({});
    });
    C->insert(C->begin() + i, mc::Ref<BallBase>(insert_ball));
    SetNextPoint(insert_ball, P.nextIndex);
    insert_ball->ChangeBallType(BallType::CommonBall);
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
}

bool BezierPathController::AbsorbBallList(BallList* C, float D, int i, float M, bool isfirst) {
    BallList* N = GetNearForwardBallList(C);
    // The first 0.05 s go to pulling the group back; the push gets the rest, so both together end
    // with the glide after insert_time.
    const float pushSpeedTime = insert_time - 0.05f;
    if (!N || N->empty() || C->empty()) {
        if (!isfirst && i > 0) {
            moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*C, i), M, M / pushSpeedTime));
            Record(moveForwardCor);
        }
        return false;
    }
    const float gap = GetLenInPath(N->back()) - GetLenInPath((*C)[0]);
    // Gaps run from ball centre to ball centre, so D means touching and 2 * D leaves room for one
    // more ball. With D = 0.5 and a gap of 1.2, the own front still ends 0.7 away after moving up
    // by 0.5.
    if (gap >= 2 * D) {
        if (isfirst) return false;
        moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*C, i), M, M / pushSpeedTime));
        Record(moveForwardCor);
        return false;
    }
    // The main chain rolls on by this much during the 0.05 s pull, so the group has to come back
    // that much less.
    const float lead = IsMainChain(C) ? BallsSpeed * 0.05f : 0;
    const BallList group = *N;
    const int nCount = static_cast<int>(group.size());
    if (nCount > 1 || i > 0) {
        // Pull the group back to touch the list being entered; the joining triggers merge them.
        Record(StartRoutine(Cor_MoveBallBackDelay(group, gap - D - lead, 0.05f, nullptr)));
    } else {
        // A single ball ahead of a new front ball: push it on to leave room.
        const float room = 2 * D - gap;
        Record(StartRoutine(Cor_MoveBallForward(group, room, room / 0.05f)));
    }
    // The lists may have been merged by the time the delayed step runs, so the list is found again
    // through this ball instead of through N or C.
    mc::Ref<BallBase> formerFront = group.front();
    PlayDelayRun(0.05f, [this, formerFront, nCount, i, M, pushSpeedTime] {
        if (nCount == 1 && i == 0) return;
        BallList* G = GetBallContainer(formerFront.get());
        if (!G) return;
        const float lead2 = i > 0 ? 0 : BallsSpeed * 0.05f;
        // Counts the balls ahead of the shot in the merged list: a group of 3 entered at i = 2
        // pushes the first 5. A list shorter than that shows the join has not happened, and no
        // push is made.
        const int n = nCount + i;
        if (static_cast<int>(G->size()) < n) return;
        const float len = M - lead2;
        moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*G, n), len, len / pushSpeedTime));
        Record(moveForwardCor);
    });
    return true;
}

void BezierPathController::InsertBallBackward(BallBase* ball, BallBase* nextBall, bool) {
    BallList* C = GetBallContainer(nextBall);
    if (!C) return;
    // The chain halts for the whole insertion, so the landing point needs no lead here; the
    // callback given to Cor_CheckBall below sets it moving again.
    StopMove(false);
    canCorrection = false;
    const float D = Distance();
    const int i = IndexIn(*C, nextBall);
    const BackValue P = ComputePosForMoveInPathForward(nextBall->Position(), D, nextBall->nextPos);
    const bool F = ForwardHaveBallList(C);
    BallList* N = F ? GetNearForwardBallList(C) : nullptr;
    // Without a group ahead the gap counts as 2 * D, which leads to the plain push of the own
    // front part.
    const float gap =
        N && !N->empty() && !C->empty() ? GetLenInPath(N->back()) - GetLenInPath((*C)[0]) : 2 * D;
    if (N && gap < 2 * D) {
        const BallList group = *N;
        Record(StartRoutine(Cor_MoveBallBackDelay(group, gap - D, 0.05f, nullptr)));
        mc::Ref<BallBase> formerFront = group.front();
        const int nCount = static_cast<int>(group.size());
        PlayDelayRun(0.05f, [this, formerFront, nCount, i, D] {
            BallList* G = GetBallContainer(formerFront.get());
            if (!G) return;
            // Unlike AbsorbBallList, this pushes whatever part is there when the list is shorter
            // than expected.
            const int n = std::min(static_cast<int>(G->size()), nCount + i);
            moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*G, n), D, D / insert_time));
            Record(moveForwardCor);
        });
    } else if (i > 0) {
        moveForwardCor = StartRoutine(Cor_MoveBallForward(FrontPart(*C, i), D, D / insert_time));
        Record(moveForwardCor);
    }
    Record(StartRoutine(Cor_MoveBallToTargetPos(mc::Ref<BallBase>(ball), P.position, insert_time)));
    StartRoutine(Cor_CheckBall(mc::Ref<BallBase>(ball), insert_time * 1.5f, [this] {
        insertBall = nullptr;
        // Reverse time that is left over continues the backward run; otherwise the chain rolls
        // forward again.
        if (reverse_time > 0)
            MoveAllBallsToHole(reverse_time, true);
        else
            StartMove();
    }));
    C->insert(C->begin() + i, mc::Ref<BallBase>(ball));
    SetNextPoint(ball, P.nextIndex);
    ball->ChangeBallType(BallType::CommonBall);
    insertBall = ball;
    canCorrection = true;
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
}

bool BezierPathController::ForwardHaveBallList(const BallList* C) const {
    if (!C || C->empty()) return false;
    // For the main chain a non-empty detached group counts as ahead without comparing path
    // lengths; for a detached group, only those whose front ball lies farther along the path
    // count.
    if (C == &balls) {
        for (auto& g : forwardBalls)
            if (!g->empty()) return true;
        return false;
    }
    const float own = GetLenInPath((*C)[0]);
    for (auto& g : forwardBalls)
        if (g.get() != C && !g->empty() && GetLenInPath((*g)[0]) > own) return true;
    return false;
}

BallList* BezierPathController::GetNearForwardBallList(const BallList* C) {
    if (!C || C->empty()) return nullptr;
    BallList* best = nullptr;
    float bestLen = 0;
    if (C == &balls) {
        for (auto& g : forwardBalls) {
            if (g->empty()) continue;
            float l = GetLenInPath((*g)[0]);
            if (!best || l < bestLen) {
                best = g.get();
                bestLen = l;
            }
        }
        return best;
    }
    const float own = GetLenInPath((*C)[0]);
    for (auto& g : forwardBalls) {
        if (g.get() == C || g->empty()) continue;
        float l = GetLenInPath((*g)[0]);
        // Keeps the smallest front length beyond the own one: from 20, among groups at 12, 35 and
        // 50, the one at 35 is chosen.
        if (l > own && (!best || l < bestLen)) {
            best = g.get();
            bestLen = l;
        }
    }
    return best;
}

void BezierPathController::SplitBallList(BallBase* targetBall) {
    BallList* C = GetBallContainer(targetBall);
    if (!C) return;
    const int i = IndexIn(*C, targetBall);
    const bool end = i == 0 || i == static_cast<int>(C->size()) - 1;
    if (end) {
        BallGen* gen = Gen();
        const bool birthOver = gen ? gen->BallBirthOver() : true;
        C->erase(C->begin() + i);
        // While balls are still being released during a skill, the remaining chain is detached,
        // and balls starts again as an empty list for the new ones.
        if (IsMainChain(C) && isPlaySkill && !birthOver) {
            forwardBalls.push_back(std::make_shared<BallList>(std::move(balls)));
            balls.clear();
        }
        return;
    }
    auto front = std::make_shared<BallList>(C->begin(), C->begin() + i);
    // The + 1 drops the target as well: removing index 2 of 5 leaves balls 0 and 1 in the new
    // group and 3 and 4 in the old list. The front part must be copied out before this erase.
    C->erase(C->begin(), C->begin() + i + 1);
    forwardBalls.push_back(std::move(front));
}
