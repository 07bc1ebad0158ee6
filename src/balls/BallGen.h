#pragma once
// BallGen: turns the level's configuration into the queue of balls that enter the path and releases it
// one ball at a time, each a spacing behind the one before. It draws the colour sequence of generated
// levels, places the special balls at their queue positions, records the level goal for the HUD,
// chooses the background, tops the queue up without end in the endless level, holds the ball spacing
// the path controller measures with, and hands out timed buffs. One per level scene; it does not
// register as a singleton. Routines started here survive the path controller's stops.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "balls/BallSpecialType.h"
#include "balls/GameComplete.h"
#include "balls/QueueBall.h"
#include "engine/ComponentRegistry.h"
#include "frame/GameLevelConfig.h"
#include "frame/MonoSingleton.h"

class BallBase;
class BezierPathController;

class BallGen : public MonoSingleton<BallGen> {
public:
    MC_COMPONENT(BallGen)

    static constexpr int kEndlessLevel = 9999;
    static constexpr int kEndlessTopUp =
        100;  // balls added per top-up, and the queue length that triggers one
    static constexpr float kEndlessSpeedStep = 0.1f;  // base speed rise per top-up ...
    static constexpr float kEndlessSpeedCap = 2.5f;   // ... while it is at most this
    static constexpr float kReleaseDelay = 2;         // the release routine idles this long at creation
    static constexpr float kBuffInterval = 6;         // a timed buff every 6 s
    static constexpr float kBuffRetry = 0.5f;         // retry when no plain ball is on the path

    // Fields in declaration order.
    std::string ball_Template = "Ball";  // the chain-ball template; only its x scale is read
    float ball_Distance = 1;
    float ball_DistanceMul = 1.05f;
    int ballAmounts = 40;
    int currentGenBallAmounts = 0;
    float spacingTime = 1;
    std::vector<std::string> ballMat;  // colour materials by colour number - 1
    bool ballBirthOver = false;
    int level = 0;
    std::vector<QueueBall> listLevel;
    std::vector<QueueBall> ballNumContainers;
    std::vector<std::pair<std::string, std::string>>
        dictSpecialType;  // kind name -> "3/10", in insertion order
    bool canGenerate = false;
    BezierPathController* bezierPathController = nullptr;
    bool generateComplete = false;
    GameComplete gameComplete;
    int currentLevelColorNum = 3;
    int maxCount = 0;
    bool canTrigger = true;
    std::vector<BallSpecialType> specialTypesList{
        BallSpecialType::jiansu, BallSpecialType::zanting, BallSpecialType::daotui, BallSpecialType::jiansu,
        BallSpecialType::jiansu, BallSpecialType::jiansu,  BallSpecialType::jiansu, BallSpecialType::daotui};

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;

    bool BallBirthOver() {
        ballBirthOver = generateComplete;
        return ballBirthOver;
    }
    const GameComplete& GetGameComplete() const { return gameComplete; }

    void StartGen();
    BallBase* GenNewBallForColorNum(int colorNum, BallSpecialType ballSpecialType);
    std::string GenLevel(int colorNums, int totalNums);
    // The colour draw of GenLevel from a run-length bag and a random source range(lo, hi) in
    // [lo, hi): the editor's preview draws a queue like the level's own without the game's random.
    static std::string DrawColors(int colorNums, int totalNums, std::vector<int> bag,
                                  const std::function<int(int, int)>& range);
    std::vector<int> GenProbably();
    BallSpecialType GetSpecialType(int index) const;
    std::string GetMatCom(int index) const;
    bool JudgeCanGen() const;
    BallBase* GetLastBall() const;
    BallBase* GetRandomBallInPath() const;
    void ChangeGameStateAndBallColor(int color);
    void StartUpRandomGenSpecialBuff();
    void PlayDelayRun(float delay, std::function<void()> callback);

    void LoadLevelData();
    void InitBallSpecialProbably();
    void TriggerNumBall();
    mc::Routine GenBall(float delayTime);
    mc::Routine Cor_GenSpecialBuff();
    bool Loaded() const { return loaded_; }
    // The background sprite of a level ("game_bg_01" .. "game_bg_09", "game_bg_010").
    static std::string BackgroundFor(int level);

private:
    mc::Routine Cor_DelayRun(float delay, std::function<void()> callback);
    void PushAtStart(BallBase* last, float d);
    float TemplateScaleX() const;

    GameLevelConfig config_;
    bool loaded_ = false;
    mc::RoutineHandle genRoutine_;
};
