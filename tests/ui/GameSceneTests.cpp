// The HUD, the level screens and the guide on the real "Game" scene: stars and the pet's gauge, the
// countdown in running time, skills, the swap area, the win screen's progress, revive prices, endless
// deposits, lives at the level start, advert answers and the guide of level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "balls/BallBase.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/PetBase.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/DataManager.h"
#include "frame/FBMgr.h"
#include "frame/GameLevelConfig.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "ui/DesktopControls.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/GuideManager.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/PreLevelPanel.h"
#include "ui/SDKMgr.h"
#include "ui/UIManager.h"

namespace {

// Loads real levels frame by frame and checks what the HUD, shooter, ball chain, panels and save
// record look like afterwards. Scene tests mostly call Play, which returns once the game manager
// reports Running, and then change the record or call a panel, step time and read the result;
// tests about the opening itself call StartLevel and watch from the first frame. The record is
// live data shared with the game, while MetaCalls, HudCalls and FBMgr keep logs that the checks
// read. Time runs at 120 steps a second, so frame counts turn into seconds by that figure.
constexpr int kRunning = static_cast<int>(GameState::Running);
constexpr int kReady = static_cast<int>(GameState::Ready);

// Record() hands out a reference to the live save, so a test's writes are seen by the game at
// once; a HUD element that caches a value still needs its own refresh call.
struct GameSceneTest : GameSceneFixture {
    ::LocalData& Record() { return GameRoot::Instance()->LocalData(); }
    // Starts a level and waits until the rush is over and play runs.
    void Play(int level) {
        StartLevel(level);
        // A failed ASSERT returns from Play only, not from the calling test, so later checks there
        // may fail as a consequence. Look at this message first.
        ASSERT_TRUE(StepUntil([this] { return State() == kRunning; }, 5)) << "the level never started to run";
    }
    // Projects a world point to the screen and drops the depth, because Tap takes a 2D screen
    // position.
    mc::Vec2 ScreenOf(mc::Vec3 world) {
        mc::Vec3 s = mc::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Changes the first entry with this id, or adds one when the record has none, so a test need
    // not know what the save starts with. The HUD is not told; call RefreshSkillState when a
    // button must show the new count.
    void SetProp(int id, int nums) {
        for (auto& p : Record().gameProps)
            if (p.propId == id) {
                p.propNums = nums;
                return;
            }
        Record().gameProps.push_back(GameProp{"prop", nums, id});
    }
    // Returns -1 for an id with no entry, which keeps a missing prop apart from one whose count is
    // 0.
    int PropCount(int id) {
        for (auto& p : Record().gameProps)
            if (p.propId == id) return p.propNums;
        return -1;
    }
    // Path length of the first ball still present in the chain; empty slots are skipped, and -1
    // means there is no ball. Tests read it twice with time in between: a larger value means the
    // chain rolled, an equal one that it stood.
    float FrontBallLength() {
        BezierPathController* pc = Path();
        for (auto& b : pc->balls)
            if (b) return pc->GetLenInPath(b.get());
        return -1;
    }
    // Searches everything logged so far, so a test that cares only about new voices must call
    // HudCalls::Reset first.
    bool VoicePlayed(const std::string& clip) {
        auto& v = HudCalls::Log().voices;
        return std::find(v.begin(), v.end(), clip) != v.end();
    }
    int EventCount(const std::string& name) {
        int n = 0;
        for (auto& e : FBMgr::Events()) n += e.name == name;
        return n;
    }
};

}  // namespace

// SetCurrentScore adds points to the score. One call with 250 crosses the lines at 100 and 200
// together, and the third at 300 stays open.
TEST_F(GameSceneTest, PassingTwoStarsAtOnceFliesTwoStarsAndFillsThePetTowardsTheThird) {
    Play(2);
    GameMainPanel* hud = Hud();
    hud->targetScore = {100, 200, 300};
    hud->SetCurrentScore(250, Shooter()->node()->Position());
    EXPECT_EQ(hud->target_List, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(State(), kReady) << "the shooter waits while a star flies";
    EXPECT_NEAR(hud->ScoreSlider_Transform->GetComponent<mc::Slider>()->value, 250.0f / 300.0f, 1e-4f);
    StepSeconds(0.2f);
    int flying = 0;
    // Counts only active nodes, so a FlyStar node that is switched off does not pass for a flight.
    for (mc::Node* n : hud->node()->Children()) flying += n->name == "FlyStar" && n->ActiveSelf();
    EXPECT_EQ(flying, 2) << "each star passed plays its own flight";

    auto* gauge = mc::RectTransform::Of(PetBase::Existing()->slider_PowerContaier->node());
    // 0.2 s have passed already, so this stops at 0.95 s, just short of the one-second delay. The
    // next 0.2 s lead to 1.15 s, when the gauge must have moved to half its length.
    StepSeconds(0.75f);
    EXPECT_NEAR(gauge->Width(), 0, 0.5f) << "the gauge moves a second after the points";
    StepSeconds(0.2f);
    EXPECT_NEAR(gauge->Width(), 0.5f * PetBase::kGaugeLength, 0.5f) << "(250 - 200) / (300 - 200)";

    StepSeconds(0.5f);
    EXPECT_EQ(State(), kRunning);
    EXPECT_TRUE(Shooter()->lightball) << "a star gives the shooter a light ball";
    // Reads the sprite of a HUD star, the only visible sign of its state: img_star_01 is used for
    // a passed line and img_star_01_hui for one still open.
    auto star = [&](int i) { return hud->StarGroup_Transform->Child(i)->GetComponent<mc::Image>()->sprite; };
    EXPECT_EQ(star(0), "img_star_01");
    EXPECT_EQ(star(1), "img_star_01");
    EXPECT_EQ(star(2), "img_star_01_hui");
}

TEST_F(GameSceneTest, CountdownCountsOnlyRunningTime) {
    // The shortest hold-out the level rules allow.
    OverrideLevel(2, R"({"completeType": 1, "time": "10"})");
    // StartLevel rather than Play, so that the goal text is recorded from the first steps, before
    // the state turns to Running.
    StartLevel(2);
    GameMainPanel* hud = Hud();
    std::vector<std::string> shown;
    // Keeps a text only when it differs from the last one. The list is then the sequence of
    // changes, in which a skipped second, a step back or a count during the opening would show up.
    auto watch = [&] {
        const std::string& t = hud->Target_Text_Text->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    };
    while (State() != kRunning) {
        Step(1);
        watch();
    }
    // The frame counter goes on while the game is paused, so the time measured from here includes
    // the pause.
    uint64_t runFrom = mc::Time::frameCount;
    // 1.5 s of play, then 10 s of pause, then play on.
    for (int i = 0; i < 180; ++i) Step(1), watch();
    hud->GamePause();
    ASSERT_EQ(mc::Time::timeScale, 0.0f);
    // 1200 steps are 10 s at time scale 0. That is as long as the whole countdown, so a clock that
    // ignored the pause would have run out here and failed the next check.
    for (int i = 0; i < 1200; ++i) Step(1), watch();
    EXPECT_FALSE(hud->IsClearing());
    hud->GamePause();
    ASSERT_EQ(mc::Time::timeScale, 1.0f);
    while (!hud->IsClearing() && mc::Time::frameCount - runFrom < 120 * 30) Step(1), watch();
    ASSERT_TRUE(hud->IsClearing());
    // About 1200 running frames and 1200 paused ones give 2400 / 120 = 20 s.
    const float took = static_cast<float>(mc::Time::frameCount - runFrom) / 120.0f;
    EXPECT_NEAR(took, 20.0f, 0.6f) << "10 s of running time plus the 10 s pause";
    // Eleven texts from 10 down to 0, each once, although the pause fell in the middle.
    std::vector<std::string> expected;
    for (int s = 10; s >= 0; --s) expected.push_back("Hold out: " + std::to_string(s) + "s");
    EXPECT_EQ(shown, expected);
}

TEST_F(GameSceneTest, StartCoverHidesAfterTwoSecondsWhateverTheGoalAndLetsTapsThrough) {
    // Clear-all levels reach the HUD (its goal bar) before the game manager opens it.
    for (const char* goal : {R"({"completeType": 3})", R"({"completeType": 1, "time": "30"})",
                             R"({"completeType": 2, "collectNums": "5/9"})"}) {
        SCOPED_TRACE(goal);
        // Each round writes a new overlay file and loads the scene again, so the cover is tested
        // from its opening for every kind of goal.
        OverrideLevel(2, goal);
        StartLevel(2);
        GameMainPanel* hud = Hud();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->Mask_Transform, nullptr);
        EXPECT_TRUE(hud->Mask_Transform->ActiveInHierarchy()) << "the cover shows as the level opens";
        // Checks at 1.9 s and 2.1 s enclose the two-second mark, which leaves 0.1 s of slack on
        // either side.
        StepSeconds(1.9f);
        EXPECT_TRUE(hud->Mask_Transform->ActiveInHierarchy());
        StepSeconds(0.2f);
        EXPECT_FALSE(hud->Mask_Transform->ActiveInHierarchy()) << "and hides 2 s later";

        ASSERT_TRUE(StepUntil([this] { return State() == kRunning; }, 5));
        // One unit of prop 13, the one Skill1 spends, so a tap that arrives takes the count to
        // exactly 0. The refresh is needed because the record was written behind the HUD's back.
        SetProp(13, 1);
        hud->RefreshSkillState();
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre wherever the pivot is.
        // SyncChain comes first so that the corners reflect the current layout.
        auto centre = [&](const char* name) {
            mc::RectTransform* rt = mc::RectTransform::Of(hud->node()->FindDeep(name));
            rt->SyncChain();
            mc::Vec3 c[4];
            rt->GetWorldCorners(c);
            return mc::Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        };
        // Tapping by position instead of calling the handler also proves that nothing lying on top
        // swallows the touch. The second tap resumes play, which the skill tap after it relies on.
        Tap(centre("BtnPause"));
        EXPECT_EQ(mc::Time::timeScale, 0.0f) << "the pause button takes the tap";
        Tap(centre("BtnPause"));
        EXPECT_EQ(mc::Time::timeScale, 1.0f);
        Tap(centre("Skill1"));
        EXPECT_EQ(PropCount(13), 0) << "the thunder arrow's button takes the tap";
        EXPECT_TRUE(Shooter()->cuurentHaveBall[0]->IsThunder());
        EXPECT_FALSE(Shooter()->ballIsFly) << "no shot is fired through a button";
        StepSeconds(0.1f);
    }
}

TEST_F(GameSceneTest, ScoreBarAndGoalBarEachDrawTheirOwnValue) {
    // A clear-all level shows its goal bar full from the start and its score bar empty at 0 points.
    OverrideLevel(2, R"({"completeType": 3})");
    Play(2);
    GameMainPanel* hud = Hud();
    mc::Slider* score = hud->ScoreSlider_Transform->GetComponent<mc::Slider>();
    mc::Slider* goal = hud->slider;
    ASSERT_TRUE(score && goal);
    // How much of its bar a slider's fill covers (a filled picture, else the fill's right anchor).
    auto drawn = [](mc::Slider* s) {
        EXPECT_NE(s->fillRect, nullptr);
        if (!s->fillRect) return -1.0f;
        // Guards against a slider wired to the other bar's fill: its value would be right while
        // the wrong bar moved on screen.
        EXPECT_TRUE(s->fillRect->IsChildOf(s->node())) << s->node()->name << " drives a fill of another bar";
        auto* img = s->fillRect->GetComponent<mc::Image>();
        if (img && img->type == mc::Image::Type::Filled) return img->fillAmount;
        return mc::RectTransform::Of(s->fillRect)->anchorMax.x;
    };
    EXPECT_NEAR(drawn(score), 0.0f, 1e-4f);
    EXPECT_NEAR(drawn(goal), 1.0f, 1e-4f);

    // Half of the third line's score must fill half the score bar, because the bar's full length
    // stands for the third threshold. The goal bar must not react to points.
    hud->SetCurrentScore(hud->targetScore[2] / 2, Shooter()->node()->Position());
    Step(1);
    EXPECT_NEAR(drawn(score), 0.5f, 1e-4f);
    EXPECT_NEAR(drawn(goal), 1.0f, 1e-4f);
}

TEST_F(GameSceneTest, SkillButtons) {
    Play(2);
    GameMainPanel* hud = Hud();
    // Slots count from 1 and children from 0: slot 3 is Child(2) and spends prop 15, while slot 1
    // spends prop 13.
    SetProp(15, 2);
    SetProp(13, 0);
    hud->RefreshSkillState();
    EXPECT_EQ(hud->SkillPanel_Transform->Child(2)->FindDeep("NumText")->GetComponent<mc::Text>()->text, "2");

    // Slot 3 holds no skill: the press only spends one.
    float before = FrontBallLength();
    hud->Button_Skill(3);
    EXPECT_EQ(PropCount(15), 1);
    EXPECT_EQ(State(), kRunning);
    StepSeconds(0.5f);
    EXPECT_GT(FrontBallLength(), before) << "the chain keeps rolling";
    EXPECT_TRUE(MetaCalls::Log().propsPages.empty());

    // A skill with none left stops the chain and offers the shop on its page.
    hud->Button_Skill(1);
    // The page offered is the number of the slot pressed. The state drops to Ready, and the equal
    // chain length half a second later confirms that the balls really stopped.
    EXPECT_EQ(MetaCalls::Log().propsPages, std::vector<int>{1});
    EXPECT_EQ(State(), kReady);
    before = FrontBallLength();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(FrontBallLength(), before);
    EXPECT_EQ(PropCount(13), 0);
}

TEST_F(GameSceneTest, SwapAreaRefusesWhileAShotFlies) {
    Play(2);
    BallShoot* shooter = Shooter();
    // Adds the swap area only when the scene has none, since a second one could be hit by the same
    // tap.
    if (!mc::World::Get().Find("CutBall")) {
        // The swap area of the shooter (content of the level scene).
        mc::Node* cut = mc::Node::Create("CutBall", shooter->node());
        cut->AddComponent<mc::BoxCollider2D>()->size = {1.2f, 1.2f};
    }
    // Two tap points: one on the shooter, inside the swap area, and one 300 pixels above it, which
    // counts as aiming and fires.
    mc::Vec2 onShooter = ScreenOf(shooter->node()->Position());
    mc::Vec2 aside = onShooter + mc::Vec2{0, 300};
    Tap(aside);
    ASSERT_TRUE(shooter->ballIsFly) << "a tap on the play field fires";
    // A copy of the two loaded balls' indices, compared after each tap to see whether they changed
    // places.
    auto before = shooter->BallIndex;
    // Emptied so that the log check below can only find a line written by the next tap.
    mc::Log::ClearCaptured();
    Tap(onShooter);
    EXPECT_EQ(shooter->BallIndex, before);
    EXPECT_FALSE(LogHas("切换子弹"));
    // Waits for both conditions, as the swap is expected to work only once the shot has landed and
    // the shooter may fire again.
    ASSERT_TRUE(StepUntil([&] { return !shooter->ballIsFly && shooter->canshoot; }, 3));
    Tap(onShooter);
    EXPECT_EQ(shooter->BallIndex[0], before[1]);
    EXPECT_EQ(shooter->BallIndex[1], before[0]);
    EXPECT_TRUE(LogHas("切换子弹False"));
}

TEST_F(GameSceneTest, WinScreenRecordsStarsAndUnlocksOnlyFromTheTop) {
    // The first four fields set up the record and the score; the others are what the record, the
    // event log and the piggy bank must hold after the win.
    struct Case {
        int level, maxLevel, stored, stars;
        int current, max, best;
        const char* event;  // "" for none
        // Row 1 wins the top level 5: level 6 opens, 50 coins are paid in, and 2 new stars do not
        // lower the stored 3. Row 2 replays level 3 below the top: stars rise from 1 to 2, nothing
        // else moves. Row 3 wins level 100: the current level goes to 101, but the maximum stays
        // at 100 and no event is sent.
        int catDeposit;     // 0 for none
    } cases[] = {
        {5, 5, 3, 2, 6, 6, 3, "6", 50},
        {3, 6, 1, 2, 3, 6, 2, "", 0},
        {100, 100, 0, 3, 101, 100, 3, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Play(2);
        FBMgr::Events().clear();
        MetaCalls::Reset();
        // The level is set after loading, so level 2's scene plays while the win is booked on
        // c.level. Stars are stored from index 0, hence the minus one.
        Record().currentLevel = c.level;
        Record().maxLevel = c.maxLevel;
        Record().levelStars[static_cast<size_t>(c.level - 1)].starNum = c.stored;
        GameMainPanel* hud = Hud();
        // With lines at 1, 2 and 3 points the score equals the number of stars it earns.
        hud->targetScore = {1, 2, 3};
        hud->currentScore = static_cast<float>(c.stars);
        Record().saveMoneyNum = 100;
        hud->Win(0);
        ASSERT_TRUE(StepUntil([] { return UIManager::Instance()->UIisExist<GameWinPanel>() != nullptr; }, 5));
        EXPECT_EQ(Record().currentLevel, c.current);
        EXPECT_EQ(Record().maxLevel, c.max);
        EXPECT_EQ(Record().levelStars[static_cast<size_t>(c.level - 1)].starNum, c.best);
        // Collects the value of the first parameter of each level event, so a wrong number and a
        // duplicate event both fail the comparison.
        std::vector<std::string> levels;
        for (auto& e : FBMgr::Events())
            if (e.name == "fb_level_achieved") levels.push_back(e.parameters.at(0).second);
        EXPECT_EQ(levels, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        // A first win pays into the piggy bank without opening it over the win screen.
        EXPECT_EQ(Record().saveMoneyNum, 100 + c.catDeposit);
        EXPECT_TRUE(MetaCalls::Log().catDeposits.empty());
        EXPECT_EQ(UIManager::Instance()->UIisExist<GameWinPanel>()->nextLevel, c.level + 1);
    }
}

TEST_F(GameSceneTest, WinScreenCountsTheStarsOfTheFinalScoreEndBonusIncluded) {
    // 4000 + 360 = 4360 passes the line at 4080, and 5999 + 2 = 6001 passes the one at 6000. The
    // row with exactly 4080 shows that reaching a line is enough.
    struct Case {
        float played, bonus;
        int stars;
    } cases[] = {
        {4000, 360, 1},  // the bonus carries the score past the first line
        {4000, 0, 0},   {4080, 0, 1}, {5999, 2, 3}, {7000, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " + " + std::to_string(c.bonus));
        Play(2);
        Record().currentLevel = 2;
        Record().maxLevel = 9;
        Record().levelStars[1].starNum = 0;
        GameMainPanel* hud = Hud();
        hud->targetScore = {4080, 5000, 6000};
        // Writes the score directly, so no star is awarded on the way. The win has to work out the
        // stars from the final sum.
        hud->currentScore = c.played;
        HudCalls::AddCurrentScore(c.bonus);  // the end bonus, as the path adds it before the win
        hud->Win(0);
        ASSERT_TRUE(StepUntil([] { return UIManager::Instance()->UIisExist<GameWinPanel>() != nullptr; }, 5));
        auto* win = UIManager::Instance()->UIisExist<GameWinPanel>();
        EXPECT_EQ(win->ShownStars(), c.stars);
        EXPECT_EQ(Record().levelStars[1].starNum, c.stars);
        // Counts lit HUD stars separately, since the HUD and the win screen each draw their own
        // set and could disagree.
        int lit = 0;
        for (int i = 0; i < 3; ++i)
            lit += hud->StarGroup_Transform->Child(i)->GetComponent<mc::Image>()->sprite == "img_star_01";
        EXPECT_EQ(lit, c.stars) << "the HUD's stars agree with the win screen";
    }
}

TEST_F(GameSceneTest, StarMarksStandAtTheLevelsThresholdsOnTheScoreBar) {
    OverrideLevel(2, R"({"levelScore": {"one": "1000", "two": "2500", "three": "5000"}})");
    Play(2);
    GameMainPanel* hud = Hud();
    auto* bar = mc::RectTransform::Of(hud->ScoreSlider_Transform);
    auto* slider = hud->ScoreSlider_Transform->GetComponent<mc::Slider>();
    Step(1);
    // A mark's centre along the bar, as a fraction of the bar's width.
    auto mark = [&](int i) {
        // The mark's chain is synced first, so that its position is current before it is set
        // against the bar's corners; 0 is the left end and 1 the right end.
        mc::RectTransform::Of(hud->StarGroup_Transform->Child(i))->SyncChain();
        mc::Vec3 corners[4];
        bar->GetWorldCorners(corners);
        mc::Vec3 p = hud->StarGroup_Transform->Child(i)->Position();
        return (p.x - corners[0].x) / (corners[3].x - corners[0].x);
    };
    // The thresholds divided by the third one: 1000 / 5000 = 0.2 and 2500 / 5000 = 0.5.
    EXPECT_NEAR(mark(0), 0.2f, 0.01f);
    EXPECT_NEAR(mark(1), 0.5f, 0.01f);
    EXPECT_GT(mark(2), 0.95f);

    // The bar reaches a mark with the score of its star, not before.
    hud->SetCurrentScore(2499, Shooter()->node()->Position());
    EXPECT_LT(slider->value, mark(1));
    EXPECT_FALSE(hud->target_List[1]);
    hud->SetCurrentScore(1, Shooter()->node()->Position());
    EXPECT_NEAR(slider->value, mark(1), 0.01f);
    EXPECT_TRUE(hud->target_List[1]);

    // Calls the placing rule directly with awkward thresholds. All zeros would divide by zero, and
    // 9000 / 5000 = 1.8 would put the mark off the bar, so it is held at 1.
    struct Case {
        std::array<float, 3> t;
        float one, two;
    } cases[] = {
        {{1000, 2500, 5000}, 0.2f, 0.5f},
        {{0, 0, 0}, 1 / 3.0f, 2 / 3.0f},   // no thresholds: even thirds
        {{9000, 2500, 5000}, 1.0f, 0.5f},  // a first line above the third stays on the bar
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GameMainPanel::StarMarkPlace(0, c.t), c.one, 1e-5f);
        EXPECT_NEAR(GameMainPanel::StarMarkPlace(1, c.t), c.two, 1e-5f);
    }
}

TEST_F(GameSceneTest, NextAfterTheLastLevelGoesToTheMap) {
    Play(2);
    auto* win = UIManager::Instance()->OpenUI<GameWinPanel>();
    Record().currentLevel = 3;
    Record().maxLevel = 6;
    win->OpenWinPanel(1000, 1);
    // With level 4 already open, Next moves the record on and asks for the Game scene again; the
    // load shows after one step.
    win->Next();
    EXPECT_EQ(Record().currentLevel, 4);
    Step(1);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Game");

    Play(2);
    // Fetched again because the earlier panel went away with its scene, which would leave the old
    // pointer dangling.
    win = UIManager::Instance()->OpenUI<GameWinPanel>();
    Record().currentLevel = 100;
    Record().maxLevel = 100;
    int hearts = Record().currentHeart;
    win->OpenWinPanel(1000, 3);
    // Level 101 does not exist, so Next has to leave the current level at 100 and go to the Hall
    // with the second level layer flagged to open.
    ASSERT_EQ(win->nextLevel, 101);
    win->Next();
    EXPECT_EQ(Record().currentLevel, 100);
    EXPECT_EQ(Record().currentHeart, hearts + 5) << "as from the win screen's way home";
    EXPECT_TRUE(GameRoot::Instance()->openSecondLevelLayer);
    Step(1);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Hall");
}

TEST_F(GameSceneTest, RevivePricesRiseWithinALevel) {
    Play(2);
    Record().currentMoney = 1000;
    auto* offer = UIManager::Instance()->OpenUI<GameContinuePanel>();
    EXPECT_EQ(EventCount("fb_ad_button_show"), 1);
    auto label = [&] { return offer->node()->FindDeep("BtnContinue/Text")->GetComponent<mc::Text>()->text; };
    EXPECT_EQ(label(), "100");
    // The price is taken first and raised afterwards: 1000 - 100 = 900 with the label at 300, then
    // 900 - 300 = 600 with the label at 500.
    offer->Resume2();
    EXPECT_EQ(Record().currentMoney, 900);
    EXPECT_EQ(label(), "300");
    StepSeconds(4);
    // The old pointer is used on after reopening, so the panel must be the same object and keep
    // its raised price within the level.
    UIManager::Instance()->OpenUI<GameContinuePanel>();
    offer->Resume2();
    EXPECT_EQ(Record().currentMoney, 600);
    EXPECT_EQ(label(), "500");
    // 50 coins do not cover the price of 500: nothing may be deducted, and the coin shop opens
    // instead.
    Record().currentMoney = 50;
    offer->Resume2();
    EXPECT_EQ(Record().currentMoney, 50);
    EXPECT_EQ(MetaCalls::Log().getCoinOpened, 1) << "too few coins open the coin shop";

    Play(2);
    EXPECT_EQ(UIManager::Instance()->GetUI<GameContinuePanel>()->fuhuoqian, 100)
        << "the next level starts at 100";
}

TEST_F(GameSceneTest, EndlessScoresPayIntoThePiggyBank) {
    struct Case {
        float score;
        int deposit;
    } cases[] = {{4999, 0}, {12000, 100}, {31000, 300}, {30000, 300}, {5000, 50}};
    // The table fits 50 coins for each full 5000 points: 4999 holds none, 12000 holds two and
    // 31000 six.
    for (const auto& c : cases) EXPECT_EQ(GameLosePanel::EndlessDeposit(c.score), c.deposit) << c.score;

    Play(2);
    Record().endLessScore = 20000;
    Hud()->currentScore = 12000;
    auto* lose = UIManager::Instance()->OpenUI<GameLosePanel>();
    // The score comes from the HUD. 12000 is below the stored best of 20000, so it pays a deposit
    // but shows no new-record tip and leaves the best alone; 31000 later beats it.
    lose->Show(9999);
    EXPECT_EQ(MetaCalls::Log().catDeposits, std::vector<int>{100});
    EXPECT_FALSE(lose->node()->FindDeep("NewScoreTips")->ActiveSelf());
    EXPECT_FLOAT_EQ(Record().endLessScore, 20000);
    Hud()->currentScore = 31000;
    lose->Show(9999);
    EXPECT_EQ(MetaCalls::Log().catDeposits, (std::vector<int>{100, 300}));
    EXPECT_TRUE(lose->node()->FindDeep("NewScoreTips")->ActiveSelf());
    EXPECT_FLOAT_EQ(Record().endLessScore, 31000);
    Hud()->currentScore = 4999;
    lose->Show(9999);
    // Still two entries: a deposit of 0 is not reported at all.
    EXPECT_EQ(MetaCalls::Log().catDeposits.size(), 2u);
    EXPECT_EQ(lose->node()->FindDeep("Score")->GetComponent<mc::Text>()->text, "4999");
}

TEST_F(GameSceneTest, LevelStartSpendsFiveLives) {
    Play(2);
    auto* pre = UIManager::Instance()->OpenUI<PreLevelPanel>();
    pre->Open(3);
    Record().currentHeart = 4;
    pre->StartGame();
    EXPECT_EQ(MetaCalls::Log().buyLifeOpened, 1);
    EXPECT_EQ(Record().currentHeart, 4);
    // Longer than the curtain needs to close, so a start that slipped through with 4 lives would
    // have changed the level by now.
    StepSeconds(2.5f);
    EXPECT_EQ(Record().currentLevel, 2) << "no level starts without 5 lives";

    Record().currentHeart = 5;
    const mc::DateTime now = mc::Device::Now();
    pre->StartGame();
    // Checks at 2.1 s and 2.3 s enclose the moment at which the lives are taken and the level
    // changes together.
    StepSeconds(2.1f);
    EXPECT_EQ(Record().currentHeart, 5) << "the lives go when the curtain has closed";
    StepSeconds(0.2f);
    EXPECT_EQ(Record().currentHeart, 0);
    EXPECT_EQ(Record().currentLevel, 3);
    // huiman_Time must lie about 15 * 60 = 900 s after the start; the 5 s tolerance covers the
    // time spent stepping.
    EXPECT_NEAR(Record().huiman_Time.SecondsSince(now), 15 * 60, 5);
    Step(1);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Game");
    EXPECT_TRUE(Find("LoadUIPanel/Mask")) << "the curtain covers the new level";
    StepSeconds(1.2f);
    EXPECT_FALSE(Find("LoadUIPanel/Mask")) << "and opens a second after the bomb";
}

TEST_F(GameSceneTest, OnlyTheLastAdvertPaysAndLateAnswersAreHarmless) {
    Play(2);
    GameRoot::Instance()->noad = false;
    SDKMgr* sdk = SDKMgr::Instance();
    // Current count of mission 1, or -1 if the save lacks it. Each advert answer is expected to
    // raise it by one, whether or not it pays.
    auto quest1 = [&] {
        for (auto& m : Record().missionProgresses)
            if (m.missionId == 1) return m.currentNums;
        return -1;
    };
    int q = quest1();
    auto* offer = UIManager::Instance()->OpenUI<GameContinuePanel>();
    offer->Resume();
    int hearts = 0;
    // Registering "heart" replaces the revive that Resume registered. The voice log is then
    // cleared, so a "back" found later could only come from a wrongly paid revive.
    sdk->AddCallback("heart", [&] { hearts += 5; });
    HudCalls::Reset();
    sdk->CallBack("fuhuo");
    EXPECT_FALSE(VoicePlayed("back")) << "the revive was not the last advert asked for";
    sdk->CallBack("heart");
    EXPECT_EQ(hearts, 5);
    EXPECT_EQ(quest1(), q + 2);

    // Registers the revive again and then removes its panel by reloading. The late answer must
    // still count for the mission without reviving anyone.
    offer->Resume();
    Play(2);  // the offer goes with its scene
    sdk->CallBack("fuhuo");
    EXPECT_EQ(quest1(), q + 3);
    EXPECT_FALSE(VoicePlayed("back"));
}

TEST_F(GameSceneTest, GuideOnLevelOneOnly) {
    // Not Play: the guide turns the state back to Ready when the run begins, so the test waits for
    // the guide itself.
    StartLevel(1);
    GuideManager* guide = GuideManager::Existing();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->IsShowing());
    ASSERT_TRUE(StepUntil([&] { return guide->IsShowing(); }, 5))
        << "the guide stops the first run of level 1";
    EXPECT_EQ(State(), kReady);
    float before = FrontBallLength();
    BallShoot* shooter = Shooter();
    Tap(ScreenOf(shooter->node()->Position()) + mc::Vec2{0, 350});
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(FrontBallLength(), before) << "the chain waits for the button";
    EXPECT_FALSE(shooter->ballIsFly) << "touches outside the button do nothing";
    mc::Node* button = guide->node()->FindDeep("BtnGuide");
    // The button's position serves as a screen point as it is, unlike the shooter's, which has to
    // go through the camera.
    mc::Vec3 c = button->Position();
    Tap({c.x, c.y});
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_TRUE(shooter->ballIsFly) << "the button fires the first shot";
    StepSeconds(0.5f);
    EXPECT_EQ(State(), kRunning);
    EXPECT_TRUE(Path()->moveBall) << "the chain rolls again";

    Play(2);
    StepSeconds(1);
    EXPECT_FALSE(GuideManager::Existing()->IsShowing());
}

TEST_F(GameSceneTest, PauseScreenOverTheHud) {
    Play(2);
    GameMainPanel* hud = Hud();
    hud->GamePause();
    EXPECT_TRUE(hud->node()->FindDeep("Home")->ActiveSelf());
    hud->HomeBtn();
    auto* pause = UIManager::Instance()->UIisExist<GamePausePanel>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(hud->RuningState, UIRuningState::DisRuning);
    // Time scale is 0 here, so the panel must fill in its text without relying on scaled time.
    StepSeconds(0.5f);
    EXPECT_EQ(pause->node()->FindDeep("Tip")->GetComponent<mc::Text>()->text,
              "Leaving will not refund the lives you spent");
    pause->close();
    EXPECT_FALSE(pause->node()->ActiveSelf()) << "gone at once, though the game is paused";
    EXPECT_EQ(hud->RuningState, UIRuningState::Runing);
    EXPECT_EQ(mc::Time::timeScale, 0.0f) << "closing the question leaves the level paused";
    // GamePause is a toggle, so this second call is what resumes the level after the question was
    // closed.
    hud->GamePause();
    EXPECT_EQ(mc::Time::timeScale, 1.0f);
    EXPECT_EQ(State(), kRunning);
}

TEST_F(GameSceneTest, ContinueOnTheLeaveQuestionResumesTheLevel) {
    Play(2);
    DesktopControls::Install();
    GameMainPanel* hud = Hud();
    auto pauseSprite = [&] { return hud->node()->FindDeep("BtnPause")->GetComponent<mc::Image>()->sprite; };
    EXPECT_EQ(pauseSprite(), "btn_round_pause");
    // Both ways into the leave question must end in the same running state. The second round also
    // starts from what the first left behind, so a leftover pause would show.
    for (bool viaToggle : {true, false}) {
        SCOPED_TRACE(viaToggle ? "paused by the toggle, then home" : "the back key");
        if (viaToggle) {
            hud->GamePause();
            EXPECT_TRUE(hud->node()->FindDeep("PausedCover")->ActiveSelf()) << "the paused state is shown";
            EXPECT_EQ(pauseSprite(), "btn_round_play");
            hud->HomeBtn();
        } else {
            mc::Input::PushKey(mc::Key::Back);
        }
        Step(2);
        auto* pause = UIManager::Instance()->UIisExist<GamePausePanel>();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->node()->ActiveSelf());
        const float front = FrontBallLength();
        // Compared for exact equality: even a tiny movement of the chain while the question is
        // open is a failure.
        StepSeconds(2.5f);
        EXPECT_EQ(FrontBallLength(), front) << "the level stands while the question is open";
        mc::Node* go = pause->node()->FindDeep("BtnContinue");
        ASSERT_NE(go, nullptr);
        // The button has to be usable although time stands still; an opening animation bound to
        // scaled time would keep it locked.
        ASSERT_TRUE(go->GetComponent<mc::Button>()->IsInteractable());
        go->GetComponent<mc::Button>()->Press();
        Step(1);
        EXPECT_EQ(mc::Time::timeScale, 1.0f);
        EXPECT_EQ(State(), kRunning);
        EXPECT_FALSE(hud->node()->FindDeep("PausedCover")->ActiveSelf());
        EXPECT_EQ(pauseSprite(), "btn_round_pause");
        StepSeconds(2.5f);
        EXPECT_GT(FrontBallLength(), front) << "the chain rolls on after Continue";
    }
}

TEST_F(GameSceneTest, APauseDuringTheOpeningRushLetsNoShotThroughWhenItEnds) {
    StartLevel(2);
    StepSeconds(0.5f);
    ASSERT_EQ(State(), kReady) << "the rush is on";
    // Pausing and resuming at once must bring back the Ready of the rush. Resuming straight into
    // Running would let the player shoot while the balls are still rushing in.
    Hud()->GamePause();
    Hud()->GamePause();
    EXPECT_EQ(State(), kReady) << "still the rush";
    EXPECT_TRUE(StepUntil([this] { return State() == kRunning; }, 5)) << "and play starts after it as before";
}

TEST_F(GameSceneTest, TryAgainOnTheLoseScreenRestartsTheLevelForFiveLives) {
    Play(2);
    auto* lose = UIManager::Instance()->OpenUI<GameLosePanel>();
    lose->Show(2);
    EXPECT_EQ(lose->node()->FindDeep("BtnReplay")->FindChild("Text")->GetComponent<mc::Text>()->text,
              LanguageManager::Instance()->GetString("再试一次"));

    // One life short of the price of five.
    Record().currentHeart = 4;
    lose->Restart();
    Step(1);
    EXPECT_EQ(MetaCalls::Log().buyLifeOpened, 1) << "too few lives open the life shop";
    EXPECT_EQ(Record().currentHeart, 4);
    EXPECT_TRUE(UIManager::Instance()->UIisExist<GameLosePanel>()) << "and the lose screen stays";

    Record().currentHeart = 7;
    const mc::DateTime now = mc::Device::Now();
    // Puts the time a minute into the past, so the check for about 900 s ahead passes only if
    // Restart writes a new one.
    Record().huiman_Time = now.AddSeconds(-60);
    lose->Restart();
    Step(2);
    EXPECT_EQ(Record().currentHeart, 2);
    EXPECT_EQ(Record().currentLevel, 2) << "the same level again";
    EXPECT_NEAR(Record().huiman_Time.SecondsSince(now), 15 * 60, 5);
    EXPECT_EQ(mc::World::Get().ActiveScene(), "Game");
    EXPECT_FALSE(UIManager::Instance()->UIisExist<GameLosePanel>()) << "the level was loaded anew";
}

// Needs no scene, as SpecialKinds works on the config alone. Repeated kinds merge into one. In row
// 2 "jiansu" with 2-0 is handed out but not placed, so it comes after the placed "snow"; the last
// two buffs come back in another order than they were listed, so the order does not follow the
// input.
TEST(PreLevelSpecials, KindsOnceEachPlacedFirstThenBuffs) {
    auto ball = [](const char* name, const char* pos) { return SpecialBall{0, name, pos}; };
    struct Case {
        std::vector<SpecialBall> balls;
        std::vector<std::string> kinds;
    } cases[] = {
        {{}, {}},
        {{ball("jiansu", "2-0"), ball("snow", "4/9-1"), ball("snow", "12-1")}, {"snow", "jiansu"}},
        {{ball("daotui", "0-0"), ball("tengman", "3")}, {"tengman"}},  // a buff handed out 0 times is none
        {{ball("zanting", "1-0"), ball("daotui", "1-0")}, {"daotui", "zanting"}},
        {{ball("bogus", "3-1"), ball("shitou", "")}, {}},  // unknown kinds and unplaced balls show nothing
    };
    for (const auto& c : cases) {
        GameLevelConfig config;
        config.specialBalls = c.balls;
        EXPECT_EQ(PreLevelPanel::SpecialKinds(config), c.kinds) << c.balls.size();
    }
}

TEST_F(GameSceneTest, LevelStartShowsTheGoalStarScoresAndSpecialsOfTheLevelFile) {
    Play(2);
    auto* pre = UIManager::Instance()->OpenUI<PreLevelPanel>();
    // Reads a label by its path below the panel. The result is dereferenced unchecked, so a
    // renamed node crashes the test rather than failing it.
    auto text = [pre](const char* path) {
        return CommonExtension::FindAll(pre->node(), path)->GetComponent<mc::Text>()->text;
    };
    for (int level = 1; level <= 6; ++level) {
        std::optional<GameLevelConfig> config = DataManager::Instance().ReadLevelData(level);
        // Levels without a readable file are passed over, so the loop checks only those present.
        if (!config) continue;
        // The same panel is opened again for each level, so icons left from the level before must
        // be switched off; that is why only active ones are collected.
        pre->Open(level);
        // Compared with the panel's own GoalText, so this proves that the text reaches the label,
        // not that its wording is right.
        EXPECT_EQ(text("LevelInfo/Goal"), PreLevelPanel::GoalText(*config, level));
        EXPECT_EQ(text("LevelInfo/Stars/Star1/Score"), config->levelScore.one) << level;
        EXPECT_EQ(text("LevelInfo/Stars/Star3/Score"), config->levelScore.three) << level;
        std::vector<std::string> shown;
        mc::Node* row = CommonExtension::FindAll(pre->node(), "LevelInfo/Specials");
        for (mc::Node* icon : row->Children())
            if (icon->ActiveSelf()) shown.push_back(icon->GetComponent<mc::Image>()->sprite);
        const std::vector<std::string> kinds = PreLevelPanel::SpecialKinds(*config);
        EXPECT_EQ(shown, kinds) << "level " << level;
        EXPECT_EQ(text("LevelInfo/SpecialsLabel"),
                  LanguageManager::Instance()->GetString(kinds.empty() ? "无特殊球" : "特殊球"));
    }
}
