#include "ui/PreLevelPanel.h"

#include <algorithm>
#include <optional>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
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
        if (auto* img = n->GetComponent<mc::Image>())
            img->SetSprite(chapterSpriteNew[static_cast<size_t>(index)]);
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
    std::vector<std::string> kinds;
    auto add = [&kinds](const std::string& k) {
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    };
    for (const SpecialBall& s : config.specialBalls)
        if (IsPlacedSpecialKind(s.ballName) && !BallPosHead(s.ballPos).empty()) add(s.ballName);
    for (const std::string& k : TimedBuffBag(config.specialBalls)) add(k);
    return kinds;
}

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
    std::optional<GameLevelConfig> config = DataManager::Instance().ReadLevelData(levelNum);
    // A level whose file does not read shows its title and picture only.
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "LevelInfo"), config.has_value());
    if (!config) return;
    SetNodeText(node(), "LevelInfo/Goal", GoalText(*config, levelNum));
    const std::string scores[] = {config->levelScore.one, config->levelScore.two, config->levelScore.three};
    for (int i = 0; i < 3; ++i)
        SetNodeText(node(), "LevelInfo/Stars/Star" + std::to_string(i + 1) + "/Score", scores[i]);
    const std::vector<std::string> kinds = SpecialKinds(*config);
    SetNodeText(node(), "LevelInfo/SpecialsLabel", T(kinds.empty() ? "无特殊球" : "特殊球"));
    mc::Node* row = CommonExtension::FindAll(node(), "LevelInfo/Specials");
    for (int i = 0; row && i < row->ChildCount(); ++i) {
        mc::Node* icon = row->Child(i);
        const bool shown = i < static_cast<int>(kinds.size());
        icon->SetActive(shown);
        if (shown)
            if (auto* img = icon->GetComponent<mc::Image>()) img->SetSprite(kinds[static_cast<size_t>(i)]);
    }
}

void PreLevelPanel::Open(int levelNum) {
    SetChapterPicture((levelNum - 1) / 20);
    ShowLevelInfo(levelNum);
    if (levelnumText_Text)
        levelnumText_Text->SetText(LanguageManager::Instance()->GetString("关卡") + std::to_string(levelNum));
    currentLevel = levelNum;
}

void PreLevelPanel::OpenEndLess() {
    if (levelnumText_Text) levelnumText_Text->SetText(LanguageManager::Instance()->GetString("无尽模式"));
    currentLevel = 9999;
    SetChapterPicture(static_cast<int>(chapterSpriteNew.size()) - 1);
    ShowLevelInfo(currentLevel);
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
    SpendLives(d);
    SoundManager::Instance()->PlayVoice(SoundType::button);
    d.currentLevel = currentLevel;
    mc::World::Get().LoadScene("Game");
}

void PreLevelPanel::SpendLives(::LocalData& d) {
    d.currentHeart -= kLifeCost;
    const mc::DateTime now = mc::Device::Now();
    if (d.huiman_Time < now) d.huiman_Time = now;
    d.huiman_Time = d.huiman_Time.AddSeconds(kRefillSeconds);
    GameRoot::Instance()->levelHeartsTaken = kLifeCost;
    GameRoot::Instance()->levelRefillSecondsAdded = kRefillSeconds;
}

void PreLevelPanel::close() {
    Close();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}
