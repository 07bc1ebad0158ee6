// The player's options file beside the save: defaults when it is missing (every save made before it
// existed), kept across restarts, damaged members ignored, and the save file itself never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFolder.h"
#include "engine/Device.h"
#include "frame/GameSettings.h"
#include "frame/LocalData.h"
#include "frame/SaveCodec.h"

namespace fs = std::filesystem;

namespace {
struct SettingsTest : ::testing::Test {
    fs::path dir = mc::test::TestFolder("mc_settings");
    void SetUp() override {
        mc::test::FreshFolder(dir);
        mc::Device::SetPersistentDataPath(dir.string());
    }
    void TearDown() override { mc::test::RemoveFolder(dir); }
    void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string Get(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};
}  // namespace

TEST_F(SettingsTest, KeptAcrossRestartsAndAbsentFromAnOldSave) {
    // A save from before the options existed: nothing beside it.
    LocalData old;
    old.maxLevel = 7;
    const std::vector<uint8_t> bytes = SaveCodec::Encode(old);
    Put(dir / "SaveData.txt", std::string(bytes.begin(), bytes.end()));

    GameSettings& s = GameSettings::Instance();
    s.Reload();
    EXPECT_FALSE(s.colorBlind);
    EXPECT_TRUE(s.aimGuide);
    EXPECT_EQ(s.window.w, 0);

    s.colorBlind = true;
    s.aimGuide = false;
    s.window = {40, 60, 360, 640, false};
    ASSERT_TRUE(s.Save());
    // The save keeps its exact bytes: the options live only in their own file.
    EXPECT_EQ(Get(dir / "SaveData.txt"), std::string(bytes.begin(), bytes.end()));

    // A restart reads them back.
    s.colorBlind = false;
    s.aimGuide = true;
    s.window = {};
    s.Reload();
    EXPECT_TRUE(s.colorBlind);
    EXPECT_FALSE(s.aimGuide);
    EXPECT_EQ(s.window.x, 40);
    EXPECT_EQ(s.window.h, 640);

    // Another data folder (another player profile) starts from the defaults again.
    mc::Device::SetPersistentDataPath((dir / "other").string());
    s.EnsureLoaded();
    EXPECT_FALSE(s.colorBlind);
    mc::Device::SetPersistentDataPath(dir.string());
    s.EnsureLoaded();
    EXPECT_TRUE(s.colorBlind);
}

TEST_F(SettingsTest, DamagedMembersKeepTheirDefaults) {
    struct Case {
        const char* text;
        bool colorBlind, aimGuide;
        int windowW;
    } cases[] = {
        {"not json at all", false, true, 0},
        {"[true, false]", false, true, 0},
        {"{\"colorBlind\": \"yes\", \"aimGuide\": 0}", false, true, 0},
        {"{\"colorBlind\": true, \"window\": {\"x\": 1, \"y\": 2, \"w\": -5, \"h\": 600}}", true, true, 0},
        {"{\"window\": {\"x\": 99999999999, \"y\": 2, \"w\": 300, \"h\": 600}}", false, true, 300},
        {"{\"aimGuide\": false, \"window\": [1, 2]}", false, false, 0},
        {"", false, true, 0},
    };
    GameSettings& s = GameSettings::Instance();
    for (const Case& c : cases) {
        Put(dir / "Settings.json", c.text);
        s.Reload();
        EXPECT_EQ(s.colorBlind, c.colorBlind) << c.text;
        EXPECT_EQ(s.aimGuide, c.aimGuide) << c.text;
        EXPECT_EQ(s.window.w, c.windowW) << c.text;
        if (c.windowW) {
            EXPECT_EQ(s.window.x, 0) << "an out-of-range coordinate is not taken: " << c.text;
        }
    }
}

TEST(WindowPlaceFit, AStoredPlaceIsBroughtOntoTheDisplay) {
    using P = GameSettings::WindowPlace;
    struct Case {
        P stored;
        P fitted;
    } cases[] = {
        {{100, 50, 640, 900}, {100, 50, 640, 900}},     // fits: unchanged
        {{0, 0, 1920, 1200}, {0, 0, 1280, 800}},        // a full-screen size shrinks, keeping its shape
        {{900, 600, 640, 1000}, {640, 24, 640, 1000}},  // reaching past the right and bottom edges
        {{-300, -40, 500, 800}, {0, 0, 500, 800}},      // or past the left and top
        {{50, 50, 740, 1314}, {50, 0, 576, 1024}},      // taller than the display
    };
    for (const auto& c : cases) {
        const P f = GameSettings::FitInto(c.stored, 0, 0, 1280, 1024);
        EXPECT_EQ((std::array<int, 4>{f.x, f.y, f.w, f.h}),
                  (std::array<int, 4>{c.fitted.x, c.fitted.y, c.fitted.w, c.fitted.h}))
            << c.stored.x << "," << c.stored.y << " " << c.stored.w << "x" << c.stored.h;
    }
}
