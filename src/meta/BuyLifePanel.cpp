/*
 * Gives hearts for coins or for a rewarded advert. Start finds the buttons and text nodes by name
 * and wires them, OnEnter sets the translated labels, and Update keeps the heart count and the
 * countdown current. Both ways of getting hearts end in the same two steps: the hearts are
 * credited through the hall panel, then the refill time in the record is moved back by the
 * matching number of seconds.
 */
#include "meta/BuyLifePanel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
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

mc::Button* ButtonAt(mc::Node* root, const char* name) {
    mc::Node* n = CommonExtension::FindAll(root, name);
    return n ? n->GetComponent<mc::Button>() : nullptr;
}

// A negative value brings the refill time nearer: five bought hearts pass -900 and fifteen advert
// hearts pass -2700, at 180 seconds a heart. AddSeconds hands back the shifted time, so the result
// has to be stored in the record again.
void MoveRefillTime(double seconds) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.huiman_Time = d.huiman_Time.AddSeconds(seconds);
}
}  // namespace

void BuyLifePanel::RegisterCalls() {
    UICalls::Register<BuyLifePanel>("AddHeart", &BuyLifePanel::AddHeart);
    UICalls::Register<BuyLifePanel>("AddHeartAd", &BuyLifePanel::AddHeartAd);
    UICalls::Register<BuyLifePanel>("CloseOnClick", &BuyLifePanel::CloseOnClick);
}

void BuyLifePanel::OnEnter() {
    ActionUIBase::OnEnter();
    LanguageManager* lang = LanguageManager::Instance();
    SetText(CommonExtension::FindAll(node(), "TextTitle"), lang->GetString("购买生命"));
    SetText(CommonExtension::FindAll(node(), "NewLifeTime/Text"), lang->GetString("新的生命"));
    SetText(CommonExtension::FindAll(node(), "BtnAds/Text"), lang->GetString("免费"));
    FBMgr::Instance()->SendEvent("fb_ad_button_show", "reward_video", "广告位按钮展示");
}

void BuyLifePanel::Start() {
    // The single = is intended: the condition stores the button it found and skips the listener
    // when there is none.
    if ((BtnClose = ButtonAt(node(), "BtnClose"))) BtnClose->onClick.AddListener([this] { CloseOnClick(); });
    if (mc::Node* n = CommonExtension::FindAll(node(), "Life")) CurrLife = n->GetComponent<mc::Text>();
    if ((BtnBuy = ButtonAt(node(), "BtnBuy"))) BtnBuy->onClick.AddListener([this] { AddHeart(); });
    if ((BtnBuyAD = ButtonAt(node(), "BtnAds"))) BtnBuyAD->onClick.AddListener([this] { AddHeartAd(); });
    if (mc::Node* n = CommonExtension::FindAll(node(), "TextTime")) TimeText = n->GetComponent<mc::Text>();
}

void BuyLifePanel::Update() {
    if (CurrLife) CurrLife->SetText(std::to_string(GameRoot::Instance()->LocalData().currentHeart));
    // The countdown is copied from the hall's own label, not computed here; with no hall present
    // the text keeps its last value.
    if (TimeText)
        if (GameHallPanel* hall = GameHallPanel::Existing(); hall && hall->LifeTime)
            TimeText->SetText(hall->LifeTime->text);
}

void BuyLifePanel::AddHeart() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // The heart limit is tested before the price, so a player at the limit is neither charged nor
    // sent to the coin panel. Exactly 500 coins are enough to buy.
    if (d.currentHeart >= GameHallPanel::kHeartMax) return;
    if (d.currentMoney < kPrice) {
        UIManager::Instance()->OpenUI("GetCoinPanel");
        return;
    }
    GameHallPanel::RewardMoney(-kPrice);
    GameHallPanel::RewardHeart(kHearts);
    MoveRefillTime(-kRefillBack);
}

void BuyLifePanel::AddHeartAd() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    auto reward = [] {
        GameHallPanel::RewardHeart(kAdHearts);
        MoveRefillTime(-kAdRefillBack);
    };
    // With noad set the hearts are given at once and no advert is requested.
    if (GameRoot::Instance()->noad) {
        reward();
        return;
    }
    SDKMgr* sdk = SDKMgr::Instance();
    sdk->SendEvent("ad_click");
    // The reward is the record's and the hall's, not this panel's: it is paid even if the panel has gone.
    sdk->AddCallback("heart", reward);
}

void BuyLifePanel::CloseOnClick() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    Close();
}
