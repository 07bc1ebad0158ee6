/*
 * Lists the quests of the tables with their progress and pays out finished ones. Awake clears
 * yesterday's counts and builds the rows; after that each opening and each claim redraws them all
 * through CommonVoid, which also decides what a row's button does. The table supplies task and
 * reward, the saved MissionProgress supplies count and claimed flag, and the two are matched by
 * quest id. Rows and quests are matched by position alone.
 */
#include "meta/QuestPanel.h"

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "ui/PreLevelPanel.h"
#include "ui/UIManager.h"

namespace {
// The button's picture follows its state: claim, go, claimed.
constexpr const char* kClaimSprite = "btn_green";
constexpr const char* kGoSprite = "btn_blue";
constexpr const char* kClaimedSprite = "btn_grey";

// Returns a pointer into the saved list itself, so writes through it change the record. It is null
// when the quest has no record, and the first match wins.
MissionProgress* ProgressOf(int missionId) {
    for (MissionProgress& p : GameRoot::Instance()->LocalData().missionProgresses)
        if (p.missionId == missionId) return &p;
    return nullptr;
}
}  // namespace

void QuestPanel::RegisterCalls() {
    UICalls::Register<QuestPanel>("close", &QuestPanel::close);
    UICalls::Register<QuestPanel>("FreshMissionPanel", &QuestPanel::FreshMissionPanel);
}

void QuestPanel::Fields(mc::FieldVisitor& v) {
    v.Link("ItemList_Transform", ItemList_Transform);
    v.Field("missionObj", missionObj);
    v.Field("flyReward", flyReward);
}

void QuestPanel::Awake() {
    ActionUIBase::Awake();
    ::LocalData& d = GameRoot::Instance()->LocalData();
    const mc::DateTime now = mc::Device::Now();
    // Must come before InitMission, or the new rows would be filled with the old counts. Only
    // count and claimed flag are reset; totalNums keeps its value.
    if (!CommonExtension::JudgeIsSameDay(now, d.missionTime)) {
        d.missionTime = now;
        for (MissionProgress& p : d.missionProgresses) {
            p.currentNums = 0;
            p.gotIt = false;
        }
    }
    InitMission();
}

void QuestPanel::OnEnter() {
    ActionUIBase::OnEnter();
    MetaUi::SetText(node(), "TextTitle", MetaUi::Text("每日任务"));
    FreshMissionPanel();
}

void QuestPanel::InitMission() {
    if (!ItemList_Transform) return;
    const auto& missions = GameRoot::Instance()->ExcelData().missions;
    for (int i = 0; i < static_cast<int>(missions.size()); ++i) {
        mc::Node* row = ResourceManager::Instance()->Instantiate(missionObj, ItemList_Transform);
        // Stops instead of skipping: FreshMissionPanel takes child i for quest i, so a gap would
        // shift every later row onto the wrong quest.
        if (!row) return;
        row->SetActive(true);
        CommonVoid(row, i);
    }
}

void QuestPanel::FreshMissionPanel() {
    if (!ItemList_Transform) return;
    const auto rows = ItemList_Transform->Children();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) CommonVoid(rows[static_cast<size_t>(i)], i);
}

void QuestPanel::CommonVoid(mc::Node* ins, int i) {
    const auto& missions = GameRoot::Instance()->ExcelData().missions;
    if (!ins || i < 0 || i >= static_cast<int>(missions.size())) return;
    const Mission& m = missions[static_cast<size_t>(i)];
    MissionProgress* p = ProgressOf(m.id);

    mc::Button* btn = MetaUi::ButtonOf(ins, "BtnQuit");
    // Each redraw adds a listener below. Without this removal, one press would run the handler
    // once for every redraw so far.
    if (btn) btn->onClick.RemoveAllListeners();

    MetaUi::SetPartSprite(ins, "Icon", GetImgNameForType(m.type));
    const auto rewards = ItemTable::ParseQuestReward(m.reward);
    for (int k = 0; k < 2; ++k) {
        const std::string icon = k == 0 ? "Icon1" : "Icon2";
        // A reward that is missing or could not be parsed hides its icon, so a quest with one
        // reward shows only Icon1.
        const bool ok = k < static_cast<int>(rewards.size()) && rewards[static_cast<size_t>(k)];
        MetaUi::SetActive(ins, icon, ok);
        if (!ok) continue;
        MetaUi::SetPartSprite(ins, icon, GetImgNameForId(rewards[static_cast<size_t>(k)]->id));
        MetaUi::SetText(ins, icon + "/Text", std::to_string(rewards[static_cast<size_t>(k)]->count));
    }
    MetaUi::SetText(ins, "Tip", MetaUi::KeyText(m.name));

    const int current = p ? p->currentNums : 0;
    // The target in the record wins over the one in the table. A count of 3 out of 5 gives a fill
    // of 0.6 and the go button; 5 out of 5 gives 1 and the claim button, and so does 7 out of 5.
    const int total = p ? p->totalNums : m.number;
    MetaUi::SetText(ins, "ProgressText", std::to_string(current) + "/" + std::to_string(total));
    // A target of 0 or less is met at once (and must not divide by zero).
    const float fill = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f;
    MetaUi::SetFill(MetaUi::Find(ins, "Slider"), fill);

    if (!btn) return;
    if (!p) {
        // A quest without progress in the record cannot be claimed or counted.
        GameLog::PrintError("QuestPanel: no progress for quest " + std::to_string(m.id));
        btn->interactable = false;
        return;
    }
    if (p->gotIt) {
        MetaUi::SetText(ins, "BtnQuit/Text", MetaUi::Text("已领取"));
        MetaUi::SetSprite(btn->node(), kClaimedSprite);
        btn->interactable = false;
        return;
    }
    btn->interactable = true;
    if (fill >= 1) {
        MetaUi::SetText(ins, "BtnQuit/Text", MetaUi::Text("领取"));
        MetaUi::SetSprite(btn->node(), kClaimSprite);
        btn->onClick.AddListener([this, i] { Claim(i); });
    } else {
        MetaUi::SetText(ins, "BtnQuit/Text", MetaUi::Text("去完成"));
        MetaUi::SetSprite(btn->node(), kGoSprite);
        btn->onClick.AddListener([this, i] { Go(i); });
    }
}

void QuestPanel::Claim(int i) {
    MetaUi::ButtonSound();
    const auto& missions = GameRoot::Instance()->ExcelData().missions;
    if (i < 0 || i >= static_cast<int>(missions.size())) return;
    const Mission& m = missions[static_cast<size_t>(i)];
    MissionProgress* p = ProgressOf(m.id);
    // A second press in the same frame finds the quest claimed already.
    if (!p || p->gotIt) return;
    const auto rewards = ItemTable::ParseQuestReward(m.reward);
    // Pays at most two rewards, the same two that the row can show.
    for (size_t k = 0; k < rewards.size() && k < 2; ++k) {
        if (rewards[k])
            GameRoot::Instance()->AddProp(rewards[k]->id, rewards[k]->count);
        else
            GameLog::PrintError("QuestPanel: quest " + std::to_string(m.id) + " has an unreadable reward \"" +
                                m.reward + "\"");
    }
    // Set before the redraw, so that CommonVoid draws the row as claimed and leaves its button
    // without a listener.
    p->gotIt = true;
    FreshMissionPanel();
}

void QuestPanel::Go(int i) {
    MetaUi::ButtonSound();
    // The first row leads nowhere: its button only makes the sound and the panel stays open. Other
    // rows close the panel before the level panel opens at maxLevel.
    if (i == 0) return;
    Close();
    if (auto* start = UIManager::Instance()->OpenUI<PreLevelPanel>())
        start->Open(GameRoot::Instance()->LocalData().maxLevel);
}

void QuestPanel::close() {
    // A claim made here can change what the hall's red dot should show, so the hall is told to
    // refresh it.
    MetaUi::CallHall("FreshRedDotState");
    MetaUi::ButtonSound();
    Close();
}

std::string QuestPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string QuestPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
