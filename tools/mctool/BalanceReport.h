#pragma once
// BalanceReport: the figures of a balance run (every level played by the bots of three skills over
// several seeds) and what is written from them: the report docs/balance.md, the chart of win rate by
// level (SVG), and star thresholds for the level table. Pure: the caller reads the state dumps and the
// level files and writes the outputs (mctool balance).
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class BalanceReport {
public:
    static constexpr int kEndlessLevel = 9999;

    // One bot run, read from its state dump.
    struct Run {
        int level = 0;
        std::string skill;   // expert, good, casual
        std::string result;  // won, lost, running (stopped by the frame limit), error (no dump)
        double score = 0;
        double seconds = 0;   // game seconds until the result, or until the run was stopped
        double closest = -1;  // least path length left before the lose point; -1 unknown
        double loseDistance = 0;
        int revives = 0;
    };
    struct Stars {
        double one = 0, two = 0, three = 0;
    };
    struct SkillFigures {
        int runs = 0, wins = 0, losses = 0, stopped = 0, errors = 0;
        double winRate = 0;          // wins / runs
        double medianScore = 0;      // over every run that played
        double medianWinScore = -1;  // over won runs; -1 without a win
        double medianWinTime = -1;   // seconds to finish a won run; -1 without a win
        double medianSeconds = 0;    // seconds played over every run (survival on the endless level)
        double medianClosest = -1;   // -1 when no run measured it
        double leastClosest = -1;
        double meanRevives = 0;
    };
    struct LevelFigures {
        int level = 0;
        double loseDistance = 0;
        std::map<std::string, SkillFigures> skills;  // by skill name
        bool hasStars = false;                       // current thresholds known
        Stars stars;
        bool hasProposal = false;  // thresholds proposed from the figures (never for the endless level)
        Stars proposal;
    };
    struct Info {
        int seeds = 0;
        long long frameLimit = 0;     // per adventure run
        long long endlessFrames = 0;  // per endless run
        long long wallSeconds = -1;   // the whole run; -1 unknown
        int jobs = 0;
        std::string chart;  // file name of the chart beside the report
    };

    static const std::vector<std::string>& Skills();

    // Reads one state dump of a bot run; false with a reason when it is not JSON or lacks the level or
    // the skill. Missing figures read as unknown; nothing in the text is trusted.
    static bool ReadRun(const std::string& text, Run& out, std::string& error);
    // Star thresholds from a level configuration's levelScore; false when they do not read.
    static bool ReadStars(const std::string& levelDataText, Stars& out);

    static std::vector<LevelFigures> Summarise(const std::vector<Run>& runs,
                                               const std::map<int, Stars>& stars);
    // One star: what casual usually reaches on a win; three: what expert usually reaches; two halfway.
    static bool Propose(const LevelFigures& level, Stars& out);
    // Stars a score earns against thresholds (0 to 3).
    static int StarsFor(double score, const Stars& s);

    static std::string Markdown(const std::vector<LevelFigures>& levels, const Info& info);
    static std::string WinRateSvg(const std::vector<LevelFigures>& levels);
    // The star table {"<level>": {"one": N, "two": N, "three": N}}: `existing` with the proposed
    // levels replaced, in level order.
    static nlohmann::ordered_json StarsJson(const nlohmann::json& existing,
                                            const std::vector<LevelFigures>& levels);

    static double Median(std::vector<double> v);
    static double Percentile(std::vector<double> v, double p);
};
