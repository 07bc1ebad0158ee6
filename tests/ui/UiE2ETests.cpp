// The executable end to end with the screens: the title in Chinese, level 1 with its guide and the HUD,
// the revive offer answered by the desktop host's simulated advert (watched, failed, or skipped with
// --noad) and giving up into the lose screen. Pictures go to <build>/ui-shots/e2e_*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "PngColours.h"
#include "TestFolder.h"

namespace fs = std::filesystem;
using mc::test::DistinctColours;

namespace {

// The fallback applies only when the variable is unset; one set to an empty string is returned
// empty.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

// Screen points of the layout (reference pixels, origin bottom left).
constexpr int kAdButtonX = 320, kAdButtonY = 520;
constexpr int kOfferCloseX = 578, kOfferCloseY = 876;

// Each test writes a script of timed inputs, runs the program as a child process and judges it by
// its exit code, its printed output, the JSON states it dumped and its pictures. The work folder
// is made anew for each test and removed afterwards, while the pictures stay.
struct UiE2E : ::testing::Test {
    fs::path dir = mc::test::TestFolder("mc_ui_e2e");
    fs::path shots = fs::path(Env("MC_BIN_DIR", ".")) / "ui-shots";
    void SetUp() override {
        mc::test::FreshFolder(dir);
        fs::create_directories(dir / "overlay/levels");
        fs::create_directories(shots);
    }
    void TearDown() override { mc::test::RemoveFolder(dir); }
    // A fast copy of level 2, so that its chain reaches the hole within seconds.
    void FastLevel2() {
        // The shipped file is only read. The changed copy goes to the overlay folder that Run
        // passes to the program.
        std::ifstream in(Env("MC_RES_DIR", "res") + "/levels/LevelData2.txt");
        nlohmann::json j = nlohmann::json::parse(in);
        // Written as a string, the way the level files store their numbers.
        j["ballSpeed"] = "5";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the program starts.
        std::ofstream(dir / "overlay/levels/LevelData2.txt") << j.dump();
    }
    void Script(const std::string& text) { std::ofstream(dir / "script.txt") << text; }
    // The shooter's screen point on a shipped level (100 reference pixels a world unit, from the middle).
    std::string ShooterTap(int level) {
        std::ifstream in(Env("MC_RES_DIR", "res") + "/levels/LevelData" + std::to_string(level) + ".txt");
        nlohmann::json j = nlohmann::json::parse(in);
        // The middle of the 640 by 1136 layout is (320, 568). A shooter at (1.5, -2) gives "470
        // 368". The file keeps the coordinates as strings, hence stof.
        int x = static_cast<int>(320 + 100 * std::stof(j["shootPos"]["x"].get<std::string>()));
        int y = static_cast<int>(568 + 100 * std::stof(j["shootPos"]["y"].get<std::string>()));
        return std::to_string(x) + " " + std::to_string(y);
    }
    int Run(const std::string& args) {
        // The dummy drivers let it run without a display or sound device, and the fixed seed makes
        // runs repeatable. Both output streams go to out.txt, where Output finds them.
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(MC_UI_APP) +
                          " --res " + Env("MC_RES_DIR", "res") + " --data-dir " + (dir / "data").string() +
                          " --content-overlay " + (dir / "overlay").string() + " --headless --seed 7 " +
                          args + " > " + (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        // A program ended by a signal gives -1, so a crash cannot pass for exit code 0.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    nlohmann::json State(const std::string& file) {
        std::ifstream in(dir / file);
        // Parsing without exceptions turns a broken file into a non-object. Like a missing file,
        // it ends as an empty object, so a lookup yields its default and the expectation fails
        // cleanly.
        nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        return j.is_object() ? j : nlohmann::json::object();
    }
    std::string Output() {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Shot(const std::string& name) { return (shots / ("e2e_" + name + ".png")).string(); }
};

}  // namespace

TEST_F(UiE2E, TitleInChinese) {
    ASSERT_EQ(Run("--lang zh_CN --frames 30 --screenshot " + Shot("title_zh_CN")), 0) << Output();
    // A blank or nearly empty picture would have only a few colours.
    EXPECT_GT(DistinctColours(Shot("title_zh_CN")), 200);
    EXPECT_EQ(Output().find("不存在的键"), std::string::npos) << Output();
}

TEST_F(UiE2E, LevelOneGuideThenPlay) {
    // The guide stops the first run at 3 s; its button is over the shooter and fires the first shot.
    Script("390 dump " + (dir / "guide.json").string() +
           "\n"
           "392 screenshot " +
           Shot("guide_en_US") +
           "\n"
           "400 tap " +
           ShooterTap(1) +
           "\n"
           "410 dump " +
           (dir / "after.json").string() +
           "\n"
           "520 tap 320 900\n"
           "700 screenshot " +
           Shot("hud_en_US") + "\n");
    // Script lines begin with the frame they act on, so the run must outlast the last of them,
    // here 700 of 720. The dumps at 390 and 410 stand on either side of the tap at 400 that fires
    // the shot.
    ASSERT_EQ(Run("--lang en_US --level 1 --frames 720 --script " + (dir / "script.txt").string()), 0)
        << Output();
    EXPECT_EQ(State("guide.json").value("GameState", ""), "Ready");
    EXPECT_EQ(State("after.json").value("GameState", ""), "Running");
    EXPECT_GT(DistinctColours(Shot("hud_en_US")), 200);
    EXPECT_GT(DistinctColours(Shot("guide_en_US")), 100);
    EXPECT_EQ(Output().find("播放失败"), std::string::npos) << "every clip the level plays exists";
}

TEST_F(UiE2E, ReviveByAdvert) {
    FastLevel2();
    // Picture and state are taken at 1200, before the tap at 1210 accepts the offer. The last dump
    // waits until 1700, leaving the advert time to finish and call back.
    Script("1200 screenshot " + Shot("revive_zh_CN") +
           "\n"
           "1200 dump " +
           (dir / "offer.json").string() +
           "\n"
           "1210 tap " +
           std::to_string(kAdButtonX) + " " + std::to_string(kAdButtonY) +
           "\n"
           "1240 screenshot " +
           Shot("advert_zh_CN") +
           "\n"
           "1700 dump " +
           (dir / "revived.json").string() + "\n");
    ASSERT_EQ(Run("--lang zh_CN --level 2 --frames 1710 --script " + (dir / "script.txt").string()), 0)
        << Output();
    EXPECT_EQ(State("offer.json").value("GameState", ""), "Ready") << "the chain waits at the hole";
    EXPECT_GT(DistinctColours(Shot("revive_zh_CN")), 150);
    EXPECT_NE(Output().find("calling back \"fuhuo\""), std::string::npos) << Output();
    EXPECT_EQ(State("revived.json").value("result", ""), "running");
}

TEST_F(UiE2E, FailedAdvertThenGivingUpLoses) {
    FastLevel2();
    // After the tap at 1100 the state is read at 1400, when the advert has failed. Only then does
    // the tap at 1410 close the offer, and the final state is dumped when the run ends.
    Script("1100 tap " + std::to_string(kAdButtonX) + " " + std::to_string(kAdButtonY) +
           "\n"
           "1400 dump " +
           (dir / "waiting.json").string() +
           "\n"
           "1410 tap " +
           std::to_string(kOfferCloseX) + " " + std::to_string(kOfferCloseY) + "\n");
    ASSERT_EQ(Run("--ad=fail --level 2 --frames 4000 --dump-state " + (dir / "end.json").string() +
                  " --script " + (dir / "script.txt").string()),
              0)
        << Output();
    EXPECT_NE(Output().find("the advert failed"), std::string::npos);
    EXPECT_EQ(State("waiting.json").value("GameState", ""), "Ready") << "a failed advert revives nothing";
    EXPECT_EQ(State("end.json").value("result", ""), "lost");
}

TEST_F(UiE2E, NoAdGrantsTheReviveAtOnce) {
    FastLevel2();
    // The dump follows the tap by only ten frames, which leaves no time for an advert and catches
    // the chain while it is still moving back.
    Script("1100 tap " + std::to_string(kAdButtonX) + " " + std::to_string(kAdButtonY) +
           "\n"
           "1110 dump " +
           (dir / "revived.json").string() + "\n");
    ASSERT_EQ(Run("--noad --level 2 --frames 1120 --script " + (dir / "script.txt").string()), 0) << Output();
    EXPECT_EQ(Output().find("showing a rewarded advert"), std::string::npos);
    EXPECT_EQ(State("revived.json").value("moveState", ""), "backward") << "the revive drives the chain back";
}
