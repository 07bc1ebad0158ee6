// Recording and replaying a run: the replay starts from the recorded seed, clock and save and reaches the
// same final state; a damaged recording is refused with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Bin() {
    return std::string(std::getenv("MC_BIN_DIR") ? std::getenv("MC_BIN_DIR") : ".") + "/marblechain";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Replays : ::testing::Test {
    fs::path dir = mc::test::TestFolder("mc_replay");
    void SetUp() override { mc::test::FreshFolder(dir); }
    void TearDown() override { mc::test::RemoveFolder(dir); }
    int Run(const std::string& args) {
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MC_QUIET=1 " + Bin() + " " + args +
                          " > " + (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

TEST_F(Replays, AScriptedLevelReplaysToTheSameDump) {
    // A save with some history: a short first run writes one.
    const std::string data = (dir / "data").string();
    ASSERT_EQ(Run("--headless --frames 5 --data-dir " + data), 0);
    ASSERT_TRUE(fs::exists(dir / "data/SaveData.txt"));
    fs::copy(dir / "data", dir / "data2", fs::copy_options::recursive);

    // Pointer input (a drag and a tap, both fire) and the level's controls, at their frames.
    fs::path script = dir / "s.txt";
    std::ofstream(script)
        << "300 down 320 500\n305 move 200 700\n310 up 200 700\n500 aim 100 500\n501 shoot\n"
           "650 tap 60 400\n700 aim 500 800\n701 shoot\n";
    const fs::path rec = dir / "run.replay", a = dir / "a.json", b = dir / "b.json", c = dir / "c.json";
    ASSERT_EQ(Run("--headless --level 2 --seed 11 --frames 900 --script " + script.string() + " --record " +
                  rec.string() + " --dump-state " + a.string() + " --data-dir " + data),
              0)
        << ReadAll(dir / "out.txt");
    const std::string recording = ReadAll(rec);
    EXPECT_NE(recording.find("\nseed 11\n"), std::string::npos);
    EXPECT_NE(recording.find("\n300 down 320 500\n"), std::string::npos);
    EXPECT_NE(recording.find("\n501 cmd shoot\n"), std::string::npos);
    EXPECT_NE(recording.find("\nend 900\n"), std::string::npos);
    EXPECT_EQ(recording.find("\nsave -\n"), std::string::npos) << "the save the run read is in the recording";

    // No seed, clock, level or save on the command line: all of it comes from the recording.
    ASSERT_EQ(Run("--headless --replay " + rec.string() + " --dump-state " + b.string()), 0)
        << ReadAll(dir / "out.txt");
    const std::string ja = ReadAll(a);
    ASSERT_FALSE(ja.empty());
    EXPECT_EQ(ja, ReadAll(b));
    // In a window too (the window's own input is ignored; the game steps at the recorded pace).
    const fs::path w = dir / "w.json";
    ASSERT_EQ(Run("--replay " + rec.string() + " --dump-state " + w.string()), 0) << ReadAll(dir / "out.txt");
    EXPECT_EQ(ja, ReadAll(w));

    // The input is what made the state: the same start without it ends elsewhere.
    const std::string now = recording.substr(recording.find("\nnow ") + 5, 19);
    ASSERT_EQ(Run("--headless --level 2 --seed 11 --frames 900 --now " + now + " --dump-state " + c.string() +
                  " --data-dir " + (dir / "data2").string()),
              0);
    EXPECT_NE(ja, ReadAll(c));
}

TEST_F(Replays, ABotRunReplaysWithTheSameSkill) {
    // The casual bot draws its own reaction and aim errors; a replay that fell back to the expert would
    // differ.
    const fs::path rec = dir / "bot.replay", a = dir / "a.json", b = dir / "b.json";
    ASSERT_EQ(Run("--headless --level 2 --seed 5 --frames 2400 --autoplay=casual --record " + rec.string() +
                  " --dump-state " + a.string() + " --data-dir " + (dir / "data").string()),
              0)
        << ReadAll(dir / "out.txt");
    EXPECT_NE(ReadAll(rec).find(" autoplay=casual "), std::string::npos);
    ASSERT_EQ(Run("--headless --replay " + rec.string() + " --dump-state " + b.string()), 0)
        << ReadAll(dir / "out.txt");
    EXPECT_EQ(ReadAll(a), ReadAll(b));
}

TEST_F(Replays, DamagedRecordingsAreRefused) {
    const fs::path rec = dir / "bad.replay";
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"hello\n", "not a marblechain replay"},
        {"marblechain-replay 1\nseed 1\nnow 2026-01-02T10:00:00\nlevel 2\nlang -\nflags autoplay=0 noad=0 "
         "adfail=0\n"
         "save -\n10 down 1 2\n",
         "no end line"},
        {"marblechain-replay 1\nseed 1\nnow 2026-01-02T10:00:00\nlevel 2\nlang -\nflags autoplay=0 noad=0 "
         "adfail=0\n"
         "save @@@@\nend 5\n",
         "not base64"},
        {"marblechain-replay 1\nseed 1\nnow 2026-01-02T10:00:00\nlevel 2\nlang -\nflags autoplay=0 noad=0 "
         "adfail=0\n"
         "save -\n20 down 1 2\n10 up 1 2\nend 30\n",
         "in order"},
    };
    for (const Case& c : cases) {
        std::ofstream(rec, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(Run("--headless --replay " + rec.string()), 2) << c.text;
        EXPECT_NE(ReadAll(dir / "out.txt").find(c.reason), std::string::npos) << ReadAll(dir / "out.txt");
    }
    EXPECT_EQ(Run("--headless --replay " + rec.string() + " --record " + (dir / "x").string()), 2);
}

}  // namespace
