/*
 * Shows and claims the beginner rewards, leaving the cell work to DayRewardCells. ShowPanel fills
 * the cells and remembers the day; Btn_Lingqu then claims for that remembered day, so ShowPanel
 * has to come first.
 */
#include "meta/BeginerPanel.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "frame/GameRoot.h"
#include "meta/DayRewardCells.h"
#include "meta/MetaUi.h"

namespace {
// Collects the reward texts in table order, afresh on each call, so showing and claiming work from
// the same list.
std::vector<std::string> Rewards() {
    std::vector<std::string> out;
    for (const BeginerReward& r : GameRoot::Instance()->ExcelData().beginerRewards) out.push_back(r.reward);
    return out;
}
}  // namespace

void BeginerPanel::RegisterCalls() {
    UICalls::Register<BeginerPanel>("ShowPanel", &BeginerPanel::ShowPanel);
    UICalls::Register<BeginerPanel>("Btn_Lingqu", &BeginerPanel::Btn_Lingqu);
    UICalls::Register<BeginerPanel>("close", &BeginerPanel::close);
}

void BeginerPanel::Fields(mc::FieldVisitor& v) {
    v.Link("allItems", allItems);
    v.Field("currentDayNum", currentDayNum);
}

void BeginerPanel::ShowPanel(int dayNum) {
    DayRewardCells::Fill(allItems, Rewards(), dayNum, -1, false);
    currentDayNum = dayNum;
}

void BeginerPanel::Btn_Lingqu() {
    // Claim receives the record's beginRewardState, which keeps these claims tied to the beginner
    // record.
    DayRewardCells::Claim(Rewards(), currentDayNum, GameRoot::Instance()->LocalData().beginRewardState, false,
                          "BeginerPanel");
    Close();
    node()->SetActive(false);
}

void BeginerPanel::close() {
    MetaUi::ButtonSound();
    Close();
}
