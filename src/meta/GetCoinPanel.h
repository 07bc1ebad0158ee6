#pragma once
// GetCoinPanel: free coins for a rewarded advert (500 coins). In the hall the coins fly to the coin counter
// before the panel closes; in a level it closes at once.
#include "ui/UIBase.h"

class GetCoinPanel : public UIBase {
public:
    MC_PANEL(GetCoinPanel)
    bool dontclick = false;  // only ever cleared; kept for the layout

    static constexpr int kCoins = 500;
    static constexpr int kFlyIcons = 10;

    void OnEnter() override;
    void Btn_GetCoin();
    void close();
    void Setdontclick();

    static void RegisterCalls();

private:
    void Reward();
    mc::Routine Cor_CloseAfter(float seconds);
};
