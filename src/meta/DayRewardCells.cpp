/*
 * Fills a row of day cells from a reward table and claims the reward of one day. Both methods take
 * day numbers from 1 and look up row dayNum - 1, reading each row as an id and a count parted by a
 * bar. The claim state belongs to the caller, and Claim changes it only once the reward has been
 * handed to the reward panel.
 */
#include "meta/DayRewardCells.h"

#include "engine/Device.h"
#include "engine/Node.h"
#include "frame/GameLog.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "meta/RewardPanel.h"
#include "ui/UIManager.h"

void DayRewardCells::Fill(const std::vector<mc::Node*>& cells, const std::vector<std::string>& rewards,
                          int dayNum, int iconlessCell, bool hideBoard) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        mc::Node* cell = cells[static_cast<size_t>(i)];
        if (!cell) continue;
        // A cell without a readable row keeps its picture and gets an empty count text.
        auto reward = i < static_cast<int>(rewards.size())
                          ? ItemTable::ParseEntry(rewards[static_cast<size_t>(i)], '|')
                          : std::nullopt;
        if (reward && i != iconlessCell)
            MetaUi::SetPartSprite(cell, "Icon", ItemTable::ImgNameForId(reward->id));
        if (hideBoard) MetaUi::SetActive(cell, "Board", false);
        MetaUi::SetText(cell, "Text", reward ? "x" + std::to_string(reward->count) : std::string());
        // Day numbers start at 1 and cells at 0: with dayNum 3, cells 0 and 1 are stamped as
        // claimed and cell 2 gets the edge.
        MetaUi::SetActive(cell, "Claimed", i + 1 < dayNum);
        MetaUi::SetActive(cell, "Edge", i == dayNum - 1);
    }
}

bool DayRewardCells::IsLaterDay(const mc::DateTime& today, const mc::DateTime& last) {
    // Date drops the time of day, so 00:01 counts as later than 23:59 of the evening before, while
    // two times on one date do not.
    return today.Date().ticks > last.Date().ticks;
}

bool DayRewardCells::Claim(const std::vector<std::string>& rewards, int dayNum, DailyRewardState& state,
                           bool thenPiggyBank, const char* panelName) {
    // The panel is only offered while today's reward is open; a second claim must not pay twice, and
    // nor does a claim on a date that is not after the last one (a clock set back).
    if (state.gotIt || !IsLaterDay(mc::Device::Now(), state.gotTime)) return false;
    const int row = dayNum - 1;
    auto reward = row >= 0 && row < static_cast<int>(rewards.size())
                      ? ItemTable::ParseEntry(rewards[static_cast<size_t>(row)], '|')
                      : std::nullopt;
    if (!reward) {
        GameLog::PrintError(std::string(panelName) + ": no readable reward for day " +
                            std::to_string(dayNum));
        return false;
    }
    if (auto* panel = UIManager::Instance()->OpenUI<RewardPanel>())
        panel->ShowDailyReward(reward->id, reward->count, thenPiggyBank);
    else
        return false;
    // The day is marked only after the panel took the reward, so a panel that fails to open leaves
    // the day still claimable.
    state.gotIt = true;
    state.gotTime = mc::Device::Now();
    return true;
}
