// The level map: the chapter and scroll position from the save record, stars and locks, the highest-level
// marker, the chapter arrows and the way into a level.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"
#include "ui/PreLevelPanel.h"
#include "ui/UIManager.h"

namespace {
struct MapTest : HallFixture {
    // The index is the place within the shown chapter, from 0: on chapter 1, index 4 is level 5,
    // and on chapter 2 it is level 25.
    mc::Button* LevelButton(int i) {
        return Hall()->mapContanier[static_cast<size_t>(i)]->GetComponent<mc::Button>();
    }
    void PressArrow(mc::Node* arrow) { arrow->GetComponent<mc::Button>()->Press(); }
    // 0 at the content's left end and negative further right, down to -(currentvalueX - 640) at
    // the right end.
    float ContentX() { return mc::RectTransform::Of(Hall()->MapContent_Transform)->AnchoredPosition().x; }
    PreLevelPanel* LevelStart() { return UIManager::Instance()->UIisExist<PreLevelPanel>(); }
    // A level that has no entry in the record is passed over silently.
    void SetStars(LocalData& d, int level, int stars) {
        for (auto& s : d.levelStars)
            if (s.level == level) s.starNum = stars;
    }
};
}  // namespace

TEST_F(MapTest, ChapterScrollAndArrowsFollowTheHighestLevel) {
    // The map opens with the highest level's button on screen: centred, or as near the centre as the
    // content's ends allow (level 1 at the left end, level 20 at the right).
    enum Place { Centred, LeftEnd, RightEnd };
    // The chapter is (maxLevel - 1) / 20 + 1, so 20 still gives 1 and 21 gives 2. The back arrow
    // is missing only in chapter 1 and the forward arrow only in chapter 10; it shows in chapter 5
    // even though level 100 leaves chapter 6 locked.
    struct Case {
        int maxLevel, chapter;
        Place place;
        bool back, forward;
    } cases[] = {{1, 1, LeftEnd, false, true},   {6, 1, Centred, false, true},
                 {7, 1, Centred, false, true},   {13, 1, Centred, false, true},
                 {14, 1, Centred, false, true},  {20, 1, RightEnd, false, true},
                 {21, 2, LeftEnd, true, true},   {27, 2, Centred, true, true},
                 {100, 5, RightEnd, true, true}, {200, 10, RightEnd, true, false}};
    for (const Case& c : cases) {
        EnterHall([&](LocalData& d) { d.maxLevel = c.maxLevel; });
        GameHallPanel* h = Hall();
        // 3820 + 1920 - 1080 * 640 / 1136 on this screen.
        EXPECT_NEAR(h->currentvalueX, 5131.55f, 0.01f);
        EXPECT_EQ(h->currentChapter, c.chapter) << c.maxLevel;
        ASSERT_TRUE(Press("chuanguanmoshi"));
        Step(2);
        mc::Vec3 corners[4];
        // Place of the highest level within its chapter: 27 gives 6, while 20, 100 and 200 all
        // give 19, the last button.
        auto* button = mc::RectTransform::Of(h->mapContanier[static_cast<size_t>((c.maxLevel - 1) % 20)]);
        button->SyncChain();
        button->GetWorldCorners(corners);
        EXPECT_GE(corners[0].x, 0) << c.maxLevel;
        EXPECT_LE(corners[2].x, 640) << c.maxLevel;
        const float centre = (corners[0].x + corners[2].x) * 0.5f;
        // At the ends the position is fixed: 0 on the left, -(5131.55 - 640) = -4491.55 on the
        // right. For the centred cases ContentX() cancels out of the comparison, which leaves the
        // button's centre within 0.5 of 320, the middle of the 640 wide screen.
        const float expectX = c.place == LeftEnd    ? 0.0f
                              : c.place == RightEnd ? -(h->currentvalueX - 640)
                                                    : ContentX() + 320 - centre;
        EXPECT_NEAR(ContentX(), expectX, 0.5f) << c.maxLevel;
        EXPECT_EQ(h->BackArrow_Transform->ActiveSelf(), c.back) << c.maxLevel;
        EXPECT_EQ(h->forwardArrow_Transform->ActiveSelf(), c.forward) << c.maxLevel;
        EXPECT_EQ(SpriteOf("Tile1"), "map_" + GameHallPanel::ParseNum(c.chapter) + "_01") << c.maxLevel;
        // Each case boots from the title again, so the world of the last one is cleared first.
        mc::World::Get().Reset();
    }
}

TEST_F(MapTest, ShownMapKeepsTheChapterEndInView) {
    EnterHall([](LocalData& d) { d.maxLevel = 20; });
    ASSERT_TRUE(Press("chuanguanmoshi"));
    Step(2);
    // Level 20 stands near the content's end: the view stops with the content's right edge at its own.
    const float end = -(Hall()->currentvalueX - 640);
    EXPECT_NEAR(ContentX(), end, 0.5f);
    // Dragging to the right brings the chapter's first levels back.
    mc::Input::Push({mc::PointerEvent::Type::Down, {100, 300}});
    Step(1);
    // Ten moves of 40 carry the pointer 400 to the right, with a frame after each so that they
    // arrive as a drag and not as one jump. The bounds below, 350 to 420, leave some room around
    // those 400.
    for (int x = 140; x <= 500; x += 40) {
        mc::Input::Push({mc::PointerEvent::Type::Move, {static_cast<float>(x), 300}});
        Step(1);
    }
    mc::Input::Push({mc::PointerEvent::Type::Up, {500, 300}});
    Step(1);
    EXPECT_GT(ContentX(), end + 350);
    EXPECT_LT(ContentX(), end + 420);
}

TEST_F(MapTest, StarsLocksAndMarkerComeFromTheRecord) {
    EnterHall([this](LocalData& d) {
        d.maxLevel = 5;
        SetStars(d, 1, 3);
        SetStars(d, 2, 2);
        SetStars(d, 3, 1);
        SetStars(d, 7, 3);  // stars beyond the highest level (an old record) do not unlock it
    });
    GameHallPanel* h = Hall();
    EXPECT_EQ(StarSprites(0), "gold gold gold");
    EXPECT_EQ(StarSprites(1), "gold gold grey");
    EXPECT_EQ(StarSprites(2), "gold grey grey");
    EXPECT_EQ(StarSprites(3), "grey grey grey");
    // Level 4 has no stars and is still open, while level 6 is locked: the highest level decides,
    // not the stars.
    EXPECT_EQ(SpriteOf("Level04"), "level_item1");
    EXPECT_EQ(SpriteOf("Level06"), "btn_putong_3");
    EXPECT_EQ(HallText("Level06/LevelNum"), "6");
    // A locked button has no listener at all. The open one has exactly one; a second would handle
    // a single press twice.
    EXPECT_EQ(LevelButton(5)->onClick.ListenerCount(), 0);
    EXPECT_EQ(LevelButton(4)->onClick.ListenerCount(), 1);

    ASSERT_TRUE(h->maxLevel.get());
    // The panel's maxLevel is the marker's node, unlike the record's maxLevel, which is a number.
    // The marker hangs under the button of level 5, index 4.
    EXPECT_EQ(h->maxLevel->Parent(), h->mapContanier[4]);
    EXPECT_TRUE(h->maxLevel->ActiveSelf());
    EXPECT_FALSE(h->firest);
}

TEST_F(MapTest, LevelButtonOpensTheLevelStartScreenAndLockedOnesDoNothing) {
    EnterHall([](LocalData& d) { d.maxLevel = 5; });
    ASSERT_TRUE(Press("chuanguanmoshi"));
    // The locked press has to come first: the null check only means something while no level start
    // screen has been made.
    LevelButton(5)->Press();
    EXPECT_EQ(LevelStart(), nullptr) << "a locked level opens nothing";
    LevelButton(1)->Press();
    ASSERT_NE(LevelStart(), nullptr);
    EXPECT_EQ(LevelStart()->currentLevel, 2);
    EXPECT_TRUE(LevelStart()->node()->ActiveInHierarchy());
}

TEST_F(MapTest, QuickStartAndEndlessHandTheirLevelToTheLevelStartScreen) {
    EnterHall([](LocalData& d) { d.maxLevel = 33; });
    ASSERT_TRUE(Press("wujinmoshi"));
    ASSERT_NE(LevelStart(), nullptr);
    // Endless mode passes 9999 in place of a level from the record. The quick start further down
    // has to replace it with the highest level, 33, so a value left over from this opening would
    // be caught.
    EXPECT_EQ(LevelStart()->currentLevel, 9999);
    LevelStart()->close();
    StepSeconds(0.5f);
    ASSERT_TRUE(Press("chuanguanmoshi"));
    ASSERT_TRUE(Press("BtnQuickStart"));
    EXPECT_EQ(LevelStart()->currentLevel, 33);
}

// Level 100 is the last of chapter 5 (81-100), so the map already stands on the last open chapter
// and the arrow brings a tip instead of chapter 6.
TEST_F(MapTest, ForwardArrowStopsAtTheLastOpenChapter) {
    EnterHall([](LocalData& d) { d.maxLevel = 100; });
    GameHallPanel* h = Hall();
    ASSERT_TRUE(Press("chuanguanmoshi"));
    PressArrow(h->forwardArrow_Transform);
    EXPECT_EQ(h->currentChapter, 5);
    EXPECT_TRUE(Shown("TipsTextCommon"));
    EXPECT_EQ(HallText("TipsTextCommon/Text"), "Coming soon");
    // A tip asked for while the line shows is dropped; the line frees itself after 1.1 s.
    StepSeconds(0.5f);
    h->ShowTipsCommon("other");
    EXPECT_EQ(HallText("TipsTextCommon/Text"), "Coming soon");
    // 0.5 + 0.7 = 1.2 s since the first tip, just past its 1.1 s. The dropped request must not
    // have started the time again, or the line would still be showing.
    StepSeconds(0.7f);
    EXPECT_FALSE(Shown("TipsTextCommon"));
    EXPECT_TRUE(h->canshow_Common);
    PressArrow(h->forwardArrow_Transform);
    EXPECT_TRUE(Shown("TipsTextCommon"));

    // Back one chapter: its levels are all open and the marker stays with level 100.
    PressArrow(h->BackArrow_Transform);
    EXPECT_EQ(h->currentChapter, 4);
    // Chapter 4 starts at 3 * 20 + 1 = 61 and ends at 80. Level 100 lies outside it, so the marker
    // is hidden here and returns with chapter 5.
    EXPECT_EQ(HallText("Level01/LevelNum"), "61");
    EXPECT_EQ(SpriteOf("Tile3"), "map_04_03");
    EXPECT_EQ(SpriteOf("Level20"), "level_item1");
    EXPECT_FALSE(h->maxLevel->ActiveSelf());
    PressArrow(h->forwardArrow_Transform);
    EXPECT_EQ(h->currentChapter, 5);
    EXPECT_TRUE(h->maxLevel->ActiveSelf());
}

TEST_F(MapTest, BackArrowWalksDownToChapterOneAndHides) {
    EnterHall([](LocalData& d) { d.maxLevel = 45; });
    GameHallPanel* h = Hall();
    ASSERT_TRUE(Press("chuanguanmoshi"));
    EXPECT_EQ(h->currentChapter, 3);
    EXPECT_EQ(SpriteOf("Level06"), "btn_putong_3");  // level 46
    PressArrow(h->BackArrow_Transform);
    PressArrow(h->BackArrow_Transform);
    EXPECT_EQ(h->currentChapter, 1);
    EXPECT_FALSE(h->BackArrow_Transform->ActiveSelf());
    // A node name gives a place in the chapter, not a level: Level06 was the locked level 46 in
    // chapter 3 and is now the open level 6.
    EXPECT_EQ(SpriteOf("Level06"), "level_item1");
    EXPECT_EQ(HallText("Level06/LevelNum"), "6");
}

TEST_F(MapTest, ReturnFromAWonLevelOpensTheMapOnce) {
    EnterHall();
    ASSERT_TRUE(Shown("HallBg"));
    // The flag is good for one hall: the next one opens on the map and clears it, and the hall
    // after that starts on its main view again. It has to be set before the scene is loaded.
    GameRoot::Instance()->openSecondLevelLayer = true;
    mc::World::Get().LoadScene("Hall");
    // Two frames, as in EnterHall(): the scene loads at the end of the first and the hall runs in
    // the second.
    Step(2);
    ASSERT_NE(Hall(), nullptr);
    EXPECT_TRUE(Shown("Scroll View"));
    EXPECT_FALSE(Shown("HallBg"));
    EXPECT_FALSE(GameRoot::Instance()->openSecondLevelLayer);
    mc::World::Get().LoadScene("Hall");
    Step(2);
    EXPECT_TRUE(Shown("HallBg"));
    EXPECT_FALSE(Shown("Scroll View"));
}

TEST_F(MapTest, ChosenLevelIsPlayedFromTheTitleOn) {
    // Set before anything is started, so the play button finds the empty Game scene; the title and
    // the hall still load their real content.
    StandInLevelScene();
    EnterHall([](LocalData& d) { d.maxLevel = 3; });
    ASSERT_TRUE(Press("chuanguanmoshi"));
    LevelButton(2)->Press();
    ASSERT_TRUE(Press("BtnPlay"));
    // The Game scene does not follow the press at once, so the start is given time to run through
    // before the scene is checked.
    StepSeconds(2.3f);
    Step(2);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Game");
    EXPECT_EQ(Record().currentLevel, 3);
    // A start costs five lives, 30 - 5 = 25, and five refill periods of 180 s make the 900 s
    // checked below.
    EXPECT_EQ(Record().currentHeart, 25);
    // A new record's refill time lies in the past: it starts from now, 15 minutes on.
    EXPECT_NEAR(Record().huiman_Time.SecondsSince(mc::Device::Now()), 900, 1);
}
