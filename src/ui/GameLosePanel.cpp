/*
 * Fills the lose screen in two shapes. Awake plays the fail sound outside the endless mode;
 * Show(level) then writes the texts and, for the endless level only, reads the score from the HUD,
 * updates the stored best and opens the piggy bank when a deposit is due. Home and Restart leave
 * by loading a scene, and Restart takes the lives first.
 */
#include "ui/GameLosePanel.h"

#include "engine/Image.h"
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
// The Chinese source text is itself the lookup key, so editing a literal below changes which entry
// is asked for.
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
}  // namespace

void GameLosePanel::RegisterCalls() {
    UICalls::Register<GameLosePanel>("close", &GameLosePanel::close);
    UICalls::Register<GameLosePanel>("Home", &GameLosePanel::Home);
    UICalls::Register<GameLosePanel>("Restart", &GameLosePanel::Restart);
}

// The integer division drops a partial step: 12000 gives 2 steps and 100 coins, 29999 gives 5
// steps and 250. The cap at 30000 meets the formula there, since 6 steps also make 300.
int GameLosePanel::EndlessDeposit(float score) {
    if (score < kDepositScoreStep) return 0;
    if (score >= kDepositScoreCap) return kDepositMax;
    return static_cast<int>(score) / kDepositScoreStep * kDepositPerStep;
}

void GameLosePanel::Awake() {
    ActionUIBase::Awake();
    // The endless mode has no failure: its end is scored (and a new best is cheered) in Show.
    if (GameRoot::Instance()->LocalData().currentLevel != kEndlessLevel)
        SoundManager::Instance()->PlayVoice(SoundType::gamefail);
}

void GameLosePanel::Show(int level) {
    auto set = [this](const char* path, const std::string& s) {
        if (mc::Node* n = CommonExtension::FindAll(node(), path))
            if (auto* t = n->GetComponent<mc::Text>()) t->SetText(s);
    };
    auto show = [this](const char* path, bool on) {
        CommonExtension::SetActive(CommonExtension::FindAll(node(), path), on);
    };
    set("BtnReplay/Text", T("再试一次"));
    const bool endless = level == kEndlessLevel;
    show("Marble", !endless);
    show("Trophy", endless);
    if (!endless) {
        set("TextLevel", T("关卡") + std::to_string(level));
        set("TextFail", T("失败了!"));
        for (const char* part : {"Score", "NewScoreTips", "BestScore", "RecordRays"}) show(part, false);
        return;
    }
    set("TextLevel", T("无尽模式"));
    set("TextFail", T("分数"));
    set("NewScoreTips", T("新纪录"));
    float score = 0;
    // The score lives in the HUD, so the HUD must still exist when Show runs; without it the score
    // stays 0 and no deposit is paid.
    if (GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>()) score = hud->CurrentScore();
    show("Score", true);
    set("Score", UiFormat::Number(score));
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // Compared before the stored best is overwritten, otherwise no score could count as new. An
    // equal score is not a new best.
    newBest_ = score > d.endLessScore;
    if (newBest_) d.endLessScore = score;
    // A new best is cheered (rays, the gold star, the win chime); otherwise the best stands under the score.
    show("NewScoreTips", newBest_);
    show("RecordRays", newBest_);
    show("BestScore", !newBest_);
    set("BestScore", T("最高分") + UiFormat::Number(d.endLessScore));
    if (mc::Node* trophy = CommonExtension::FindAll(node(), "Trophy"))
        if (auto* img = trophy->GetComponent<mc::Image>())
            img->SetSprite(newBest_ ? "star_big_full" : "star_big_empty");
    if (mc::Node* fail = CommonExtension::FindAll(node(), "TextFail"))
        if (auto* t = fail->GetComponent<mc::Text>()) t->color = newBest_ ? kRecordColor : kScoreLabelColor;
    if (newBest_) SoundManager::Instance()->PlayVoice(SoundType::gamewin);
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
    // Checked before anything is taken: with too few lives the life shop opens and this screen
    // stays, with the lives untouched. Otherwise they are spent before the scene load.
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
