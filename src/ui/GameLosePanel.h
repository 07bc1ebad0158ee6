#pragma once
// GameLosePanel: the lose screen after the chain ran into the hole. In the endless mode it shows the
// score, keeps a new record and pays into the piggy bank for scores of 5000 and more. Home goes back to
// the hall; "Try again" starts the same level again for the lives of a start.
#include "ui/ActionUIBase.h"

class GameLosePanel : public ActionUIBase {
public:
    MC_PANEL(GameLosePanel)

    static constexpr int kDepositScoreStep = 5000;  // every 5000 points ...
    static constexpr int kDepositPerStep = 50;      // ... put 50 coins in the piggy bank
    static constexpr int kDepositScoreCap = 30000;  // from here on the deposit is
    static constexpr int kDepositMax = 300;

    // The deposit of an endless score (0 below 5000).
    static int EndlessDeposit(float score);

    void Awake() override;
    void Show(int level);
    void close();
    void Home();
    void Restart();

    static void RegisterCalls();
};
