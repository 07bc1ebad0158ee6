/*
 * Builds the queue of coloured and special balls for a level and feeds it into the path. Awake
 * loads the level data and starts the GenBall routine, which idles until StartGen sets
 * canGenerate. GenBall then measures the last ball on the path each frame, releases the front of
 * listLevel once the gap exceeds ball_Distance, and turns to watching for a win when the queue is
 * empty. The ball lists belong to the path controller, so the methods here read them afresh
 * instead of keeping copies. A separate routine puts timed buffs on balls already on the path.
 */
#include "balls/BallGen.h"

#include <algorithm>

#include "balls/BallBase.h"
#include "balls/BallShoot.h"
#include "balls/BallSpecialType.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/TextNumber.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelEngine.h"
#include "path/RootCalls.h"

// Only these three members are offered to the visitor; the others keep their header defaults until
// level loading or running code sets them.
void BallGen::Fields(mc::FieldVisitor& v) {
    v.Field("ball_Template", ball_Template);
    v.Field("ball_DistanceMul", ball_DistanceMul);
    v.Field("ballMat", ballMat);
}

// Twenty levels share one picture: level 20 gives 19 / 20 + 1 = 1 and "game_bg_01", level 21 gives
// "game_bg_02", level 180 gives "game_bg_09". Anything outside 1 to 180, the endless level
// included, gets "game_bg_10".
std::string BallGen::BackgroundFor(int level) {
    if (level >= 1 && level <= 180) return "game_bg_0" + std::to_string((level - 1) / 20 + 1);
    return "game_bg_10";
}

void BallGen::Awake() {
    // Not registered as a singleton: Instance() finds the generator of the loaded level scene.
    bezierPathController = BezierPathController::Existing();
    if (!bezierPathController || bezierPathController->drawMode || bezierPathController->Failed()) return;
    generateComplete = false;
    LoadLevelData();
    if (!loaded_) return;
    genRoutine_ = StartRoutine(GenBall(kReleaseDelay));
    if (node()->Parent()) LevelEngine::SetSprite(node()->Parent(), BackgroundFor(level));
    // Has to follow LoadLevelData, because the buff bag is made from config_.
    InitBallSpecialProbably();
}

// The order matters: dictSpecialType must be complete before the queue is built, since
// GetSpecialType looks up each queue position in it. If the data cannot be read, the method
// returns with an empty queue and without setting loaded_, which Awake checks before it starts the
// release.
void BallGen::LoadLevelData() {
    dictSpecialType.clear();
    listLevel.clear();
    level = bezierPathController ? bezierPathController->level_Game : RootCalls::CurrentLevel();
    if (!RootCalls::ReadLevelData(level, config_)) return;
    loaded_ = true;
    gameComplete.completeType = config_.completeType;
    gameComplete.limitTime = LevelTimeLimit(config_);
    gameComplete.collectNums = config_.collectNums;
    currentLevelColorNum = config_.colorNum;
    // With completeType 2, collectNums doubles as the position list for "qingting". Standing
    // first, it wins a position that another kind also claims, and the check below then skips a
    // "qingting" entry among the special balls.
    if (config_.completeType == 2) dictSpecialType.emplace_back("qingting", config_.collectNums);
    for (auto& b : config_.specialBalls) {
        if (!IsPlacedSpecialKind(b.ballName)) continue;
        // Each placed kind claims its positions once; the checked file lists no kind twice.
        bool seen = false;
        for (auto& e : dictSpecialType) seen = seen || e.first == b.ballName;
        if (!seen) dictSpecialType.emplace_back(b.ballName, BallPosHead(b.ballPos));
    }
    // Levels 1 to 3 play the colour string written in their data; the others draw a random one of
    // ballNum digits.
    std::string colors =
        level <= 3 && level >= 1 ? config_.ballColor : GenLevel(config_.colorNum, config_.ballNum);
    // One character is one ball: '3' - '0' gives colour 3, and the character's index decides the
    // special kind.
    for (size_t i = 0; i < colors.size(); ++i)
        listLevel.emplace_back(colors[i] - '0', GetSpecialType(static_cast<int>(i)));
    ballNumContainers = listLevel;
    maxCount = static_cast<int>(listLevel.size());
    ballAmounts = config_.ballNum;
    if (config_.completeType == 3) HudCalls::SetProgressFull();
}

std::vector<int> BallGen::GenProbably() {
    return RunLengthBag(config_.ballContinueNums);
}

std::string BallGen::GenLevel(int colorNums, int totalNums) {
    return DrawColors(colorNums, totalNums, GenProbably(),
                      [](int lo, int hi) { return mc::Random::Range(lo, hi); });
}

// Builds the string run by run: a length from the bag, then a colour that differs from the
// previous run. Entries repeated in the bag make their length more likely. The result has one
// digit per ball and is empty when totalNums is zero or negative.
std::string BallGen::DrawColors(int colorNums, int totalNums, std::vector<int> bag,
                                const std::function<int(int, int)>& range) {
    static const int kColors[4] = {1, 2, 3, 4};
    // The file was checked, but a bad count must never index past the four colours.
    colorNums = std::clamp(colorNums, 1, 4);
    // The number of colours a later run can choose from, which is one less than the level uses. It
    // stays at 1 for a single colour so that range(0, m) below never gets an empty interval.
    const int k = colorNums == 1 ? 1 : colorNums - 1;
    if (bag.empty()) bag = {1, 2, 3, 4, 5};
    std::string text;
    text.reserve(static_cast<size_t>(std::max(totalNums, 0)));
    int n = 0;
    int p = 0;
    for (int round = 0; round < totalNums; ++round) {
        int r = bag[static_cast<size_t>(range(0, static_cast<int>(bag.size())))];
        int c;
        if (p == 0) {
            c = kColors[range(0, colorNums)];
        } else {
            // With three colours and p = 2, k is 2 and others becomes {1, 3}; colour 4 is not
            // reached because the array is full by then.
            int others[4];
            int m = 0;
            for (int col : kColors)
                if (col != p && m < k) others[m++] = col;
            c = others[range(0, m)];
        }
        // Cuts the last run to fit: with totalNums 10, n = 8 and r = 5, only 2 balls are added.
        // Rounds after that append nothing but still draw from range, so the use of random numbers
        // depends on totalNums.
        if (n + r >= totalNums) r = totalNums - n;
        text.append(static_cast<size_t>(std::max(r, 0)), static_cast<char>('0' + c));
        n += std::max(r, 0);
        p = c;
    }
    return text;
}

// Takes a zero-based queue index, while the position lists count from 1: "3/10" marks indices 2
// and 9. Kinds are tried in insertion order and the first match decides; a list that cannot be
// read is skipped.
BallSpecialType BallGen::GetSpecialType(int index) const {
    if (dictSpecialType.empty()) return BallSpecialType::None;
    for (auto& [kind, positions] : dictSpecialType) {
        std::vector<int> pieces;
        if (!ReadIntList(positions, '/', pieces)) continue;
        for (int piece : pieces)
            if (piece == index + 1) {
                // A kind name without an enum value makes this a plain ball at once; later kinds
                // are not tried.
                auto k = CommonExtension::ToEnum<BallSpecialType>(kind);
                return k ? *k : BallSpecialType::None;
            }
    }
    return BallSpecialType::None;
}

// Takes the colour number minus 1. An index outside the four colours or beyond the list falls back
// to the first material, and an empty list gives an empty name.
std::string BallGen::GetMatCom(int index) const {
    if (ballMat.empty()) return "";
    if (index >= 0 && index <= 3 && index < static_cast<int>(ballMat.size()))
        return ballMat[static_cast<size_t>(index)];
    return ballMat[0];
}

float BallGen::TemplateScaleX() const {
    if (const nlohmann::json* j = mc::Resources::LoadJson(mc::ResourceKind::Template, ball_Template)) {
        auto s = j->find("scale");
        if (s != j->end() && s->is_array() && !s->empty() && (*s)[0].is_number()) return (*s)[0].get<float>();
        return 1;
    }
    // Without the template, this returns the scale that the current spacing implies, so the
    // callers' multiplication by ball_DistanceMul gives back the ball_Distance they already had.
    return ball_Distance / ball_DistanceMul;
}

// Puts a ball on the first path point and adds it to the main chain. Returns null when there is no
// path, no path point or no usable template, so callers must check the result.
BallBase* BallGen::GenNewBallForColorNum(int colorNum, BallSpecialType kind) {
    BezierPathController* path = bezierPathController;
    if (!path || path->pathPoints.empty()) return nullptr;
    mc::Node* obj = GameObjectGen::Instance()->CreateGameObjectRepeat("Ball", node());
    BallBase* ball = obj ? obj->GetComponent<BallBase>() : nullptr;
    if (!ball) {
        GameLog::PrintError("The chain-ball template \"Ball\" is missing or has no ball");
        return nullptr;
    }
    obj->SetPosition(path->pathPoints[0]);
    obj->SetActive(true);
    path->SetNextPoint(ball, 0);
    ball->SetMat(GetMatCom(colorNum - 1), path, colorNum);
    ball->StopRoutines();
    ball->SetBallSpecial_Type(KeptOnRelease(kind) ? kind : BallSpecialType::None);
    // Lists run front first, so the newest ball goes to the back, where GetLastBall expects it.
    path->balls.emplace_back(ball);
    return ball;
}

// Opens the release. GenBall normally runs already and only waits for canGenerate; a new routine
// is needed just when the earlier one has finished and balls have been queued since.
void BallGen::StartGen() {
    canGenerate = true;
    if (generateComplete) {
        // With nothing left to release the fresh routine would end at once: it only takes the spacing
        // again. Restarting it anyway would read "not all released" until its first resume, and a path
        // cleared in that frame would never be won.
        if (listLevel.empty()) {
            ball_Distance = TemplateScaleX() * ball_DistanceMul;
            return;
        }
        generateComplete = false;
        genRoutine_ = StartRoutine(GenBall(0));
    }
}

namespace {
constexpr float kEmptyPathLook = 0.1f;  // seconds between looks for an empty path once all balls are out
}  // namespace

// Each pass releases one ball at most and then yields a frame. An empty path releases at once;
// otherwise the last ball must be farther than ball_Distance from the start. If that gap is too
// small, PushAtStart may move the blocking group on.
mc::Routine BallGen::GenBall(float delayTime) {
    currentGenBallAmounts = 0;
    ball_Distance = TemplateScaleX() * ball_DistanceMul;
    co_await mc::Wait(delayTime);
    for (;;) {
        if (listLevel.empty()) {
            generateComplete = true;
            // The win is judged where balls go; but the last balls can pop while the last one is still
            // being born (the check there sees the queue unfinished), and a few ways of removing balls
            // judge nothing. So the finished generator keeps watching for an empty path until the
            // level ends.
            for (;;) {
                GameManager* gm = GameManager::Existing();
                BezierPathController* path = bezierPathController;
                if (!path || !gm || gm->game_complete || path->game_State == Game_State::GameOver) co_return;
                if (gm->gameState == GameState::Running && path->NoBallInPath() && !path->Inserting()) {
                    path->JudgeGameWin(path->lastEmptiedAt);
                    co_return;
                }
                co_await mc::Wait(kEmptyPathLook);
            }
        }
        if (canGenerate && bezierPathController) {
            // J becomes the new ball's joining switch. It is true when the main chain is empty, so
            // the ball starts a chain of its own, and false when it simply follows the chain's
            // last ball.
            bool J = true;
            bool release = true;
            if (JudgeCanGen()) {
                BallBase* L = GetLastBall();
                if (!L) {
                    GameLog::PrintCom("lastball == null");
                    release = false;
                } else {
                    float d = bezierPathController->GetLenInPath(L);
                    if (d <= ball_Distance) {
                        PushAtStart(L, d);
                        release = false;
                    } else {
                        J = bezierPathController->balls.empty();
                    }
                }
            }
            if (release) {
                QueueBall front = listLevel.front();
                BallBase* B = GenNewBallForColorNum(front.color, front.specialType);
                // The entry leaves the queue even if no ball could be made, so a failed creation
                // cannot hold up the release.
                listLevel.erase(listLevel.begin());
                if (B) {
                    B->SetCanTriggerConnect(J);
                    ++currentGenBallAmounts;
                }
                // Runs after the erase so that it sees the shortened queue, and before the next
                // pass could find the queue empty and end the release.
                TriggerNumBall();
                bezierPathController->Correction();
            }
        }
        co_await mc::NextFrame();
    }
}

// Clears the path start when the last ball belongs to a forward group. A ball of the main chain is
// left alone. canTrigger blocks further pushes for 0.15 s, as GenBall calls this every frame while
// the gap is too small.
void BallGen::PushAtStart(BallBase* last, float d) {
    BezierPathController* path = bezierPathController;
    if (!canTrigger || path->GetBallContainer(last) == &path->balls) return;
    BallList* group = path->GetBallContainer(last);
    if (!group) return;
    canTrigger = false;
    // The extra 0.1 carries the ball past the spacing, so the release test succeeds afterwards:
    // with spacing 1.05 and d = 0.6, D is 0.55 and the ball ends at 1.15.
    float D = ball_Distance - d + 0.1f;
    GameLog::PrintCom("ball_Distance=" + ShortestDecimal(ball_Distance) +
                      ",,,Distance=" + ShortestDecimal(D) + ",,magnitude=" + ShortestDecimal(d));
    path->MoveBallListDistance(*group, D, D / 0.1f);
    PlayDelayRun(0.15f, [this] { canTrigger = true; });
}

// Tells whether the main chain or a forward group holds a ball. False does not forbid a release:
// GenBall then skips the distance check.
bool BallGen::JudgeCanGen() const {
    if (!bezierPathController) return false;
    if (!bezierPathController->balls.empty()) return true;
    for (auto& g : bezierPathController->forwardBalls)
        if (!g->empty()) return true;
    return false;
}

// The back of the main chain counts first. Only when that chain is empty is the forward group with
// the smallest PingjunLen used; a group at 10000 or more is not considered.
BallBase* BallGen::GetLastBall() const {
    BezierPathController* path = bezierPathController;
    if (!path) return nullptr;
    if (!path->balls.empty()) return path->balls.back().get();
    const BallList* best = nullptr;
    float bestLen = 10000;
    for (auto& g : path->forwardBalls) {
        if (g->empty()) continue;
        float l = path->PingjunLen(*g);
        if (l < bestLen) {
            best = g.get();
            bestLen = l;
        }
    }
    return best ? best->back().get() : nullptr;
}

BallBase* BallGen::GetRandomBallInPath() const {
    return bezierPathController ? bezierPathController->GetRandomBallInPath() : nullptr;
}

// Holds the game in Ready for 0.3 s while the loaded balls change colour; the shooter ignores
// clicks and shots in that time.
void BallGen::ChangeGameStateAndBallColor(int color) {
    GameManager::Instance()->gameState = GameState::Ready;
    if (BallShoot* shooter = BallShoot::Existing()) shooter->ChangeBallColor(color);
    PlayDelayRun(0.3f, [] { GameManager::Instance()->gameState = GameState::Running; });
}

// Replaces the default list from the header. Picks are uniform over the entries, so a repeated
// kind comes up more often; names without an enum value are dropped.
void BallGen::InitBallSpecialProbably() {
    specialTypesList.clear();
    for (const std::string& name : TimedBuffBag(config_.specialBalls))
        if (auto k = CommonExtension::ToEnum<BallSpecialType>(name)) specialTypesList.push_back(*k);
}

// Each call starts a timer of its own and stops no earlier one.
void BallGen::StartUpRandomGenSpecialBuff() {
    StartRoutine(Cor_GenSpecialBuff());
}

mc::Routine BallGen::Cor_GenSpecialBuff() {
    co_await mc::Wait(kBuffInterval);
    for (;;) {
        BallBase* b = GetRandomBallInPath();
        if (b) {
            // A level without buff entries has an empty bag: the first pick ends the routine.
            if (specialTypesList.empty()) co_return;
            b->SetBuff(specialTypesList[static_cast<size_t>(
                mc::Random::Range(0, static_cast<int>(specialTypesList.size())))]);
            co_await mc::Wait(kBuffInterval);
        } else {
            co_await mc::Wait(kBuffRetry);
        }
    }
}

// Keeps the endless queue from running dry: once 100 or fewer balls remain, 100 more are appended.
void BallGen::TriggerNumBall() {
    if (RootCalls::CurrentLevel() != kEndlessLevel || listLevel.size() > static_cast<size_t>(kEndlessTopUp))
        return;
    if (bezierPathController) level = bezierPathController->level_Game;
    std::string colors = GenLevel(config_.colorNum, kEndlessTopUp);
    // The index restarts at 0 for each top-up, so the special positions of the level data recur in
    // every added batch.
    for (size_t i = 0; i < colors.size(); ++i)
        listLevel.emplace_back(colors[i] - '0', GetSpecialType(static_cast<int>(i)));
    maxCount = static_cast<int>(listLevel.size());
    ballNumContainers.insert(ballNumContainers.end(), listLevel.begin(), listLevel.end());
    // The cap is tested before the step, so the base speed can end slightly above it: 2.45 still
    // rises to 2.55 and then stays.
    if (bezierPathController && bezierPathController->initBallsSpeed <= kEndlessSpeedCap) {
        bezierPathController->initBallsSpeed += kEndlessSpeedStep;
        bezierPathController->BallsSpeed = bezierPathController->initBallsSpeed;
    }
}

void BallGen::PlayDelayRun(float delay, std::function<void()> callback) {
    if (!callback) return;
    StartRoutine(Cor_DelayRun(delay, std::move(callback)));
}

// The callback is taken by value because the routine outlives the call that started it; a
// reference would dangle after the wait.
mc::Routine BallGen::Cor_DelayRun(float delay, std::function<void()> callback) {
    co_await mc::Wait(delay);
    if (callback) callback();
}
