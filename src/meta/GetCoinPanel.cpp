/*
 * Pays the player coins for a rewarded advert and doubles as the hall's shop. OnEnter puts the
 * panel back into its coins-only form, so a caller that wants the shop calls ShowAsShop(true)
 * after that. Btn_GetCoin leads to Reward, at once when noad is set or later from the advert
 * callback. Reward books the money first, then closes the panel directly in a level, or elsewhere
 * after the coins have flown.
 */
#include "meta/GetCoinPanel.h"

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "frame/SaturatingInt.h"
#include "meta/GameHallPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SDKMgr.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
void SetText(mc::Node* n, const std::string& t) {
    if (auto* text = n ? n->GetComponent<mc::Text>() : nullptr) text->SetText(t);
}
}  // namespace

void GetCoinPanel::RegisterCalls() {
    UICalls::Register<GetCoinPanel>("Btn_GetCoin", &GetCoinPanel::Btn_GetCoin);
    UICalls::Register<GetCoinPanel>("close", &GetCoinPanel::close);
    UICalls::Register<GetCoinPanel>("Setdontclick", &GetCoinPanel::Setdontclick);
    UICalls::Register<GetCoinPanel>("OpenLives", &GetCoinPanel::OpenLives);
    UICalls::Register<GetCoinPanel>("OpenWheel", &GetCoinPanel::OpenWheel);
    UICalls::Register<GetCoinPanel>("OpenBank", &GetCoinPanel::OpenBank);
}

void GetCoinPanel::OnEnter() {
    UIBase::OnEnter();
    dontclick = false;
    LanguageManager* lang = LanguageManager::Instance();
    SetText(CommonExtension::FindAll(node(), "TextTitle"), lang->GetString("获取金币"));
    SetText(CommonExtension::FindAll(node(), "IconImg/Text"), lang->GetString("大量金币"));
    SetText(CommonExtension::FindAll(node(), "BtnAds/Text"), lang->GetString("免费"));
    SetText(CommonExtension::FindAll(node(), "MoreOffers/Lives/Text"), lang->GetString("购买生命"));
    SetText(CommonExtension::FindAll(node(), "MoreOffers/Wheel/Text"), lang->GetString("幸运转盘"));
    SetText(CommonExtension::FindAll(node(), "MoreOffers/Bank/Text"), lang->GetString("凯蒂的存钱罐"));
    // Clears the shop form that an earlier opening may have left in shop_, the title and the
    // panel's size.
    ShowAsShop(false);
    FBMgr::Instance()->SendEvent("fb_ad_button_show", "reward_video", "广告位按钮展示");
}

void GetCoinPanel::ShowAsShop(bool shop) {
    shop_ = shop;
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "MoreOffers"), shop);
    SetText(CommonExtension::FindAll(node(), "TextTitle"),
            LanguageManager::Instance()->GetString(shop ? "商店" : "获取金币"));
    // Axis 1 is the height: 640 for the coins alone, 860 for the shop, while the y position goes
    // from 10 to -42.
    if (auto* rt = mc::RectTransform::Of(CommonExtension::FindAll(node(), "Content"))) {
        rt->SetSizeWithCurrentAnchors(1, shop ? kShopHeight : kCoinsHeight);
        rt->SetAnchoredPosition({0, shop ? kShopDrop : kCoinsOffset});
    }
}

void GetCoinPanel::OpenLives() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    UIManager::Instance()->OpenUI("BuyLifePanel");
}

void GetCoinPanel::OpenWheel() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    UIManager::Instance()->OpenUI("WheelPanel");
}

void GetCoinPanel::OpenBank() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    UIManager::Instance()->OpenUI("BankPanel");
}

void GetCoinPanel::Btn_GetCoin() {
    // With noad set the reward is paid without an advert, and neither the click sound nor the
    // ad_click event is sent.
    if (GameRoot::Instance()->noad) {
        Reward();
        return;
    }
    SoundManager::Instance()->PlayVoice(SoundType::button);
    SDKMgr* sdk = SDKMgr::Instance();
    sdk->SendEvent("ad_click");
    // The advert can finish after this panel has been destroyed, so the callback holds a Ref that
    // then yields null, not a bare this. The coins are still paid in that case, straight into
    // LocalData.
    mc::Ref<GetCoinPanel> self(this);
    sdk->AddCallback("getcoin", [self] {
        if (GetCoinPanel* p = self.get())
            p->Reward();
        else  // the panel's scene has gone
            GameRoot::Instance()->LocalData().currentMoney =
                AddSaturated(GameRoot::Instance()->LocalData().currentMoney, kCoins);
    });
}

void GetCoinPanel::Reward() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // Booked before any animation, so a panel closed early costs the player nothing. The
    // saturating add keeps a balance near the int limit from wrapping round to a negative one.
    d.currentMoney = AddSaturated(d.currentMoney, kCoins);
    if (mc::World::Get().ActiveScene() == "Game") {
        UIManager::Instance()->CloseUI(this);
        return;
    }
    mc::Node* icon = CommonExtension::FindAll(node(), "IconImg");
    // The flight starts at the coin picture, or at the panel itself when the layout has none.
    const mc::Vec3 from = icon ? icon->Position() : node()->Position();
    const float flight =
        UIManager::Instance()->FlyItemAnim(1, kFlyIcons, from, GameHallPanel::CoinTextPosition(), node());
    // The balance has changed, so the pet panel and the hall redraw it if they exist.
    if (UIBase* pets = UIManager::Instance()->GetRegistered("PetMainPanel"))
        UICalls::Call(pets->node(), "PetMainPanel.FreshMoney");
    if (GameHallPanel* hall = GameHallPanel::Existing()) hall->Fresh();
    StartRoutine(Cor_CloseAfter(flight));
}

// Takes the flight time returned by FlyItemAnim, so the panel stays until the coins have landed.
mc::Routine GetCoinPanel::Cor_CloseAfter(float seconds) {
    co_await mc::Wait(seconds);
    UIManager::Instance()->CloseUI(this);
}

void GetCoinPanel::close() {
    dontclick = false;
    SoundManager::Instance()->PlayVoice(SoundType::button);
    UIManager::Instance()->CloseUI(this);
}

void GetCoinPanel::Setdontclick() {
    dontclick = false;
}
