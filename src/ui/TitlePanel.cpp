/*
 * Runs the title screen: it starts the music, keeps the start button off until the game root
 * reports its data ready, and moves on to the hall when clicked. Btn_Click can be named by a
 * template because RegisterCalls enters it in the UICalls table.
 */
#include "ui/TitlePanel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

void TitlePanel::RegisterCalls() {
    UICalls::Register<TitlePanel>("Btn_Click", &TitlePanel::Btn_Click);
}

void TitlePanel::Start() {
    SoundManager::Instance()->PlayBgm(SoundType::bgmTitle);
}

void TitlePanel::Update() {
    // The hall needs the save record: the start button waits for it.
    mc::Node* start = CommonExtension::FindAll(node(), "BtnStart");
    // Checked each frame, since readiness may come after the panel starts. A missing root counts
    // as not ready.
    if (auto* b = start ? start->GetComponent<mc::Button>() : nullptr) {
        GameRoot* root = GameRoot::Existing();
        b->interactable = root && root->dataReady;
    }
}

void TitlePanel::changetext() {
    if (mc::Node* n = CommonExtension::FindAll(node(), "TextStart"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(LanguageManager::Instance()->GetString("开始"));
}

void TitlePanel::Btn_Click() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    FBMgr::Instance()->SendEvent("fb_login", "fb_login", "用户登录");
    mc::World::Get().LoadScene("Hall");
}
