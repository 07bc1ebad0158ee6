// What the level screens teach and stage, on the real "Game" scene: the special kinds a level brings in
// (read from the level files, so a moved introduction moves its badge and its card), the endless best
// on the HUD and at the end, the revive offer's countdown and its "no thanks", a failed advert's notice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "balls/GameManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/LanguageManager.h"
#include "ui/PreLevelPanel.h"
#include "ui/SDKMgr.h"
#include "ui/ScreenTip.h"
#include "ui/SpecialKindInfo.h"
#include "ui/UIManager.h"

namespace {

// State() is compared with this as a plain int, so the enum value is converted once here.
constexpr int kRunning = static_cast<int>(GameState::Running);
// Used as a level override, this leaves a level with no special balls, so it can introduce
// nothing.
const char* const kNoSpecials = R"({"specialBalls": []})";

struct LevelScreensTest : GameSceneFixture {
    ::LocalData& Record() { return GameRoot::Instance()->LocalData(); }
    // Starts a level and steps until it runs, for at most 6 seconds. ASSERT_TRUE returns from this
    // helper only, so a level that never runs is reported here and the calling test goes on to its
    // own checks. Tests that look at the screen before play call StartLevel directly.
    void Play(int level) {
        StartLevel(level);
        ASSERT_TRUE(StepUntil([this] { return State() == kRunning; }, 6)) << "the level never started to run";
    }
    // Expected texts go through the same key lookup as the screens, in whatever language is active
    // at that moment. A check through T therefore proves which key is shown, not how it is worded.
    static std::string T(const std::string& key) { return LanguageManager::Instance()->GetString(key); }
    // A missing node or Text component gives a marker holding the path, so the failed comparison
    // names what was not found. Whether the node is active is not looked at; pair it with Shown
    // where visibility matters.
    static std::string TextAt(mc::Node* root, const std::string& path) {
        mc::Node* n = CommonExtension::FindAll(root, path);
        auto* t = n ? n->GetComponent<mc::Text>() : nullptr;
        return t ? t->text : "<no text " + path + ">";
    }
    // Looks at the node's own switch only, not at its parents'. A missing node counts as not
    // shown, so EXPECT_FALSE on this also passes when the path does not exist.
    static bool Shown(mc::Node* root, const std::string& path) {
        mc::Node* n = CommonExtension::FindAll(root, path);
        return n && n->ActiveSelf();
    }
    // Levels 1 to 3 with known specials: snow and thunder on 2; snow, vines and slow buffs on 3.
    void ThreeTeachingLevels(bool snowOnTwo = true) {
        // Level 1 is overridden too: a special ball there would count as met earlier and take the
        // badge away from levels 2 and 3.
        OverrideLevel(1, kNoSpecials);
        OverrideLevel(2, snowOnTwo
                             ? R"({"specialBalls": [{"totalCount": 0, "ballName": "snow", "ballPos": "20-1"},
                                          {"totalCount": 0, "ballName": "thunder", "ballPos": "9/30-1"}]})"
                             : kNoSpecials);
        // The order of this list matters. The tests expect the kinds, the cells and the card's
        // rows in the same order: tengman, snow, jiansu.
        OverrideLevel(3, R"({"specialBalls": [{"totalCount": 0, "ballName": "tengman", "ballPos": "25-1"},
                                              {"totalCount": 0, "ballName": "snow", "ballPos": "12-1"},
                                              {"totalCount": 0, "ballName": "jiansu", "ballPos": "2-0"}]})");
    }
};

using Kinds = std::vector<std::string>;

// One special ball's cell on the level-start screen.
struct Cell {
    std::string sprite, name;
    bool isNew;
    // Compares sprite, name and badge together, so a whole row of cells can be checked with one
    // EXPECT_EQ.
    bool operator==(const Cell&) const = default;
    // Lets gtest print a differing cell in readable form, such as "snow 'name' new", when the
    // vectors do not match.
    friend std::ostream& operator<<(std::ostream& o, const Cell& c) {
        return o << c.sprite << " '" << c.name << "'" << (c.isNew ? " new" : "");
    }
};

}  // namespace

TEST_F(LevelScreensTest, AKindIsNewOnTheFirstLevelThatHoldsItAndThunderIsNoSpecial) {
    ThreeTeachingLevels();
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(1), Kinds{});
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(2), Kinds{"snow"}) << "thunder matches like a plain ball";
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(3), (Kinds{"tengman", "jiansu"})) << "snow was met on level 2";
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(9999), Kinds{}) << "the endless mode introduces nothing";
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(100000), Kinds{}) << "no such level";

    // The level-start screen names each special and badges only the new ones.
    Play(2);
    // The screen is opened over a running level 2 but asked about level 3, so its cells must come
    // from the level passed to Open and not from the level being played.
    auto* pre = UIManager::Instance()->OpenUI<PreLevelPanel>();
    pre->Open(3);
    mc::Node* row = CommonExtension::FindAll(pre->node(), "LevelInfo/Specials");
    ASSERT_NE(row, nullptr);
    std::vector<Cell> cells;
    // Hidden cells are skipped, so comparing the vectors also checks how many cells are shown.
    for (mc::Node* c : row->Children())
        if (c->ActiveSelf())
            cells.push_back({c->GetComponent<mc::Image>()->sprite, TextAt(c, "Name"), Shown(c, "New")});
    const std::vector<Cell> expected{
        {"tengman", T("藤蔓球"), true}, {"snow", T("雪球"), false}, {"jiansu", T("减速球"), true}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(TextAt(row, "Special1/New/Text"), T("新"));
    // The row found for level 3 is used again here, so Open has to refill the existing cells.
    // Level 2 lists snow and thunder; only snow gets a cell, which leaves Special2 hidden.
    pre->Open(2);
    EXPECT_FALSE(Shown(row, "Special2")) << "no thunder cell";

    // Moving the snow off level 2 moves its introduction to level 3.
    ThreeTeachingLevels(false);
    // The same question was answered differently above, so the answer has to follow the changed
    // level files. Snow takes its place in the level's own list order, between the other two.
    EXPECT_EQ(SpecialKindInfo::IntroducedOn(3), (Kinds{"tengman", "snow", "jiansu"}));
}

TEST_F(LevelScreensTest, TheLevelThatBringsAKindInOpensWithItsCard) {
    ThreeTeachingLevels();
    // StartLevel and not Play, because the card has to be up before the level runs.
    StartLevel(3);
    GameMainPanel* hud = Hud();
    mc::Node* card = hud->node()->FindDeep("KindCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveSelf()) << "before play";
    EXPECT_EQ(hud->KindCardKinds(), (Kinds{"tengman", "jiansu"}));
    // Rows count from 1 and follow the order of KindCardKinds. With two new kinds, rows 1 and 2
    // are filled and row 3 stays hidden.
    EXPECT_EQ(TextAt(card, "Row1/Name"), T("藤蔓球"));
    EXPECT_EQ(TextAt(card, "Row1/Rule"), T("藤蔓球说明"));
    EXPECT_EQ(CommonExtension::FindAll(card, "Row1/Icon")->GetComponent<mc::Image>()->sprite, "tengman");
    EXPECT_EQ(TextAt(card, "Row2/Name"), T("减速球"));
    EXPECT_FALSE(Shown(card, "Row3"));
    // Without this, a rule text that is empty on both sides would pass the Row1/Rule comparison
    // above.
    EXPECT_FALSE(T("藤蔓球说明").empty());
    card->FindDeep("BtnGotIt")->GetComponent<mc::Button>()->Press();
    EXPECT_FALSE(card->ActiveSelf()) << "the player closes it";

    StartLevel(3);
    // Looked up again, because the pointers taken before belong to the earlier start of the level.
    card = Hud()->node()->FindDeep("KindCard");
    StepSeconds(GameMainPanel::kKindCardTime + 0.1f);
    EXPECT_FALSE(card->ActiveSelf()) << "or it goes by itself";

    // Level 1 holds no specials and gets no card; level 2 brings in snow and does.
    for (int level : {1, 2}) {
        StartLevel(level);
        EXPECT_EQ(Shown(Hud()->node(), "KindCard"), level == 2) << level;
    }
}

TEST_F(LevelScreensTest, EndlessShowsTheBestOnTheHudAndCheersANewBestAtTheEnd) {
    // Set before the level starts, so the HUD already has a best of 5000 to show at the first
    // check.
    Record().endLessScore = 5000;
    Play(9999);
    GameMainPanel* hud = Hud();
    EXPECT_FALSE(hud->ScoreSlider_Transform->ActiveSelf()) << "no stars to win in endless";
    EXPECT_FALSE(hud->Guanqia_Text->node()->ActiveSelf())
        << "the badge reads Endless Mode, not Level over it";
    EXPECT_EQ(TextAt(hud->node(), "BestScore"), T("最高分") + "5000");
    // SetCurrentScore adds its value to the score. 4000 is below the best of 5000, so the label
    // stays; the next 2000 make 6000, and the label moves with it.
    hud->SetCurrentScore(4000, {0, 0, 0});
    EXPECT_EQ(TextAt(hud->node(), "BestScore"), T("最高分") + "5000");
    hud->SetCurrentScore(2000, {0, 0, 0});
    EXPECT_EQ(TextAt(hud->node(), "BestScore"), T("最高分") + "6000") << "a beaten best follows the score";

    // Both cases end with the same score of 6000: it beats a best of 5000 and falls short of
    // 20000.
    struct Case {
        float best;
        bool newBest;
    } cases[] = {{5000, true}, {20000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        // Written anew for each case, since showing the end screen for the first one leaves 6000
        // in the record.
        Record().endLessScore = c.best;
        auto* end = UIManager::Instance()->OpenUI<GameLosePanel>();
        end->Show(9999);
        mc::Node* n = end->node();
        EXPECT_EQ(end->NewBest(), c.newBest);
        EXPECT_FALSE(Shown(n, "Marble")) << "never the failure look";
        EXPECT_TRUE(Shown(n, "Trophy"));
        EXPECT_EQ(Shown(n, "NewScoreTips"), c.newBest);
        EXPECT_EQ(Shown(n, "RecordRays"), c.newBest);
        EXPECT_EQ(Shown(n, "BestScore"), !c.newBest);
        if (!c.newBest) {
            EXPECT_EQ(TextAt(n, "BestScore"), T("最高分") + "20000");
        }
        // A new best is stored by the time Show returns; a score below the best leaves the record
        // as it was.
        EXPECT_EQ(Record().endLessScore, c.newBest ? 6000.0f : c.best);
        UIManager::Instance()->CloseUI<GameLosePanel>();
    }

    // An adventure level keeps its failure screen.
    auto* lose = UIManager::Instance()->OpenUI<GameLosePanel>();
    // The running level is still the endless one, so it is the number given to Show that picks the
    // failure look.
    lose->Show(4);
    EXPECT_TRUE(Shown(lose->node(), "Marble"));
    EXPECT_FALSE(Shown(lose->node(), "Trophy"));
    EXPECT_FALSE(Shown(lose->node(), "BestScore"));
}

TEST_F(LevelScreensTest, TheReviveOfferCountsDownAndNoThanksGivesUp) {
    // Each offer gets a freshly started level, because giving up the one before ended its level
    // with GameOver.
    auto open = [this] {
        Play(2);
        auto* offer = UIManager::Instance()->OpenUI<GameContinuePanel>();
        Step(1);
        return offer;
    };
    GameContinuePanel* offer = open();
    EXPECT_EQ(offer->SecondsLeft(), GameContinuePanel::kOfferSeconds);
    EXPECT_EQ(TextAt(offer->node(), "Countdown"), std::to_string(GameContinuePanel::kOfferSeconds));
    EXPECT_EQ(TextAt(offer->node(), "BtnNoThanks/Text"), T("不用了"));
    // Part seconds count as whole ones: after a little over 3 seconds the remainder is just under
    // kOfferSeconds - 3, and that is the number shown.
    StepSeconds(3.05f);
    EXPECT_EQ(offer->SecondsLeft(), GameContinuePanel::kOfferSeconds - 3);
    EXPECT_EQ(TextAt(offer->node(), "Countdown"), std::to_string(GameContinuePanel::kOfferSeconds - 3));
    // Together with the steps above this passes the full offer time by about half a second, so the
    // countdown must have reached 0.
    StepSeconds(GameContinuePanel::kOfferSeconds - 3 + 0.5f);
    EXPECT_EQ(offer->RuningState, UIRuningState::DisRuning) << "at 0 the offer gives up";
    EXPECT_EQ(Path()->game_State, Game_State::GameOver);

    offer = open();
    offer->node()->FindDeep("BtnNoThanks")->GetComponent<mc::Button>()->Press();
    // Half a second is too short for the countdown to run out, so only the button can have ended
    // the offer.
    StepSeconds(0.5f);
    EXPECT_EQ(offer->RuningState, UIRuningState::DisRuning);
    EXPECT_EQ(Path()->game_State, Game_State::GameOver);

    // While the host shows an advert the clock stands.
    offer = open();
    // Resume asks for the advert, and no result is reported in this test. The wait is 2 seconds
    // longer than the whole offer, so a clock still ticking would have given up.
    offer->Resume();
    StepSeconds(GameContinuePanel::kOfferSeconds + 2);
    EXPECT_EQ(offer->RuningState, UIRuningState::Runing);
    EXPECT_NE(Path()->game_State, Game_State::GameOver);
}

TEST_F(LevelScreensTest, AFailedAdvertInALevelSaysSo) {
    Play(2);
    // The advert is asked for first; AdFailed then stands for the host's answer to that request.
    UIManager::Instance()->OpenUI<GameContinuePanel>()->Resume();
    SDKMgr::Instance()->AdFailed();
    Step(1);
    ASSERT_NE(ScreenTip::Current(), nullptr);
    EXPECT_TRUE(ScreenTip::Current()->Showing());
    EXPECT_EQ(ScreenTip::Current()->Text(), T("广告加载失败"));
}

TEST_F(LevelScreensTest, QuestionsEndWithTheLanguagesOwnQuestionMark) {
    Play(2);
    // The expected texts are written out rather than looked up with T, which would hide a wrong
    // question mark by giving the same string on both sides. Chinese uses the full-width mark, the
    // other two the plain one.
    struct Case {
        LanguageType language;
        const char* revive;
        const char* leave;
    } cases[] = {
        {LanguageType::Chinese, "继续？", "退出？"},
        {LanguageType::English, "Continue?", "Quit?"},
        {LanguageType::Russian, "Продолжить?", "Выйти?"},
    };
    for (const auto& c : cases) {
        // Switched before the panels open, so each opening has to set its title again in the
        // current language, even on a panel already used in an earlier round.
        LanguageManager::Instance()->languageType = c.language;
        auto* offer = UIManager::Instance()->OpenUI<GameContinuePanel>();
        EXPECT_EQ(TextAt(offer->node(), "TextTitle"), c.revive);
        UIManager::Instance()->CloseUI<GameContinuePanel>();
        auto* leave = UIManager::Instance()->OpenUI<GamePausePanel>();
        EXPECT_EQ(TextAt(leave->node(), "TextTitle"), c.leave);
        leave->close();
    }
}
