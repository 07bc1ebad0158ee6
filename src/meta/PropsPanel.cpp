/*
 * Sells the prop of one skill and uses it straight away. OpenPanel picks the page and binds its
 * offer buttons; the coin path and the advert path both add the prop through GameRoot and then
 * meet in GetSkill, which plays the flight and starts Cor_UseSkill. They share selectIndex, which
 * counts from 1 and is used as selectIndex - 1 on the arrays.
 */
#include "meta/PropsPanel.h"

#include "balls/GameManager.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "path/BezierPathController.h"
#include "ui/GameMainPanel.h"
#include "ui/UIManager.h"

void PropsPanel::RegisterCalls() {
    UICalls::Register<PropsPanel>("OpenPanel", &PropsPanel::OpenPanel);
    UICalls::Register<PropsPanel>("Fresh", &PropsPanel::Fresh);
    UICalls::Register<PropsPanel>("Button_CLose", &PropsPanel::Button_CLose);
    UICalls::Register<PropsPanel>("Buy", &PropsPanel::Buy);
    UICalls::Register<PropsPanel>("close", &PropsPanel::close);
}

void PropsPanel::Fields(mc::FieldVisitor& v) {
    v.Link("allProps", allProps);
    v.Field("selectIndex", selectIndex);
    v.Link("CoinNums_Text", CoinNums_Text);
    v.Link("MaskPanel_Transform", MaskPanel_Transform);
    v.Link("flyeffect_Transform", flyeffect_Transform);
}

void PropsPanel::OnEnter() {
    UIBase::OnEnter();
    SetCoins();
    MetaUi::AdButtonShown();
}

void PropsPanel::SetCoins() {
    if (CoinNums_Text) CoinNums_Text->SetText(std::to_string(GameRoot::Instance()->LocalData().currentMoney));
}

// Index 3 shows allProps[2] and reads contentss[2]. An index outside 1 to the size of allProps
// returns before selectIndex changes, so the open page stays as it was.
void PropsPanel::OpenPanel(int index) {
    if (index < 1 || index > static_cast<int>(allProps.size())) return;
    selectIndex = index;
    for (int g = 0; g < static_cast<int>(allProps.size()); ++g)
        CommonExtension::SetActive(allProps[static_cast<size_t>(g)], g == index - 1);
    MetaUi::SetText(node(), "Title", MetaUi::Text("道具"));
    mc::Node* group = allProps[static_cast<size_t>(index - 1)];
    if (!group) return;
    const size_t slot = static_cast<size_t>(index - 1);
    // The skill is described once, over its three offers.
    if (slot < contentss.size()) MetaUi::SetText(node(), "SkillDesc", MetaUi::KeyText(contentss[slot]));
    for (int j = 0; j < group->ChildCount(); ++j) {
        mc::Node* offer = group->Child(j);
        // The price is read from the offer's own label, so editing that text changes what
        // BuyWithCoins charges.
        const int price = CommonExtension::TryIntParse([&] {
                              mc::Node* t = offer->FindChild("Text");
                              auto* text = t ? t->GetComponent<mc::Text>() : nullptr;
                              return text ? text->text : std::string();
                          }())
                              .value_or(0);
        const int nums = j == 1 ? 1 : kAdvertProps;
        if (slot < contentss.size()) {
            MetaUi::SetText(offer, "Desc", MetaUi::KeyText(contentss[slot]));
            MetaUi::SetText(offer, "ProductName", MetaUi::KeyText(contentAA[slot]));
        }
        if (j == 0)
            MetaUi::Rebind(MetaUi::ButtonOf(offer, "BtnBuy"), [this] { BuyWithAdvert(); });
        else
            MetaUi::Rebind(MetaUi::ButtonOf(offer, "BtnBuy"),
                           [this, price, nums] { BuyWithCoins(price, nums); });
    }
}

// A balance equal to the price is enough: 100 coins buy an offer of 100, while 99 open the coin
// panel with nothing granted or taken.
void PropsPanel::BuyWithCoins(int price, int nums) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    if (d.currentMoney < price) {
        MetaUi::Open("GetCoinPanel");
        return;
    }
    GameRoot::Instance()->AddProp(skillNum[static_cast<size_t>(selectIndex - 1)], nums);
    d.currentMoney -= price;
    SetCoins();
    GetSkill();
}

void PropsPanel::BuyWithAdvert() {
    // The panel may be gone when the advert ends, so the callback holds a Ref and tests it before
    // touching a member. The page is read from selectIndex at that moment, not at the press.
    mc::Ref<PropsPanel> self(this);
    MetaUi::RewardedAdvert(
        "daoju",
        [self] {
            PropsPanel* p = self.get();
            if (!p) return;
            GameRoot::Instance()->AddProp(p->skillNum[static_cast<size_t>(p->selectIndex - 1)], kAdvertProps);
            p->GetSkill();
        },
        this);
}

void PropsPanel::GetSkill() {
    mc::Node* fly = flyeffect_Transform;
    if (fly) {
        // A tween left from an earlier purchase would go on changing this node, so it is stopped
        // before size and position are reset.
        mc::Tweens::Kill(fly);
        fly->localScale = {0, 0, 0};
        if (mc::Node* birth = MetaUi::Find(node(), "BirthPosition")) fly->SetPosition(birth->Position());
        fly->SetActive(true);
        MetaUi::SetSprite(fly, GetImgNameForId(skillNum[static_cast<size_t>(selectIndex - 1)]));
    }
    CommonExtension::SetActive(MaskPanel_Transform, true);
    if (fly) {
        GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>();
        const mc::Vec3 target =
            hud && hud->SkillPanel_Transform ? hud->SkillPanel_Transform->Position() : fly->Position();
        mc::Ref<mc::Node> mask(MaskPanel_Transform);
        auto seq = mc::Tweens::NewSequence();
        seq.Append(mc::Tweens::Scale(fly, kGrowScale, kGrowSeconds));
        seq.Append(mc::Tweens::Move(fly, target, kFlySeconds));
        seq.Append(mc::Tweens::Scale(fly, 0.0f, kShrinkSeconds));
        seq.OnComplete([fly = mc::Ref<mc::Node>(fly), mask] {
            CommonExtension::SetActive(fly.get(), false);
            CommonExtension::SetActive(mask.get(), false);
        });
    }
    // Runs even when there is no icon to fly. The flight lasts 0.2 + 0.9 + 0.1 = 1.2 seconds,
    // equal to kUseDelay, so these times must change together. The slot is passed by value and
    // stays the bought one if selectIndex changes during the wait.
    StartRoutine(Cor_UseSkill(selectIndex));
}

mc::Routine PropsPanel::Cor_UseSkill(int slot) {
    co_await mc::Wait(kUseDelay);
    if (GameMainPanel* hud = UIManager::Instance()->UIisExist<GameMainPanel>()) hud->PlaySkill(slot);
    Close();
}

void PropsPanel::Fresh() {
    SetCoins();
    OpenPanel(selectIndex);
}

// Also hands the level back to play, which close() does not: the connect triggers are removed and
// added again before the path moves. A manager that does not exist is skipped.
void PropsPanel::Button_CLose() {
    Close();
    if (GameManager* gm = GameManager::Existing()) gm->gameState = GameState::Running;
    if (BezierPathController* pc = BezierPathController::Existing()) {
        pc->RemoveConnectTriggerAll();
        pc->AddConnectTriggerAll();
        pc->StartMove();
    }
}

void PropsPanel::Buy() {
    MetaUi::Open("GetCoinPanel");
}

void PropsPanel::close() {
    MetaUi::ButtonSound();
    Close();
}

std::string PropsPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string PropsPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
