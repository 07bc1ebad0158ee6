// The executable end to end: headless runs, screenshots, bad command lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PngColours.h"
#include "TestFolder.h"

namespace fs = std::filesystem;
using mc::test::DistinctColours;

namespace {

// Falls back to the current directory when MC_BIN_DIR is unset, so a run by hand must start from
// the folder that holds the executable.
std::string Bin() {
    return std::string(std::getenv("MC_BIN_DIR") ? std::getenv("MC_BIN_DIR") : ".") + "/marblechain";
}

// Gives each test an empty folder of its own and removes it afterwards. Runs within one test share
// its data folder unless they name another, so a later run can meet the save an earlier one left.
struct E2E : ::testing::Test {
    fs::path dir = mc::test::TestFolder("mc_e2e");
    void SetUp() override { mc::test::FreshFolder(dir); }
    void TearDown() override { mc::test::RemoveFolder(dir); }
    // Goes through the shell and returns its exit code, or -1 if the shell itself did not exit
    // normally. The arguments are not quoted, so a path with a space in it would split in two.
    // Each call overwrites out.txt, which therefore holds the last run's output only.
    int Run(const std::string& args) {
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MC_QUIET=1 " + Bin() + " --data-dir " +
                          (dir / "data").string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

TEST_F(E2E, HeadlessDemoWritesAScreenshot) {
    std::string shot = (dir / "demo.png").string();
    ASSERT_EQ(Run("--headless --frames 240 --scene Demo --screenshot " + shot), 0);
    ASSERT_TRUE(fs::exists(shot));
    // An existing file is not enough: a blank or nearly flat picture has few colours and fails
    // here.
    EXPECT_GT(DistinctColours(shot), 200);
}

TEST_F(E2E, TheMapScrolledFarDrawsWithoutCrashing) {
    // The daily reward closed, the map opened, then four long drags to the left leave a map tile partly
    // on screen; drawing it once crashed inside the software renderer.
    fs::path script = dir / "s.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before the game opens
        // it.
        std::ofstream f(script);
        f << "100 tap 588 999\n200 tap 320 741\n";
        for (int drag = 0; drag < 4; ++drag) {
            const int at = 300 + drag * 120;
            f << at << " down 600 600\n";
            // A move every second frame, 12 to the left each time: the first drag goes from x 588
            // at frame 302 to x 120 at frame 380. The release on frame 382 is at the same x, so
            // letting go adds no jump.
            for (int i = 1; i <= 40; ++i) f << at + 2 * i << " move " << 600 - 12 * i << " 600\n";
            f << at + 82 << " up 120 600\n";
        }
    }
    const std::string shot = (dir / "map.png").string();
    ASSERT_EQ(
        Run("--headless --scene Hall --frames 450 --script " + script.string() + " --screenshot " + shot), 0);
    EXPECT_GT(DistinctColours(shot), 50);
}

TEST_F(E2E, BadCommandLinesFailWithAReason) {
    EXPECT_EQ(Run("--frames lots"), 2);
    EXPECT_EQ(Run("--no-such-option"), 2);
    EXPECT_EQ(Run("--autoplay=wizard"), 2);
    // Code 2 above is for arguments refused outright; from here on the expected code is 1. A bad
    // value can give either: "--frames lots" ends with 2, "--now yesterday" with 1.
    EXPECT_EQ(Run("--headless --frames 1 --scene NoSuchScene"), 1);
    EXPECT_EQ(Run("--headless --frames 1 --now yesterday"), 1);
    EXPECT_EQ(Run("--headless --frames 1 --content-overlay " + (dir / "missing").string()), 1);
}

TEST_F(E2E, ScriptedScreenshotsAndMalformedScripts) {
    fs::path script = dir / "s.txt";
    std::string shot = (dir / "at10.png").string();
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        // The line starting with # must be skipped by the script reader, or the run below would
        // not end with 0.
        std::fprintf(f, "# tap the button, then take a picture\n5 tap 320 308\n10 screenshot %s\n",
                     shot.c_str());
        std::fclose(f);
    }
    ASSERT_EQ(Run("--headless --frames 20 --scene Demo --script " + script.string()), 0);
    EXPECT_TRUE(fs::exists(shot));
    {
        // Mode "w" empties the file, so the bad line is all the second run reads.
        std::FILE* f = std::fopen(script.c_str(), "w");
        std::fprintf(f, "5 explode now\n");
        std::fclose(f);
    }
    EXPECT_EQ(Run("--headless --frames 20 --scene Demo --script " + script.string()), 2);
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// content before comparing two results.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST_F(E2E, BrokenLevelFilesEndAHeadlessRunWithTheirReason) {
    // The first text is not JSON at all; the second is well-formed JSON whose path has a single
    // point, so it has to be refused for its content.
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"LevelData1.txt", "{ not json"},
        {"LevelPath1.txt", R"({"levelPosGroup": [{"levelPos": [{"x": "0", "y": "0"}]}]})"},
    };
    for (auto& c : cases) {
        fs::path overlay = dir / "overlay";
        // Clears the previous case's file, so that each run can only fail because of its own.
        fs::remove_all(overlay);
        fs::create_directories(overlay);
        std::ofstream(overlay / c.file) << c.text;
        EXPECT_EQ(Run("--headless --level 1 --frames 600 --content-overlay " + overlay.string()), 1)
            << c.file;
        std::string out = ReadAll(dir / "out.txt");
        // Dropping the four characters of ".txt" leaves the name the output must mention, for
        // example "LevelData1".
        EXPECT_NE(out.find(std::string(c.file).substr(0, std::string(c.file).size() - 4)), std::string::npos)
            << out;
    }
}

TEST_F(E2E, AScriptedLevelReplaysToTheSameState) {
    fs::path script = dir / "shots.txt";
    std::ofstream(script) << "400 aim 200 700\n420 shoot\n600 aim 450 800\n620 shoot\n700 swap\n800 shoot\n";
    std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
    ASSERT_EQ(
        Run("--headless --level 4 --seed 5 --frames 1000 --script " + script.string() + " --dump-state " + a),
        0);
    ASSERT_EQ(
        Run("--headless --level 4 --seed 5 --frames 1000 --script " + script.string() + " --dump-state " + b),
        0);
    std::string ja = ReadAll(a);
    // Without this check, two missing dumps would compare equal below.
    EXPECT_FALSE(ja.empty());
    EXPECT_EQ(ja, ReadAll(b));
    EXPECT_NE(ja.find("\"result\""), std::string::npos);
}

TEST_F(E2E, FromTheTitleThroughTheHallIntoTheFirstLevel) {
    // Start, claim the first day's reward, close the reward and the piggy bank, Adventure, level 1, Start.
    fs::path script = dir / "flow.txt";
    std::string dump = (dir / "flow.json").string();
    // The taps are fixed screen positions at fixed frames, so moving a button or lengthening a
    // transition on the way breaks this script.
    std::ofstream(script) << "60 tap 320 250\n200 tap 320 171\n300 tap 320 361\n400 tap 320 361\n"
                             "500 tap 320 741\n700 tap 250 424\n900 tap 320 199\n1500 dump "
                          << dump << "\n";
    ASSERT_EQ(Run("--headless --frames 1510 --lang en_US --script " + script.string()), 0);
    std::string j = ReadAll(dump);
    // The comma ends the number; without it level 10 or 100 would match too.
    EXPECT_NE(j.find("\"level\": 1,"), std::string::npos) << j.substr(0, 300);
    EXPECT_NE(j.find("\"running\""), std::string::npos);
}

TEST_F(E2E, EverySkillPassesTheGuideAndFinishesLevelOneAlikeWithASeed) {
    for (const char* skill : {"expert", "good", "casual"}) {
        std::string dumps[2];
        for (int k = 0; k < 2; ++k) {
            // The name, such as "expert0", serves for both the dump and the data folder, so the
            // second run does not start from the first one's save.
            const std::string name = std::string(skill) + std::to_string(k);
            const std::string out = (dir / (name + ".json")).string();
            ASSERT_EQ(Run("--headless --level 1 --frames 36000 --seed 3 --autoplay=" + std::string(skill) +
                          " --data-dir " + (dir / name).string() + " --dump-state " + out),
                      0)
                << skill;
            dumps[k] = ReadAll(out);
        }
        EXPECT_EQ(dumps[0], dumps[1]) << skill;
        // With exceptions off, bad JSON gives a discarded value, which the is_object check then
        // reports as a plain failure.
        auto j = nlohmann::json::parse(dumps[0], nullptr, false);
        ASSERT_TRUE(j.is_object()) << skill;
        EXPECT_NE(j["result"], "running") << skill;
        EXPECT_EQ(j["bot"]["skill"], skill);
        EXPECT_GE(j["bot"]["guideTaps"].get<int>(), 1) << skill;
        EXPECT_GE(j["bot"]["shots"].get<int>(), 1)
            << skill;  // one good shot can set off the combos that clear level 1
        for (const char* key : {"secondsPlayed", "closestApproach", "loseDistance", "revives"})
            EXPECT_TRUE(j.contains(key)) << key;
        EXPECT_GT(j["secondsPlayed"].get<double>(), 5) << skill;
    }
}

TEST_F(E2E, FromTheHallIntoTheEndlessLevel) {
    // Start, claim the first day's reward, close the reward and the piggy bank, Endless Mode, Start.
    fs::path script = dir / "endless.txt";
    std::string dump = (dir / "endless.json").string();
    std::ofstream(script) << "60 tap 320 250\n200 tap 320 171\n300 tap 320 361\n400 tap 320 361\n"
                             "500 tap 320 571\n700 tap 320 199\n1300 dump "
                          << dump << "\n";
    // Ten frames more than the dump's frame, so the run is still going when the dump is due.
    ASSERT_EQ(Run("--headless --frames 1310 --lang en_US --script " + script.string()), 0);
    std::string j = ReadAll(dump);
    EXPECT_NE(j.find("\"level\": 9999,"), std::string::npos) << j.substr(0, 300);
    EXPECT_NE(j.find("\"running\""), std::string::npos);
}

TEST_F(E2E, TheBotFinishesALevel) {
    std::string out = (dir / "bot.json").string();
    // No frame limit is given: the run has to end by itself once the level is decided, and either
    // outcome will do.
    ASSERT_EQ(Run("--headless --level 4 --autoplay --seed 1 --dump-state " + out), 0);
    std::string j = ReadAll(out);
    EXPECT_TRUE(j.find("\"won\"") != std::string::npos || j.find("\"lost\"") != std::string::npos) << j;
}

}  // namespace

namespace {
// Starts the game on a level and sends it sig once it has read its record; the game must quit saving.
struct SignalCase {
    int sig;
    // Used twice: as the test's name suffix and as the text expected in the game's quitting
    // message.
    const char* name;
};
class SignalE2E : public E2E, public ::testing::WithParamInterface<SignalCase> {};

// Forks and executes the game directly instead of calling Run, so that pid is the game itself and
// not a shell, and the signal reaches it.
TEST_P(SignalE2E, ATerminationSignalEndsTheRunWithASave) {
    const SignalCase c = GetParam();
    fs::create_directories(dir / "data");
    std::string out = (dir / "out.txt").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Both output streams go to out.txt, which the parent polls while the game runs.
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        std::string bin = Bin(), data = (dir / "data").string();
        // No bot: level 1's guide waits for a tap, so the run lasts until the signal comes.
        ::execl(bin.c_str(), bin.c_str(), "--headless", "--level", "1", "--frames", "100000000", "--data-dir",
                data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Stops if fork failed: kill with a pid of -1 would signal every process this user may signal.
    ASSERT_GT(pid, 0);
    // Reads the file afresh on each call, because the game is still writing it. The loop below
    // polls up to 2000 times, 5 ms apart, so it waits about 10 seconds at most before the signal
    // is sent anyway.
    auto Output = [&] {
        std::ifstream f(out);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    // The level is running once the first start's record exists.
    for (int i = 0; i < 2000 && Output().find("init fb_complete_registration") == std::string::npos; ++i)
        ::usleep(5000);
    ::usleep(100000);
    ::kill(pid, c.sig);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A process killed by the signal's default action has not exited in this sense, so this passes
    // only if the game handled the signal and returned 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Output();
    EXPECT_NE(Output().find(std::string("quitting on ") + c.name), std::string::npos) << Output();
    EXPECT_TRUE(fs::exists(dir / "data/SaveData.txt"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalE2E,
                         ::testing::Values(SignalCase{SIGHUP, "SIGHUP"}, SignalCase{SIGTERM, "SIGTERM"},
                                           SignalCase{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
