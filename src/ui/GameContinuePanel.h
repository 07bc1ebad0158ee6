#pragma once
// GameContinuePanel: the revive offer shown when the chain reaches the hole. Revive for an advert
// (answered by the host as "fuhuo") or for coins (100, then 200 more each time within the level), or
// give up and let the chain run into the hole. The offer counts down from 10 s while it is the screen on
// top and no advert is asked for; at 0, or on "No thanks", the player gives up.
#include "ui/ActionUIBase.h"

class GameContinuePanel : public ActionUIBase {
public:
    MC_PANEL(GameContinuePanel)
    int fuhuoqian = 100;  // coin price of the next revive

    static constexpr int kPriceStep = 200;
    static constexpr int kOfferSeconds = 10;

    // Whole seconds left on the offer's countdown.
    int SecondsLeft() const { return secondsLeft_; }

    void Awake() override;
    void OnEnter() override;
    void Update() override;
    void Resume();
    void Resume2();
    void OverGame();
    void close();

    static void RegisterCalls();

private:
    void Revive();
    void ShowPrice();
    void ShowCountdown();
    int secondsLeft_ = kOfferSeconds;
    float tick_ = 0;            // seconds into the current second of the countdown
    bool advertAsked_ = false;  // the host shows an advert: the countdown waits for good
};
