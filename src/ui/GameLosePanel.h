#pragma once
// GameLosePanel: the lose screen after the chain ran into the hole. In the endless mode it shows the
// score, cheers a new best (or shows the best under the score: an endless run has no failure), keeps
// the record and pays into the piggy bank for scores of 5000 and more. Home goes back to
// the hall; "Try again" starts the same level again for the lives of a start.
#include "engine/Math.h"
#include "ui/ActionUIBase.h"

class GameLosePanel : public ActionUIBase {
public:
    MC_PANEL(GameLosePanel)

    static constexpr int kDepositScoreStep = 5000;  // every 5000 points ...
    static constexpr int kDepositPerStep = 50;      // ... put 50 coins in the piggy bank
    static constexpr int kDepositScoreCap = 30000;  // from here on the deposit is
    static constexpr int kDepositMax = 300;
    static constexpr int kEndlessLevel = 9999;
    static constexpr mc::Color kRecordColor{1, 0.78f, 0.2f, 1};  // the score label of a new best
    static constexpr mc::Color kScoreLabelColor{0.36f, 0.22f, 0.12f, 1};

    // The last endless end beat the stored best.
    bool NewBest() const { return newBest_; }

    // The deposit of an endless score (0 below 5000).
    static int EndlessDeposit(float score);

    void Awake() override;
    void Show(int level);
    void close();
    void Home();
    void Restart();

    static void RegisterCalls();

private:
    bool newBest_ = false;
};
