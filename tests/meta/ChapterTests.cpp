// The chapter list: one card per chapter with its lock, stars and picture; an open card shows its chapter
// on the map and closes the list. Also the two minimal panels.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "meta/BagPanel.h"
#include "meta/ChapterItem.h"
#include "meta/ChapterPanel.h"
#include "meta/GameHallPanel.h"
#include "meta/MainPanel.h"
#include "ui/UIManager.h"

namespace {
struct ChapterTest : HallFixture {
    // The results of both presses are dropped, so a list that was never made shows only as a null
    // return; check the pointer before handing it to Card().
    ChapterPanel* OpenList() {
        Press("chuanguanmoshi");
        Press("BtnChapter");
        return UIManager::Instance()->UIisExist<ChapterPanel>();
    }
    // Takes the chapter number, counted from 1, while children count from 0: chapter 3 is child 2.
    // This relies on the cards standing in chapter order.
    ChapterItem* Card(ChapterPanel* p, int index) {
        return p->ChapterContent_Transform->Child(index - 1)->GetComponent<ChapterItem>();
    }
};
}  // namespace

// Chapter 3 spans levels 41 to 60, so its card can earn 20 * 3 = 60 stars. Levels 41 and 60 are
// its two ends and give 3 + 2 = 5; counting level 61 as well would give 8/60.
TEST_F(ChapterTest, CardsShowLocksStarsAndPictures) {
    EnterHall([](LocalData& d) {
        d.maxLevel = 41;
        for (auto& s : d.levelStars) {
            if (s.level == 41) s.starNum = 3;
            if (s.level == 60) s.starNum = 2;
            if (s.level == 61) s.starNum = 3;  // the next chapter's
        }
    });
    ChapterPanel* p = OpenList();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ChapterContent_Transform->ChildCount(), 10);
    ChapterItem* c3 = Card(p, 3);
    EXPECT_EQ(c3->topText->text, "Secret Swamp") << "the chapter's own name";
    EXPECT_EQ(c3->levelText->text, "Level 41-60");
    EXPECT_EQ(c3->progressText->text, "5/60");
    EXPECT_FLOAT_EQ(c3->slider->value, 5.0f / 60);
    EXPECT_EQ(c3->bgIcon->sprite, "photo_03");
    EXPECT_TRUE(c3->enterBtn->node()->ActiveSelf());
    EXPECT_FALSE(c3->lockImg->ActiveSelf());
    // Chapter 4 begins at level 61, beyond the highest level 41, so the button and the lock trade
    // places.
    ChapterItem* c4 = Card(p, 4);
    EXPECT_FALSE(c4->enterBtn->node()->ActiveSelf());
    EXPECT_TRUE(c4->lockImg->ActiveSelf());
    EXPECT_EQ(Card(p, 10)->bgIcon->sprite, "photo_10");
    Shot("chapters");
}

// Level 40 is the last of chapter 2 (21-40). Together with the test above, where 41 opens chapter
// 3, this pins the exact level at which a card unlocks.
TEST_F(ChapterTest, LockedAtTheChaptersFirstLevelMinusOne) {
    EnterHall([](LocalData& d) { d.maxLevel = 40; });
    ChapterPanel* p = OpenList();
    EXPECT_TRUE(Card(p, 3)->lockImg->ActiveSelf());
    EXPECT_TRUE(Card(p, 2)->enterBtn->node()->ActiveSelf());
}

// With highest level 70 the hall starts on chapter 4 (61-80), so finding chapter 2 afterwards
// proves that the card moved the map. Its first button then reads (2 - 1) * 20 + 1 = 21.
TEST_F(ChapterTest, OpenCardShowsItsChapterAndClosesTheList) {
    EnterHall([](LocalData& d) { d.maxLevel = 70; });
    ChapterPanel* p = OpenList();
    ASSERT_TRUE(p->node()->ActiveInHierarchy());
    Card(p, 2)->enterBtn->Press();
    GameHallPanel* h = Hall();
    EXPECT_EQ(h->currentChapter, 2);
    EXPECT_EQ(HallText("Level01/LevelNum"), "21");
    EXPECT_EQ(SpriteOf("Tile2"), "map_02_02");
    EXPECT_FALSE(p->node()->ActiveSelf());
    EXPECT_TRUE(h->BackArrow_Transform->ActiveSelf());
    EXPECT_EQ(UIManager::Instance()->Top(), h);
}

TEST_F(ChapterTest, CardsAreMadeOnceAndKeepTheirFirstState) {
    EnterHall([](LocalData& d) { d.maxLevel = 20; });
    ChapterPanel* p = OpenList();
    p->close();
    // Level 21 would open chapter 2, but the reopened list is the same panel and still shows the
    // lock computed at highest level 20. Ten children also show that reopening adds no second set
    // of cards.
    Record().maxLevel = 21;
    ASSERT_EQ(OpenList(), p);
    EXPECT_EQ(p->ChapterContent_Transform->ChildCount(), 10);
    EXPECT_TRUE(Card(p, 2)->lockImg->ActiveSelf());
}

TEST_F(ChapterTest, MainPanelOpensTheBagPanel) {
    EnterHall();
    auto* main = dynamic_cast<MainPanel*>(UIManager::Instance()->OpenUI("MainPanel"));
    ASSERT_NE(main, nullptr);
    main->OpenBag();
    auto* bag = UIManager::Instance()->UIisExist<BagPanel>();
    ASSERT_NE(bag, nullptr);
    // Emptied just before the call, so the line found below can only come from Test().
    mc::Log::ClearCaptured();
    bag->Test();
    EXPECT_TRUE(LogHas("test ui BagPanel"));
}
