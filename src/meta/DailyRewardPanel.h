#pragma once
// DailyRewardPanel: the seven-day login reward, opened by the hall's daily check on the first hall of
// a day whose reward is not yet taken. Shows the seven day cells (taken days stamped, today framed);
// claiming grants today's reward through the reward panel, which opens the piggy bank afterwards.
#include <vector>

#include "ui/UIBase.h"

namespace mc {
class Node;
}

class DailyRewardPanel : public UIBase {
public:
    MC_PANEL(DailyRewardPanel)
    std::vector<mc::Node*> allItems;  // the day cells, day 1 first
    int currentDayNum = 1;

    // The last cell shows the layout's own picture.
    static constexpr int kLastCell = 6;

    void Fields(mc::FieldVisitor& v) override;
    void ShowPanel(int dayNum);
    void Button_Lingqu();
    void close();

    static void RegisterCalls();
};
