/*
 * Presents a level before play and starts it against a payment in lives. Open and OpenEndLess fill
 * the panel and remember the level in currentLevel; StartGame checks the lives, closes the curtain
 * and leaves the rest to the routine Cor_Start. That routine pays, writes the chosen level into
 * the local data and loads the game scene, in that order. The flag starting_ keeps one visit to
 * the panel from paying twice.
 */
#include "ui/PreLevelPanel.h"

#include <algorithm>
#include <optional>

#include "balls/BallGen.h"
#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/DataManager.h"
#include "frame/GameLevelConfig.h"
#include "frame/GameRoot.h"
#include "frame/LocalData.h"
#include "ui/LanguageManager.h"
#include "ui/LoadUIPanel.h"
#include "ui/MetaCalls.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/SpecialKindInfo.h"
#include "ui/TrackThumbnail.h"
#include "ui/UiFormat.h"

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
    // The only place that clears the flag, so a panel entered again can start a level again.
    starting_ = false;
    if (mc::Node* n = CommonExtension::FindAll(node(), "BtnPlay/Text"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(LanguageManager::Instance()->GetString("开始"));
}

namespace {
void SetNodeText(mc::Node* root, const std::string& path, const std::string& s) {
    if (mc::Node* n = CommonExtension::FindAll(root, path))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(s);
}
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
}  // namespace

std::vector<std::string> PreLevelPanel::SpecialKinds(const GameLevelConfig& config) {
    return SpecialKindInfo::KindsOf(config);
}

// Builds the goal line from completeType, with the number between two translated pieces: type 2
// with 5 collect positions gives the texts of "收集目标" and "个" around a 5. A type outside 1 to 4
// gives an empty line, and ShowLevelInfo hides the icon to match.
std::string PreLevelPanel::GoalText(const GameLevelConfig& config, int level) {
    switch (config.completeType) {
        case 1:
            return T("坚持计时结束") + std::to_string(LevelTimeLimit(config)) + T("秒");
        case 2:
            return T("收集目标") + std::to_string(CollectPositions(config).size()) + T("个");
        case 3:
            return level == 9999 ? T("无尽模式") : T("消除所有球");
        case 4:
            return T("Boss");
        default:
            return "";
    }
}

void PreLevelPanel::ShowLevelInfo(int levelNum) {
    // The level's own field: its background and its track with the end hole and the shooter.
    if (mc::Node* n = CommonExtension::FindAll(node(), "Bg_Chapters"))
        if (auto* img = n->GetComponent<mc::Image>()) img->SetSprite(BallGen::BackgroundFor(levelNum));
    if (mc::Node* n = CommonExtension::FindAll(node(), "Track"))
        if (auto* track = n->GetComponent<TrackThumbnail>()) track->SetLevel(levelNum);
    // Set before the level file is read, as the cost does not depend on it.
    SetNodeText(node(), "LivesLine/Text", T("消耗生命") + std::to_string(kLifeCost));

    std::optional<GameLevelConfig> config = DataManager::Instance().ReadLevelData(levelNum);
    // A level whose file does not read shows its title and picture only.
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "LevelInfo"), config.has_value());
    if (!config) return;
    SetNodeText(node(), "LevelInfo/Goal", GoalText(*config, levelNum));
    if (mc::Node* n = CommonExtension::FindAll(node(), "LevelInfo/GoalIcon")) {
        // Also guards the array index below: type 1 takes icon 0 and type 4 takes icon 3, while
        // any other type would read outside those four.
        const bool known = config->completeType >= 1 && config->completeType <= 4;
        n->SetActive(known);
        if (known)
            if (auto* img = n->GetComponent<mc::Image>())
                img->SetSprite(kGoalIcons[static_cast<size_t>(config->completeType - 1)]);
    }
    const std::string scores[] = {config->levelScore.one, config->levelScore.two, config->levelScore.three};
    for (int i = 0; i < 3; ++i)
        SetNodeText(node(), "LevelInfo/Stars/Star" + std::to_string(i + 1) + "/Score", scores[i]);
    // The endless mode wins no stars: its best score stands in their place.
    const bool endless = levelNum == kEndlessLevel;
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "LevelInfo/Stars"), !endless);
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "LevelInfo/Best"), endless);
    if (endless)
        SetNodeText(node(), "LevelInfo/Best",
                    T("最高分") + UiFormat::Number(GameRoot::Instance()->LocalData().endLessScore));
    const std::vector<std::string> kinds = SpecialKinds(*config);
    const std::vector<std::string> fresh = SpecialKindInfo::IntroducedOn(levelNum);
    SetNodeText(node(), "LevelInfo/SpecialsLabel", T(kinds.empty() ? "无特殊球" : "特殊球"));
    mc::Node* row = CommonExtension::FindAll(node(), "LevelInfo/Specials");
    // The template's cells set the limit: 10 kinds on a row node with 8 children show the first 8.
    // Without the row node the count is 0 and the loop does not run.
    const int count = std::min(static_cast<int>(kinds.size()), row ? row->ChildCount() : 0);
    for (int i = 0; row && i < row->ChildCount(); ++i) {
        mc::Node* cell = row->Child(i);
        const bool shown = i < count;
        // Cells past the count are switched off, since an earlier level may have left them
        // showing.
        cell->SetActive(shown);
        if (!shown) continue;
        // Rows of four, each row centred on the panel.
        const int line = i / kSpecialsPerRow,
                  inLine = std::min(kSpecialsPerRow, count - line * kSpecialsPerRow);
        // With 6 kinds the second line holds 2, so cells 4 and 5 stand at -0.5 and +0.5 steps from
        // the centre. A full line of four runs from -1.5 to +1.5. Centring uses count, not the
        // number of kinds, so cells that are not shown take no room.
        if (auto* rt = mc::RectTransform::Of(cell))
            rt->SetAnchoredPosition(
                {kSpecialStep * (static_cast<float>(i % kSpecialsPerRow) - (inLine - 1) * 0.5f),
                 kSpecialsTop - kSpecialRowStep * static_cast<float>(line)});
        const std::string& kind = kinds[static_cast<size_t>(i)];
        if (auto* img = cell->GetComponent<mc::Image>()) img->SetSprite(kind);
        // The kind's name serves twice: directly as the sprite name, and through NameKey as the
        // key of the translated label.
        SetNodeText(cell, "Name", T(SpecialKindInfo::NameKey(kind)));
        // The level that brings a kind in first marks it new.
        const bool isNew = std::find(fresh.begin(), fresh.end(), kind) != fresh.end();
        CommonExtension::SetActive(CommonExtension::FindAll(cell, "New"), isNew);
        if (isNew) SetNodeText(cell, "New/Text", T("新"));
    }
}

void PreLevelPanel::Open(int levelNum) {
    ShowLevelInfo(levelNum);
    if (levelnumText_Text)
        levelnumText_Text->SetText(LanguageManager::Instance()->GetString("关卡") + std::to_string(levelNum));
    // Cor_Start reads this later, when it writes the level to be played into the local data.
    currentLevel = levelNum;
}

void PreLevelPanel::OpenEndLess() {
    if (levelnumText_Text) levelnumText_Text->SetText(LanguageManager::Instance()->GetString("无尽模式"));
    // The number GoalText tests for to choose the endless wording, so the two must change
    // together.
    currentLevel = 9999;
    ShowLevelInfo(currentLevel);
}

void PreLevelPanel::StartGame() {
    // Exactly kLifeCost hearts are enough; with one fewer the life shop opens instead. This return
    // comes before starting_ is set, so the player can buy lives and press again.
    if (GameRoot::Instance()->LocalData().currentHeart <= kLifeCost - 1) {
        MetaCalls::OpenBuyLifePanel();
        return;
    }
    // The curtain covers the screen from now on; a second press must not start (and pay) again.
    if (starting_) return;
    starting_ = true;
    // The curtain goes down first, and the wait in Cor_Start gives it time before the scene
    // changes.
    LoadUIPanel::Instance()->StartShow();
    StartRoutine(Cor_Start());
}

mc::Routine PreLevelPanel::Cor_Start() {
    co_await mc::Wait(kStartDelay);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // Lives are taken here, after the wait, and not at the press.
    SpendLives(d);
    SoundManager::Instance()->PlayVoice(SoundType::button);
    // Must be set before the scene loads: code in the game, such as GuideManager::TriggerGuide,
    // reads the level from the local data.
    d.currentLevel = currentLevel;
    mc::World::Get().LoadScene("Game");
}

void PreLevelPanel::SpendLives(::LocalData& d) {
    d.currentHeart -= kLifeCost;
    const mc::DateTime now = mc::Device::Now();
    // A time already past is moved up to now, so the added seconds are counted in full; a time
    // still ahead is extended. At 12:00, a stored 11:50 becomes 12:00 plus kRefillSeconds, and a
    // stored 12:20 becomes 12:20 plus kRefillSeconds.
    if (d.huiman_Time < now) d.huiman_Time = now;
    d.huiman_Time = d.huiman_Time.AddSeconds(kRefillSeconds);
    // GameRoot keeps a record of what this start cost. Both values must stay equal to the amounts
    // applied to d above, or the record no longer describes the charge.
    GameRoot::Instance()->levelHeartsTaken = kLifeCost;
    GameRoot::Instance()->levelRefillSecondsAdded = kRefillSeconds;
}

// Registered for the UI under this lower-case name; Close() does the closing and this adds the
// button sound.
void PreLevelPanel::close() {
    Close();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
