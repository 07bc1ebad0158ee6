// The back key and the window's focus in the real level scene: Back pauses the level and opens the
// pause screen, closes the panel on top, leaves decisions alone; losing focus pauses a running level.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "balls/GameManager.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/DesktopControls.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/UIManager.h"

namespace {
constexpr int kRunning = static_cast<int>(GameState::Running);

class DesktopControlsTest : public GameSceneFixture {
protected:
    void Play(int level) {
        StartLevel(level);
        ASSERT_TRUE(StepUntil([this] { return State() == kRunning; }, 5)) << "the level never started to run";
        controls = DesktopControls::Install();
    }
    void Back() {
        mc::Input::PushKey(mc::Key::Back);
        Step(1);
    }
    const char* TopName() {
        UIBase* top = UIManager::Instance()->Top();
        return top ? top->TypeName() : "none";
    }
    DesktopControls* controls = nullptr;
};
}  // namespace

TEST_F(DesktopControlsTest, BackPausesTheLevelAndTogglesThePauseScreen) {
    Play(2);
    ASSERT_STREQ(TopName(), "GameMainPanel");
    Back();
    EXPECT_EQ(mc::Time::timeScale, 0.0f) << "the level stands still behind the pause screen";
    EXPECT_STREQ(TopName(), "GamePausePanel");
    Back();
    EXPECT_STREQ(TopName(), "GameMainPanel") << "Back closes the question and leaves the level paused";
    EXPECT_EQ(mc::Time::timeScale, 0.0f);
    Back();
    EXPECT_STREQ(TopName(), "GamePausePanel");
    EXPECT_EQ(mc::Time::timeScale, 0.0f) << "a second pause does not resume the level";
    Back();
    Hud()->GamePause();  // the HUD's toggle resumes
    EXPECT_EQ(mc::Time::timeScale, 1.0f);

    // A decision stays until it is answered.
    UIManager::Instance()->OpenUI<GameContinuePanel>();
    Step(1);
    Back();
    EXPECT_STREQ(TopName(), "GameContinuePanel");
}

TEST_F(DesktopControlsTest, LosingFocusPausesARunningLevelOnce) {
    Play(2);
    mc::World::Get().SendApplicationFocus(false);
    Step(1);
    EXPECT_EQ(mc::Time::timeScale, 0.0f);
    EXPECT_NE(State(), kRunning);
    // Coming back keeps the pause (the player resumes); losing focus again does not toggle it off.
    mc::World::Get().SendApplicationFocus(true);
    mc::World::Get().SendApplicationFocus(false);
    Step(1);
    EXPECT_EQ(mc::Time::timeScale, 0.0f);
    Hud()->GamePause();
    EXPECT_EQ(mc::Time::timeScale, 1.0f);
    EXPECT_EQ(State(), kRunning);
}
