/*
 * Runs one entry of the bag's skin or picture list. Init works out the item id, finds the marks
 * and binds the press; a press passes the id to the bag panel, which in turn sets the marks
 * through SetXuanzhong and SetZhuangbei.
 */
#include "meta/CommonItem.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "frame/CommonExtension.h"
#include "meta/GameBagPanel.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"
#include "ui/UIManager.h"

void CommonItem::Fields(mc::FieldVisitor& v) {
    v.Field("itemType", itemType);
}

void CommonItem::Init(int index) {
    // The bag passes its base number plus the list place, so 100 becomes id 101 and 200 becomes id
    // 201.
    currentIndex = index + 1;
    checkedImg = MetaUi::Find(node(), "checkedImg");
    Checkmark = MetaUi::Find(node(), "Checkmark");
    lockImg = MetaUi::Find(node(), "lockImg");
    bagPanel = UIManager::Instance()->UIisExist<GameBagPanel>();
    MetaUi::SetPartSprite(node(), "Icon", ItemTable::ImgNameForId(currentIndex));
    MetaUi::Rebind(MetaUi::ButtonOf(node(), "Background"), [this] { click(); });
}

void CommonItem::click() {
    MetaUi::ButtonSound();
    GameBagPanel* p = bagPanel.get();
    if (!p) return;
    // The two kinds have separate selections in the bag, so the id must go to the method of its
    // own kind.
    if (itemType == ItemType::HeadImg)
        p->SelectTouxiang(currentIndex);
    else
        p->SelectFasheTai(currentIndex);
}

void CommonItem::SetXuanzhong(bool state) {
    if (itemType == ItemType::Shooter || itemType == ItemType::HeadImg)
        CommonExtension::SetActive(checkedImg, state);
}

void CommonItem::SetZhuangbei(bool state) {
    if (itemType == ItemType::Shooter || itemType == ItemType::HeadImg)
        CommonExtension::SetActive(Checkmark, state);
}
