/*
 * Shows the coins saved in the player's record against the bank's capacity and pays out once the
 * bank is full. OnEnter reads the record, fills in the bar, the texts and the button label, and
 * gives the button either Payout or close as its action. Payout credits the hall's money, empties
 * the record and leaves a coroutine to close the panel once the flying icons have had their time.
 */
#include "meta/BankPanel.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
void SetText(mc::Node* n, const std::string& t) {
    if (auto* text = n ? n->GetComponent<mc::Text>() : nullptr) text->SetText(t);
}
}  // namespace

void BankPanel::RegisterCalls() {
    UICalls::Register<BankPanel>("close", &BankPanel::close);
}

void BankPanel::Fields(mc::FieldVisitor& v) {
    v.Link("CatIcon_Transform", CatIcon_Transform);
    v.Link("BtnBuy_Button", BtnBuy_Button);
    v.Link("Slider_Transform", Slider_Transform);
    v.Link("TextProgress_Text", TextProgress_Text);
}

void BankPanel::OnEnter() {
    UIBase::OnEnter();
    const int saved = GameRoot::Instance()->LocalData().saveMoneyNum;
    // The cast keeps the division out of integers: with a capacity of 300, 150 saved coins give
    // 0.5, where an int division would give 0.
    const float f = static_cast<float>(saved) / GameHallPanel::kBankCapacity;
    if (mc::Node* n = CommonExtension::FindAll(node(), "slidercat")) {
        if (auto* s = n->GetComponent<mc::Slider>())
            s->SetValueWithoutNotify(f);
        else if (auto* img = n->GetComponent<mc::Image>())
            img->fillAmount = f;
    }
    if (TextProgress_Text)
        TextProgress_Text->SetText(std::to_string(saved) + "/" +
                                   std::to_string(GameHallPanel::kBankCapacity));
    LanguageManager* lang = LanguageManager::Instance();
    SetText(CommonExtension::FindAll(node(), "TextTitle"), lang->GetString("凯蒂的存钱罐"));
    SetText(CommonExtension::FindAll(node(), "Tip"), lang->GetString("集满凯蒂的存钱罐获得丰厚奖励") + "!");
    // A full bank pays out; the label and the action agree even for a record holding more than full.
    const bool full = f >= 1;
    if (!BtnBuy_Button) return;
    SetText(BtnBuy_Button->node()->FindChild("Text"), lang->GetString(full ? "领取" : "继续"));
    // Clearing first leaves just one action on the button, however often OnEnter runs.
    BtnBuy_Button->onClick.RemoveAllListeners();
    if (full)
        BtnBuy_Button->onClick.AddListener([this] { Payout(); });
    else
        BtnBuy_Button->onClick.AddListener([this] { close(); });
}

void BankPanel::Payout() {
    // A second press does nothing.
    if (BtnBuy_Button) BtnBuy_Button->onClick.RemoveAllListeners();
    // Without a linked cat icon the coins start from the panel's own position.
    const mc::Vec3 from = CatIcon_Transform ? CatIcon_Transform->Position() : node()->Position();
    const float flight =
        UIManager::Instance()->FlyItemAnim(1, kFlyIcons, from, GameHallPanel::CoinTextPosition(), node());
    // The coins are credited here without waiting for the icons, so the payout does not depend on
    // the animation finishing. The record is emptied before the hall's button is refreshed, so the
    // refresh comes when the new amount is already in place.
    GameHallPanel::RewardMoney(GameHallPanel::kBankCapacity);
    GameRoot::Instance()->LocalData().saveMoneyNum = 0;
    if (GameHallPanel* hall = GameHallPanel::Existing()) hall->FreshCatBtn();
    StartRoutine(Cor_CloseAfter(flight));
}

mc::Routine BankPanel::Cor_CloseAfter(float seconds) {
    co_await mc::Wait(seconds);
    UIManager::Instance()->CloseUI("BankPanel");
}

void BankPanel::close() {
    UIManager::Instance()->CloseUI(this);
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
