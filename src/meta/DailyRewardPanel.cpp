/*
 * Shows the daily reward cells and claims the current day's reward, leaving both jobs to
 * DayRewardCells with the rows of the daily table. ShowPanel has to run before a claim, because it
 * stores the day that Button_Lingqu pays out.
 */
#include "meta/DailyRewardPanel.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "frame/GameRoot.h"
#include "meta/DayRewardCells.h"
#include "meta/MetaUi.h"

namespace {
std::vector<std::string> Rewards() {
    std::vector<std::string> out;
    for (const DailyReward& r : GameRoot::Instance()->ExcelData().dailyRewards) out.push_back(r.reward);
    return out;
}
}  // namespace

void DailyRewardPanel::RegisterCalls() {
    UICalls::Register<DailyRewardPanel>("ShowPanel", &DailyRewardPanel::ShowPanel);
    UICalls::Register<DailyRewardPanel>("Button_Lingqu", &DailyRewardPanel::Button_Lingqu);
    UICalls::Register<DailyRewardPanel>("close", &DailyRewardPanel::close);
}

void DailyRewardPanel::Fields(mc::FieldVisitor& v) {
    v.Link("allItems", allItems);
    v.Field("currentDayNum", currentDayNum);
}

void DailyRewardPanel::ShowPanel(int dayNum) {
    // kLastCell counts from 0, so 6 is the seventh cell, which gets no icon from the table.
    DayRewardCells::Fill(allItems, Rewards(), dayNum, kLastCell, true);
    currentDayNum = dayNum;
}

void DailyRewardPanel::Button_Lingqu() {
    // The result is not used: the panel closes even when the claim grants nothing.
    DayRewardCells::Claim(Rewards(), currentDayNum, GameRoot::Instance()->LocalData().dailyRewardState, true,
                          "DailyRewardPanel");
    Close();
    node()->SetActive(false);
}

void DailyRewardPanel::close() {
    MetaUi::ButtonSound();
    Close();
}
