/*
 * Runs the bag with its three tabs: 1 for props, 2 for shooter skins, 3 for head pictures. Prop
 * tiles are rebuilt from the record by InitGameBag, while skin and picture entries are made once,
 * when BagSelect first opens their tab. Selecting a skin or picture only previews it and keeps its
 * id as pending; use() writes the pending ids to the record. OnEnter and BagSelect therefore first
 * set the pending ids to the equipped ones.
 */
#include "meta/GameBagPanel.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "meta/BagItem.h"
#include "meta/CommonItem.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"

namespace {
void SetText(mc::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetSprite(mc::Image* img, const std::string& s) {
    if (img) img->SetSprite(s);
}
// An id missing from the list counts as not owned; if an id is listed twice, the first entry
// decides.
bool Owns(const nrbf::RecordList<UserItem>& items, int id) {
    for (const UserItem& u : items)
        if (u.id == id) return u.have;
    return false;
}
}  // namespace

void GameBagPanel::RegisterCalls() {
    UICalls::Register<GameBagPanel>("InitGameBag", &GameBagPanel::InitGameBag);
    UICalls::Register<GameBagPanel>("BagSelect", &GameBagPanel::BagSelect);
    UICalls::Register<GameBagPanel>("Button_Use", &GameBagPanel::Button_Use);
    UICalls::Register<GameBagPanel>("close", &GameBagPanel::close);
}

void GameBagPanel::Fields(mc::FieldVisitor& v) {
    v.Field("currentIndex", currentIndex);
    v.Field("fashetaiImgs", fashetaiImgs);
    v.Field("touxiangImgs", touxiangImgs);
    v.Link("BagList_Transform", BagList_Transform);
    v.Link("ShooterList_Transform", ShooterList_Transform);
    v.Link("HeadImgList_Transform", HeadImgList_Transform);
    v.Link("PropName_Text", PropName_Text);
    v.Link("PropContext_Text", PropContext_Text);
    v.Link("PropNums_Text", PropNums_Text);
    v.Link("PropImg_Image", PropImg_Image);
    v.Link("ShooterText_Text", ShooterText_Text);
    v.Link("fashetaimg_Image", fashetaimg_Image);
    v.Link("HeadText_Text", HeadText_Text);
    v.Link("HeadImgs_Image", HeadImgs_Image);
    v.Link("BtnUse_Transform", BtnUse_Transform);
    v.Link("UseTip_Transform", UseTip_Transform);
    v.Link("fashetacontext_Text", fashetacontext_Text);
}

void GameBagPanel::OnEnter() {
    ActionUIBase::OnEnter();
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // The pending ids start as the equipped ones, so a use() before any selection writes back what
    // is already there.
    currentSelectFashetaiId = d.shooterIndex;
    currentTouxiangId = d.headImgIndex;
    ShowTab(currentIndex);
}

void GameBagPanel::InitGameBag() {
    // The list is made again at every opening, so its counts are those of the record now (props are
    // used in levels and won in the hall between two openings).
    const bool first = !isInit;
    isInit = true;
    BuildPropList();
    const auto& props = GameRoot::Instance()->LocalData().gameProps;
    // With no prop records the detail area is left as it was.
    if (!props.empty()) {
        const GameProp& p = props.front();
        // The detail area shows the first record, with the coins' text when it holds none.
        ShowProp(p.propId, p.propNums, GetPropName(p.propName));
        SetText(PropContext_Text, MetaUi::KeyText(DescriptionKeyForId(p.propNums > 0 ? p.propId : 1)));
        // The tile of the item the detail area shows is the selected one.
        for (auto& ref : bagItems)
            if (BagItem* item = ref.get()) item->SetCheck(item->ItemId() == p.propId);
    }
    // From the second call on the current tab is kept and its marks refreshed; only the first call
    // goes to the props tab.
    if (!first) {
        FreshGameBag();
        return;
    }
    currentIndex = 1;
    ShowTab(currentIndex);
}

void GameBagPanel::BuildPropList() {
    for (auto& ref : bagItems)
        if (BagItem* item = ref.get()) {
            // The old tile is hidden before it is destroyed, so it does not show beside the new
            // ones even if the destruction takes effect later.
            item->node()->SetActive(false);
            mc::World::Get().Destroy(item->node());
        }
    bagItems.clear();
    if (!BagList_Transform) return;
    for (const GameProp& p : GameRoot::Instance()->LocalData().gameProps) {
        // Props the player has run out of stay in the record but get no tile.
        if (p.propNums <= 0) continue;
        mc::Node* entry = ResourceManager::Instance()->Instantiate("BagItem", BagList_Transform);
        auto* item = entry ? entry->GetComponent<BagItem>() : nullptr;
        if (!item) continue;
        item->InitItem(p.propId, p.propNums, p.propName, this);
        bagItems.emplace_back(item);
    }
}

// Fills the name, picture and count but not the description, which the callers set because
// InitGameBag shows the coins' text for an empty first record.
void GameBagPanel::ShowProp(int id, int count, const std::string& nameKey) {
    SetText(PropName_Text, MetaUi::KeyText(nameKey));
    SetSprite(PropImg_Image, GetImgNameForId(id));
    SetText(PropNums_Text, MetaUi::Text("数量:") + std::to_string(count));
}

// Shows the equipped item of the current tab again and renews its equipped mark through use(). The
// pending ids must already equal the record's, because selecting an equipped item leaves them
// alone and use() then stores them. On the props tab this does nothing.
void GameBagPanel::FreshGameBag() {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    if (currentIndex == 3) {
        SelectTouxiang(d.headImgIndex);
        use();
    } else if (currentIndex == 2) {
        SelectFasheTai(d.shooterIndex);
        use();
    }
}

void GameBagPanel::BagSelect(int index) {
    MetaUi::ButtonSound();
    if (index < 1 || index > 3) return;  // the bag has three tabs
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // Changing tabs drops a selection that was not put on. This matters because use() stores both
    // ids, whichever tab is open.
    currentSelectFashetaiId = d.shooterIndex;
    currentTouxiangId = d.headImgIndex;
    currentIndex = index;
    auto build = [](std::vector<mc::Ref<CommonItem>>& items, const std::vector<std::string>& imgs,
                    mc::Node* list, const char* templ, int base) {
        // Entries already made are kept, so coming back to a tab adds no duplicates. Only the
        // length of the image list is used here, since each entry takes its picture from its id.
        if (!items.empty() || !list) return;
        for (int i = 0; i < static_cast<int>(imgs.size()); ++i) {
            mc::Node* entry = ResourceManager::Instance()->Instantiate(templ, list);
            auto* item = entry ? entry->GetComponent<CommonItem>() : nullptr;
            if (!item) continue;
            item->Init(base + i);
            items.emplace_back(item);
        }
    };
    // CommonItem::Init adds 1 to the number it gets, so pictures have ids from 201 and skins from
    // 101.
    if (index == 3) build(touxiangItems, touxiangImgs, HeadImgList_Transform, "HeadItem", 200);
    if (index == 2) build(fashetaiItems, fashetaiImgs, ShooterList_Transform, "ShooterItem", 100);
    if (index == 1) {
        CommonExtension::SetActive(BtnUse_Transform, true);
        CommonExtension::SetActive(UseTip_Transform, false);
    }
    ShowTab(index);
    // This comes after the entries are built and currentIndex is set: it reads the tab number and
    // needs the entries to put the marks on.
    FreshGameBag();
}

// Switches the view only: for index 2, Page2 is shown and Tab2 gets the lit sprite while the other
// two are turned off. The caller keeps currentIndex in step.
void GameBagPanel::ShowTab(int index) {
    for (int t = 1; t <= 3; ++t) {
        MetaUi::SetActive(node(), "Page" + std::to_string(t), t == index);
        MetaUi::SetPartSprite(node(), "Tab" + std::to_string(t), t == index ? "tab_on" : "tab_off");
    }
}

// The first loop runs over all tiles so that earlier selections lose their mark; the second fills
// the detail area from the first tile with this id. An id without a tile clears the marks and
// leaves the detail area unchanged.
void GameBagPanel::SelectBagItem(int id) {
    for (auto& ref : bagItems)
        if (BagItem* item = ref.get()) item->SetCheck(item->ItemId() == id);
    for (auto& ref : bagItems) {
        BagItem* item = ref.get();
        if (!item || item->ItemId() != id) continue;
        ShowProp(id, item->Count(), item->PropName());
        SetText(PropContext_Text, MetaUi::KeyText(DescriptionKeyForId(id)));
        return;
    }
}

// Previews a skin without equipping it. The equipped skin needs no Use button and leaves the
// pending id alone; another skin becomes pending, and its button shows only when it is owned,
// since use() stores the pending id as it stands.
void GameBagPanel::SelectFasheTai(int id) {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    SetText(ShooterText_Text, MetaUi::KeyText(ItemTable::TypeForId(id)));
    for (auto& ref : fashetaiItems)
        if (CommonItem* item = ref.get()) item->SetXuanzhong(item->CurrentIndex() == id);
    if (id == d.shooterIndex) {
        CommonExtension::SetActive(BtnUse_Transform, false);
    } else {
        currentSelectFashetaiId = id;
        CommonExtension::SetActive(BtnUse_Transform, Owns(d.shooter, id));
    }
    ShowCosmeticState("fashetacontext", Owns(d.shooter, id), id == d.shooterIndex);
    SetSprite(fashetaimg_Image, GetImgNameForId(id));
}

// Works as SelectFasheTai does, but on the picture's own pending id, owned list and texts.
void GameBagPanel::SelectTouxiang(int id) {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    SetText(HeadText_Text, MetaUi::KeyText(ItemTable::TypeForId(id)));
    for (auto& ref : touxiangItems)
        if (CommonItem* item = ref.get()) item->SetXuanzhong(item->CurrentIndex() == id);
    if (id == d.headImgIndex) {
        CommonExtension::SetActive(BtnUse_Transform, false);
    } else {
        currentTouxiangId = id;
        CommonExtension::SetActive(BtnUse_Transform, Owns(d.headimgs, id));
    }
    ShowCosmeticState("HeadContext", Owns(d.headimgs, id), id == d.headImgIndex);
    SetSprite(HeadImgs_Image, GetImgNameForId(id));
}

void GameBagPanel::ShowCosmeticState(const std::string& line, bool owned, bool equipped) {
    // Under a skin's or a picture's name: whether it is on, the player's to put on, or still to get.
    MetaUi::SetText(node(), line, MetaUi::KeyText(equipped ? "已装备" : owned ? "已拥有" : "商店获取"));
}

void GameBagPanel::Button_Use() {
    MetaUi::ButtonSound();
    // The props tab has nothing to equip, so a press there only makes the sound.
    if (currentIndex == 2 || currentIndex == 3) use();
}

// Stores both pending ids, whichever tab is open. The other tab's id was set to the equipped one
// by BagSelect, so putting on skin 103 leaves the head picture as it is. Entries of a tab not yet
// opened do not exist, and their loop simply does nothing.
void GameBagPanel::use() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    for (auto& ref : fashetaiItems)
        if (CommonItem* item = ref.get()) item->SetZhuangbei(item->CurrentIndex() == currentSelectFashetaiId);
    CommonExtension::SetActive(BtnUse_Transform, false);
    d.shooterIndex = currentSelectFashetaiId;
    // The pending item has just become the equipped one, so the line under its name can be set
    // without asking the record again.
    if (currentIndex == 2) ShowCosmeticState("fashetacontext", true, true);
    if (currentIndex == 3) ShowCosmeticState("HeadContext", true, true);
    for (auto& ref : touxiangItems)
        if (CommonItem* item = ref.get()) item->SetZhuangbei(item->CurrentIndex() == currentTouxiangId);
    d.headImgIndex = currentTouxiangId;
}

void GameBagPanel::close() {
    MetaUi::ButtonSound();
    Close();
}

// Turns the prop name kept in the record into the key of its translated name; a name other than
// these four gives an empty key.
std::string GameBagPanel::GetPropName(const std::string& name) {
    if (name == "milk") return "牛奶";
    if (name == "cake") return "蛋糕";
    if (name == "chickenleg") return "鸡腿";
    if (name == "cookies") return "饼干";
    return "";
}

// Gives the language key of an item's description, not the translated text; callers pass it
// through MetaUi::KeyText. Id 15, for example, has no case here and falls through to its type
// name.
std::string GameBagPanel::DescriptionKeyForId(int id) {
    switch (id) {
        case 1:
            return "金币说明";
        case 2:
            return "牛奶说明";
        case 3:
            return "蛋糕说明";
        case 4:
            return "鸡腿说明";
        case 5:
            return "饼干说明";
        case 13:
            return "消除屏幕中一半的球";
        case 14:
            return "消除路径范围内的所有球";
        case 16:
            return "落下多颗陨石，消除被砸中的所有球";
        default:
            return ItemTable::TypeForId(id);  // an item without its own text shows its name
    }
}

std::string GameBagPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string GameBagPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
