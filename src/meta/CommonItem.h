#pragma once
// CommonItem: one entry of the bag's shooter-skin or head-picture list (the "ShooterItem" and
// "HeadItem" templates, which set itemType): its picture, a selection mark and an equipped mark.
// Pressing it shows the item in the bag's detail area.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "meta/ItemType.h"

namespace mc {
class Node;
}
class GameBagPanel;

class CommonItem : public mc::Behaviour {
public:
    MC_COMPONENT(CommonItem)
    ::ItemType itemType = ::ItemType::Shooter;
    int currentIndex = 0;  // the item id
    mc::Node* checkedImg = nullptr;
    mc::Node* Checkmark = nullptr;
    mc::Node* lockImg = nullptr;  // found; the layout keeps it hidden
    mc::Ref<GameBagPanel> bagPanel;

    int CurrentIndex() const { return currentIndex; }

    void Fields(mc::FieldVisitor& v) override;
    // The entry of list place index: item id index + 1.
    void Init(int index);
    void click();
    void SetXuanzhong(bool state);
    void SetZhuangbei(bool state);
};
