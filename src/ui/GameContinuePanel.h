#pragma once
// GameContinuePanel: the revive offer shown when the chain reaches the hole. Revive for an advert
// (answered by the host as "fuhuo") or for coins (100, then 200 more each time within the level), or
// give up and let the chain run into the hole.
#include "ui/ActionUIBase.h"

class GameContinuePanel : public ActionUIBase {
public:
    MC_PANEL(GameContinuePanel)
    int fuhuoqian = 100;  // coin price of the next revive

    static constexpr int kPriceStep = 200;

    void Awake() override;
    void OnEnter() override;
    void Resume();
    void Resume2();
    void OverGame();
    void close();

    static void RegisterCalls();

private:
    void Revive();
    void ShowPrice();
};
