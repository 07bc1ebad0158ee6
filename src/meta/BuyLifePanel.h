#pragma once
// BuyLifePanel: the heart shop, opened from the hall's heart counter or when a level needs more hearts.
// Five hearts for 500 coins, or fifteen for a rewarded advert; each purchase moves the refill time nearer
// by the hearts' refill periods. Shows the hearts owned and the hall's countdown while it is open.
#include "ui/ActionUIBase.h"

namespace mc {
class Button;
class Text;
}  // namespace mc

class BuyLifePanel : public ActionUIBase {
public:
    MC_PANEL(BuyLifePanel)
    mc::Button* BtnClose = nullptr;
    mc::Button* BtnBuy = nullptr;
    mc::Button* BtnBuyAD = nullptr;
    mc::Text* CurrLife = nullptr;
    mc::Text* TimeText = nullptr;

    static constexpr int kPrice = 500;
    static constexpr int kHearts = 5;
    static constexpr int kAdHearts = 15;
    // Seconds the refill time moves back: the refill periods of the hearts given.
    static constexpr double kRefillBack = kHearts * 180.0;
    static constexpr double kAdRefillBack = kAdHearts * 180.0;

    void OnEnter() override;
    void Start() override;
    void Update() override;
    void AddHeart();
    void AddHeartAd();
    void CloseOnClick();

    static void RegisterCalls();
};
