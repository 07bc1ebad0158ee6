/*
 * Runs a prize wheel whose draw is settled before the wheel moves. Awake labels the sectors and
 * builds the cumulative chances in the same order, so one index serves the sector node, its bound
 * and its table row. A press goes through the advert to Spin, which draws the sector, turns the
 * wheel to it and grants the prize when the turn completes. The spin button stays off from the
 * start of the turn until the grant.
 */
#include "meta/WheelPanel.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "meta/RewardPanel.h"
#include "ui/UIManager.h"

void WheelPanel::RegisterCalls() {
    UICalls::Register<WheelPanel>("SpinOnClick", &WheelPanel::SpinOnClick);
    UICalls::Register<WheelPanel>("CloseWheel", &WheelPanel::CloseWheel);
}

void WheelPanel::Fields(mc::FieldVisitor& v) {
    v.Link("ItemsRoot_Transform", ItemsRoot_Transform);
}

void WheelPanel::Awake() {
    ActionUIBase::Awake();
    if (!ItemsRoot_Transform) return;
    const auto& rows = GameRoot::Instance()->ExcelData().wheelRewards;
    float sum = 0;
    for (int k = 0; k < ItemsRoot_Transform->ChildCount() && k < static_cast<int>(rows.size()); ++k) {
        const WheelReward& row = rows[static_cast<size_t>(k)];
        mc::Node* sector = ItemsRoot_Transform->Child(k);
        if (auto reward = ItemTable::ParseEntry(row.reward, '|')) {
            MetaUi::SetPartSprite(sector, "Icon", GetImgNameForId(reward->id));
            MetaUi::SetText(sector, "Text", std::to_string(reward->count));
        }
        sum += row.chance;
        // The bound is added even when the reward text can't be read, which keeps chance[k] in
        // step with sector k. Chances of 0.1, 0.2 and 0.3 give bounds of about 10, 30 and 60.
        chance.push_back(100 * sum);
    }
}

void WheelPanel::Start() {
    BtnSpin = MetaUi::ButtonOf(node(), "BtnSpin");
    BtnClose = MetaUi::ButtonOf(node(), "BtnClose");
    WheelRotate = MetaUi::Find(node(), "Wheel");
    MetaUi::Rebind(BtnClose, [this] { CloseWheel(); });
}

void WheelPanel::OnEnter() {
    ActionUIBase::OnEnter();
    // A spin cut short by closing the panel must not keep the button off.
    if (BtnSpin) BtnSpin->interactable = true;
    MetaUi::SetText(node(), "BtnSpin/Text", MetaUi::Text("免费"));
    MetaUi::AdButtonShown();
}

void WheelPanel::SpinOnClick() {
    MetaUi::ButtonSound();
    // The advert can outlast the panel, so its callback holds a Ref and checks it before spinning.
    mc::Ref<WheelPanel> self(this);
    MetaUi::RewardedAdvert(
        "zhuanpan",
        [self] {
            if (WheelPanel* p = self.get()) p->Spin();
        },
        this);
}

void WheelPanel::Spin() {
    RewardId = GenChance(mc::Random::Range(1, 100));
    // Looked up again here in case Start has not found the wheel.
    if (!WheelRotate) WheelRotate = MetaUi::Find(node(), "Wheel");
    const int sector = RewardId;
    mc::Ref<mc::Button> spin(BtnSpin);
    // Captures the drawn sector by value and the button by Ref, not the panel itself, so the prize
    // does not depend on RewardId or on the panel at the end of the turn. The button comes back on
    // first, so an unreadable reward does not leave it off.
    auto grant = [sector, spin] {
        if (mc::Button* b = spin.get()) b->interactable = true;
        const auto& rows = GameRoot::Instance()->ExcelData().wheelRewards;
        auto reward = sector < static_cast<int>(rows.size())
                          ? ItemTable::ParseEntry(rows[static_cast<size_t>(sector)].reward, '|')
                          : std::nullopt;
        if (!reward) {
            GameLog::PrintError("WheelPanel: no readable reward for sector " + std::to_string(sector));
            return;
        }
        if (auto* panel = UIManager::Instance()->OpenUI<RewardPanel>())
            panel->ShowDailyReward(reward->id, reward->count, false);
    };
    // With no wheel to turn, the prize is granted at once.
    if (!WheelRotate) {
        grant();
        return;
    }
    // One spin at a time, so that the prize is the sector the wheel stops at.
    if (BtnSpin) BtnSpin->interactable = false;
    mc::Tweens::Rotate(WheelRotate, SpinEnd(WheelRotate->RotationZ(), sector), kSpinSeconds,
                       mc::RotateMode::Full)
        .SetEase(mc::Ease::OutCubic)
        .OnComplete(grant);
}

float WheelPanel::SpinEnd(float from, int sector) {
    // The sector's place, -(2520 - 36 k) turned to the nearest angle at least seven full turns
    // (clockwise) on from where the wheel stands: every spin turns the wheel seven times and more.
    const float place = -(kSpinTurns - kSectorDegrees * static_cast<float>(sector));
    // fmod keeps the sign of its first argument, so 360 is added and the remainder taken again to
    // get 0 up to 360. From 0 to sector 3, place is -2412, the difference -108 and rest 252, so
    // the spin ends at -2772, the same angle as -2412. A wheel already standing at the sector has
    // rest 0 and turns exactly seven times.
    const float rest = std::fmod(std::fmod(from - kSpinTurns - place, 360.0f) + 360.0f, 360.0f);
    return from - kSpinTurns - rest;
}

int WheelPanel::GenChance(int num) const {
    const float x = static_cast<float>(num);
    // Upper bounds are inclusive: with bounds 10, 30 and 60, the number 10 gives sector 0, 11 and
    // 30 give sector 1, and 31 gives sector 2.
    if (num > 0 && !chance.empty() && chance[0] >= x) return 0;
    for (size_t k = 1; k < chance.size(); ++k)
        if (chance[k - 1] < x && x <= chance[k]) return static_cast<int>(k);
    // Reached with an empty table, a number of 0 or less, or one above the last bound.
    return 1;
}

void WheelPanel::CloseWheel() {
    MetaUi::ButtonSound();
    Close();
}

std::string WheelPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string WheelPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
