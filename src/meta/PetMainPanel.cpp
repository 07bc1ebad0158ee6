/*
 * Shows one pet at a time with its level, food slots and rank button, and handles feeding, ranking
 * up and switching. currentPetId counts from 0 while saved pets are looked up by that index plus
 * 1; index 0 alone is shown as unlocked. The level is not read from the save: ComputePetLevel
 * derives it from petExp and the level table. FeedPet and UpPetRank change LocalData and then let
 * FreshPanel redraw from it. canFeed and canClick are locks held while a feeding or a tip runs.
 */
#include "meta/PetMainPanel.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Skeleton.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "frame/SaturatingInt.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"

namespace {
// Points into the saved list itself, so writes through it change the save, and it must not be kept
// across a change to that list. Null when no pet has this id.
GamePetData* PetOf(int petId) {
    for (GamePetData& p : GameRoot::Instance()->LocalData().gamePetDatas)
        if (p.petId == petId) return &p;
    return nullptr;
}

const PetData* PetRow(int id) {
    for (const PetData& row : GameRoot::Instance()->ExcelData().petDatas)
        if (row.id == id) return &row;
    return nullptr;
}

// A line of text: the node's own text, else its child "Text".
void SetLine(mc::Node* n, const std::string& text) {
    if (!n) return;
    if (n->GetComponent<mc::Text>())
        MetaUi::SetText(n, text);
    else
        MetaUi::SetText(n->FindChild("Text"), text);
}
}  // namespace

// These names are an interface: GetCoinPanel calls FreshMoney by its text, so a rename has to be
// made on both sides.
void PetMainPanel::RegisterCalls() {
    UICalls::Register<PetMainPanel>("FeedPet", &PetMainPanel::FeedPet);
    UICalls::Register<PetMainPanel>("UpPetRank", &PetMainPanel::UpPetRank);
    UICalls::Register<PetMainPanel>("SwitchPet", &PetMainPanel::SwitchPet);
    UICalls::Register<PetMainPanel>("LeftBtn", &PetMainPanel::LeftBtn);
    UICalls::Register<PetMainPanel>("RightBtn", &PetMainPanel::RightBtn);
    UICalls::Register<PetMainPanel>("FreshMoney", &PetMainPanel::FreshMoney);
    UICalls::Register<PetMainPanel>("OpenPanel_GetCoin", &PetMainPanel::OpenPanel_GetCoin);
    UICalls::Register<PetMainPanel>("close", &PetMainPanel::close);
}

// A linked part may be absent from the layout, which is why the methods test these pointers before
// use.
void PetMainPanel::Fields(mc::FieldVisitor& v) {
    v.Link("MoneyText_Text", MoneyText_Text);
    v.Link("PetContent_Transform", PetContent_Transform);
    v.Link("Display_Transform", Display_Transform);
    v.Link("UnLock_Transform", UnLock_Transform);
    v.Link("Lock_Transform", Lock_Transform);
    v.Link("LvText_Text", LvText_Text);
    v.Link("PetName_Text", PetName_Text);
    v.Link("LevelLogo_Image", LevelLogo_Image);
    v.Link("jingyantext_Text", jingyantext_Text);
    v.Link("JingyanValue_Image", JingyanValue_Image);
    v.Link("JingyanItemArea_Transform", JingyanItemArea_Transform);
    v.Link("petSkeleton", petSkeleton);
    v.Field("skeletonDataAssets", skeletonDataAssets);
    v.Link("shengjiSkeleton", shengjiSkeleton);
    v.Field("levelLogos", levelLogos);
    v.Link("mouthPos", mouthPos);
}

void PetMainPanel::OnEnter() {
    UIBase::OnEnter();
    MetaUi::SetText(node(), "titlepet", MetaUi::Text("宠物"));
    MetaUi::SetText(node(), "yichuzhan", MetaUi::Text("已出战"));
    MetaUi::SetText(node(), "huoqutujing", MetaUi::Text("商店获取"));
    MetaUi::SetText(node(), "quhuoqu", MetaUi::Text("去获取"));
    MetaUi::SetText(node(), "LockText", MetaUi::Text("获得后可查看"));
    // A feeding cut short by hiding the panel never reached the line that frees this lock, so it
    // is freed here.
    canFeed = true;
    // Hiding the panel stopped a tip's routine on its way: the tip line is free again.
    canClick = true;
    // The same interrupted routines may have left the tip or the flying food visible.
    MetaUi::SetActive(node(), "TipsTextCommon", false);
    MetaUi::SetActive(node(), "flyFood", false);
    FreshPanel(currentPetId);
}

// Gives 1 when y has the higher level, else -1. Equal levels give -1 too, so ComputePetLevel keeps
// the earlier row of a tie.
int PetMainPanel::Max(const PetUpLevel& x, const PetUpLevel& y) {
    return x.level < y.level ? 1 : -1;
}

// Gives the prop id and the experience of a food slot; a slot outside the list gives prop 0 with
// no gain.
std::pair<int, int> PetMainPanel::FoodOf(int slot) {
    return slot >= 0 && slot < static_cast<int>(kFoods.size()) ? kFoods[static_cast<size_t>(slot)]
                                                               : std::pair<int, int>{0, 0};
}

// found tells a missing level from one whose exp is really 0.
int PetMainPanel::ExpOfLevel(int level, bool& found) const {
    for (const PetUpLevel& row : GameRoot::Instance()->ExcelData().petUpLevels)
        if (row.level == level) {
            found = true;
            return row.exp;
        }
    found = false;
    return 0;
}

// Picks the highest level whose exp the pet has reached. The whole table is scanned, so its rows
// may stand in any order. A pet absent from the save counts as having 0 exp.
PetMainPanel::ReturnValue PetMainPanel::ComputePetLevel(int petId) {
    const GamePetData* pet = PetOf(petId);
    const int e = pet ? pet->petExp : 0;
    const PetUpLevel* best = nullptr;
    for (const PetUpLevel& row : GameRoot::Instance()->ExcelData().petUpLevels)
        if (row.exp <= e && (!best || Max(*best, row) > 0)) best = &row;
    // No row is reached, as with an empty table: level 1 with a full bar.
    if (!best) return {1, "100/100", 1};
    const int lv = best->level;
    // Level 0 is measured against a fixed 100, not the next row: 40 exp gives "40/100" and a fill
    // of 0.4.
    if (lv == 0) return {0, std::to_string(e) + "/100", static_cast<float>(e) / 100};
    if (lv >= kMaxLevel) return {lv, "MAX", 1};
    bool found = false;
    const int c = best->exp;
    const int n = ExpOfLevel(lv + 1, found);
    // A curve with a missing or flat next step ends here.
    if (!found || n <= c) return {lv, "MAX", 1};
    // Progress counts from the start of the current level: with steps at 300 and 500, a pet with
    // 350 exp shows "50/200" and a fill of 0.25. The check above keeps the divisor positive.
    return {lv, std::to_string(e - c) + "/" + std::to_string(n - c),
            static_cast<float>(e - c) / static_cast<float>(n - c)};
}

int PetMainPanel::PropCount(int propId) const {
    for (const GameProp& p : GameRoot::Instance()->LocalData().gameProps)
        if (p.propId == propId) return p.propNums;
    return 0;
}

void PetMainPanel::SetBar(const std::string& text, float fill) {
    if (jingyantext_Text) jingyantext_Text->SetText(text);
    if (JingyanValue_Image) JingyanValue_Image->fillAmount = fill;
}

// A rank without a logo leaves the earlier picture in place.
void PetMainPanel::SetBadge(int rank) {
    if (LevelLogo_Image && rank >= 0 && rank < static_cast<int>(levelLogos.size()))
        LevelLogo_Image->SetSprite(levelLogos[static_cast<size_t>(rank)]);
}

// Redraws everything for one pet in two passes: first the general state with the rank button
// hidden, then the maximum level or a rank gate overrides the bar, badge and button. The second
// pass has to stay last, or the general values would cover it.
void PetMainPanel::FreshPanel(int index) {
    FreshMoney();
    if (PetContent_Transform)
        for (int k = 0; k < PetContent_Transform->ChildCount(); ++k) {
            mc::Node* entry = PetContent_Transform->Child(k);
            MetaUi::SetActive(entry, "Lock", k >= 1);
            if (k == 0) MetaUi::SetActive(entry, "yichuzhan", true);
            if (k >= 1) MetaUi::SetActive(entry, "Text", false);
            MetaUi::SetActive(entry, "RedDot", false);
        }
    const PetData* row = PetRow(index);
    if (PetName_Text) PetName_Text->SetText(row ? MetaUi::KeyText(row->name) : std::string());
    const std::string skill = row ? MetaUi::KeyText(row->skill) : std::string();
    // The bar is found as the parent of its text, so moving the text in the layout changes what is
    // hidden here.
    mc::Node* bar = jingyantext_Text ? jingyantext_Text->node()->Parent() : nullptr;
    const bool locked = index >= 1;
    CommonExtension::SetActive(Lock_Transform, locked);
    CommonExtension::SetActive(UnLock_Transform, !locked);
    MetaUi::SetActive(Display_Transform, "SkillImg", !locked);
    MetaUi::SetActive(Display_Transform, "Lock", locked);
    MetaUi::SetText(locked ? Lock_Transform : UnLock_Transform, "Xinxi1/Text", skill);
    MetaUi::SetText(node(), "lockcontenttext", skill);
    // Keeps its defaults for a locked pet, whose path returns before the level is read.
    ReturnValue r;
    if (locked) {
        if (LvText_Text) LvText_Text->SetText(MetaUi::Text("未解锁"));
        SetBadge(3);
        CommonExtension::SetActive(bar, false);
        CommonExtension::SetActive(JingyanItemArea_Transform, false);
        MetaUi::SetActive(node(), "UpBtn", false);
        MetaUi::SetActive(node(), "TipsText", false);
    } else {
        r = ComputePetLevel(index + 1);
        // The table's first step is level 0; a pet in use shows from Lv.1 on.
        if (LvText_Text) LvText_Text->SetText("Lv." + std::to_string(std::max(1, r.lv)));
        // Integer division: levels 0 to 9 take logo 0, levels 10 to 19 logo 1.
        SetBadge(r.lv / 10);
        CommonExtension::SetActive(bar, true);
        CommonExtension::SetActive(JingyanItemArea_Transform, true);
        MetaUi::SetActive(node(), "UpBtn", false);
        MetaUi::SetActive(node(), "TipsText", true);
        SetBar(r.sliderText, r.sliderVal);
    }
    if (JingyanItemArea_Transform)
        for (int i = 0; i < JingyanItemArea_Transform->ChildCount(); ++i) {
            mc::Node* slot = JingyanItemArea_Transform->Child(i);
            // The slots' order in the layout must match kFoods, because child i shows the stock of
            // food i.
            const int count = PropCount(FoodOf(i).first);
            MetaUi::SetActive(slot, "Nums", count >= 1);
            MetaUi::SetActive(slot, "Plus", count < 1);
            if (count >= 1) SetLine(MetaUi::Find(slot, "Nums"), std::to_string(count));
        }
    SwitchPetSkeletonDaiji(index);
    if (locked) return;
    if (r.lv >= kMaxLevel) {
        MetaUi::SetActive(node(), "UpBtn", false);
        SetBar("MAX", 1);
    } else if (IsRankGate(r.lv)) {
        MetaUi::SetActive(node(), "UpBtn", true);
        // This runs on each refresh at a gate, so the listener is replaced, not added.
        MetaUi::Rebind(MetaUi::ButtonOf(node(), "UpBtn"), [this] { UpPetRank(); });
        // The price grows with the rank: a gate at level 20 costs 2 * kRankPrice.
        MetaUi::SetText(node(), "UpBtn/Text", std::to_string(r.lv / 10 * kRankPrice));
        SetBar("MAX", 1);
        // The pet keeps its old badge until the rank is paid for: at level 20 this gives 19 / 10 =
        // 1, where the first pass had set 2.
        SetBadge((r.lv - 1) / 10);
    }
}

// index is the food slot. A pet at the maximum level or at a rank gate only gets a tip, and no
// food is spent.
void PetMainPanel::FeedPet(int index) {
    const int petId = currentPetId + 1;
    const int before = ComputePetLevel(petId).lv;
    if (before >= kMaxLevel) {
        ShowTips(MetaUi::Text("已满级"));
        return;
    }
    if (IsRankGate(before)) {
        ShowTips(MetaUi::Text("请先升阶"));
        return;
    }
    const auto [propId, gain] = FoodOf(index);
    // Presses during a running feeding are dropped, so each animation stands for one food.
    if (!canFeed) return;
    GamePetData* pet = PetOf(petId);
    // Without this food in stock, or without a saved pet, the press opens the wheel and changes
    // nothing.
    if (PropCount(propId) <= 0 || !pet) {
        MetaUi::Open("WheelPanel");
        return;
    }
    canFeed = false;
    GameRoot::Instance()->AddProp(propId, -1);
    pet->petExp = AddSaturated(pet->petExp, gain);
    // Compares with the level taken before the gain, so a gain that crosses several steps still
    // plays the effect once.
    if (ComputePetLevel(petId).lv > before) ShowShengjiAnim();
    // Frees canFeed at its end; without this routine no further feeding would be possible until
    // the panel is entered again.
    StartRoutine(DelaySetShengji(index, propId));
    FreshPanel(currentPetId);
}

void PetMainPanel::UpPetRank() {
    const int petId = currentPetId + 1;
    const int lv = ComputePetLevel(petId).lv;
    GamePetData* pet = PetOf(petId);
    bool found = false;
    const int next = ExpOfLevel(lv + 1, found);
    // Only a pet standing at a rank gate, with a next step on the curve, can rank up.
    if (!pet || !IsRankGate(lv) || !found) return;
    mc::Node* label = MetaUi::Find(node(), "UpBtn/Text");
    auto* t = label ? label->GetComponent<mc::Text>() : nullptr;
    // The price comes from the button's label, so the player pays the number shown; a missing or
    // unreadable label falls back to the formula FreshPanel uses.
    const int price =
        CommonExtension::TryIntParse(t ? t->text : std::string()).value_or(lv / 10 * kRankPrice);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // Too little money opens the coin panel and leaves the pet as it was.
    if (d.currentMoney < price) {
        OpenPanel_GetCoin();
        return;
    }
    d.currentMoney -= price;
    // Sets the exp to the start of the next level instead of adding to it: the pet leaves the gate
    // and its progress there begins at 0.
    pet->petExp = next;
    ShowShengjieAnim();
    FreshPanel(currentPetId);
}

// Accepts indexes 0 to 2; others leave the shown pet alone.
void PetMainPanel::SwitchPet(int index) {
    if (index < 0 || index > 2) return;
    currentPetId = index;
    FreshPanel(index);
}

void PetMainPanel::LeftBtn() {
    if (currentPetId > 0) SwitchPet(currentPetId - 1);
}

// The last step to the right goes from 1 to 2; at 2 the button does nothing.
void PetMainPanel::RightBtn() {
    if (currentPetId <= 1) SwitchPet(currentPetId + 1);
}

void PetMainPanel::SwitchPetSkeletonDaiji(int index) {
    if (!petSkeleton || index < 0 || index >= static_cast<int>(skeletonDataAssets.size())) return;
    // The tracks still refer to the old skeleton's animation, so they are cleared before the data
    // is swapped.
    petSkeleton->ClearTracks();
    petSkeleton->SetSkeletonData(skeletonDataAssets[static_cast<size_t>(index)]);
    petSkeleton->SetAnimation(0, "daiji", true);
}

void PetMainPanel::FreshMoney() {
    if (MoneyText_Text)
        MoneyText_Text->SetText(std::to_string(GameRoot::Instance()->LocalData().currentMoney));
}

void PetMainPanel::OpenPanel_GetCoin() {
    MetaUi::Open("GetCoinPanel");
}

void PetMainPanel::close() {
    MetaUi::ButtonSound();
    Close();
}

void PetMainPanel::ShowShengjiAnim() {
    StartRoutine(Cor_Effect("shengji", 2));
}
void PetMainPanel::ShowShengjieAnim() {
    StartRoutine(Cor_Effect("jinhua2", 1));
}

// Shared by the level-up and rank-up effects: shows the skeleton, plays the animation once and
// hides it after kEffectSeconds. The name is taken by value because the routine runs on after its
// caller has returned.
mc::Routine PetMainPanel::Cor_Effect(std::string animation, int track) {
    if (!shengjiSkeleton) co_return;
    shengjiSkeleton->ClearTracks();
    shengjiSkeleton->node()->SetActive(true);
    shengjiSkeleton->SetAnimation(track, animation, false);
    co_await mc::Wait(kEffectSeconds);
    shengjiSkeleton->node()->SetActive(false);
}

// Flies the food from its slot to the mouth, hides it, then waits kFeedPause more before feeding
// is allowed again. The waits run even if the layout has no flyFood, so the lock is freed either
// way.
mc::Routine PetMainPanel::DelaySetShengji(int index, int propId) {
    mc::Node* food = MetaUi::Find(node(), "flyFood");
    mc::Node* slot = JingyanItemArea_Transform ? JingyanItemArea_Transform->Child(index) : nullptr;
    if (food) {
        food->SetActive(true);
        MetaUi::SetSprite(food, GetImgNameForId(propId));
        // The food is put on its slot before the tween begins, because the move starts from where
        // the node stands.
        if (slot) food->SetPosition(slot->Position());
        if (mouthPos) mc::Tweens::Move(food, mouthPos->Position(), kFlySeconds);
    }
    co_await mc::Wait(kFlySeconds);
    CommonExtension::SetActive(food, false);
    co_await mc::Wait(kFeedPause);
    canFeed = true;
}

// A tip asked for while another is showing is dropped, not queued.
void PetMainPanel::ShowTips(const std::string& text) {
    if (!canClick) return;
    canClick = false;
    StartRoutine(Cor_Tips(text));
}

// Holds canClick until the tip is hidden again; the text is a copy, since it must outlast the call
// that started the routine.
mc::Routine PetMainPanel::Cor_Tips(std::string text) {
    mc::Node* tip = MetaUi::Find(node(), "TipsTextCommon");
    CommonExtension::SetActive(tip, true);
    SetLine(tip, text);
    co_await mc::Wait(kTipSeconds);
    CommonExtension::SetActive(tip, false);
    canClick = true;
}

std::string PetMainPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string PetMainPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
