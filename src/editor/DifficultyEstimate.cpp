/*
 * Plays a level with bots in child processes and sums their runs up. Start writes the two level
 * texts to a temporary folder and queues one job per skill and seed; Poll, which must be called
 * repeatedly, reaps ended children, reads their dumps into runs_ and tops the running set up to
 * kJobs. Once done_ reaches total_, Finish turns runs_ into result_ and removes the folder. Cancel
 * goes back to idle from any of these stages, and Start and the destructor both rely on it.
 */
#include "editor/DifficultyEstimate.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frame/FileTool.h"
#include "frame/LevelFiles.h"

namespace fs = std::filesystem;

DifficultyEstimate::~DifficultyEstimate() {
    Cancel();
}

bool DifficultyEstimate::Start(const std::string& game, int level, const std::string& dataText,
                               const std::string& pathText, int seeds, std::string& error, long long frames) {
    // Comes before the checks, so a refused start has ended the previous estimate as well.
    Cancel();
    if (seeds < 1 || seeds > kMaxSeeds)
        return error = "the estimate plays 1 to " + std::to_string(kMaxSeeds) + " seeds", false;
    std::error_code ec;
    if (game.empty() || !fs::is_regular_file(game, ec)) return error = "no game to run the bots with", false;
    std::string pattern = (fs::temp_directory_path() / "marblechain-estimate.XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a closing
    // zero.
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return error = "cannot make a folder for the estimate's runs", false;
    folder_ = buf.data();
    // The edit's files lie over the build's, as a content overlay.
    fs::create_directories(folder_ + "/levels", ec);
    if (!FileTool::WriteFileAtomic(folder_ + "/levels/" + LevelFiles::DataFile(level), dataText, error) ||
        !FileTool::WriteFileAtomic(folder_ + "/levels/" + LevelFiles::PathFile(level), pathText, error)) {
        Cancel();
        return false;
    }
    hasStars_ = BalanceReport::ReadStars(dataText, stars_);
    game_ = game;
    level_ = level;
    frames_ = frames;
    // Three skills with 10 seeds make 30 jobs, queued skill by skill.
    for (const std::string& skill : BalanceReport::Skills())
        for (int s = 1; s <= seeds; ++s) queue_.push_back({skill, s, -1, {}, ""});
    total_ = static_cast<int>(queue_.size());
    done_ = 0;
    // The first jobs start at once instead of waiting for the next frame's Poll.
    Poll();
    return true;
}

bool DifficultyEstimate::Launch(Job& job) {
    const std::string tag = job.skill + "-" + std::to_string(job.seed);
    // A data folder for each run keeps those going on side by side from sharing saved state.
    const std::string data = folder_ + "/data-" + tag;
    job.dump = folder_ + "/" + tag + ".json";
    std::error_code ec;
    fs::create_directories(data, ec);
    std::vector<std::string> args{game_,
                                  "--headless",
                                  "--level",
                                  std::to_string(level_),
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--autoplay=" + job.skill,
                                  "--frames",
                                  std::to_string(frames_),
                                  "--data-dir",
                                  data,
                                  "--content-overlay",
                                  folder_ + "/levels",
                                  "--dump-state",
                                  job.dump};
    const std::string log = data + "/log";
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child: quiet, windowless, in a process group of its own so that a stop reaches it whole.
        setpgid(0, 0);
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed; _exit leaves the parent's copied stdio buffers and exit
        // handlers alone.
        _exit(127);
    }
    job.pid = pid;
    job.started = std::chrono::steady_clock::now();
    return true;
}

void DifficultyEstimate::Poll() {
    for (size_t i = 0; i < running_.size();) {
        Job& job = running_[i];
        int status = 0;
        // WNOHANG gives 0 while the child still runs; any other answer, an error included, counts
        // as ended.
        pid_t r = waitpid(job.pid, &status, WNOHANG);
        const bool overdue =
            std::chrono::steady_clock::now() - job.started > std::chrono::seconds(kWallSeconds);
        if (r == 0 && overdue) {
            kill(-job.pid, SIGKILL);
            // The group kill misses a child that has not reached setpgid yet, so the process
            // itself is killed too.
            kill(job.pid, SIGKILL);
            // The killed child is reaped here, and r then sends it down the path of a run that
            // ended.
            waitpid(job.pid, &status, 0);
            r = job.pid;
        }
        if (r == 0) {
            ++i;
            continue;
        }
        // A run without a dump (it crashed, or was stopped) counts as not won, as in the balance run.
        BalanceReport::Run run;
        std::string text, error;
        // The verdict rests on the dump; status is not looked at, so a nonzero exit with a
        // readable dump still counts as played.
        if (!FileTool::ReadFile(job.dump, text, error) || !BalanceReport::ReadRun(text, run, error)) {
            run = {};
            run.level = level_;
            run.skill = job.skill;
            run.result = "error";
        }
        runs_.push_back(run);
        ++done_;
        // The next job slides into place i, so i is not advanced.
        running_.erase(running_.begin() + static_cast<long>(i));
    }
    while (!queue_.empty() && static_cast<int>(running_.size()) < kJobs) {
        Job job = queue_.front();
        queue_.erase(queue_.begin());
        if (Launch(job)) {
            running_.push_back(job);
        } else {
            // A failed launch is booked as a run as well, or done_ would never reach total_ and no
            // result would come.
            BalanceReport::Run run;
            run.level = level_;
            run.skill = job.skill;
            run.result = "error";
            runs_.push_back(run);
            ++done_;
        }
    }
    if (total_ > 0 && done_ == total_ && !hasResult_) Finish();
}

void DifficultyEstimate::Finish() {
    std::map<int, BalanceReport::Stars> stars;
    if (hasStars_) stars[level_] = stars_;
    const std::vector<BalanceReport::LevelFigures> figures = BalanceReport::Summarise(runs_, stars);
    if (!figures.empty()) {
        // The runs were all started for one level, so the first entry is the one wanted.
        result_ = figures.front();
        hasResult_ = true;
    }
    std::error_code ec;
    // The dumps have been read into runs_ by now, so the folder can go; total_ stays for Summary.
    fs::remove_all(folder_, ec);
    folder_.clear();
}

void DifficultyEstimate::Cancel() {
    for (Job& job : running_) {
        int status = 0;
        kill(-job.pid, SIGKILL);
        kill(job.pid, SIGKILL);
        // Waiting for each killed child first means none is still writing when the folder is
        // removed below.
        waitpid(job.pid, &status, 0);
    }
    running_.clear();
    queue_.clear();
    runs_.clear();
    done_ = total_ = 0;
    hasResult_ = false;
    result_ = {};
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        folder_.clear();
    }
}

std::string DifficultyEstimate::Summary() const {
    char line[256];
    if (Running()) {
        std::snprintf(line, sizeof line, "estimating level %d: %d of %d bot runs done", level_, done_,
                      total_);
        return line;
    }
    if (!hasResult_) return "";
    // total_ counts all three skills: 30 runs are 10 seeds a skill.
    std::string out = "level " + std::to_string(result_.level) + ", " + std::to_string(total_ / 3) +
                      " seeds a skill (lose point at " +
                      std::to_string(static_cast<int>(result_.loseDistance)) + "):";
    for (const std::string& skill : BalanceReport::Skills()) {
        auto it = result_.skills.find(skill);
        if (it == result_.skills.end()) continue;
        const BalanceReport::SkillFigures& f = it->second;
        std::string win =
            f.medianWinTime >= 0 ? std::to_string(static_cast<int>(f.medianWinTime)) + " s" : "-";
        // Cuts rather than rounds: 3.456 becomes 3.45.
        std::string closest = f.leastClosest >= 0 ? std::to_string(f.leastClosest).substr(0, 4) : "-";
        std::snprintf(line, sizeof line, "\n  %-6s wins %3.0f%%  time to win %s  closest %s  score %.0f",
                      skill.c_str(), f.winRate * 100, win.c_str(), closest.c_str(), f.medianScore);
        out += line;
    }
    BalanceReport::Stars s;
    if (BalanceReport::Propose(result_, s)) {
        std::snprintf(line, sizeof line, "\n  proposed stars %.0f / %.0f / %.0f", s.one, s.two, s.three);
        out += line;
    }
    if (result_.hasStars) {
        std::snprintf(line, sizeof line, "  (now %.0f / %.0f / %.0f)", result_.stars.one, result_.stars.two,
                      result_.stars.three);
        out += line;
    }
    return out;
}
