#pragma once
// RewardPanel: shows what the player has just been given (daily and beginner rewards, wheel prizes,
// the star box) as a row of entries, and grants each item as it is shown. The first press anywhere
// closes it, removes the entries and runs the follow-up (the piggy bank after a daily reward). Made
// once per hall and cached.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/DrapReward.h"
#include "ui/UIBase.h"

namespace mc {
class Node;
}

class RewardPanel : public UIBase {
public:
    MC_PANEL(RewardPanel)
    using Runcallback = std::function<void()>;

    std::string rewarditems = "RewardItem";                            // template of one entry
    mc::Node* ContentPos = nullptr;                                    // container of the entries
    std::vector<mc::Ref<mc::Node>> CreatObj;                           // the entries shown
    std::vector<std::string> RewardSprite{"item_coin", "item_heart"};  // money, hearts
    Runcallback runcallback;                                           // run once when the panel closes

    // Seconds between the entries of a listed reward.
    static constexpr float kListStep = 0.3f;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnEnter() override;
    void Update() override;

    // Shows one item and grants it; with callback the piggy bank opens when the panel closes.
    void ShowDailyReward(int rewardType, int rewardNums, bool callback);
    // Shows coins and hearts one after another, then grants them through the hall.
    void ShowReward(const std::vector<DrapReward>& drapRewards);
    void CloseReward();

    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

    // The reveal of a reward: it pops up (to kRevealPop, then back) while its number counts up.
    static constexpr float kRevealGrow = 0.22f, kRevealSettle = 0.12f, kRevealPop = 1.15f;
    static constexpr float kRevealCount = 0.6f;
    // The number shown t seconds into the reveal of `nums`.
    static int CountAt(int nums, float t);

private:
    mc::Routine Cor_Reveal(mc::Ref<mc::Node> entry, std::string label, int nums);
    mc::Node* AddEntry(const std::string& sprite, const std::string& text);
    mc::Routine Cor_ShowReward(std::vector<DrapReward> drapRewards);
    int shownFrame_ = -1;  // a press in the frame that showed the panel does not close it
};
