#pragma once
// GetCoinPanel: free coins for a rewarded advert (500 coins). In the hall the coins fly to the coin counter
// before the panel closes; in a level it closes at once. Opened from the hall's Shop button it is the
// shop: under the coins it offers lives, the lucky wheel and the piggy bank (the coin counter's "+" opens
// the coins alone).
#include "ui/UIBase.h"

class GetCoinPanel : public UIBase {
public:
    MC_PANEL(GetCoinPanel)
    bool dontclick = false;  // only ever cleared; kept for the layout

    static constexpr int kCoins = 500;
    static constexpr int kFlyIcons = 10;
    static constexpr float kCoinsHeight = 640, kShopHeight = 860;  // the panel, and the panel as the shop
    static constexpr float kCoinsOffset = 10;
    static constexpr float kShopDrop = -42;  // the taller panel keeps its ribbon below the hall's top bar

    void OnEnter() override;
    // The shop's other offers shown (true) or the coins alone (each opening starts with the coins alone).
    void ShowAsShop(bool shop);
    bool IsShop() const { return shop_; }
    void Btn_GetCoin();
    void OpenLives();
    void OpenWheel();
    void OpenBank();
    void close();
    void Setdontclick();

    static void RegisterCalls();

private:
    void Reward();
    bool shop_ = false;
    mc::Routine Cor_CloseAfter(float seconds);
};
