// Kills the game with SIGKILL at random moments while it plays on a real save and saves over and over
// (the app sent to the background, focus lost, quit), then checks what a later start finds: a complete
// record equal to the one before the interrupted save or the one it was writing, a readable backup, and
// nothing that trips up the next start. Half the kills land inside a save, timed from the game's save
// journal (--save-journal); the others anywhere in the run, start-up and quit included.
//
// The number of kills comes from MC_SAVE_KILLS (default 150); MC_SAVE_KILL_SEED picks the moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/FileTool.h"
#include "frame/SaveCodec.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The game's journal digest (FNV-1a, 64 bits) of a file's bytes; "" when the file is missing.
std::string Digest(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileTool::ReadFile(path, bytes, error)) return "";
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A whole record: the file decodes as a save and no member had to be filled in.
bool Complete(const std::string& path, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!FileTool::ReadFile(path, bytes, why)) return false;
    LocalData out;
    std::vector<std::string> notes;
    if (!SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, out, why, &notes)) return false;
    if (!notes.empty()) {
        why = "incomplete: " + notes.front();
        return false;
    }
    return true;
}

struct JournalLine {
    std::string step, file, digest;
};

std::vector<JournalLine> ReadJournal(const std::string& path) {
    std::vector<JournalLine> out;
    std::istringstream in(Slurp(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        JournalLine j;
        if (ls >> j.step >> j.file >> j.digest) out.push_back(j);
    }
    return out;
}

int CountBegins(const std::string& path) {
    std::string text = Slurp(path);
    int n = 0;
    for (size_t at = text.find("begin "); at != std::string::npos; at = text.find("begin ", at + 1)) ++n;
    return n;
}

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(Env("MC_BIN_DIR", ".")) / ("save_kill_" + std::to_string(::getpid()));
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data);
        save = (data / "SaveData.txt").string();
        // A save point every few frames: background, back, focus lost, focus back.
        std::ofstream script(root / "savepoints.txt");
        const char* cycle[] = {"apppause 1", "apppause 0", "appfocus 0", "appfocus 1"};
        for (int f = 4, i = 0; f < 2000; f += 2, ++i) script << f << " " << cycle[i % 4] << "\n";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Starts the game on the save folder playing level 1 with the bot for `frames` frames.
    pid_t Spawn(int frames, uint32_t seed) {
        std::string bin = std::string(Env("MC_BIN_DIR", ".")) + "/marblechain";
        std::vector<std::string> args = {bin,
                                         "--headless",
                                         "--level",
                                         "1",
                                         "--autoplay",
                                         "--frames",
                                         std::to_string(frames),
                                         "--seed",
                                         std::to_string(seed),
                                         "--data-dir",
                                         data.string(),
                                         "--script",
                                         (root / "savepoints.txt").string(),
                                         "--save-journal",
                                         (root / "journal").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        fs::remove(root / "journal");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        std::string log = (root / "run.log").string();
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        EXPECT_EQ(rc, 0) << "cannot start " << bin;
        return rc == 0 ? pid : -1;
    }

    // What the start-up of the last run said about the save it found.
    std::string StartProblem() {
        std::string log = Slurp((root / "run.log").string());
        for (const char* bad : {"could not be read", "read backup save", "no readable save", "no save file"})
            if (log.find(bad) != std::string::npos) return bad;
        return "";
    }

    fs::path root, data;
    std::string save;
};

TEST_F(SaveKillTest, EveryKillLeavesTheOldOrTheNewRecordAndAReadableBackup) {
    const int kills = std::atoi(Env("MC_SAVE_KILLS", "150"));
    std::mt19937 rng(static_cast<uint32_t>(std::atoi(Env("MC_SAVE_KILL_SEED", "20261224"))));

    // A first run makes the save; it also times a run and its saves.
    const int calFrames = 200;
    auto t0 = Clock::now();
    pid_t pid = Spawn(calFrames, 1);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp((root / "run.log").string());
    const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const int savesPerRun = CountBegins((root / "journal").string());
    ASSERT_GT(savesPerRun, 10);
    const double saveSeconds = runSeconds / savesPerRun;  // an upper bound of one save's time
    std::string why;
    ASSERT_TRUE(Complete(save, why)) << why;

    std::string current = Digest(save);
    std::set<std::string> known = {current};  // every record the save file has held
    for (auto& l : ReadJournal((root / "journal").string()))
        if (l.step == "commit" && l.file == "SaveData.txt") known.insert(l.digest);
    int killed = 0, nearSave = 0, exitedFirst = 0, tempsLeft = 0, tempsRemoved = 0, runs = 0;
    std::vector<std::string> losses;
    auto lose = [&](const std::string& what) {
        losses.push_back("kill " + std::to_string(killed) + ": " + what);
    };

    while (killed < kills && runs < kills * 2) {
        ++runs;
        const int frames = std::uniform_int_distribution<int>(40, calFrames)(rng);
        const bool atSave = std::bernoulli_distribution(0.5)(rng);
        bool hadTemp = fs::exists(FileTool::TempPath(save)) ||
                       fs::exists(FileTool::TempPath(FileTool::BackupPath(save)));
        pid = Spawn(frames, static_cast<uint32_t>(runs));
        ASSERT_GT(pid, 0);
        const std::string journal = (root / "journal").string();
        bool exited = false;
        auto poll = [&] {
            if (::waitpid(pid, &status, WNOHANG) == pid) exited = true;
            return exited;
        };
        if (atSave) {
            // Into the k-th save (the last one is the quit), a random way through it.
            int k = std::uniform_int_distribution<int>(1, std::max(1, savesPerRun * frames / calFrames))(rng);
            while (!poll() && CountBegins(journal) < k)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::uniform_real_distribution<double> into(0, 1.5 * saveSeconds);
            std::this_thread::sleep_for(std::chrono::duration<double>(into(rng)));
        } else {
            std::uniform_real_distribution<double> at(0, runSeconds * frames / calFrames * 1.1);
            auto until = Clock::now() +
                         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at(rng)));
            while (!poll() && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!exited) {
            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        std::string start = StartProblem();
        if (!start.empty()) lose(std::string("the start-up found ") + start);
        if (hadTemp &&
            Slurp((root / "run.log").string()).find("removed the temporary file") != std::string::npos)
            ++tempsRemoved;
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            ++exitedFirst;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                FAIL() << "the game failed by itself:\n" << Slurp((root / "run.log").string());
        } else {
            ++killed;
            nearSave += atSave;
        }

        // The save file holds the record before the last save of the run or the one it wrote.
        std::vector<JournalLine> lines = ReadJournal(journal);
        std::string previous = current, last;
        bool lastRenamed = false;
        for (auto& l : lines) {
            if (l.file != "SaveData.txt") continue;
            if (l.step == "commit") {
                if (lastRenamed) previous = last;
                last = l.digest;
                lastRenamed = false;
            } else if (l.step == "renamed") {
                lastRenamed = true;
            }
        }
        std::set<std::string> allowed;
        if (last.empty())
            allowed = {previous};
        else if (lastRenamed)
            allowed = {last};
        else
            allowed = {previous, last};
        std::string now = Digest(save);
        if (!allowed.count(now))
            lose("the save file holds " + (now.empty() ? "nothing" : now) +
                 ", neither the old nor the new record");
        else if (!Complete(save, why))
            lose("the save file is not a complete record: " + why);
        for (auto& l : lines)
            if (l.step == "commit" && l.file == "SaveData.txt") known.insert(l.digest);
        current = now;

        std::string backup = FileTool::BackupPath(save);
        if (fs::exists(backup)) {
            if (!Complete(backup, why))
                lose("the backup is not a complete record: " + why);
            else if (!known.count(Digest(backup)))
                lose("the backup holds a record the save file never held");
        }
        for (auto& e : fs::directory_iterator(data)) {
            std::string name = e.path().filename().string();
            if (name == "SaveData.txt.tmp" || name == "SaveData.txt.bak.tmp") {
                ++tempsLeft;
            } else if (name != "SaveData.txt" && name != "SaveData.txt.bak" && name != "analytics.jsonl") {
                lose("left behind " + name);
                fs::remove(e.path());
            }
        }
    }

    // A run to the end after the last kill reads the save itself and leaves only the save and backup.
    pid = Spawn(60, 7);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(StartProblem(), "");
    EXPECT_NE(Slurp((root / "run.log").string()).find("read save file"), std::string::npos);
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(data)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"SaveData.txt", "SaveData.txt.bak", "analytics.jsonl"}));

    std::printf(
        "save kill test: %d kills (%d inside a save, %d elsewhere in the run), %zu losses; "
        "%d runs ended before their kill; %d kills left a temporary file, removed by %d later starts; "
        "a run %.2f s with %d saves\n",
        killed, nearSave, killed - nearSave, losses.size(), exitedFirst, tempsLeft, tempsRemoved, runSeconds,
        savesPerRun);
    EXPECT_GE(killed, kills);
    EXPECT_TRUE(losses.empty()) << losses.size() << " losses, first: " << losses.front();
}

}  // namespace
