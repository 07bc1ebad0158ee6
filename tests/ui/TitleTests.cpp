// The title scene: the start button in the device's language, waiting for the save record, and the
// login event of the start button.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "frame/FBMgr.h"

namespace {
struct TitleTest : UiFixture {};
}  // namespace

TEST_F(TitleTest, StartButtonSpeaksTheDeviceLanguage) {
    // A language without a text of its own falls back to English, as de_DE shows.
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {{"zh_CN", "开始"},
                 {"en_US", "Start"},
                 {"zh_TW", "スタート"},
                 {"de_DE", "Start"},
                 {"ru_RU", "Начать"}};
    for (auto& c : cases) {
        BootTitle(c.lang);
        EXPECT_EQ(TextOf("TextStart"), c.text) << c.lang;
        // Clears the scene so that the next language builds its title from the start.
        mc::World::Get().Reset();
    }
}

TEST_F(TitleTest, StartWaitsForTheRecordThenLogsIn) {
    // Loaded by hand, because BootTitle would wait for the record and miss the moment when the
    // button is still locked.
    mc::World::Get().LoadScene("Title");
    mc::World::Get().FlushSceneLoad();
    Step(1);
    auto* start = Find("BtnStart")->GetComponent<mc::Button>();
    EXPECT_FALSE(start->interactable) << "the record is read a frame or two after the title appears";
    BootTitle();
    // One more frame lets the button unlock now that the record is there; Press refuses a locked
    // button.
    Step(1);
    ASSERT_TRUE(Press("BtnStart"));
    bool login = false;
    // The event must carry exactly one parameter, so an extra one fails too.
    for (auto& e : FBMgr::Events())
        if (e.name == "fb_login" && e.parameters.size() == 1 && e.parameters[0].first == "fb_login" &&
            e.parameters[0].second == "用户登录")
            login = true;
    EXPECT_TRUE(login);
}
