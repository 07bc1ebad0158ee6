#pragma once
// QuestPanel: the daily quests, opened from the hall's quest button. One row per quest of the tables
// shows the task, its progress bar and its two rewards, with a button that claims a finished quest or
// leads to a level. Progress is counted during play (GameRoot::AddMissionNums, the host bridge for
// adverts); all of it is cleared when the panel is first made on a later calendar day than the last
// reset. Made once per hall and cached, so the day check runs at the first opening after the hall loads.
#include <string>

#include "ui/ActionUIBase.h"

namespace mc {
class Node;
}

class QuestPanel : public ActionUIBase {
public:
    MC_PANEL(QuestPanel)
    mc::Node* ItemList_Transform = nullptr;  // container of the rows
    std::string missionObj = "QuestItem";    // template of one row
    std::string flyReward = "FlyReward";     // template of a flying reward icon

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnEnter() override;

    void InitMission();
    void FreshMissionPanel();
    // Fills row object ins from quest row i of the tables.
    void CommonVoid(mc::Node* ins, int i);
    void close();

    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    void Claim(int i);
    void Go(int i);
};
