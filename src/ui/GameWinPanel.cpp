#include "ui/GameWinPanel.h"

#include "engine/Fields.h"
#include "engine/LegacyAnimation.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#include "frame/ResourceManager.h"
#include "frame/SaturatingInt.h"
#include "ui/LanguageManager.h"
#include "ui/PreLevelPanel.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UiFormat.h"

namespace {
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
void SetChildText(mc::Node* root, const std::string& path, const std::string& s) {
    if (mc::Node* n = CommonExtension::FindAll(root, path))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(s);
}
bool LevelExists(int level) {
    auto* rm = ResourceManager::Instance();
    rm->LoadAllRes();
    auto it = rm->resDictContainer.find(LevelFiles::DataName(level));
    return it != rm->resDictContainer.end() && it->second->kind == mc::ResourceKind::Text;
}
}  // namespace

void GameWinPanel::RegisterCalls() {
    UICalls::Register<GameWinPanel>("Next", &GameWinPanel::Next);
    UICalls::Register<GameWinPanel>("CloseSSS", &GameWinPanel::CloseSSS);
    UICalls::Register<GameWinPanel>("close", &GameWinPanel::close);
}

void GameWinPanel::Fields(mc::FieldVisitor& v) {
    v.Link("TxtScore_Text", TxtScore_Text);
    v.Link("LevelText_Text", LevelText_Text);
}

void GameWinPanel::OpenWinPanel(float score, int starLevel) {
    SetChildText(node(), "FenshuText", T("分数"));
    SetChildText(node(), "BtnNext/Text", T("下一关"));
    SetChildText(node(), "Ribbon/Headline", T("胜利"));
    SoundManager::Instance()->PlayVoice(SoundType::gamewin);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    if (TxtScore_Text) TxtScore_Text->SetText(UiFormat::Number(score));
    if (LevelText_Text) LevelText_Text->SetText(T("关卡") + std::to_string(d.currentLevel));

    for (auto& s : d.levelStars)
        if (s.level == d.currentLevel) {
            if (starLevel >= s.starNum) s.starNum = starLevel;
            break;
        }
    nextLevel = d.currentLevel + 1;

    // Only a win of the highest unlocked level moves the progress on; replays change nothing, and
    // neither does a level that is not on the map (a new one from the editor, played with --level).
    if (d.currentLevel >= d.maxLevel && d.currentLevel <= kMaxLevel) {
        d.currentLevel += 1;
        if (d.currentLevel >= d.maxLevel) {
            const int before = d.maxLevel;
            d.maxLevel = std::min(d.maxLevel + 1, kMaxLevel);
            // The event reports a newly unlocked level: winning the last level unlocks none.
            if (d.maxLevel > before && d.maxLevel != 9999)
                FBMgr::Instance()->SendEvent("fb_level_achieved", "LEVEL", std::to_string(d.maxLevel));
        }
        if (d.maxLevel > kMaxLevel) d.maxLevel = kMaxLevel;
    }

    if (mc::Node* win = CommonExtension::FindAll(node(), "Win"))
        if (auto* anim = win->GetComponent<mc::LegacyAnimation>())
            anim->CrossFade("win0" + std::to_string(starLevel));
    if (starLevel > 0) StartRoutine(Cor_Stars(starLevel));
}

mc::Routine GameWinPanel::Cor_Stars(int starLevel) {
    co_await mc::Wait(kFirstStarDelay);
    for (int i = 1; i <= starLevel; ++i) {
        SoundManager::Instance()->PlayVoice("star" + std::to_string(i));
        if (i < starLevel) co_await mc::Wait(kStarInterval);
    }
}

void GameWinPanel::Next() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // After the last level there is no next one: back to the hall's map, as from the hall button.
    if (!LevelExists(nextLevel)) {
        d.currentLevel = d.maxLevel;
        CloseSSS();
        return;
    }
    d.currentLevel = nextLevel;
    SoundManager::Instance()->Close();
    mc::World::Get().LoadScene("Game");
}

void GameWinPanel::CloseSSS() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentHeart = AddSaturated(d.currentHeart, PreLevelPanel::kLifeCost);
    d.huiman_Time = d.huiman_Time.AddSeconds(-PreLevelPanel::kRefillSeconds);
    SoundManager::Instance()->Close();
    GameRoot::Instance()->openSecondLevelLayer = true;
    mc::World::Get().LoadScene("Hall");
}

void GameWinPanel::close() {
    Close();
}
