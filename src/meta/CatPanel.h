#pragma once
// CatPanel: the deposit into Kitty's piggy bank after a won level or a good endless run. The coins go into
// the bank at once (it holds at most 300); the panel then drops one flying coin per 5 into the cat, moves
// the cat aside with the bank's new fill, and closes.
#include "ui/ActionUIBase.h"

namespace mc {
class Node;
}

class CatPanel : public ActionUIBase {
public:
    MC_PANEL(CatPanel)
    mc::Node* NewPos_Transform = nullptr;  // where the cat goes after the coins
    mc::Node* Win_Transform = nullptr;     // holds "CoinArea", the flying coins' parent
    mc::Node* Coin_Transform = nullptr;    // the coin pile the coins fly from, with the count "Text"
    mc::Node* Cat_Transform = nullptr;     // the cat, with "SliderImg" (fill "Progress", "ProgressText")
    mc::Node* coinObj = nullptr;           // one flying coin, copied per drop
    int totalNum = 300;

    static constexpr int kCoinsPerDrop = 5;
    static constexpr float kDropFlight = 0.25f;
    static constexpr float kDropGap = 0.1f;
    static constexpr float kCatMove = 1.0f;

    void Fields(mc::FieldVisitor& v) override;
    void Init(int coinNum);
    void close();

    static void RegisterCalls();

private:
    mc::Routine Cor_Deposit(int coinNum);
};
