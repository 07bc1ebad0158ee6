#pragma once
// BankPanel: Kitty's piggy bank. Shows how full it is (coins of 300); when full its button pays the 300
// coins out to the hall's counter and empties the bank, else it closes the panel.
#include "ui/UIBase.h"

namespace mc {
class Button;
class Node;
class Text;
}  // namespace mc

class BankPanel : public UIBase {
public:
    MC_PANEL(BankPanel)
    mc::Node* CatIcon_Transform = nullptr;  // where the paid-out coins fly from
    mc::Button* BtnBuy_Button = nullptr;
    mc::Node* Slider_Transform = nullptr;
    mc::Text* TextProgress_Text = nullptr;

    static constexpr int kFlyIcons = 10;

    void Fields(mc::FieldVisitor& v) override;
    void OnEnter() override;
    void close();

    static void RegisterCalls();

private:
    void Payout();
    mc::Routine Cor_CloseAfter(float seconds);
};
