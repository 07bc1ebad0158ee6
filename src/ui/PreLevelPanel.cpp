#include "ui/PreLevelPanel.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "ui/LanguageManager.h"
#include "ui/LoadUIPanel.h"
#include "ui/MetaCalls.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

void PreLevelPanel::RegisterCalls() {
    UICalls::Register<PreLevelPanel>("StartGame", &PreLevelPanel::StartGame);
    UICalls::Register<PreLevelPanel>("close", &PreLevelPanel::close);
}

void PreLevelPanel::Fields(mc::FieldVisitor& v) {
    v.Link("levelnumText_Text", levelnumText_Text);
    v.Field("chapterSpriteNew", chapterSpriteNew);
    v.Field("chapterSprite", chapterSprite);
}

void PreLevelPanel::OnEnter() {
    ActionUIBase::OnEnter();
    starting_ = false;
    if (mc::Node* n = CommonExtension::FindAll(node(), "BtnPlay/Text"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(LanguageManager::Instance()->GetString("开始"));
}

void PreLevelPanel::SetChapterPicture(int index) {
    if (chapterSpriteNew.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(chapterSpriteNew.size()) - 1);
    if (mc::Node* n = CommonExtension::FindAll(node(), "Bg_Chapters"))
        if (auto* img = n->GetComponent<mc::Image>()) img->SetSprite(chapterSpriteNew[static_cast<size_t>(index)]);
}

void PreLevelPanel::Open(int levelNum) {
    SetChapterPicture((levelNum - 1) / 20);
    if (levelnumText_Text)
        levelnumText_Text->SetText(LanguageManager::Instance()->GetString("关卡") + std::to_string(levelNum));
    currentLevel = levelNum;
}

void PreLevelPanel::OpenEndLess() {
    if (levelnumText_Text) levelnumText_Text->SetText(LanguageManager::Instance()->GetString("无尽模式"));
    currentLevel = 9999;
    SetChapterPicture(static_cast<int>(chapterSpriteNew.size()) - 1);
}

void PreLevelPanel::StartGame() {
    if (GameRoot::Instance()->LocalData().currentHeart <= kLifeCost - 1) {
        MetaCalls::OpenBuyLifePanel();
        return;
    }
    // The curtain covers the screen from now on; a second press must not start (and pay) again.
    if (starting_) return;
    starting_ = true;
    LoadUIPanel::Instance()->StartShow();
    StartRoutine(Cor_Start());
}

mc::Routine PreLevelPanel::Cor_Start() {
    co_await mc::Wait(kStartDelay);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentHeart -= kLifeCost;
    SoundManager::Instance()->PlayVoice(SoundType::button);
    d.currentLevel = currentLevel;
    const mc::DateTime now = mc::Device::Now();
    if (d.huiman_Time < now) d.huiman_Time = now;
    d.huiman_Time = d.huiman_Time.AddSeconds(kRefillSeconds);
    GameRoot::Instance()->levelHeartsTaken = kLifeCost;
    GameRoot::Instance()->levelRefillSecondsAdded = kRefillSeconds;
    mc::World::Get().LoadScene("Game");
}

void PreLevelPanel::close() {
    Close();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
