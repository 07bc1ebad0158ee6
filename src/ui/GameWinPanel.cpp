/*
 * Fills the win screen, stores the result in the shared LocalData and leads on to another scene.
 * OpenWinPanel does nearly all of it in one pass: it sets the texts, starts the score counter,
 * updates the star record and progress, then starts the animation and star sounds. The counter and
 * the sounds are separate routines that stay in step only because both take their times from
 * kFirstStarDelay and kStarInterval. Next and CloseSSS later act on the nextLevel and LocalData
 * values left by that pass.
 */
#include "ui/GameWinPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Fields.h"
#include "engine/LegacyAnimation.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/DataManager.h"
#include "frame/FBMgr.h"
#include "frame/GameLevelConfig.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#include "frame/ResourceManager.h"
#include "frame/SaturatingInt.h"
#include "frame/TextNumber.h"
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
// Looks the level up by its data name after LoadAllRes. An entry of another resource kind counts
// as no level.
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

// Order matters here: the level text, the thresholds, the star record and nextLevel all need
// d.currentLevel as it was played, so they are read before the unlock step raises it.
void GameWinPanel::OpenWinPanel(float score, int starLevel) {
    SetChildText(node(), "FenshuText", T("分数"));
    SetChildText(node(), "BtnNext/Text", T("下一关"));
    SetChildText(node(), "Ribbon/Headline", T("胜利"));
    SoundManager::Instance()->PlayVoice(SoundType::gamewin);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    if (LevelText_Text) LevelText_Text->SetText(T("关卡") + std::to_string(d.currentLevel));
    shownStars_ = std::clamp(starLevel, 0, 3);

    // Under each star the score that earns it; the counter passes it as the star lands.
    std::array<float, 3> lines{0, 0, 0};
    if (std::optional<GameLevelConfig> config = DataManager::Instance().ReadLevelData(d.currentLevel)) {
        const std::string texts[] = {config->levelScore.one, config->levelScore.two,
                                     config->levelScore.three};
        for (int i = 0; i < 3; ++i) {
            float v = 0;
            // A threshold that can't be read counts as 0 for the counter, while its text is still
            // shown as written. With no config all three lines stay 0, so the count stays at 0
            // until the last star and then runs to the score.
            lines[static_cast<size_t>(i)] = ReadDecimalNumber(texts[i], v) ? v : 0;
            SetChildText(node(), "Win/Star" + std::to_string(i + 1) + "/Score", texts[i]);
        }
    }
    // A counter left from an earlier opening would write to the same text as the new one.
    StopRoutine(count_);
    SetScoreText(0);
    count_ = StartRoutine(Cor_Count(CountKeys(score, shownStars_, lines)));

    // Only an existing record is raised, never lowered; a level without an entry gets none here.
    for (auto& s : d.levelStars)
        if (s.level == d.currentLevel) {
            if (starLevel >= s.starNum) s.starNum = starLevel;
            break;
        }
    nextLevel = d.currentLevel + 1;

    // Only a win of the highest unlocked level moves the progress on; replays change nothing, and
    // neither does a level that is not on the map (a new one from the editor, played with --level).
    if (d.currentLevel >= d.maxLevel && d.currentLevel <= kMaxLevel) {
        // Winning level 7 with maxLevel 7 makes both 8. Winning level 100 leaves currentLevel at
        // 101 and maxLevel at 100, which Next puts right when it finds no level 101.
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

std::vector<std::pair<float, float>> GameWinPanel::CountKeys(float score, int starLevel,
                                                             const std::array<float, 3>& lines) {
    std::vector<std::pair<float, float>> keys{{kCountStart, 0}};
    float t = kCountStart;
    for (int i = 0; i < std::clamp(starLevel, 0, 3); ++i) {
        // A line is shown only while the count rises; a line above the final score (stars from old
        // records) is left out.
        const float line = std::clamp(lines[static_cast<size_t>(i)], keys.back().second, score);
        t = kFirstStarDelay + kStarInterval * static_cast<float>(i);
        keys.emplace_back(t, line);
    }
    keys.emplace_back(t + kCountTail, score);
    return keys;
}

// Linear between neighbouring keys, which must be in time order, and held at the end values
// outside them. With the keys above, t = 1.0 gives 1000 + 2000 * 0.15 / 0.3 = 2000.
float GameWinPanel::CountAt(const std::vector<std::pair<float, float>>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    return keys.back().second;
}

// shownScore_ keeps the unrounded value; only the text is rounded.
void GameWinPanel::SetScoreText(float v) {
    shownScore_ = v;
    if (TxtScore_Text) TxtScore_Text->SetText(UiFormat::Number(std::round(v)));
}

// The keys are taken by value so that they live in the routine's frame; a reference to the
// caller's temporary would dangle after the first wait.
mc::Routine GameWinPanel::Cor_Count(std::vector<std::pair<float, float>> keys) {
    float t = 0;
    const float end = keys.empty() ? 0 : keys.back().first;
    while (t < end) {
        co_await mc::NextFrame();
        t += mc::Time::deltaTime;
        SetScoreText(CountAt(keys, t));
    }
    // The final score exactly as played (it may hold a fraction).
    SetScoreText(keys.empty() ? 0 : keys.back().second);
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

// Adds the life cost back and moves huiman_Time earlier by the matching refill time, so the two
// must change together. The flag is set before the hall is loaded.
void GameWinPanel::CloseSSS() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentHeart = AddSaturated(d.currentHeart, PreLevelPanel::kLifeCost);
    d.huiman_Time = d.huiman_Time.AddSeconds(-PreLevelPanel::kRefillSeconds);
    SoundManager::Instance()->Close();
    GameRoot::Instance()->openSecondLevelLayer = true;
    mc::World::Get().LoadScene("Hall");
}

// Leaves progress and scene as they are, unlike the other two buttons.
void GameWinPanel::close() {
    Close();
}
