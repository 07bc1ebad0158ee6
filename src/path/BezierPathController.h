#pragma once
// BezierPathController: the heart of a level. It builds the path polyline from the level's path file,
// owns the chain of balls on it (the main chain `balls`, touching the entrance and rolling every frame,
// and the detached groups `forwardBalls` standing still ahead of it), and runs everything that happens
// to the chain: per-frame movement, joins, insertion of shot balls, runs, combos, the effects of special
// balls, and the win and loss of the level on the path. One per level scene; it does not register as a
// singleton (Instance() finds it in the scene).
//
// A ball's place is its position plus the path point it heads for (`nextPos`, always an exact copy of a
// path point); its path length is measured along the polyline from the first point. The lookup tables
// of PathTrack make every such measure cost the same whatever the number of points; the results are the
// ones a walk from the start would give.
//
// Split by concern: BezierPathController.cpp (creation, run start, queries), _Path.cpp (geometry),
// _Chain.cpp (movement, joins, stop/start), _Insertion.cpp, _Matching.cpp (runs and combos),
// _Effects.cpp (special balls and timed effects), _LevelEnd.cpp (win, loss, revive).
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "balls/BallBase.h"
#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"
#include "frame/MonoSingleton.h"
#include "path/Game_State.h"
#include "path/MoveState.h"
#include "path/PathTrack.h"
#include "track/BezierCurves.h"

struct GameLevelConfig;

namespace mc {
class LineRenderer;
}
class BezierPoint;
class BallGen;

class BezierPathController : public MonoSingleton<BezierPathController> {
public:
    MC_COMPONENT(BezierPathController)

    // A place on the path: the index of the point it heads for and the position.
    struct BackValue {
        int nextIndex = 0;
        mc::Vec3 position;
    };

    // ---- tuning constants ----------------------------------------------------------------------------
    static constexpr float kRushSpeed = 28;        // the first balls rush in at this speed
    static constexpr float kRushTime = 3;          // ... for this long, then the level speed
    static constexpr float kEndThreshold = 0.65f;  // a ball this close to the end stops the chain
    static constexpr float kGameOverSpeed = 40;    // the drain after giving up
    static constexpr float kKnockBackSpeed = 18;   // short knock-back after a combo pull
    static constexpr float kSlowTime = 3;          // a slow ball halves the speed this long
    static constexpr float kPauseTime = 3;         // a pause ball stops the chain this long
    static constexpr float kReverseTime = 5;       // a reverse ball drives the front group back this long
    static constexpr float kReverseStartDelay = 0.01f;  // a broken reverse ball starts its reverse after this
    static constexpr float kReenterSpeed =
        16;  // the chain re-enters at this speed after a reverse emptied the path
    static constexpr float kReliveSpeed = 12;       // revive: reverse speed ...
    static constexpr float kReliveTime = 3;         // ... and time
    static constexpr float kBonusPerStep = 20;      // end bonus per unit of path length
    static constexpr float kBonusInterval = 0.05f;  // seconds between bonus pops
    static constexpr float kComboBonusStep = 100;   // combo bonus grows by this per step

    // ---- path (fields the scene may give) ------------------------------------------------------------
    std::vector<mc::Vec3> pathPoints;  // the path polyline, entrance first
    std::vector<mc::Ref<BezierPoint>> bezierPoints;
    // Samples per Bezier piece (the Game scene gives the same figure).
    int count = BezierCurves::kSamplesPerPiece;
    int level_Game = 1;               // the level whose path is built
    float endPosDistanceForPath = 0;  // path length of the second-to-last point
    mc::Node* root = nullptr;         // parent of the point markers ("Path" when not given)
    mc::Node* mapRoot = nullptr;      // parent of the "Start", "End" and "Shoot" markers
    bool drawMode = false;            // authoring: build no path
    bool drawBezierPath = false;
    mc::LineRenderer* lineRenderer = nullptr;  // the visible track, on the child "Line"
    // Tools and tests build a controller that waits to be driven instead of starting the run itself.
    bool runOnStart = true;

    // ---- chain ---------------------------------------------------------------------------------------
    BallList balls;  // main chain, front (nearest the hole) first
    std::vector<std::shared_ptr<BallList>>
        forwardBalls;               // detached groups in creation order; may hold empty groups
    BallList dontMove;              // main-chain balls the per-frame move skips during an insertion
    BallList insertedBallList;      // balls the short knock-back leaves alone
    BallList lianxiaoMoveBallList;  // copy of the group being pulled back for a combo
    mc::Ref<BallBase> insertBall;   // the shot ball being inserted
    MoveState moveState = MoveState::forward;
    Game_State game_State = Game_State::Ready;
    float BallsSpeed = 2;
    float initBallsSpeed = 2;
    float speed_ToStart = 3;  // speed of the reverse effect
    bool isRun = false;
    bool moveBall = false;
    bool ballMove = true;
    bool canCorrection = true;
    bool isConnected = false;
    bool isPlaySkill = false;
    mc::RoutineHandle routine_MoveAll;
    std::vector<mc::RoutineHandle> move_Routine;

    // ---- insertion -----------------------------------------------------------------------------------
    float insert_time = 0.15f;
    mc::RoutineHandle moveForwardCor;

    // ---- matching and combos -------------------------------------------------------------------------
    float lianxiaoScore = 0;
    bool iscanLianxiao = false;
    float cc_moveBackSpeed = 5;
    float cc_MoveBackLen = 1;
    float moveBackTime = 0.2f;
    bool isShortBack = false;
    float reverse_time_short = 0;
    std::vector<mc::RoutineHandle> MoveBallListToHoleCor;
    int maxDestroyBalls = 3;  // carried; the run thresholds are constants

    // ---- special effects -----------------------------------------------------------------------------
    float slow_time = 0;
    float reverse_time = 0;
    mc::RoutineHandle pauseCor;
    std::vector<mc::Node*> yunshiPos;
    std::vector<mc::Node*> yunshiEndPos;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // ---- path geometry (_Path.cpp) -------------------------------------------------------------------
    // Builds the level path from "LevelPath" + level_Game; false (logged, and reported as a failed level)
    // when the file is missing or bad.
    bool LoadLevelPointForBezier();
    // Takes a ready polyline (tools, tests and benchmarks) and builds the lookup tables and the end length.
    void UsePathPoints(std::vector<mc::Vec3> points);
    float GetLenInPath(mc::Vec3 ballPosition, mc::Vec3 ballNextPos) const;
    float GetLenInPath(const BallBase* ball) const;
    float GetLenInPath(const mc::Ref<BallBase>& ball) const { return GetLenInPath(ball.get()); }
    BackValue ComputePosForMoveInPathForward(mc::Vec3 targetPos, float length, mc::Vec3 nextPos) const;
    BackValue ComputePosForMoveInPathBackWard(mc::Vec3 targetPos, float length, mc::Vec3 nextPos) const;
    float PingjunLen(const BallList& ballBases) const;
    const PathTrack& Track() const { return track_; }
    // Index of the ball's nextPos in pathPoints (first match), or -1; keeps the ball's cached index.
    int PointIndex(const BallBase* ball) const;
    int PointIndex(mc::Vec3 p) const { return track_.IndexOf(p); }
    // Sets the ball's nextPos to pathPoints[k] and remembers k beside it.
    void SetNextPoint(BallBase* ball, int k) const;

    // ---- chain movement (_Chain.cpp) -----------------------------------------------------------------
    void StartRun();
    void StartMove();
    void StartMoveAll();
    void StopMove(bool isPause);
    void StopMoveAll();
    void EndAllBallAnim();
    void MoveAllBallsForward_All(const BallList& bal, float time);
    void MoveAllBallsForward(const BallList& bal, float time);
    void MoveBallForward(BallBase* ball, float time);
    void MoveListBallBack(const BallList& bal, float time);
    void MoveBallBack(BallBase* ball, float time);
    mc::RoutineHandle MoveBallListDistance(const BallList& ballList, float distance, float speed);
    mc::Routine Cor_MoveBallForward(BallList bal, float len, float speed);
    mc::Routine Cor_MoveBallBackDelay(BallList bal, float len, float time, std::function<void()> callback);
    mc::Routine Cor_MoveBallToTargetPos(mc::Ref<BallBase> bb, mc::Vec3 targetPos, float time);
    mc::RoutineHandle PlayDelayRun(float delay, std::function<void()> callback);
    mc::Routine Cor_DelayRunCallBack(float delay, std::function<void()> callback);
    void Correction();
    void RemoveConnectTriggerAll();
    void AddConnectTriggerAll();
    void ConnectBallList(BallBase* ball1, BallBase* ball2);
    // The list holding the ball: balls, else the first group holding it, else nullptr.
    BallList* GetBallContainer(const BallBase* bb);
    void RemoveBall(const BallBase* ball);
    BallList* GetBallContainerNearEnd();
    bool IsMainChain(const BallList* list) const { return list == &balls; }

    // ---- insertion (_Insertion.cpp) ------------------------------------------------------------------
    void InsertBall(BallBase* ball, BallBase* nextBall);
    void InsertBallForward(BallBase* insert_ball, BallBase* nextBall, bool left);
    void InsertBallBackward(BallBase* ball, BallBase* nextBall, bool left);
    bool AbsorbBallList(BallList* ballContainer, float distance, int index, float movedistance_forward,
                        bool isfirst);
    bool ForwardHaveBallList(const BallList* ballContainer) const;
    BallList* GetNearForwardBallList(const BallList* ballContainer);
    void SplitBallList(BallBase* targetBall);

    // ---- matching and combos (_Matching.cpp) ---------------------------------------------------------
    mc::Routine Cor_CheckBall(mc::Ref<BallBase> insertBall, float delayTime, std::function<void()> callback);
    mc::Routine Cor_CheckLianxiao(mc::Ref<BallBase> ballTrigger);
    // (rear, front): the indices of the last balls that joined the run on each side, -1 for none.
    std::pair<int, int> GetCanDestroyBallNums(const BallList& ballGroup, int indexBall);
    BallList GetCanDestroyBalls(const BallList& ballGroup, int indexBall);
    bool HaveSnowBallInList(const BallList& ballGroup) const;
    BallList TriggerLianxiaoForwardNearList(const BallList& ballBases);
    float GetMoveBackTime(const BallList& backBalls, const BallList& forwardBalls_) const;
    float GetMoveBackLenTest(const BallList& backBalls, const BallList& forwardBalls_, float backTime,
                             bool isMove) const;
    void MoveBallListToHole(const BallList& balls_, float times);
    void StopMoveBallListToHole(bool isshort);
    void MoveBallsToHoleShort(const BallList& balls_, float distanceFrame);
    void AddMissionNums(int id);

    // ---- special balls and timed effects (_Effects.cpp) ----------------------------------------------
    bool TriggerDestroySpecialBalls(const BallList& ballDestroy, float delay);
    bool TriggerDestroySpecialBallsAndLianxiao(const BallList& ballDestroy, bool notTriggerSpecialball);
    void TriggerDestroyQingtingBalls(const BallList& ballDestroy, float delay);
    void SlowBallSpeed(float slowtime);
    void MoveAllBallsToHole(float times, bool closeAll);
    void ResumeBack();
    void EndMoveAllBallsToHole(bool canstop);
    void MoveBallsToHole(const BallList& balls_, float distanceFrame);
    void MoveBallToHole(BallBase* ball, float distanceFrame);
    void TriggerBoneBallCanDestroy();
    void LaunchYunshi();
    void TriggerLastBallColor();
    std::vector<int> GetColorList() const;
    std::vector<int> GetBallCurrentLiveList() const;
    bool NoBallInPath() const;
    BallBase* GetRandomBallInPath() const;

    // ---- level end (_LevelEnd.cpp) -------------------------------------------------------------------
    bool JudgeGameWin(mc::Vec3 lastballPos);
    mc::Vec3 lastEmptiedAt;  // where the last ball went when the path last emptied
    void GameWin(mc::Vec3 lastBallPos, bool isMain);
    int GetSpacingTime(mc::Vec3 lastBallPos) const;
    mc::Routine Cor_ShowScoreTextInPath(mc::Vec3 lastBallPos);
    bool TriggerBallsIsNullForwardNotNull(bool resetTrigger);
    void Relive();
    void StartMove_OverGame();

    // ---- shared helpers ------------------------------------------------------------------------------
    // The generator's ball spacing.
    float Distance() const;
    BallGen* Gen() const;
    // True while an insertion is being set up or glides in.
    bool Inserting() const { return static_cast<bool>(insertBall); }
    // Number of balls in every list.
    int BallCount() const;

private:
    // A reverse starting (from a reverse ball in a run or a shot), and the chain rolling on after a pause.
    void StartReverse();
    // A broken reverse ball's reverse starts after `delay`. The start is remembered so that the chain
    // resuming in between (which stops every routine of the controller) does not lose it.
    void ScheduleReverse(float delay, bool withVoice);
    void ResumeFromPause();
    // Per-frame routine of the main chain.
    mc::Routine Cor_MoveAll();
    mc::Routine Cor_SlowBall();
    mc::Routine Cor_MoveBallsToHole();
    mc::Routine Cor_ReverseTimer(bool can);
    mc::Routine Cor_MoveBallListToHoleShort(BallList copy, float speed);
    mc::Routine Cor_Yunshi();
    // The end test of MoveBallForward; true when the ball must not move.
    bool EndTest(BallBase* ball);
    void ReachEndWhileRunning();
    // Removal of a run (both match routines): false when the level was won.
    bool RemoveRun(BallList* group, const BallList& run, bool* tailCase);
    // The combo step for a list B behind and F ahead; restart says which routine to start on F's rear.
    void StartComboStep(BallList* back, const BallList& front, bool fromCheckBall,
                        std::function<void()> callback);
    void Record(mc::RoutineHandle h) { move_Routine.push_back(h); }
    void SetDontMove(BallList list);
    void OpenContinueOffer();
    void ShowScoreText(const std::string& text, mc::Vec3 position);
    void ShowScoreText(float score, mc::Vec3 position);
    void FailLevel(const std::string& message);
    // Logs each level rule that the level's files break (they still play).
    void WarnOfLevelRules(const GameLevelConfig& config, const std::vector<mc::Vec3>& controls);

public:
    bool Failed() const { return failed_; }

private:
    PathTrack track_;
    bool failed_ = false;  // the level could not be built; nothing runs
    std::unordered_set<const BallBase*> dontMoveSet_;
    bool stoppingAtEnd_ = false;
    mc::RoutineHandle reverseMover_;
    mc::RoutineHandle reverseTimer_;
    mc::RoutineHandle pendingReverse_;  // a reverse ball's start, not yet due
    double pendingReverseAt_ = 0;       // when it is due, in scaled time
    bool pendingReverseVoice_ = false;  // its voice plays when it starts
    friend class LevelStateDump;
};
