#pragma once
// DifficultyEstimate: how hard an edited level plays, measured as the balance run measures every
// level: the bots of the three skills play it over several seeds, each run the game's own headless run
// (--level --autoplay --seed, the edit's files laid over the build's), at most a few at a time in
// child processes, so the editor goes on while they play. The balance report's code sums the runs up:
// win rates, the time to win, the closest approach to the hole, and proposed star scores. Owned by the
// EditSession, which polls it once a frame.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "mctool/BalanceReport.h"

class DifficultyEstimate {
public:
    static constexpr int kDefaultSeeds = 10;
    static constexpr int kMaxSeeds = 40;
    static constexpr int kJobs = 4;              // runs at once: the machine is shared
    static constexpr long long kFrames = 86400;  // 12 minutes of game time, as the balance run
    static constexpr int kWallSeconds = 300;     // a run that takes longer in real time is stopped

    DifficultyEstimate() = default;
    ~DifficultyEstimate();
    DifficultyEstimate(const DifficultyEstimate&) = delete;
    DifficultyEstimate& operator=(const DifficultyEstimate&) = delete;

    // Starts the runs of level from its two files' texts (the edit, saved or not), each cut off after
    // frames of 1/120 s. game is the executable to run; any runs still going are stopped first. False
    // with a reason.
    bool Start(const std::string& game, int level, const std::string& dataText, const std::string& pathText,
               int seeds, std::string& error, long long frames = kFrames);
    // Reaps the runs that ended and starts queued ones; never waits.
    void Poll();
    // Stops every run and forgets them (their files go too).
    void Cancel();

    bool Running() const { return !queue_.empty() || !running_.empty(); }
    bool HasResult() const { return hasResult_; }
    int Done() const { return done_; }
    int Total() const { return total_; }
    int Level() const { return level_; }
    const BalanceReport::LevelFigures& Result() const { return result_; }
    // "estimating: 12/30 runs", or the result in a few lines (one a skill, then the proposed stars).
    std::string Summary() const;

private:
    struct Job {
        std::string skill;
        int seed = 0;
        pid_t pid = -1;
        std::chrono::steady_clock::time_point started;
        std::string dump;
    };
    bool Launch(Job& job);
    void Finish();

    std::string game_, folder_;
    int level_ = 0;
    long long frames_ = kFrames;
    std::vector<Job> queue_, running_;
    std::vector<BalanceReport::Run> runs_;
    BalanceReport::Stars stars_;
    bool hasStars_ = false;
    int done_ = 0, total_ = 0;
    bool hasResult_ = false;
    BalanceReport::LevelFigures result_;
};
