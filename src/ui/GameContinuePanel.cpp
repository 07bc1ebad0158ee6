#include "ui/GameContinuePanel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/SDKMgr.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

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

void GameContinuePanel::OnEnter() {
    ActionUIBase::OnEnter();
    if (mc::Node* n = CommonExtension::FindAll(node(), "TextTitle"))
        if (auto* t = n->GetComponent<mc::Text>())
            t->SetText(LanguageManager::Instance()->GetString("继续") + "?");
    FBMgr::Instance()->SendEvent("fb_ad_button_show", "reward_video", "广告位按钮展示");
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
