#pragma once
// BeginerPanel: the beginner reward, a seven-day panel like the daily one over the beginner table and
// the record's beginner state; every cell shows its item, and claiming opens no piggy bank. Nothing
// in the game opens it yet.
#include <vector>

#include "ui/UIBase.h"

namespace mc {
class Node;
}

class BeginerPanel : public UIBase {
public:
    MC_PANEL(BeginerPanel)
    std::vector<mc::Node*> allItems;
    int currentDayNum = 1;

    void Fields(mc::FieldVisitor& v) override;
    void ShowPanel(int dayNum);
    void Btn_Lingqu();
    void close();

    static void RegisterCalls();
};
