// BezierPathController: runs, their removal with scores, the combo search and pull-back, the short
// knock-back, and the two check routines that drive them.
#include <algorithm>
#include <cmath>

#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/TextNumber.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/RootCalls.h"

using mc::Vec3;

namespace {
constexpr float kScorePerPlace = 10;  // the k-th ball of a run scores 10 k
constexpr int kRunLength = 3;
// Applies when the run holds a snow or a qingting ball, as decided by HaveSnowBallInList.
constexpr int kRunLengthWithSnow = 4;

bool Holds(const BallList& list, const BallBase* b) {
    for (auto& r : list)
        if (r.get() == b) return true;
    return false;
}

int IndexIn(const BallList& list, const BallBase* ball) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == ball) return static_cast<int>(i);
    return -1;
}

// What a ball met by the run scan does: join (and go on), join and end, or end.
enum class Scan { Join, JoinEnd, End };
// Judges one neighbour against colour c. The remember flag is separate from the result: a ball can
// end the scan without joining the run and still be noted, to be freed if the run proves long
// enough.
Scan Classify(const BallBase* b, int c, bool& remember) {
    remember = false;
    if (!b) return Scan::End;
    const BallSpecialType k = b->ballSpecialType;
    if (b->ballId == c) {
        switch (k) {
            case BallSpecialType::yanjiang:
            case BallSpecialType::shitou:
                // These two end a run even in the matching colour and are not noted for freeing.
                return Scan::End;
            case BallSpecialType::tengman:
            case BallSpecialType::wenhao:
                remember = true;
                return Scan::End;
            default:
                return Scan::Join;
        }
    }
    // Reached only for a different colour: a qingting ball is taken into the run as its last
    // member on that side, whatever its own colour.
    if (k == BallSpecialType::qingting) return Scan::JoinEnd;
    // A wenhao ball is noted in any colour, while a tengman ball is noted only when its colour
    // matches.
    if (k == BallSpecialType::wenhao) remember = true;
    return Scan::End;
}
}  // namespace

// ---- run detection ---------------------------------------------------------------------------------

std::pair<int, int> BezierPathController::GetCanDestroyBallNums(const BallList& ballGroup, int indexBall) {
    // The result is {rear, front}, the outermost joined index on each side, with -1 where nothing
    // joined. For colours 2, 2, 1, 1, 1, 3 and index 3 it is {4, 2}. Beyond finding the range, the
    // call changes noted obstacles next to a run of three or more, so it is not a pure query.
    const int n = static_cast<int>(ballGroup.size());
    if (indexBall < 0 || indexBall >= n || !ballGroup[static_cast<size_t>(indexBall)]) return {-1, -1};
    const int c = ballGroup[static_cast<size_t>(indexBall)]->ballId;
    std::vector<BallBase*> remembered;
    auto scan = [&](int step) {
        int last = -1;
        for (int j = indexBall + step; j >= 0 && j < n; j += step) {
            BallBase* b = ballGroup[static_cast<size_t>(j)].get();
            bool remember = false;
            Scan s = Classify(b, c, remember);
            if (remember) remembered.push_back(b);
            if (s == Scan::End) break;
            last = j;
            if (s == Scan::JoinEnd) break;
        }
        // Stays -1 when the very first neighbour already ends the scan.
        return last;
    };
    const int front = scan(-1);
    const int rear = scan(+1);
    int count = 1;
    if (front != -1) count += indexBall - front;
    if (rear != -1) count += rear - indexBall;
    if (count >= kRunLength) {
        // A long enough run frees the obstacles next to it, removed or not: vines first, then question balls.
        for (BallSpecialType kind : {BallSpecialType::tengman, BallSpecialType::wenhao})
            for (BallBase* b : remembered)
                if (b && b->ballSpecialType == kind) b->DeBuffBorken(kind);
    }
    return {rear, front};
}

bool BezierPathController::HaveSnowBallInList(const BallList& ballGroup) const {
    for (auto& b : ballGroup)
        if (b &&
            (b->ballSpecialType == BallSpecialType::snow || b->ballSpecialType == BallSpecialType::qingting))
            return true;
    return false;
}

BallList BezierPathController::GetCanDestroyBalls(const BallList& ballGroup, int indexBall) {
    auto [rear, front] = GetCanDestroyBallNums(ballGroup, indexBall);
    // Covers both a bad index and a ball without joining neighbours. With only one side at -1, the
    // ball itself is the end of the run on that side.
    if (rear == -1 && front == -1) return {};
    const int from = front == -1 ? indexBall : front;
    const int to = rear == -1 ? indexBall : rear;
    BallList run(ballGroup.begin() + from, ballGroup.begin() + to + 1);
    // Three balls with one snow ball among them give an empty result; a fourth is needed.
    const int need = HaveSnowBallInList(run) ? kRunLengthWithSnow : kRunLength;
    if (static_cast<int>(run.size()) < need) return {};
    return run;
}

// ---- removal -------------------------------------------------------------------------------------------

bool BezierPathController::RemoveRun(BallList* G, const BallList& R, bool* tailCase) {
    // Returns false when this removal won the level; callers must then stop at once, without any
    // combo search or correction. R must be a run taken from G.
    BallGen* gen = Gen();
    const bool birthOver = gen ? gen->BallBirthOver() : true;
    // Worked out before anything is removed, because afterwards balls.back() would be a different
    // ball.
    const bool holdsTail = !balls.empty() && Holds(R, balls.back().get());
    if (tailCase) *tailCase = holdsTail;
    // The balls ahead of the run stand still as a detached group, except when the run takes the
    // entrance ball after the last release: then the chain keeps its front part.
    const int first = R.empty() ? 0 : IndexIn(*G, R.front().get());
    // For a run at indices 3 to 5 of 8, balls 0 to 2 become a new group and G keeps 3 to 7, from
    // which the loop below takes the run.
    if (first > 0 && !(holdsTail && birthOver)) {
        auto front = std::make_shared<BallList>(G->begin(), G->begin() + first);
        G->erase(G->begin(), G->begin() + first);
        forwardBalls.push_back(std::move(front));
    }
    TriggerDestroyQingtingBalls(R, 0);
    TriggerDestroySpecialBalls(R, 0);
    Vec3 last;
    float place = 0;
    // One pop with the run's total over its middle: a pop per ball ran together into "+10+20+30".
    float runScore = 0;
    Vec3 popAt;
    int popped = 0;
    const int middle = static_cast<int>(R.size()) / 2;
    for (auto& r : R) {
        BallBase* b = r.get();
        // Raised before the null check, so an empty entry still uses up its place in the scoring.
        // A full run of three gives 10 + 20 + 30 = 60.
        place += 1;
        if (!b) continue;
        const float s = kScorePerPlace * place;
        const Vec3 pos = b->Position();
        HudCalls::SetCurrentScore(s, pos);
        RemoveBall(b);
        AddMissionNums(b->ballId);
        runScore += s;
        // The first removed ball sets a fallback position, and the middle one replaces it if
        // present: the second of three, the third of four.
        if (popped++ == 0 || static_cast<int>(place) - 1 == middle) popAt = pos;
        GameObjectGen::Instance()->CreateEffect(EffectType::BallBroken, pos, b->ballId);
        // After the loop this holds the next path position of the last removed ball, from which
        // GameWin works out the end bonus.
        last = b->nextPos;
        mc::World::Get().Destroy(b->node());
    }
    if (popped > 0) ShowScoreText(runScore, popAt);
    TriggerBoneBallCanDestroy();
    HudCalls::PlayVoice(SoundClips::hit1);
    // An empty path is not enough to win: while balls are still to be released, play goes on.
    if ((gen ? gen->BallBirthOver() : true) && NoBallInPath()) {
        GameWin(last, false);
        return false;
    }
    return true;
}

void BezierPathController::AddMissionNums(int id) {
    // Quests count red (quest 2), yellow (quest 4) and violet (quest 3) balls.
    switch (id) {
        case 1:
            RootCalls::AddMissionNums(2);
            break;
        case 3:
            RootCalls::AddMissionNums(4);
            break;
        case 4:
            RootCalls::AddMissionNums(3);
            break;
        default:
            break;
    }
}

// ---- combos ----------------------------------------------------------------------------------------------

BallList BezierPathController::TriggerLianxiaoForwardNearList(const BallList& B) {
    if (B.empty() || !B[0]) return {};
    const int c = B[0]->ballId;
    const float a = GetLenInPath(B[0]);
    const BallList* best = nullptr;
    float bestDiff = 0;
    for (auto& g : forwardBalls) {
        if (g.get() == &B || g->empty()) continue;
        float diff = GetLenInPath((*g)[0]) - a;
        // Groups level with B or behind it are passed over.
        if (diff <= 0) continue;
        // Among equal distances the later group wins.
        if (!best || diff <= bestDiff) {
            best = g.get();
            bestDiff = diff;
        }
    }
    // Only the nearest group is tested, its rear ball against the front ball of B. If that group
    // is at 18 with another colour, a matching one at 30 is not reached and the result is empty.
    if (best && best->back() && best->back()->ballId == c) return *best;
    return {};
}

float BezierPathController::GetMoveBackTime(const BallList& B, const BallList& F) const {
    if (B.empty() || F.empty()) return 0;
    // The gap is cut to a whole number and then divided as integers, so the time grows in steps: a
    // gap of 12.8 gives 12 / 5 = 2 and so 0.4 s.
    const int gap = static_cast<int>(std::fabs(GetLenInPath(F.back()) - GetLenInPath(B[0])));
    return 0.2f + 0.1f * static_cast<float>(gap / 5);
}

float BezierPathController::GetMoveBackLenTest(const BallList& B, const BallList& F, float backTime,
                                               bool isMove) const {
    if (B.empty() || F.empty()) return 0;
    float len = GetLenInPath(F.back()) - GetLenInPath(B[0]) - Distance();
    // The rolling main chain meets the group partway. With a gap of 10, a spacing of 0.5, a speed
    // of 2 and 0.4 s, the group travels 10 - 0.5 - 0.8 = 8.7.
    if (isMove && moveState == MoveState::forward) len -= BallsSpeed * backTime;
    return len;
}

void BezierPathController::StartComboStep(BallList* back, const BallList& front, bool fromCheckBall,
                                          std::function<void()> callback) {
    // Both lists must be non-empty. Then the time is at least 0.2 s and the division for the speed
    // below is sound.
    moveBackTime = GetMoveBackTime(*back, front);
    const float g = GetMoveBackLenTest(*back, front, moveBackTime, IsMainChain(back));
    cc_moveBackSpeed = -g / moveBackTime;
    // Together with the speed and the start length, this lets InsertBallForward recognise a shot
    // into the moving group and work out how far the pull still has to go.
    lianxiaoMoveBallList = front;
    cc_MoveBackLen = GetLenInPath(front[0]);
    mc::Ref<BallBase> frontBall = front.front();
    mc::Ref<BallBase> rearBall = front.back();
    Record(StartRoutine(Cor_MoveBallBackDelay(front, g, moveBackTime, [this, frontBall] {
        cc_moveBackSpeed = 0;
        iscanLianxiao = false;
        cc_MoveBackLen = 0;
        // The list is looked up again through the front ball because the group may have merged
        // with the one it reached; whichever list holds it then gets the 0.1 s knock-back.
        PlayDelayRun(0, [this, frontBall] {
            BallList* holder = GetBallContainer(frontBall.get());
            if (holder) MoveBallListToHole(*holder, 0.1f);
            lianxiaoMoveBallList.clear();
        });
    })));
    // Runs after the pull and the 0.1 s knock-back are through. The bonus is a running total, so a
    // second step in a row adds two bonus steps and shows "Combo x2".
    PlayDelayRun(moveBackTime + 0.11f, [this, rearBall, fromCheckBall, callback] {
        lianxiaoScore += kComboBonusStep;
        HudCalls::AddCurrentScore(lianxiaoScore);
        Vec3 at;
        if (BallShoot* shooter = BallShoot::Existing()) at = shooter->node()->Position();
        ShowScoreText("Combo x" + ScoreText::ShortestNumber(lianxiaoScore / kComboBonusStep) + "\n+" +
                          ScoreText::ShortestNumber(lianxiaoScore),
                      at + Vec3(0, 1.5f, 0));
        // The pulled group's rear ball sits at the new contact point, so the next run is searched
        // from there. That check can start another combo step, which is how chains of combos
        // continue.
        if (fromCheckBall)
            StartRoutine(Cor_CheckBall(rearBall, 0, callback));
        else
            StartRoutine(Cor_CheckLianxiao(rearBall));
    });
}

namespace {
// The non-empty detached groups, front-most first.
std::vector<BallList*> SortedGroups(BezierPathController& c) {
    std::vector<BallList*> s;
    for (auto& g : c.forwardBalls)
        if (!g->empty()) s.push_back(g.get());
    // Descending by front length, so each entry's nearest group ahead comes before it.
    std::stable_sort(s.begin(), s.end(), [&c](BallList* x, BallList* y) {
        return c.GetLenInPath((*x)[0]) > c.GetLenInPath((*y)[0]);
    });
    return s;
}
}  // namespace

mc::Routine BezierPathController::Cor_CheckBall(mc::Ref<BallBase> insertBall_, float delayTime,
                                                std::function<void()> callback) {
    // Capturing callback by reference holds across the waits because the parameter lives in the
    // coroutine's own frame.
    auto run = [&callback] {
        if (callback) callback();
    };
    co_await mc::Wait(delayTime);
    // Looked up only after the wait, since the ball may have moved to another list or left the
    // path meanwhile.
    BallList* G = insertBall_ ? GetBallContainer(insertBall_.get()) : nullptr;
    if (!G) {
        run();
        co_return;
    }
    BallList R = GetCanDestroyBalls(*G, IndexIn(*G, insertBall_.get()));
    if (R.empty()) {
        run();
        co_await mc::Wait(0.1f);
        Correction();
        co_return;
    }
    bool tail = false;
    if (!RemoveRun(G, R, &tail)) co_return;
    // The main chain was used up and a detached group has taken its place, so the combo search is
    // skipped.
    if (TriggerBallsIsNullForwardNotNull(true)) {
        run();
        co_return;
    }
    TriggerLastBallColor();
    AddConnectTriggerAll();
    co_await mc::Wait(0.01f);
    BallGen* gen = Gen();
    // RemoveRun left the front part in the chain in this case, so no new gap was opened for a
    // combo to close.
    if (tail && (gen ? gen->BallBirthOver() : true)) {
        run();
        co_await mc::Wait(0.3f);
        Correction();
        co_return;
    }
    std::vector<BallList*> S = SortedGroups(*this);
    if (S.empty()) {
        lianxiaoScore = 0;
        run();
        co_await mc::Wait(0.3f);
        Correction();
        co_return;
    }
    // The main chain goes last, as the rearmost list. The loop starts at 1 because the front-most
    // group has nothing ahead to pull back. With groups at 60 and 40, the one at 40 is tried
    // first, then the main chain.
    S.push_back(&balls);
    bool started = false;
    for (size_t k = 1; k < S.size(); ++k) {
        BallList F = TriggerLianxiaoForwardNearList(*S[k]);
        iscanLianxiao = !F.empty();
        if (F.empty()) {
            lianxiaoScore = 0;
            run();
            continue;
        }
        StartComboStep(S[k], F, true, callback);
        started = true;
        break;
    }
    co_await mc::Wait(0.3f);
    // A started pull schedules its own check at least 0.31 s after its start, so correcting here
    // would come in before that step is finished.
    if (!started) Correction();
}

mc::Routine BezierPathController::Cor_CheckLianxiao(mc::Ref<BallBase> ballTrigger) {
    // Remembered before the wait because the reference may turn empty during it. Without a given
    // ball the routine skips the removal and only searches for combos, after 0.1 s.
    const bool given = static_cast<bool>(ballTrigger);
    co_await mc::Wait(given ? 0.0f : 0.1f);
    if (given && ballTrigger) {
        if (BallList* G = GetBallContainer(ballTrigger.get())) {
            BallList R = GetCanDestroyBalls(*G, IndexIn(*G, ballTrigger.get()));
            // A false result means the level is won, so nothing more is searched.
            if (!R.empty() && !RemoveRun(G, R, nullptr)) co_return;
        }
    }
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    std::vector<BallList*> S = SortedGroups(*this);
    if (S.empty()) co_return;
    S.push_back(&balls);
    for (size_t k = 1; k < S.size(); ++k) {
        BallList F = TriggerLianxiaoForwardNearList(*S[k]);
        iscanLianxiao = !F.empty();
        if (F.empty()) continue;
        StartComboStep(S[k], F, false, nullptr);
        // Combos after a light ball or lava always give the first step's bonus.
        lianxiaoScore = 0;
        co_return;
    }
    lianxiaoScore = 0;
}

// ---- short knock-back --------------------------------------------------------------------------------

void BezierPathController::MoveBallListToHole(const BallList& list, float times) {
    if (list.empty() || !canCorrection || insertBall) return;
    MoveBallListToHoleCor.clear();
    // Must be set before the routine starts, as its loop runs only while this is above zero.
    reverse_time_short = times;
    isShortBack = true;
    if (BallGen* gen = Gen()) gen->canGenerate = false;
    StopMoveAll();
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
    mc::RoutineHandle h = StartRoutine(Cor_MoveBallListToHoleShort(list, kKnockBackSpeed));
    MoveBallListToHoleCor.push_back(h);
    Record(h);
}

// The list is taken by value, so the same balls are moved throughout even if their container
// changes in the meantime.
mc::Routine BezierPathController::Cor_MoveBallListToHoleShort(BallList copy, float speed) {
    bool first = true;
    while (reverse_time_short > 0) {
        const float dt = mc::Time::deltaTime;
        float step = dt;
        // Keeps a long frame from overshooting: with 0.03 s left and a frame of 0.05 s, the balls
        // move for 0.03 s. If that is the very first frame, they do not move at all.
        if (dt > reverse_time_short) step = first ? 0 : reverse_time_short;
        first = false;
        reverse_time_short -= dt;
        if (!copy.empty()) {
            MoveBallsToHoleShort(copy, step * speed);
            co_await mc::EndOfFrame();
        } else {
            GameLog::PrintError("(bal == null || bal.Count");
            co_await mc::Wait(0.0001f);
        }
    }
    // The countdown usually ends below zero, and InsertBallForward tests this field against
    // exactly 0.
    reverse_time_short = 0;
    // During a backward run the forward movement and the ball release are not restarted here.
    if (moveState != MoveState::backward) {
        if (BallGen* gen = Gen()) gen->StartGen();
        StartMoveAll();
        RemoveConnectTriggerAll();
        AddConnectTriggerAll();
    }
    isShortBack = false;
}

void BezierPathController::MoveBallsToHoleShort(const BallList& list, float distanceFrame) {
    std::unordered_set<const BallBase*> skip;
    // Filled by InsertBallForward while a shot glides into a group being pulled back, and emptied
    // when that glide ends.
    for (auto& b : insertedBallList)
        if (b) skip.insert(b.get());
    for (auto& b : list)
        if (b && !skip.count(b.get())) MoveBallToHole(b.get(), distanceFrame);
}

void BezierPathController::StopMoveBallListToHole(bool isshort) {
    if (MoveBallListToHoleCor.empty()) return;
    for (auto& h : MoveBallListToHoleCor) StopRoutine(h);
    // The stopped routine does not reach its own closing steps, so its state is reset and the
    // movement restarted here instead.
    reverse_time_short = 0;
    isShortBack = false;
    MoveBallListToHoleCor.clear();
    if (moveState != MoveState::backward) {
        if (!isshort) {
            if (BallGen* gen = Gen()) gen->StartGen();
            StartMoveAll();
        } else {
            // The delay leaves the shot ball its 0.1 s glide before the chain rolls again.
            PlayDelayRun(0.1f, [this] {
                if (BallGen* gen = Gen()) gen->StartGen();
                StartMoveAll();
            });
        }
    }
    RemoveConnectTriggerAll();
    AddConnectTriggerAll();
}
