/*
 * Shows one bag entry and reports presses on it to the owning panel. InitItem stores the id and
 * panel that Select later uses, while name and picture lookups are left to GameBagPanel and
 * ItemTable.
 */
#include "meta/BagItem.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "meta/GameBagPanel.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"

void BagItem::RegisterCalls() {
    UICalls::Register<BagItem>("Select", &BagItem::Select);
}

void BagItem::Fields(mc::FieldVisitor& v) {
    v.Link("icon", icon);
    v.Link("itemCount", itemCount);
    v.Link("checkedImg", checkedImg);
    v.Link("skillFrame", skillFrame);
}

void BagItem::InitItem(int itemId_, int count_, const std::string& propName_, GameBagPanel* panel) {
    if (icon) icon->SetSprite(GetImgNameForId(itemId_));
    if (itemCount) itemCount->SetText(std::to_string(count_));
    // A refilled entry starts unmarked, whatever it showed before; SetCheck later switches only
    // checkedImg.
    CommonExtension::SetActive(checkedImg, false);
    CommonExtension::SetActive(skillFrame, false);
    itemId = itemId_;
    count = count_;
    gameBagPanel = panel;
    // Stores the looked-up result, so PropName() need not equal the argument.
    propName = GetPropName(propName_);
}

void BagItem::Select() {
    MetaUi::ButtonSound();
    // Before InitItem the reference is empty, and a press only plays the sound.
    if (GameBagPanel* p = gameBagPanel.get()) p->SelectBagItem(ItemId());
}

void BagItem::SetCheck(bool state) {
    CommonExtension::SetActive(checkedImg, state);
}

std::string BagItem::GetPropName(const std::string& name) {
    return GameBagPanel::GetPropName(name);
}
std::string BagItem::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string BagItem::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
