/*
 * Runs the revive offer and settles it through BezierPathController: Revive calls Relive, OverGame
 * calls StartMove_OverGame, and both then close the panel. OnEnter resets the countdown and Update
 * takes whole seconds off it until it ends in OverGame. Resume revives from an SDKMgr callback, or
 * directly under noad, while Resume2 takes coins from the player data first.
 */
#include "ui/GameContinuePanel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/SDKMgr.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

void GameContinuePanel::RegisterCalls() {
    UICalls::Register<GameContinuePanel>("Resume", &GameContinuePanel::Resume);
    UICalls::Register<GameContinuePanel>("Resume2", &GameContinuePanel::Resume2);
    UICalls::Register<GameContinuePanel>("OverGame", &GameContinuePanel::OverGame);
    UICalls::Register<GameContinuePanel>("close", &GameContinuePanel::close);
}

void GameContinuePanel::Awake() {
    ActionUIBase::Awake();
    ShowPrice();
}

void GameContinuePanel::ShowPrice() {
    if (mc::Node* n = CommonExtension::FindAll(node(), "BtnContinue/Text"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(std::to_string(fuhuoqian));
}

// Each entry starts a fresh countdown and forgets an earlier advert request. The price is not
// reset here, so a rise made by Resume2 holds as long as this panel object does.
void GameContinuePanel::OnEnter() {
    ActionUIBase::OnEnter();
    if (mc::Node* n = CommonExtension::FindAll(node(), "TextTitle"))
        if (auto* t = n->GetComponent<mc::Text>())
            t->SetText(LanguageManager::Instance()->GetString("继续？"));  // the language's own question mark
    if (mc::Node* n = CommonExtension::FindAll(node(), "BtnNoThanks/Text"))
        if (auto* t = n->GetComponent<mc::Text>())
            t->SetText(LanguageManager::Instance()->GetString("不用了"));
    secondsLeft_ = kOfferSeconds;
    tick_ = 0;
    advertAsked_ = false;
    ShowCountdown();
    FBMgr::Instance()->SendEvent("fb_ad_button_show", "reward_video", "广告位按钮展示");
}

void GameContinuePanel::ShowCountdown() {
    if (mc::Node* n = CommonExtension::FindAll(node(), "Countdown"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(std::to_string(secondsLeft_));
}

void GameContinuePanel::Update() {
    // Only while the offer is what the player looks at: the coin shop over it, or an advert, stop it.
    if (!node()->ActiveInHierarchy() || RuningState != UIRuningState::Runing || advertAsked_ ||
        secondsLeft_ <= 0)
        return;
    if (UIManager::Instance()->Top() != this) return;
    tick_ += mc::Time::deltaTime;
    if (tick_ < 1) return;
    // Subtracting 1 instead of zeroing keeps the remainder: 0.98 plus a frame of 0.05 gives 1.03,
    // and 0.03 counts towards the next second.
    tick_ -= 1;
    --secondsLeft_;
    ShowCountdown();
    if (mc::Node* heart = CommonExtension::FindAll(node(), "Heart")) {
        // A beat of the broken heart with each second.
        mc::Tweens::Kill(heart);
        heart->localScale = {1.12f, 1.12f, 1};
        mc::Tweens::Scale(heart, 1.0f, 0.25f);
    }
    if (secondsLeft_ <= 0) OverGame();
}

void GameContinuePanel::Revive() {
    if (BezierPathController* pc = BezierPathController::Existing()) pc->Relive();
    Close();
}

void GameContinuePanel::Resume() {
    if (GameRoot::Instance()->noad) {
        Revive();
        return;
    }
    SDKMgr* sdk = SDKMgr::Instance();
    // Set before the request goes out, so the countdown cannot reach OverGame while the advert
    // plays.
    advertAsked_ = true;
    sdk->SendEvent("ad_click");
    // The host may answer after the level has gone: the reward then touches nothing.
    mc::Ref<GameContinuePanel> self(this);
    sdk->AddCallback(
        "fuhuo",
        [self] {
            if (GameContinuePanel* p = self.get()) p->Revive();
        },
        this);
}

// Pays with coins. With 350 coins and a price of 100, 250 are left and the next price is 300, so a
// second press opens the coin shop and leaves coins and price alone.
void GameContinuePanel::Resume2() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    if (d.currentMoney < fuhuoqian) {
        MetaCalls::OpenGetCoinPanel();
        return;
    }
    d.currentMoney -= fuhuoqian;
    fuhuoqian += kPriceStep;
    ShowPrice();
    Revive();
}

void GameContinuePanel::OverGame() {
    if (BezierPathController* pc = BezierPathController::Existing()) pc->StartMove_OverGame();
    Close();
}

void GameContinuePanel::close() {
    Close();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
