// The bag (props, shooter skins, head pictures) and the in-level prop shop.
#include <gtest/gtest.h>

#include "Meta2Fixture.h"
#include "balls/GameManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/GameRoot.h"
#include "meta/BagItem.h"
#include "meta/CommonItem.h"
#include "meta/GameBagPanel.h"
#include "meta/PropsPanel.h"
#include "ui/GameMainPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SDKMgr.h"

namespace {

// The tests enter the hall or a level with a shaped record, drive the panels through their own
// methods or buttons, then compare what is shown with what the record holds.
struct BagTest : Meta2Fixture {
    std::string Say(const std::string& key) { return LanguageManager::Instance()->GetString(key); }
    // Opens the bag as the hall's bag button does.
    GameBagPanel* OpenBag() {
        auto* bag = UIManager::Instance()->OpenUI<GameBagPanel>();
        // The init is called by its name as a separate step after opening, then one frame passes
        // before a test reads the tiles.
        if (bag) UICalls::Call(bag->node(), "GameBagPanel.InitGameBag");
        Step(1);
        return bag;
    }
    // Item ids in tile order. Empty references are skipped, so the result can be shorter than
    // bagItems.
    std::vector<int> EntryIds(GameBagPanel* bag) {
        std::vector<int> ids;
        for (auto& r : bag->bagItems)
            if (r) ids.push_back(r->ItemId());
        return ids;
    }
    // A missing text gives a placeholder, so a comparison fails with a readable value instead of
    // dereferencing null.
    static std::string Text(mc::Text* t) { return t ? t->text : "<none>"; }
    // A node under a hidden parent counts as not shown, even when it is active itself.
    static bool Shown(mc::Node* n) { return n && n->ActiveInHierarchy(); }
    // Sets the flag on an entry already in the list; an id that is not there changes nothing. Used
    // while shaping the record, before the hall loads and the bag reads it.
    void Own(nrbf::RecordList<UserItem>& items, int id) {
        for (UserItem& u : items)
            if (u.id == id) u.have = true;
    }
    // One character per tile in list order, x for a visible mark, so x-- means the first of three.
    // With equipped set it reads the mark of the item in use, otherwise that of the tile selected
    // for viewing; the two can differ.
    std::string Marks(const std::vector<mc::Ref<CommonItem>>& items, bool equipped) {
        std::string out;
        for (auto& r : items) out += Shown(equipped ? r->Checkmark : r->checkedImg) ? 'x' : '-';
        return out;
    }
};

TEST_F(BagTest, NewPlayersBagListsHeldPropsAndShowsTheFirst) {
    EnterHall();
    GameBagPanel* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(EntryIds(bag), (std::vector<int>{2, 3, 4, 5, 13}));  // 14 and 16 are held 0 times
    // Tabs count from 1, so this is the tab whose sprite is checked as Tab1.
    EXPECT_EQ(bag->currentIndex, 1);
    EXPECT_EQ(SpriteIn(bag->node(), "Tab1"), "tab_on");
    EXPECT_EQ(SpriteIn(bag->node(), "Tab2"), "tab_off");
    EXPECT_EQ(Text(bag->PropName_Text), Say("牛奶"));
    EXPECT_EQ(Text(bag->PropNums_Text), Say("数量:") + "1");
    EXPECT_EQ(bag->PropImg_Image->sprite, "item_food_1");
    EXPECT_EQ(Text(bag->PropContext_Text), Say("牛奶说明")) << "a description, not the name again";
    EXPECT_TRUE(Shown(bag->bagItems[0]->checkedImg))
        << "the tile shown in the detail area is the selected one";
    // Tile 1 is item 3, held 10 times.
    EXPECT_EQ(TextIn(bag->bagItems[1]->node(), "Count"), "10");
    StepSeconds(0.4f);
    Shot("bag_props");

    // Selecting moves the single check mark, so the previous tile has to lose it, and refills
    // name, count and description.
    bag->bagItems[1]->Select();
    EXPECT_TRUE(Shown(bag->bagItems[1]->checkedImg));
    EXPECT_FALSE(Shown(bag->bagItems[0]->checkedImg));
    EXPECT_EQ(Text(bag->PropName_Text), Say("蛋糕"));
    EXPECT_EQ(Text(bag->PropNums_Text), Say("数量:") + "10");
    EXPECT_EQ(Text(bag->PropContext_Text), Say("蛋糕说明"));
    // A prop that is not a food has no display name; its description says what it does.
    bag->SelectBagItem(13);
    EXPECT_EQ(Text(bag->PropName_Text), "");
    EXPECT_EQ(Text(bag->PropContext_Text), Say("消除屏幕中一半的球"));
    EXPECT_EQ(bag->PropImg_Image->sprite, "skill_thunder");
}

// Both classes have a GetPropName, and the two must agree. A key that is not a food, the empty one
// included, gives an empty text rather than the key itself.
TEST_F(BagTest, DisplayNamesOfTheFoodKeys) {
    const std::pair<const char*, const char*> cases[] = {{"milk", "牛奶"},       {"cake", "蛋糕"},
                                                         {"chickenleg", "鸡腿"}, {"cookies", "饼干"},
                                                         {"闪电箭", ""},         {"", ""}};
    for (auto& [key, shown] : cases) {
        EXPECT_EQ(GameBagPanel::GetPropName(key), shown) << key;
        EXPECT_EQ(BagItem::GetPropName(key), shown) << key;
    }
}

TEST_F(BagTest, ReopenedBagCountsWhatTheRecordHoldsNow) {
    EnterHall();
    GameBagPanel* bag = OpenBag();
    bag->close();
    StepSeconds(0.4f);
    GameRoot::Instance()->AddProp(14, 2);  // won somewhere else meanwhile
    GameRoot::Instance()->AddProp(2, -1);  // and the only milk fed to the pet
    OpenBag();
    Step(1);
    // Item 2 went from 1 to 0 and drops out, item 14 went from 0 to 2 and comes in, so there are
    // still five entries. The child count shows that the tiles of the first opening are not left
    // beside the new ones.
    EXPECT_EQ(EntryIds(bag), (std::vector<int>{3, 4, 5, 13, 14}));
    EXPECT_EQ(bag->BagList_Transform->ChildCount(), 5);
    // Item 3 now leads the list with 10 held, so this 0 belongs to the milk: the detail area is
    // still on it.
    EXPECT_EQ(Text(bag->PropNums_Text), Say("数量:") + "0");
}

TEST_F(BagTest, ShooterTabEquipsOwnedSkinsOnly) {
    EnterHall([&](LocalData& d) { Own(d.shooter, 102); });
    GameBagPanel* bag = OpenBag();
    mc::Node* use = bag->BtnUse_Transform;
    // Choosing the tab twice must leave three tiles, not six.
    bag->BagSelect(2);
    bag->BagSelect(2);
    // Asserted because the tiles are indexed directly below; with fewer of them those reads would
    // run past the end.
    ASSERT_EQ(bag->fashetaiItems.size(), 3u);
    EXPECT_EQ(bag->ShooterList_Transform->ChildCount(), 3);
    EXPECT_EQ(bag->fashetaiItems[0]->CurrentIndex(), 101);
    EXPECT_EQ(bag->fashetaiItems[2]->CurrentIndex(), 103);
    EXPECT_EQ(Marks(bag->fashetaiItems, true), "x--");
    EXPECT_EQ(Marks(bag->fashetaiItems, false), "x--");
    EXPECT_FALSE(Shown(use)) << "the equipped skin needs no use button";
    EXPECT_EQ(Text(bag->ShooterText_Text), Say("经典发射台"));
    // Under the name, the skin's state, not the tab's name.
    auto state = [&] { return TextIn(bag->node(), "fashetacontext"); };
    EXPECT_EQ(state(), Say("已装备"));

    // A skin the player does not own is only shown.
    ASSERT_TRUE(PressIn(bag->fashetaiItems[2]->node(), "Background"));
    // Viewing moves the selection mark alone; the equipped mark and the record wait for the use
    // button.
    EXPECT_EQ(Marks(bag->fashetaiItems, false), "--x");
    EXPECT_FALSE(Shown(use));
    EXPECT_EQ(bag->fashetaimg_Image->sprite, "shooter_103");
    EXPECT_EQ(state(), Say("商店获取"));

    // Tile 1 is skin 102, owned through the shaped record, so viewing it brings up the use button.
    ASSERT_TRUE(PressIn(bag->fashetaiItems[1]->node(), "Background"));
    ASSERT_TRUE(Shown(use));
    EXPECT_EQ(state(), Say("已拥有"));
    StepSeconds(0.4f);
    Shot("bag_shooters");
    ASSERT_TRUE(PressIn(bag->node(), "BtnUse"));
    EXPECT_EQ(Record().shooterIndex, 102);
    EXPECT_EQ(Marks(bag->fashetaiItems, true), "-x-");
    EXPECT_FALSE(Shown(use));
    EXPECT_EQ(state(), Say("已装备"));
    // Equipping on the shooter tab leaves the head picture as it was.
    EXPECT_EQ(Record().headImgIndex, 201);
}

TEST_F(BagTest, HeadTabListsPicturesFrom201AndEquipsOwnedOnes) {
    EnterHall([&](LocalData& d) { Own(d.headimgs, 205); });
    GameBagPanel* bag = OpenBag();
    bag->BagSelect(3);
    // Tile i stands for picture 201 + i: tile 3 is 204 and tile 4 is 205.
    ASSERT_EQ(bag->touxiangItems.size(), 7u);
    EXPECT_EQ(bag->touxiangItems.front()->CurrentIndex(), 201);
    EXPECT_EQ(bag->touxiangItems.back()->CurrentIndex(), 207);
    EXPECT_EQ(SpriteIn(bag->touxiangItems[3]->node(), "Icon"), "head_204");
    EXPECT_EQ(Marks(bag->touxiangItems, true), "x------");
    bag->touxiangItems[4]->click();
    EXPECT_TRUE(Shown(bag->BtnUse_Transform));
    EXPECT_EQ(Text(bag->HeadText_Text), Say("猫头鹰"));
    // The open tab decides which index the use button writes, so shooterIndex stays 101 here.
    bag->Button_Use();
    EXPECT_EQ(Record().headImgIndex, 205);
    EXPECT_EQ(Marks(bag->touxiangItems, true), "----x--");
    EXPECT_EQ(Record().shooterIndex, 101);
    StepSeconds(0.4f);
    Shot("bag_heads");
}

TEST_F(BagTest, ShopIgnoresPagesOutsideItsGroups) {
    EnterHall();
    auto* shop = Open<PropsPanel>();
    ASSERT_NE(shop, nullptr);
    // OpenPanel counts pages from 1 while allProps counts from 0, so page 3 shows allProps[2].
    // With four groups the valid pages are 1 to 4; a call with 0, 5 or -1 leaves the earlier page
    // selected and shown.
    ASSERT_EQ(shop->allProps.size(), 4u);
    shop->OpenPanel(3);
    for (int bad : {0, 5, -1}) {
        shop->OpenPanel(bad);
        EXPECT_EQ(shop->selectIndex, 3) << bad;
        EXPECT_TRUE(Shown(shop->allProps[2])) << bad;
    }
    shop->OpenPanel(4);
    EXPECT_FALSE(Shown(shop->allProps[2]));
    EXPECT_TRUE(Shown(shop->allProps[3]));
    // Child 1 is the offer bought with coins in the tests below; child 0 of this same group is the
    // advert offer.
    mc::Node* offer = shop->allProps[3]->Child(1);
    EXPECT_EQ(TextIn(offer, "ProductName"), Say("陨石"));
    EXPECT_EQ(TextIn(offer, "Desc"), Say("落下多颗陨石，消除被砸中的所有球"));
    EXPECT_EQ(TextIn(shop->node(), "Title"), Say("道具"));
}

TEST_F(BagTest, TooFewCoinsOpenTheCoinShopAndTakeNothing) {
    // One coin short of the price of 200, the closest amount that must fail.
    EnterHall([](LocalData& d) { d.currentMoney = 199; });
    auto* shop = Open<PropsPanel>();
    shop->OpenPanel(2);
    const int wind = PropCount(14);
    ASSERT_TRUE(PressIn(shop->allProps[1]->Child(1), "BtnBuy"));  // 200 coins
    EXPECT_EQ(Coins(), 199);
    EXPECT_EQ(PropCount(14), wind);
    // Passes when the coin shop is registered or when the log names it, so the attempt to open it
    // is enough.
    EXPECT_TRUE(UIManager::Instance()->GetRegistered("GetCoinPanel") != nullptr || LogHas("GetCoinPanel"));
    EXPECT_FALSE(Shown(shop->flyeffect_Transform));
}

TEST_F(BagTest, BoughtWindFliesToTheSkillsAndFiresAtOnce) {
    // Exactly the price of one wind prop, so the purchase has to leave 0 coins.
    if (!EnterLevel(6, [](LocalData& d) { d.currentMoney = 200; })) GTEST_SKIP() << "no HUD bridge";
    GameMainPanel* hud = Existing<GameMainPanel>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(PropCount(14), 0);
    ASSERT_EQ(GameManager::Existing()->gameState, GameState::Running);
    // With none of item 14 held, the skill button opens the shop instead of firing, and the game
    // goes from Running to Ready.
    hud->Button_Skill(2);
    auto* shop = Existing<PropsPanel>();
    ASSERT_NE(shop, nullptr) << "the HUD opens the shop";
    EXPECT_EQ(GameManager::Existing()->gameState, GameState::Ready);
    shop->OpenPanel(2);
    Step(1);
    EXPECT_EQ(TextIn(shop->node(), "CoinNums"), "200");
    Shot("props");

    ASSERT_TRUE(PressIn(shop->allProps[1]->Child(1), "BtnBuy"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PropCount(14), 1);
    EXPECT_EQ(TextIn(shop->node(), "CoinNums"), "0");
    EXPECT_TRUE(Shown(shop->MaskPanel_Transform));
    // The purchase is booked at the press but the prop is used later: after 1.0 s the count is
    // still 1, after 1.3 s it is spent and the shop is closed.
    StepSeconds(1.0f);
    EXPECT_EQ(PropCount(14), 1) << "the skill fires when the prop lands";
    StepSeconds(0.3f);
    EXPECT_EQ(PropCount(14), 0);
    EXPECT_FALSE(shop->node()->ActiveSelf());
}

TEST_F(BagTest, AdvertOfferGivesThreePropsWhenTheHostAnswers) {
    if (!EnterLevel(6)) GTEST_SKIP() << "no HUD bridge";
    GameRoot::Instance()->noad = false;
    Existing<GameMainPanel>()->Button_Skill(4);
    auto* shop = Existing<PropsPanel>();
    ASSERT_NE(shop, nullptr);
    shop->OpenPanel(4);
    ASSERT_TRUE(PressIn(shop->allProps[3]->Child(0), "BtnBuy"));
    // The press leaves a request waiting under this name; the props are granted when CallBack
    // arrives with the same name.
    EXPECT_EQ(SDKMgr::Instance()->PendingName(), "daoju");
    EXPECT_EQ(PropCount(16), 0);
    SDKMgr::Instance()->CallBack("daoju");
    EXPECT_EQ(PropCount(16), 3);
    StepSeconds(1.3f);
    EXPECT_EQ(PropCount(16), 2) << "one of them is used at once";
    EXPECT_FALSE(shop->node()->ActiveSelf());
}

// Leaving without a purchase must undo the Ready state that opening the shop brought, or the level
// would stay halted.
TEST_F(BagTest, ClosingTheShopSetsTheChainRollingAgain) {
    if (!EnterLevel(6)) GTEST_SKIP() << "no HUD bridge";
    Existing<GameMainPanel>()->Button_Skill(2);
    auto* shop = Existing<PropsPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(GameManager::Existing()->gameState, GameState::Ready);
    ASSERT_TRUE(PressIn(shop->node(), "BtnClose"));
    Step(1);
    EXPECT_FALSE(shop->node()->ActiveSelf());
    EXPECT_EQ(GameManager::Existing()->gameState, GameState::Running);
}

}  // namespace
