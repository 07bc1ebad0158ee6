/*
 * Shows rewards as a list of entries until the player presses. ShowDailyReward shows a single item
 * and adds it to the player's props itself, while ShowReward lists a batch step by step and then
 * passes the amounts to the hall. Both build their entries with AddEntry. CloseReward empties the
 * list, closes the panel and last runs the follow-up that ShowDailyReward may have stored in
 * runcallback.
 */
#include "meta/RewardPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/PiggyBank.h"
#include "frame/ResourceManager.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "meta/RewardItem.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

void RewardPanel::RegisterCalls() {
    // "RewardPanel.ShowDailyReward(id,count,true|false)": the hall's star box and other panels.
    UICalls::Register(ClassName(), "ShowDailyReward", [](mc::Component& c, const std::string& arg) {
        auto* p = dynamic_cast<RewardPanel*>(&c);
        if (!p) return;
        // For "3,50,true" the commas are at a = 1 and b = 4, so the id is "3", the count is the 4
        // - 1 - 1 = 2 characters "50", and the flag is "true". Without a second comma the length
        // becomes huge, substr stops at the end of the text, and the flag is empty, which means
        // false.
        const size_t a = arg.find(','), b = a == std::string::npos ? a : arg.find(',', a + 1);
        auto id = CommonExtension::TryIntParse(arg.substr(0, a));
        auto nums = a == std::string::npos ? std::nullopt
                                           : CommonExtension::TryIntParse(arg.substr(a + 1, b - a - 1));
        if (!id || !nums) {
            GameLog::PrintError("RewardPanel.ShowDailyReward: bad arguments \"" + arg + "\"");
            return;
        }
        const std::string flag = b == std::string::npos ? "" : arg.substr(b + 1);
        p->ShowDailyReward(*id, *nums, flag == "true" || flag == "1");
    });
    UICalls::Register<RewardPanel>("CloseReward", &RewardPanel::CloseReward);
}

void RewardPanel::Fields(mc::FieldVisitor& v) {
    v.Field("rewarditems", rewarditems);
    v.Link("ContentPos", ContentPos);
    v.Field("RewardSprite", RewardSprite);
}

void RewardPanel::Awake() {
    UIBase::Awake();
    MetaUi::SetText(node(), "Title", MetaUi::Text("奖励"));
    MetaUi::SetText(node(), "BtnHint", MetaUi::Text("点击继续"));
}

void RewardPanel::OnEnter() {
    UIBase::OnEnter();
    shownFrame_ = static_cast<int>(mc::Time::frameCount);
}

void RewardPanel::Update() {
    // The press that opened the panel still counts as down during that frame, and without the
    // frame check it would close the panel at once.
    if (mc::Input::GetMouseButtonDown(0) && static_cast<int>(mc::Time::frameCount) != shownFrame_)
        CloseReward();
}

mc::Node* RewardPanel::AddEntry(const std::string& sprite, const std::string& text) {
    if (!ContentPos) return nullptr;
    mc::Node* entry = ResourceManager::Instance()->Instantiate(rewarditems, ContentPos);
    if (!entry) return nullptr;
    entry->localScale = {1, 1, 1};
    if (auto* item = entry->GetComponent<RewardItem>()) {
        if (item->Icon) {
            item->Icon->SetSprite(sprite);
            item->Icon->SetNativeSize();
        }
        if (item->RewardText) item->RewardText->SetText(text);
    }
    CreatObj.emplace_back(entry);
    return entry;
}

void RewardPanel::ShowDailyReward(int rewardType, int rewardNums, bool callback) {
    const std::string label = MetaUi::KeyText(ItemTable::TypeForId(rewardType)) + " \u00d7 ";
    mc::Node* entry = AddEntry(GetImgNameForId(rewardType), label + std::to_string(rewardNums));
    // The reward pops up and its number counts up to what was granted, with the counting sound.
    if (entry) StartRoutine(Cor_Reveal(mc::Ref<mc::Node>(entry), label, rewardNums));
    // Granted while the entry is shown, not on closing, so a quick press during the count loses
    // nothing. A failed entry does not stop the grant either.
    GameRoot::Instance()->AddProp(rewardType, rewardNums);
    // Only stored here. The day is checked when CloseReward runs it, and the bank is marked as
    // shown before it opens.
    if (callback)
        runcallback = [this] {
            // The bank shown after the daily reward is its showing of the day.
            const mc::DateTime now = mc::Device::Now();
            if (!PiggyBank::ShownOn(now)) {
                PiggyBank::MarkShown(now);
                MetaUi::Open("BankPanel");
            }
            runcallback = nullptr;
        };
}

// With nums 10, half of kRevealCount gives 5. From kRevealCount on, nums is returned as it is, so
// rounding cannot spoil the final number.
int RewardPanel::CountAt(int nums, float t) {
    if (t >= kRevealCount) return nums;
    return static_cast<int>(std::lround(nums * std::max(0.0f, t) / kRevealCount));
}

mc::Routine RewardPanel::Cor_Reveal(mc::Ref<mc::Node> entry, std::string label, int nums) {
    entry->localScale = {0, 0, 1};
    mc::Tweens::Scale(entry.get(), kRevealPop, kRevealGrow).OnComplete([entry] {
        if (entry) mc::Tweens::Scale(entry.get(), 1.0f, kRevealSettle);
    });
    SoundManager::Instance()->PlayVoice(SoundType::pathscore);
    auto* item = entry->GetComponent<RewardItem>();
    // The entry can be destroyed between frames, so it is tested first: item is a plain pointer
    // and valid only while the entry lives. The text is written before the break, so the last
    // number shown is the full count.
    for (float t = 0; entry && item && item->RewardText; t += mc::Time::deltaTime) {
        item->RewardText->SetText(label + std::to_string(CountAt(nums, t)));
        if (t >= kRevealCount) break;
        co_await mc::NextFrame();
    }
}

void RewardPanel::ShowReward(const std::vector<DrapReward>& drapRewards) {
    StartRoutine(Cor_ShowReward(drapRewards));
}

mc::Routine RewardPanel::Cor_ShowReward(std::vector<DrapReward> drapRewards) {
    for (const DrapReward& r : drapRewards) {
        // Picture 0 stands for money and picture 1 for every other kind; a missing picture gives
        // an empty name.
        const size_t kind = r.DrapType == DrapType::money ? 0 : 1;
        AddEntry(kind < RewardSprite.size() ? RewardSprite[kind] : std::string(), std::to_string(r.DrapNums));
        co_await mc::Wait(kListStep);
    }
    for (const DrapReward& r : drapRewards) {
        // The hall hears of the rewards only after all are listed, one kListStep each. A money
        // reward of 50 becomes "AddReawardMoney(50)"; the spelling is part of the call and must
        // match the hall's.
        const std::string method = r.DrapType == DrapType::money ? "AddReawardMoney" : "AddRewardHeart";
        MetaUi::CallHall(method + "(" + std::to_string(r.DrapNums) + ")");
    }
}

void RewardPanel::CloseReward() {
    // These references go first, since the entries they point to are destroyed just below.
    CreatObj.clear();
    if (ContentPos)
        for (mc::Node* entry : ContentPos->Children()) {
            // Hidden at once: the list must not count entries that wait for the end of the frame.
            entry->SetActive(false);
            mc::World::Get().Destroy(entry);
        }
    Close();
    // The follow-up may open a panel (and clears itself), so it runs from a copy.
    if (Runcallback follow = runcallback) follow();
}

std::string RewardPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string RewardPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
