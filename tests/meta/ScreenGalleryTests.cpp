// Every screen of the game drawn offscreen in English, Chinese and Russian, at the phone's reference size
// and in a wider and a narrower window, into <build>/ui-shots/gallery/<width>x<height>/ (or
// MC_GALLERY_DIR) for looking at them; each picture is checked to show more than a blank frame.
// Labelled slow: it draws about two hundred frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "HallFixture.h"
#include "balls/LevelComponents.h"
#include "engine/Node.h"
#include "engine/RenderSystem.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "meta/BankPanel.h"
#include "meta/BuyLifePanel.h"
#include "meta/ChapterPanel.h"
#include "meta/DailyRewardPanel.h"
#include "meta/GameBagPanel.h"
#include "meta/GameHallPanel.h"
#include "meta/GetCoinPanel.h"
#include "meta/PetMainPanel.h"
#include "meta/PropsPanel.h"
#include "meta/QuestPanel.h"
#include "meta/RewardPanel.h"
#include "meta/StarRewardPanel.h"
#include "meta/UnLockPanel.h"
#include "meta/WheelPanel.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/PreLevelPanel.h"
#include "ui/SettingPanel.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Boots the game into an offscreen window for each pairing of three sizes and three languages,
// walks it through its hall and level screens, and saves a picture of each. The test body sets the
// window and language on the fixture, and Picture uses them to name the file and choose its sample
// points. OverHall and OverLevel open, fill, picture and close one panel at a time. LevelScreens
// carries on from the record HallScreens filled in, so the two run in that order before the world
// is reset.
struct Size {
    int w, h;
};

class ScreenGallery : public HallFixture {
protected:
    void SetUp() override {
        HallFixture::SetUp();
        // SetUp runs once per test, but the registration must happen once per process, so the flag
        // is static.
        static bool registered = false;
        if (!registered) {
            LevelComponents::Register();
            registered = true;
        }
        const char* dir = std::getenv("MC_GALLERY_DIR");
        const char* bin = std::getenv("MC_BIN_DIR");
        // MC_GALLERY_DIR is taken as the gallery folder itself, while MC_BIN_DIR gets
        // ui-shots/gallery added below it. With neither set the pictures go below the current
        // directory.
        root = dir ? fs::path(dir) : fs::path(bin ? bin : ".") / "ui-shots" / "gallery";
    }
    void TearDown() override {
        mc::RenderSystem::Get().Shutdown();
        // UseSize switched this off on a shared object that outlives the fixture, so it is put
        // back for tests that follow in the same process.
        mc::RenderSystem::Get().drawEveryFrame = true;
        HallFixture::TearDown();
    }
    // A window of that size, showing the game's screen as the desktop window does.
    void UseSize(Size s) {
        ASSERT_TRUE(mc::RenderSystem::Get().InitOffscreenWindow(s.w, s.h));
        // The long waits between pictures need no drawing of their own; Picture calls RenderFrame
        // itself when it wants one.
        mc::RenderSystem::Get().drawEveryFrame = false;
        size = s;
        folder = root / (std::to_string(s.w) + "x" + std::to_string(s.h));
        fs::create_directories(folder);
    }
    // Draws the frame into <folder>/<lang>_<name>.png and checks that it is not one flat colour.
    void Picture(const std::string& name) {
        Step(1);
        auto& rs = mc::RenderSystem::Get();
        rs.RenderFrame();
        ASSERT_TRUE(rs.SaveScreenshot((folder / (lang + "_" + name + ".png")).string()));
        // The centre pixel is the reference for a coarse grid. At 640x1136 the steps are 64 and 94
        // pixels, giving 10 columns and 13 rows, and at least 11 of those 130 samples must differ
        // from the centre. The steps are integer divisions, so a window under 10 pixels wide or 12
        // high would make a step zero and the loop endless.
        const mc::Color32 a = rs.ReadPixel(size.w / 2, size.h / 2);
        int differing = 0;
        for (int y = 0; y < size.h; y += size.h / 12)
            for (int x = 0; x < size.w; x += size.w / 10) differing += !(rs.ReadPixel(x, y) == a);
        EXPECT_GT(differing, 10) << folder.string() << "/" << name << " looks blank";
    }
    // Opens a panel over the hall, pictures it once its opening has played, closes it again.
    template <class P>
    P* OverHall(const std::string& name, const std::function<void(P*)>& fill = {}) {
        P* p = UIManager::Instance()->OpenUI<P>();
        // A fatal gtest assertion can't be used in a function that returns a value, so the null
        // case is reported here and left by hand.
        EXPECT_NE(p, nullptr) << name;
        if (!p) return nullptr;
        // Filling comes before any step, so the opening plays with the content already chosen. The
        // pointer returned at the end belongs to a panel that has been closed again.
        if (fill) fill(p);
        StepSeconds(0.8f);
        Picture(name);
        UIManager::Instance()->CloseUI<P>();
        StepSeconds(0.4f);
        return p;
    }
    void StartLevel(int level) {
        Record().currentLevel = level;
        mc::World::Get().LoadScene("Game");
        // The load is finished before the search below, so that GuidePanel is looked for in the
        // new scene. If the scene has none, one is instantiated and given the plain name that Find
        // looks for.
        mc::World::Get().FlushSceneLoad();
        if (!mc::World::Get().Find("GuidePanel"))
            if (mc::Node* g = mc::Templates::Instantiate("GuidePanel")) g->name = "GuidePanel";
        Step(2);
    }
    GameMainPanel* Hud() { return UIManager::Instance()->UIisExist<GameMainPanel>(); }

    void HallScreens() {
        EnterHall([](LocalData& d) {
            d.maxLevel = 12;
            d.endLessScore = 8200;
            // The first eleven levels get 1, 2, 3, 1, 2, 3 and so on: index 0 has one star, index
            // 10 has 1 + 10 % 3 = 2. This way the map shows each star count.
            for (int i = 0; i < 11; ++i) d.levelStars[static_cast<size_t>(i)].starNum = 1 + i % 3;
        });
        StepSeconds(0.5f);
        Picture("hall");
        Hall()->btn_chuangguan();
        StepSeconds(0.5f);
        Picture("map");
        Hall()->EnterLevel(5);
        StepSeconds(0.3f);
        Picture("map_chapter5");
        // Goes back from the chapter just pictured, so that it isn't the background of the panels
        // below.
        Hall()->EnterLevel(1);
        OverHall<ChapterPanel>("chapters");
        OverHall<PreLevelPanel>("prelevel_5_new_snow", [](PreLevelPanel* p) { p->Open(5); });
        OverHall<PreLevelPanel>("prelevel_22", [](PreLevelPanel* p) { p->Open(22); });
        OverHall<PreLevelPanel>("prelevel_endless", [](PreLevelPanel* p) { p->OpenEndLess(); });
        Hall()->btn_fanhui();
        StepSeconds(0.3f);
        OverHall<QuestPanel>("quests");
        OverHall<WheelPanel>("wheel");
        OverHall<GameBagPanel>("bag", [](GameBagPanel* p) { p->InitGameBag(); });
        OverHall<GameBagPanel>("bag_shooters", [](GameBagPanel* p) { p->BagSelect(2); });
        OverHall<PetMainPanel>("pets");
        OverHall<PetMainPanel>("pets_locked", [](PetMainPanel* p) { p->SwitchPet(1); });
        OverHall<GetCoinPanel>("coin_shop");
        // The same panel as the line before, pictured a second time in its other form; a fill
        // callback is how one panel gives several pictures.
        OverHall<GetCoinPanel>("shop", [](GetCoinPanel* p) { p->ShowAsShop(true); });
        OverHall<BuyLifePanel>("life_shop");
        OverHall<BankPanel>("piggy_bank");
        OverHall<StarRewardPanel>("star_chest");
        OverHall<UnLockPanel>("unlock_notice");
        OverHall<SettingPanel>("settings");
        OverHall<DailyRewardPanel>("daily_reward", [](DailyRewardPanel* p) { p->ShowPanel(3); });
        OverHall<RewardPanel>("reward", [](RewardPanel* p) { p->ShowDailyReward(1, 200, false); });
    }

    void LevelScreens() {
        StartLevel(5);
        StepSeconds(2.4f);
        Picture("level_5_kind_card");
        // Brings the level to about 8.4 seconds, well past the card pictured at 2.4.
        StepSeconds(6.0f);
        Picture("hud");
        Hud()->GamePause();
        Step(1);
        Picture("paused");
        Hud()->HomeBtn();
        StepSeconds(0.1f);
        Step(4);
        Picture("pause_question");
        UIManager::Instance()->UIisExist<GamePausePanel>()->Cancel();
        Step(2);
        auto* revive = UIManager::Instance()->OpenUI<GameContinuePanel>();
        ASSERT_NE(revive, nullptr);
        StepSeconds(2.3f);
        Picture("revive");
        UIManager::Instance()->CloseUI<GameContinuePanel>();
        StepSeconds(0.4f);
        auto* lose = UIManager::Instance()->OpenUI<GameLosePanel>();
        lose->Show(5);
        StepSeconds(0.8f);
        Picture("lose");
        UIManager::Instance()->CloseUI<GameLosePanel>();
        StepSeconds(0.4f);
        OverLevel<PropsPanel>("props_shop", [](PropsPanel* p) { p->OpenPanel(2); });

        Record().maxLevel = 12;
        Record().currentLevel = 5;
        Hud()->currentScore = 6100;
        auto* win = UIManager::Instance()->OpenUI<GameWinPanel>();
        win->OpenWinPanel(6100, 2);
        // Two pictures of one opening: the first at 0.9 seconds while the score still counts, the
        // second about 2.4 seconds in. The panel is not closed here; loading the next level
        // follows directly.
        StepSeconds(0.9f);
        Picture("win_counting");
        StepSeconds(1.5f);
        Picture("win");

        StartLevel(9999);
        StepSeconds(4.0f);
        Hud()->SetCurrentScore(4800,
                               {0, 0, 0});  // below a piggy-bank deposit, whose panel would cover the end
        StepSeconds(1.0f);
        Picture("endless_hud");
        // The score stays at 4800 for both passes and only the stored best changes: against 20000
        // the run falls short, against 100 it is a new best. The best is written anew in each
        // pass, so nothing the first panel stores can affect the second.
        for (float best : {20000.0f, 100.0f}) {
            Record().endLessScore = best;
            auto* end = UIManager::Instance()->OpenUI<GameLosePanel>();
            end->Show(9999);
            StepSeconds(0.8f);
            Picture(best > 4800 ? "endless_over" : "endless_new_best");
            UIManager::Instance()->CloseAllUI();
            StepSeconds(0.4f);
        }

        StartLevel(1);
        StepSeconds(4.0f);
        Picture("guide");
    }
    template <class P>
    void OverLevel(const std::string& name, const std::function<void(P*)>& fill) {
        // Unlike OverHall this returns nothing, so it can use a fatal assertion. It also calls
        // fill without testing it, so a callable must be passed.
        P* p = UIManager::Instance()->OpenUI<P>();
        ASSERT_NE(p, nullptr) << name;
        fill(p);
        StepSeconds(0.8f);
        Picture(name);
        UIManager::Instance()->CloseUI<P>();
        StepSeconds(0.4f);
    }

    fs::path root, folder;
    Size size{640, 1136};
    std::string lang;
};

}  // namespace

TEST_F(ScreenGallery, EveryScreenInThreeLanguagesAtThreeSizes) {
    // The phone's reference, a wider and a narrower window (the picture keeps its shape inside).
    for (Size s : {Size{640, 1136}, Size{900, 1200}, Size{520, 1170}}) {
        // The window is made once per size and kept for the three languages drawn in it.
        UseSize(s);
        for (const char* l : {"en_US", "zh_CN", "ru_RU"}) {
            SCOPED_TRACE(std::string(l) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
            lang = l;
            // The language is set in two places: lang goes into the picture names and BootTitle,
            // hallLang is what the hall fixture holds.
            hallLang = l;
            BootTitle(lang);
            StepSeconds(0.5f);
            Picture("title");
            HallScreens();
            LevelScreens();
            // Clears the world so that the next language boots from the title again.
            mc::World::Get().Reset();
        }
    }
}
