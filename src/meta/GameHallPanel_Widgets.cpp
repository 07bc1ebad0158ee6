// GameHallPanel: the widgets of other features shown in the hall: piggy bank button, star box, quest
// red dot and the daily-reward check.
#include <algorithm>
#include <cstdint>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/PiggyBank.h"
#include "frame/ResourceManager.h"
#include "frame/SaturatingInt.h"
#include "meta/DayRewardCells.h"
#include "meta/GameHallPanel.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
// A progress widget: a slider's value, or a filled image's fill.
void SetFill(mc::Node* n, float f) {
    if (!n) return;
    if (auto* s = n->GetComponent<mc::Slider>())
        s->SetValueWithoutNotify(f);
    else if (auto* img = n->GetComponent<mc::Image>())
        img->fillAmount = f;
}

bool HasTemplate(const std::string& name) {
    auto* rm = ResourceManager::Instance();
    rm->LoadAllRes();
    auto it = rm->resDictContainer.find(name);
    return it != rm->resDictContainer.end() && it->second->kind == mc::ResourceKind::Template;
}
}  // namespace

void GameHallPanel::FreshCatBtn() {
    const int saved = GameRoot::Instance()->LocalData().saveMoneyNum;
    const float f = static_cast<float>(saved) / kBankCapacity;
    CommonExtension::SetActive(Find("RedDot_Cat"), f >= 1);
    SetFill(Find("Catslider"), f);
    // The bar alone says nothing of what it counts: the coins in the bank out of what fills it.
    if (mc::Node* label = Find("CatText"))
        if (auto* t = label->GetComponent<mc::Text>())
            t->SetText(std::to_string(saved) + "/" + std::to_string(kBankCapacity));
}

void GameHallPanel::FreshRedDotState() {
    bool ready = false;
    for (const MissionProgress& p : GameRoot::Instance()->LocalData().missionProgresses)
        if (!p.gotIt && p.currentNums >= p.totalNums) ready = true;
    CommonExtension::SetActive(Find("RedDot_Mission"), ready);
}

void GameHallPanel::ShowStarBoxState() {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    int64_t total = 0;
    for (const LevelStar& s : d.levelStars) total += s.starNum;
    const int n = SaturateInt(total - int64_t{kStarBoxStars} * d.starBoxReward.lingqucishu);
    if (TextStar_Text) TextStar_Text->SetText(std::to_string(n) + "/" + std::to_string(kStarBoxStars));
    SetFill(Find("StarSlider"), static_cast<float>(n) / kStarBoxStars);
    const bool full = n >= kStarBoxStars;
    if (ClickRigion_Button) {
        ClickRigion_Button->onClick.RemoveAllListeners();
        if (full)
            ClickRigion_Button->onClick.AddListener([this] { LingquStarBox(); });
        else
            ClickRigion_Button->onClick.AddListener([this] { Button_OpenStarRewardPanel(); });
    }
    CommonExtension::SetActive(Find("RedDot_StarBox"), full);
    CommonExtension::SetActive(Find("HighLightImg"), full);
}

void GameHallPanel::LingquStarBox() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // A box count below zero (a damaged save) pays nothing rather than taking coins; the box still
    // counts, so the count climbs back to where boxes pay again.
    const int coins = std::max(0, SaturateInt(int64_t{1000} * d.starBoxReward.lingqucishu + 1000));
    if (coins > 0) {
        // The box counts as opened only once the reward screen has taken the reward.
        UIBase* reward = UIManager::Instance()->OpenUI("RewardPanel");
        if (!reward || !UICalls::Call(reward->node(),
                                      "RewardPanel.ShowDailyReward(1," + std::to_string(coins) + ",false)"))
            return;
    }
    d.starBoxReward.lingqucishu = AddSaturated(d.starBoxReward.lingqucishu, 1);
    if (ClickRigion_Button) {
        ClickRigion_Button->onClick.RemoveAllListeners();
        ClickRigion_Button->onClick.AddListener([this] { Button_OpenStarRewardPanel(); });
    }
    ShowStarBoxState();
}

void GameHallPanel::JudgeOpenDailyRewardPanel() {
    GameRoot* root = GameRoot::Instance();
    DailyRewardState& s = root->LocalData().dailyRewardState;
    const mc::DateTime now = mc::Device::Now();
    GameLog::PrintCom("当前日期：" + now.ToString() + ",上次领奖励的日期:" + s.gotTime.ToString());
    // A day outside the cycle (a damaged save) would never come round again: start the cycle anew.
    if (s.day < 1 || s.day > kDailyDays) s.day = 1;
    // Whole calendar dates: a clock moved between months or set back must not make a taken day new.
    if (!DayRewardCells::IsLaterDay(now, s.gotTime)) {
        // Today's reward is taken, or the clock stands before the last claim and pays nothing yet.
        // Once a run, and no more than once a day: a player who restarts the game often is not
        // met by the bank every time.
        if (s.gotIt && root->kittyCat) {
            root->kittyCat = false;
            if (!PiggyBank::ShownOn(now)) {
                PiggyBank::MarkShown(now);
                UIManager::Instance()->OpenUI("BankPanel");
            }
        }
        return;
    }
    if (s.gotIt) {
        s.day = s.day == kDailyDays ? 1 : s.day + 1;
        s.gotIt = false;
        // gotTime keeps the date of the last claim: no claim pays again until the clock has passed it.
    }
    // Until the daily reward screen is part of the game the check stops here, without an error each time
    // the hall is shown.
    if (!HasTemplate("DailyRewardPanel")) return;
    if (UIBase* p = UIManager::Instance()->OpenUI("DailyRewardPanel"))
        UICalls::Call(p->node(), "DailyRewardPanel.ShowPanel(" + std::to_string(s.day) + ")");
}
