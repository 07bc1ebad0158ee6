// Offscreen pictures of the title, the HUD and the level screens in English and Chinese, written to
// <build>/ui-shots/ for a look, each checked for drawn content (not a blank frame).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/Node.h"
#include "engine/RenderSystem.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/LoadUIPanel.h"
#include "ui/PreLevelPanel.h"
#include "ui/SettingPanel.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Opens the screens one after another over the title scene and saves a picture of each from a 640
// by 1136 offscreen renderer. Drawing on every frame is switched off, so time can be stepped
// without rendering, and Shot() renders the one frame it needs. The waits before a shot pick the
// moment of an animation that gets pictured. Pictures go under MC_BIN_DIR, or the working
// directory when that is unset. The renderer is shut down before the base fixture's own TearDown.
struct ScreenshotTest : UiFixture {
    fs::path out;
    void SetUp() override {
        UiFixture::SetUp();
        const char* bin = std::getenv("MC_BIN_DIR");
        out = fs::path(bin ? bin : ".") / "ui-shots";
        fs::create_directories(out);
        ASSERT_TRUE(mc::RenderSystem::Get().InitOffscreen(640, 1136));
        mc::RenderSystem::Get().drawEveryFrame = false;
    }
    void TearDown() override {
        mc::RenderSystem::Get().Shutdown();
        // The render system is shared by the whole process, so the flag is put back for later
        // tests.
        mc::RenderSystem::Get().drawEveryFrame = true;
        UiFixture::TearDown();
    }
    // Renders the current frame and checks that it shows more than one colour.
    void Shot(const std::string& name) {
        Step(1);
        mc::RenderSystem::Get().RenderFrame();
        ASSERT_TRUE(mc::RenderSystem::Get().SaveScreenshot((out / (name + ".png")).string()));
        mc::Color32 a = mc::RenderSystem::Get().ReadPixel(20, 20);
        int differing = 0;
        // Samples 12 rows by 11 columns, 132 points, against the pixel at (20, 20); more than 10
        // must differ from it.
        for (int y = 0; y < 1136; y += 97)
            for (int x = 0; x < 640; x += 61)
                if (!(mc::RenderSystem::Get().ReadPixel(x, y) == a)) ++differing;
        EXPECT_GT(differing, 10) << name << " looks blank";
    }
    // Keeps the title's own panel out of the pictures; does nothing when there is none.
    void HideTitle() {
        if (mc::Node* t = Find("TitlePanel")) t->SetActive(false);
    }
};

}  // namespace

TEST_F(ScreenshotTest, TitleAndLevelScreens) {
    for (const char* lang : {"en_US", "zh_CN"}) {
        BootTitle(lang);
        std::string l = lang;
        Shot("title_" + l);
        HideTitle();
        auto* ui = UIManager::Instance();
        auto* hud = ui->OpenUI<GameMainPanel>();
        ASSERT_NE(hud, nullptr);
        StepSeconds(2.5f);
        hud->SetCurrentScore(120, {0, 0, 0});
        StepSeconds(2.0f);
        Shot("hud_" + l);

        auto* pre = ui->OpenUI<PreLevelPanel>();
        ASSERT_NE(pre, nullptr);
        // OpenUI only brings the panel up; its level is given by this separate call, which must
        // come before the shot.
        pre->Open(7);
        StepSeconds(0.5f);
        Shot("prelevel_" + l);
        // Each screen is closed before the next opens, so that a picture does not show two of them
        // stacked.
        ui->CloseUI<PreLevelPanel>();

        ASSERT_NE(ui->OpenUI<GameContinuePanel>(), nullptr);
        StepSeconds(0.5f);
        Shot("continue_" + l);
        ui->CloseUI<GameContinuePanel>();

        auto* lose = ui->OpenUI<GameLosePanel>();
        ASSERT_NE(lose, nullptr);
        lose->Show(7);
        StepSeconds(0.5f);
        Shot("lose_" + l);
        ui->CloseUI<GameLosePanel>();

        ASSERT_NE(ui->OpenUI<GamePausePanel>(), nullptr);
        StepSeconds(0.5f);
        Shot("pause_" + l);
        ui->CloseUI<GamePausePanel>();

        ASSERT_NE(ui->OpenUI<SettingPanel>(), nullptr);
        StepSeconds(0.5f);
        Shot("settings_" + l);
        ui->CloseUI<SettingPanel>();

        GameRoot::Instance()->LocalData().currentLevel = 7;
        GameRoot::Instance()->LocalData().maxLevel = 7;
        auto* win = ui->OpenUI<GameWinPanel>();
        ASSERT_NE(win, nullptr);
        win->OpenWinPanel(2350, 2);
        StepSeconds(2.0f);
        Shot("win_" + l);
        // Empties the world so that the next language boots the title from nothing.
        mc::World::Get().Reset();
    }
}

TEST_F(ScreenshotTest, WinSequenceBannersAndCurtain) {
    BootTitle("en_US");
    HideTitle();
    auto* hud = UIManager::Instance()->OpenUI<GameMainPanel>();
    ASSERT_NE(hud, nullptr);
    StepSeconds(2.5f);
    hud->PlayBuffAnim(BallBuff::REVERSE);
    StepSeconds(0.4f);
    Shot("buff_reverse");
    StepSeconds(1.0f);
    hud->Win(0);
    // Shot() steps one frame itself, so the three pictures fall at roughly 0.45, 1.35 and 1.85 s
    // after Win(0). Changing one wait shifts all the later ones.
    StepSeconds(0.45f);
    Shot("win_sequence_complete");
    StepSeconds(0.9f);
    Shot("win_sequence_fireworks");
    StepSeconds(0.5f);
    Shot("win_sequence_vortex");

    LoadUIPanel::Instance()->StartShow();
    StepSeconds(1.0f);
    Shot("curtain");
    StepSeconds(1.3f);
    Shot("curtain_burst");
}
