#include "ui/GameLosePanel.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "ui/GameMainPanel.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/PreLevelPanel.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"
#include "ui/UiFormat.h"

namespace {
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
}  // namespace

void GameLosePanel::RegisterCalls() {
    UICalls::Register<GameLosePanel>("close", &GameLosePanel::close);
    UICalls::Register<GameLosePanel>("Home", &GameLosePanel::Home);
    UICalls::Register<GameLosePanel>("Restart", &GameLosePanel::Restart);
}

int GameLosePanel::EndlessDeposit(float score) {
    if (score < kDepositScoreStep) return 0;
    if (score >= kDepositScoreCap) return kDepositMax;
    return static_cast<int>(score) / kDepositScoreStep * kDepositPerStep;
}

void GameLosePanel::Awake() {
    ActionUIBase::Awake();
    SoundManager::Instance()->PlayVoice(SoundType::gamefail);
}

void GameLosePanel::Show(int level) {
    auto set = [this](const char* path, const std::string& s) {
        if (mc::Node* n = CommonExtension::FindAll(node(), path))
            if (auto* t = n->GetComponent<mc::Text>()) t->SetText(s);
    };
    set("BtnReplay/Text", T("再试一次"));
    if (level != 9999) {
        set("TextLevel", T("关卡") + std::to_string(level));
        set("TextFail", T("失败了!"));
        CommonExtension::SetActive(CommonExtension::FindAll(node(), "Score"), false);
        CommonExtension::SetActive(CommonExtension::FindAll(node(), "NewScoreTips"), false);
        return;
    }
    set("TextLevel", T("无尽模式"));
    set("TextFail", T("分数"));
    set("NewScoreTips", T("新纪录"));
    float score = 0;
    if (GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>()) score = hud->CurrentScore();
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "Score"), true);
    set("Score", UiFormat::Number(score));
    ::LocalData& d = GameRoot::Instance()->LocalData();
    const bool record = score > d.endLessScore;
    if (record) d.endLessScore = score;
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "NewScoreTips"), record);
    if (int deposit = EndlessDeposit(score); deposit > 0) MetaCalls::OpenCatPanel(deposit);
}

void GameLosePanel::Home() {
    mc::World::Get().LoadScene("Hall");
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

void GameLosePanel::Restart() {
    // Another try costs the lives of a start, like the level-start screen; without them, the life shop.
    ::LocalData& d = GameRoot::Instance()->LocalData();
    SoundManager::Instance()->PlayVoice(SoundType::button);
    if (d.currentHeart < PreLevelPanel::kLifeCost) {
        MetaCalls::OpenBuyLifePanel();
        return;
    }
    PreLevelPanel::SpendLives(d);
    mc::World::Get().LoadScene("Game");
}

void GameLosePanel::close() {
    Close();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
