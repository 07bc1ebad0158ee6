// The tip that tells the player a save failed: in the device's language, over any scene, held while the
// game is away and gone a few seconds after the player is back.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "ui/ScreenTip.h"

namespace fs = std::filesystem;

namespace {
struct ScreenTipTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        ScreenTip::Install();
    }
    void TearDown() override {
        GameRoot::onSaveFailed = nullptr;
        UiFixture::TearDown();
    }
    // A folder where the save's temporary file goes: every save fails until it is removed.
    fs::path Blocker() const { return FileTool::TempPath((dataDir / "SaveData.txt").string()); }
};
}  // namespace

TEST_F(ScreenTipTest, AFailedSaveShowsATipInTheDeviceLanguageUntilThePlayerHasSeenIt) {
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {{"en_US", "Your progress could not be saved. We will try again."},
                 {"zh_CN", "进度保存失败，稍后会再试一次。"},
                 {"ru_RU", "Не удалось сохранить прогресс. Мы попробуем ещё раз."}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        BootTitle(c.lang);
        fs::create_directories(Blocker());
        mc::World::Get().SendApplicationFocus(false);
        ASSERT_NE(ScreenTip::Current(), nullptr);
        EXPECT_TRUE(ScreenTip::Current()->Showing());
        EXPECT_EQ(ScreenTip::Current()->Text(), c.text);
        // The tip outlives the scene it was raised in and waits for the player to come back.
        LoadScene("Hall");
        StepSeconds(ScreenTip::kShowSeconds + 1);
        ASSERT_NE(ScreenTip::Current(), nullptr);
        EXPECT_TRUE(ScreenTip::Current()->Showing());
        mc::World::Get().SendApplicationFocus(true);
        StepSeconds(ScreenTip::kShowSeconds - 0.5f);
        EXPECT_TRUE(ScreenTip::Current()->Showing());
        StepSeconds(1);
        EXPECT_FALSE(ScreenTip::Current()->Showing());

        // The next save point saves once there is room again, and shows nothing.
        fs::remove(Blocker());
        mc::World::Get().SendApplicationPause(true);
        EXPECT_FALSE(ScreenTip::Current()->Showing());
        EXPECT_FALSE(GameRoot::Existing()->SaveFailing());
        EXPECT_TRUE(fs::exists(dataDir / "SaveData.txt"));
        mc::World::Get().Reset();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
}

// A template the content lacks makes nothing, says so once, and the game goes on.
TEST_F(ScreenTipTest, AMissingTemplateMakesNothingAndIsLogged) {
    BootTitle("en_US");
    const size_t roots = mc::World::Get().Roots().size();
    EXPECT_EQ(ResourceManager::Instance()->Instantiate("NoSuchTemplateAnywhere", nullptr), nullptr);
    EXPECT_TRUE(LogHas("资源:NoSuchTemplateAnywhere不存在..."));
    Step(2);
    EXPECT_EQ(mc::World::Get().Roots().size(), roots);
}
