/*
 * Turns the results of bot runs into balance figures and writes these out as a Markdown report, an
 * SVG chart and a star table. ReadRun and ReadStars parse raw text into plain structs; Summarise
 * groups the runs by level and skill, works out the figures and asks Propose for new star
 * thresholds. Markdown, WinRateSvg and StarsJson then work from the resulting list of levels
 * alone. The cliff search and the chart's axis rely on that list being in ascending level order,
 * as Summarise returns it. Skills() fixes the order of table columns, rows and chart lines.
 */
#include "mctool/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
using json = nlohmann::json;

// Together with kChapters this puts levels 1 to 100 in chapters; Chapter gives 0 for a level
// outside that range.
constexpr int kChapterLevels = 20;
constexpr int kChapters = 5;
constexpr int kMinCasualWinsForOneStar = 3;  // fewer casual wins say too little about what casual reaches
constexpr double kScoreStep = 10;            // scores come in tens; thresholds are rounded to them
// Three stars ask at least this much more than one, also where the expert's tidy play scores no more
// than casual's longer games.
constexpr double kMinThreeOverOne = 1.25;
// Win rates are fractions from 0 to 1, so this is 30 percentage points.
constexpr double kCliffDrop = 0.3;     // a level this far below both neighbours is a cliff
constexpr double kClearlyLess = 0.15;  // "clearly less": at least this much lower

// A missing key, a value of another type and a non-finite number give the fallback alike, so
// callers pick a fallback that marks "unknown" where they must tell it from a real 0.
double Number(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

// snprintf keeps within the buffer and ends the text, so a number needing more than 63 characters
// comes out cut short.
std::string Fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Rounding before formatting sends halves away from zero: 2.5 gives "3", where printf's own
// rounding would usually give "2".
std::string Whole(double v) {
    return Fixed(std::round(v), 0);
}

std::string Percent(double rate) {
    return Whole(rate * 100) + " %";
}

// For example 1234 becomes 1230 and 1235 becomes 1240.
double RoundScore(double v) {
    return std::round(v / kScoreStep) * kScoreStep;
}

// The subtraction keeps a chapter's last level in its own chapter: 20 gives 19 / 20 + 1 = 1, and
// 21 gives 20 / 20 + 1 = 2. The endless level falls outside the range and gives 0.
int Chapter(int level) {
    return level >= 1 && level <= kChapters * kChapterLevels ? (level - 1) / kChapterLevels + 1 : 0;
}

bool IsChapterEnd(int level) {
    return level % kChapterLevels == 0;
}

std::string StarsText(const BalanceReport::Stars& s) {
    return Whole(s.one) + " / " + Whole(s.two) + " / " + Whole(s.three);
}

// Any name other than the first two gets casual's colour.
const char* Colour(const std::string& skill) {
    if (skill == "expert") return "#1f5fbf";
    if (skill == "good") return "#2e9e3e";
    return "#e07b16";
}

// Works on the source characters one by one, so the "&" of an entity just added is not escaped
// again. Quotes pass unchanged: the result fits text between tags, not an attribute value.
std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

// The order matters to callers: the table headings are typed out in this order, and WriteSkill
// takes its line width from the position. ReadRun accepts only these names.
const std::vector<std::string>& BalanceReport::Skills() {
    static const std::vector<std::string> skills = {"expert", "good", "casual"};
    return skills;
}

double BalanceReport::Median(std::vector<double> v) {
    return Percentile(std::move(v), 0.5);
}

// Takes the values by copy because it sorts them. p must lie between 0 and 1, or the ranks below
// would fall outside the vector. An empty list gives 0, so callers that must tell "no data" from 0
// check first. Example: 10, 20, 30, 40 with p = 0.5 gives at = 1.5, ranks 1 and 2, and 20 + 10 *
// 0.5 = 25.
double BalanceReport::Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Linear between the two nearest ranks, so the median of an even count is the mean of the middle two.
    const double at = p * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at));
    // With p = 1 or a single value, lo is already the last index, and lo + 1 would read past the
    // end.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

bool BalanceReport::ReadRun(const std::string& text, Run& out, std::string& error) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    json j = json::parse(text, nullptr, false);
    // The comma expression stores the reason and then returns false; the later checks use the same
    // form.
    if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", false;
    // Clears what a reused Run held before. A later failure leaves it partly filled, so its
    // content counts only when true is returned.
    out = Run{};
    auto level = j.find("level");
    if (level == j.end() || !level->is_number_integer()) return error = "no level", false;
    const long long lv = level->get<long long>();
    // The range is checked on the wide type, before the value is narrowed to int.
    if (lv < 1 || lv > 1000000) return error = "level out of range", false;
    out.level = static_cast<int>(lv);
    auto bot = j.find("bot");
    if (bot == j.end() || !bot->is_object()) return error = "no bot", false;
    auto skill = bot->find("skill");
    if (skill == bot->end() || !skill->is_string()) return error = "no bot skill", false;
    out.skill = skill->get<std::string>();
    // Holding the name to the known skills keeps the later grouping to names the report has
    // columns for.
    if (std::find(Skills().begin(), Skills().end(), out.skill) == Skills().end())
        return error = "unknown skill " + out.skill, false;
    auto result = j.find("result");
    // A run without a known result is still accepted, as an error. It then counts among the runs,
    // and so lowers the win rate, instead of disappearing from the figures.
    out.result = result != j.end() && result->is_string() ? result->get<std::string>() : "error";
    if (out.result != "won" && out.result != "lost" && out.result != "running") out.result = "error";
    out.score = std::max(0.0, Number(j, "score", 0));
    out.seconds = std::max(0.0, Number(j, "secondsPlayed", 0));
    out.closest = Number(j, "closestApproach", -1);
    // Folds other negative values into the one mark for unknown; 0 stays a real measurement, the
    // chain having reached the point.
    if (out.closest < 0) out.closest = -1;
    out.loseDistance = std::max(0.0, Number(j, "loseDistance", 0));
    // Clamped before the cast, since converting a double outside int's range is undefined. A
    // fraction is cut off: 2.7 gives 2.
    out.revives = static_cast<int>(std::clamp(Number(j, "revives", 0), 0.0, 1000.0));
    return true;
}

// A threshold may be stored as a number or as text holding one. Reading stops at the first that
// fails, with the earlier ones already written to out, so out counts only on true.
bool BalanceReport::ReadStars(const std::string& levelDataText, Stars& out) {
    json j = json::parse(levelDataText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto ls = j.find("levelScore");
    if (ls == j.end() || !ls->is_object()) return false;
    auto read = [&](const char* key, double& v) {
        auto it = ls->find(key);
        if (it == ls->end()) return false;
        if (it->is_number())
            v = it->get<double>();
        else if (it->is_string()) {
            const std::string s = it->get<std::string>();
            char* end = nullptr;
            v = std::strtod(s.c_str(), &end);
            // strtod must have used the whole text, so "120x" is refused. The empty text needs its
            // own test because there end also points at the terminator.
            if (s.empty() || *end) return false;
        } else {
            return false;
        }
        // strtod also accepts words such as "inf" and "nan"; they are refused here.
        return std::isfinite(v);
    };
    return read("one", out.one) && read("two", out.two) && read("three", out.three);
}

// Adds one star per threshold reached, and equalling a threshold is enough: 900 against 800 / 900
// / 1000 gives 2. The sum only means "stars in order" when the thresholds ascend, which Propose
// ensures for its own.
int BalanceReport::StarsFor(double score, const Stars& s) {
    return (score >= s.one ? 1 : 0) + (score >= s.two ? 1 : 0) + (score >= s.three ? 1 : 0);
}

std::vector<BalanceReport::LevelFigures> BalanceReport::Summarise(const std::vector<Run>& runs,
                                                                  const std::map<int, Stars>& stars) {
    // The outer map's int key gives the ascending level order of the result. The lists hold
    // pointers into runs, which stays unchanged for the whole call.
    std::map<int, std::map<std::string, std::vector<const Run*>>> byLevel;
    for (const Run& r : runs) byLevel[r.level][r.skill].push_back(&r);
    std::vector<LevelFigures> out;
    for (auto& [level, skills] : byLevel) {
        LevelFigures lf;
        lf.level = level;
        for (auto& [skill, list] : skills) {
            SkillFigures f;
            std::vector<double> scores, winScores, winTimes, seconds, closest;
            double revives = 0;
            for (const Run* r : list) {
                ++f.runs;
                // An error counts as a run but adds nothing to the medians, as it has no figures
                // to trust. With 10 runs, 1 error and 8 wins the win rate is 80 %, while mean
                // revives are taken over the 9 that played.
                if (r->result == "error") {
                    ++f.errors;
                    continue;
                }
                if (r->result == "won")
                    ++f.wins;
                else if (r->result == "lost")
                    ++f.losses;
                else
                    ++f.stopped;
                // Lost and stopped runs are included here; the win lists below are kept apart
                // because the star proposal prefers scores from finished levels.
                scores.push_back(r->score);
                seconds.push_back(r->seconds);
                if (r->result == "won") {
                    winScores.push_back(r->score);
                    winTimes.push_back(r->seconds);
                }
                // Leaves out the -1 of an unknown distance, which would otherwise become the
                // minimum.
                if (r->closest >= 0) closest.push_back(r->closest);
                // The level's skills share one value; when runs differ, the last positive one read
                // stands.
                if (r->loseDistance > 0) lf.loseDistance = r->loseDistance;
                revives += r->revives;
            }
            f.winRate = f.runs ? static_cast<double>(f.wins) / f.runs : 0;
            f.medianScore = Median(scores);
            f.medianSeconds = Median(seconds);
            // Median gives 0 for an empty list, which would overwrite the -1 that means "no win"
            // to Propose and the report.
            if (!winScores.empty()) {
                f.medianWinScore = Median(winScores);
                f.medianWinTime = Median(winTimes);
            }
            if (!closest.empty()) {
                f.medianClosest = Median(closest);
                f.leastClosest = *std::min_element(closest.begin(), closest.end());
            }
            // Zero when every run was an error; the next line then avoids dividing by it.
            const int played = f.runs - f.errors;
            f.meanRevives = played ? revives / played : 0;
            lf.skills[skill] = f;
        }
        // Only levels with runs reach this point, so thresholds for an unplayed level are not
        // used.
        if (auto it = stars.find(level); it != stars.end()) {
            lf.hasStars = true;
            lf.stars = it->second;
        }
        // Must follow the loop above, since Propose reads the finished skill figures.
        lf.hasProposal = Propose(lf, lf.proposal);
        out.push_back(lf);
    }
    return out;
}

// Example: expert 1000, casual 620 over three or more wins gives one = 620, three = max(1000, 775)
// = 1000 and two = 810. With casual at 1200 instead, one is held to 1000, three rises to 1250, and
// two is 1125, rounded to 1130. On false, out is left as it was.
bool BalanceReport::Propose(const LevelFigures& level, Stars& out) {
    if (level.level == kEndlessLevel) return false;
    auto find = [&](const char* skill) -> const SkillFigures* {
        auto it = level.skills.find(skill);
        return it == level.skills.end() ? nullptr : &it->second;
    };
    const SkillFigures* expert = find("expert");
    const SkillFigures* good = find("good");
    const SkillFigures* casual = find("casual");
    // Three stars: what the expert usually reaches (on its wins; its runs when it never wins).
    double three = -1;
    // -1 means no win, so a winning median of 0 still takes this branch. The fallback needs at
    // least one run that was not an error, because otherwise medianScore is just the 0 of an empty
    // list.
    if (expert && expert->medianWinScore >= 0)
        three = expert->medianWinScore;
    else if (expert && expert->runs > expert->errors)
        three = expert->medianScore;
    // Without a positive expert score there is nothing to scale the other two from.
    if (three <= 0) return false;
    // One star: what casual usually reaches on a win; with too few casual wins, the lower end of good's.
    double one = -1;
    // Casual's wins must reach the minimum; with fewer, its median is ignored even if present.
    if (casual && casual->wins >= kMinCasualWinsForOneStar)
        one = casual->medianWinScore;
    else if (good && good->medianWinScore >= 0)
        one = good->medianWinScore * 0.8;
    // Catches both cases left: neither skill gave a figure, or the chosen median was 0. Half the
    // expert's score stands in.
    if (one <= 0) one = three * 0.5;
    // Capped before three is raised: where casual outscores the expert, one star asks no more than
    // the expert reached.
    one = RoundScore(std::min(one, three));
    three = RoundScore(std::max(three, one * kMinThreeOverOne));
    // Two stars: halfway, so each star is a step of its own.
    double two = RoundScore((one + three) / 2);
    // Each star asks for more than the one before.
    if (two <= one) two = one + kScoreStep;
    // Rounding can merge small thresholds. An expert score of 10 alone gives one = 5, rounded to
    // 10, and three = 12.5, rounded to 10; two is pushed to 20 and three to 30.
    if (three <= two) three = two + kScoreStep;
    out = {one, two, three};
    return true;
}

nlohmann::ordered_json BalanceReport::StarsJson(const json& existing,
                                                const std::vector<LevelFigures>& levels) {
    // Keyed by number, so level 2 comes before level 10; as text keys they would sort the other
    // way round.
    std::map<int, Stars> table;
    if (existing.is_object())
        for (auto& [key, v] : existing.items()) {
            char* end = nullptr;
            const long lv = std::strtol(key.c_str(), &end, 10);
            // The key must be a whole number in the range ReadRun accepts. Entries failing this,
            // or whose value is not an object, do not reach the result.
            if (key.empty() || *end || lv < 1 || lv > 1000000 || !v.is_object()) continue;
            Stars s;
            s.one = Number(v, "one", -1);
            s.two = Number(v, "two", -1);
            s.three = Number(v, "three", -1);
            // -1 is the fallback for a missing or non-numeric threshold, so an incomplete entry is
            // dropped as a whole.
            if (s.one < 0 || s.two < 0 || s.three < 0) continue;
            table[static_cast<int>(lv)] = s;
        }
    // Runs after the existing entries are loaded, so a proposal replaces them; a level without a
    // proposal keeps its old thresholds.
    for (const LevelFigures& lf : levels)
        if (lf.hasProposal) table[lf.level] = lf.proposal;
    // The ordered type keeps insertion order, which carries the map's numeric order into the
    // written file.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [level, s] : table)
        out[std::to_string(level)] = {{"one", static_cast<long long>(std::llround(s.one))},
                                      {"two", static_cast<long long>(std::llround(s.two))},
                                      {"three", static_cast<long long>(std::llround(s.three))}};
    return out;
}

// ---- report ---------------------------------------------------------------------------------------------

namespace {
using LevelFigures = BalanceReport::LevelFigures;
using SkillFigures = BalanceReport::SkillFigures;
// Each skill's win rate on every level of a chapter, by chapter.
using ChapterRates = std::map<int, std::map<std::string, std::vector<double>>>;

std::string JoinLevels(const std::vector<int>& levels) {
    std::string list;
    for (int l : levels) list += (list.empty() ? "" : ", ") + std::to_string(l);
    return list;
}

// A chapter gets a key only when one of its levels was played, which decides the rows
// WriteChapters prints. Levels outside the chapters are left out.
ChapterRates RatesByChapter(const std::vector<LevelFigures>& levels) {
    ChapterRates rates;
    for (auto& lf : levels) {
        const int ch = Chapter(lf.level);
        if (!ch) continue;
        for (auto& [skill, f] : lf.skills) rates[ch][skill].push_back(f.winRate);
    }
    return rates;
}

// A skill's mean win rate over a chapter; false when the chapter or the skill was not played.
bool ChapterRate(const ChapterRates& rates, int ch, const std::string& skill, double& rate) {
    auto c = rates.find(ch);
    if (c == rates.end()) return false;
    auto s = c->second.find(skill);
    if (s == c->second.end() || s->second.empty()) return false;
    // Averages level rates, not runs, so levels weigh the same however often they were played: 10
    // of 10 and 1 of 2 give 75 %. On false, rate is left untouched.
    double sum = 0;
    for (double r : s->second) sum += r;
    rate = sum / static_cast<double>(s->second.size());
    return true;
}

// The adventure levels where the expert did not win every run.
std::vector<int> ExpertMisses(const std::vector<LevelFigures>& levels) {
    std::vector<int> misses;
    for (auto& lf : levels) {
        // A level the expert did not play is not a miss, but a stopped or failed run is, since it
        // counts in runs and not in wins.
        auto it = lf.skills.find("expert");
        if (it != lf.skills.end() && lf.level != BalanceReport::kEndlessLevel &&
            it->second.wins < it->second.runs)
            misses.push_back(lf.level);
    }
    return misses;
}

// The mean win rate of the skills that stand for players (good and casual).
double PlayersRate(const LevelFigures& lf) {
    double sum = 0;
    int n = 0;
    for (const char* s : {"good", "casual"})
        if (auto it = lf.skills.find(s); it != lf.skills.end()) {
            sum += it->second.winRate;
            ++n;
        }
    // A skill that was not played is left out of the mean instead of pulling it down as 0; with
    // neither played the rate is 0.
    return n ? sum / n : 0.0;
}

// Levels far harder for players than both their neighbours; a chapter's last level may be.
std::vector<int> Cliffs(const std::vector<LevelFigures>& levels) {
    std::vector<int> cliffs;
    // Starts at 1 and tests i + 1 so both neighbours exist. Writing size() - 1 would wrap round on
    // an empty list.
    for (size_t i = 1; i + 1 < levels.size(); ++i) {
        const LevelFigures &a = levels[i - 1], &b = levels[i], &c = levels[i + 1];
        // Entries next to each other in the list need not be consecutive levels; after a gap there
        // is no true neighbour to compare with.
        if (b.level == BalanceReport::kEndlessLevel || c.level == BalanceReport::kEndlessLevel ||
            a.level + 1 != b.level || b.level + 1 != c.level || IsChapterEnd(b.level))
            continue;
        // The easier comparison is with the lower neighbour, so both must be far above. With
        // neighbours at 0.9 and 0.8, a level at 0.4 is a cliff (0.7 <= 0.8) and one at 0.6 is not
        // (0.9 > 0.8).
        if (PlayersRate(b) + kCliffDrop <= std::min(PlayersRate(a), PlayersRate(c)))
            cliffs.push_back(b.level);
    }
    return cliffs;
}

// What was played, how, and how the figures below are made.
void WriteIntro(std::ostream& md, const std::vector<LevelFigures>& levels, const BalanceReport::Info& info) {
    // Runs and errors include the endless level; only the level count leaves it out.
    int adventure = 0, runs = 0, errors = 0;
    for (auto& lf : levels) {
        if (lf.level != BalanceReport::kEndlessLevel) ++adventure;
        for (auto& [skill, f] : lf.skills) {
            runs += f.runs;
            errors += f.errors;
        }
    }
    md << "# Balance\n\n"
       << "Every level in the build played by the autoplay bot at three skills "
          "(`--autoplay=expert|good|casual`), "
       << info.seeds
       << " seeds each, from a fresh save each (the coins a new player has). Written by `scripts/balance.sh` "
       << "(`mctool balance`); regenerate it rather than edit it.\n\n"
       << "- Runs: " << runs << " (" << adventure << " adventure levels";
    for (auto& lf : levels)
        if (lf.level == BalanceReport::kEndlessLevel) md << " and the endless level";
    md << ")";
    if (errors) md << ", " << errors << " without a result (crashed or killed)";
    // Dividing by 120 turns frames into game seconds: 36000 frames print as 300 s.
    md << ".\n- Frame limit per run: " << info.frameLimit << " frames (" << Whole(info.frameLimit / 120.0)
       << " s of game time)";
    if (info.endlessFrames > 0)
        md << "; the endless level " << info.endlessFrames << " frames (" << Whole(info.endlessFrames / 120.0)
           << " s)";
    md << ". A run stopped by the limit counts as not won.\n";
    if (info.wallSeconds >= 0)
        md << "- Wall time of the run: " << info.wallSeconds << " s with " << info.jobs
           << " runs at a time.\n";
    // This text repeats Propose's rules. The casual minimum and the percentage come from the
    // constants, but 0.8, "halfway" and "tens" are typed out and must be changed together with the
    // code.
    md << "- Closest approach: the path length left between the front ball and the point where the chain is "
          "stopped "
          "and the revive offer opens, least over a run (0 = the chain reached it).\n"
       << "- Star thresholds proposed from the figures: one star = casual's median score on a win (with "
          "fewer than "
       << kMinCasualWinsForOneStar
       << " casual wins: 0.8 x good's), three = expert's median winning score "
          "but at least "
       << Whole((kMinThreeOverOne - 1) * 100)
       << " % above one star, two = halfway between; rounded to tens.\n\n";
    if (!info.chart.empty()) md << "![Win rate by level for the three skills](" << info.chart << ")\n\n";
}

// The targets the game's difficulty curve is meant to meet, each with its figure and whether it is met.
void WriteTargets(std::ostream& md, const std::vector<LevelFigures>& levels, const ChapterRates& rates) {
    const std::vector<int> expertMisses = ExpertMisses(levels);
    const std::vector<int> cliffs = Cliffs(levels);
    md << "## Targets\n\n| Target | Figure | Met |\n|---|---|---|\n";
    md << "| expert wins every level | "
       << (expertMisses.empty() ? "every run won" : "not every run won on " + JoinLevels(expertMisses))
       << " | " << (expertMisses.empty() ? "yes" : "no") << " |\n";
    // Writes one row for a chapter target. A chapter or skill without runs gets "-" as its
    // verdict, so missing data reads neither as met nor as failed.
    auto target = [&](const std::string& text, int ch, const std::string& skill, double atLeast) {
        double r = 0;
        if (!ChapterRate(rates, ch, skill, r)) {
            md << "| " << text << " | chapter " << ch << " not played | - |\n";
            return;
        }
        // The comparison uses the exact rate while the row shows a rounded one: 0.897 prints as 90
        // % yet misses a target of 0.9.
        md << "| " << text << " | " << Percent(r) << " | " << (r >= atLeast ? "yes" : "no") << " |\n";
    };
    // The percentage in the text and the limit passed are separate values; change them together.
    target("good wins >= 90 % in chapter 1", 1, "good", 0.9);
    target("good wins >= 50 % in chapter 5", 5, "good", 0.5);
    target("casual wins >= 75 % in chapter 1", 1, "casual", 0.75);
    double r1 = 0, r5 = 0;
    // Both rates are needed. With 80 % in chapter 1 and 60 % in chapter 5 the target is met, as
    // 0.6 + 0.15 <= 0.8.
    if (ChapterRate(rates, 1, "casual", r1) && ChapterRate(rates, 5, "casual", r5))
        md << "| casual wins clearly less by chapter 5 | " << Percent(r1) << " in chapter 1, " << Percent(r5)
           << " in chapter 5 | " << (r5 + kClearlyLess <= r1 ? "yes" : "no") << " |\n";
    else
        md << "| casual wins clearly less by chapter 5 | chapter 1 or 5 not played | - |\n";
    md << "| no cliffs (a level " << Whole(kCliffDrop * 100)
       << " points below both neighbours for good and casual), chapter ends aside | "
       << (cliffs.empty() ? "none" : "levels " + JoinLevels(cliffs)) << " | "
       << (cliffs.empty() ? "yes" : "no") << " |\n\n";
}

void WriteChapters(std::ostream& md, const ChapterRates& rates) {
    if (rates.empty()) return;
    md << "## Win rate by chapter\n\n| Chapter | expert | good | casual |\n|---|---|---|---|\n";
    for (auto& [ch, bySkill] : rates) {
        md << "| " << ch;
        // The columns follow Skills(), and must match the headings typed above.
        for (auto& skill : BalanceReport::Skills()) {
            double r = 0;
            md << " | " << (ChapterRate(rates, ch, skill, r) ? Percent(r) : "-");
        }
        md << " |\n";
    }
    md << "\n";
}

// One row an adventure level: each skill's win rate, the stars now and proposed.
void WriteOverview(std::ostream& md, const std::vector<LevelFigures>& levels) {
    md << "## Overview\n\n| Level | expert | good | casual | Stars now | Stars proposed "
          "|\n|---|---|---|---|---|---|\n";
    for (auto& lf : levels) {
        if (lf.level == BalanceReport::kEndlessLevel) continue;
        md << "| " << lf.level;
        for (auto& skill : BalanceReport::Skills()) {
            auto it = lf.skills.find(skill);
            // "-" means not played, as opposed to "0 %", which means played and not won.
            md << " | " << (it == lf.skills.end() ? "-" : Percent(it->second.winRate));
        }
        md << " | " << (lf.hasStars ? StarsText(lf.stars) : "-") << " | "
           << (lf.hasProposal ? StarsText(lf.proposal) : "-") << " |\n";
    }
}

std::string ClosestText(const SkillFigures& f) {
    // Summarise sets both distances together, so testing the median covers the least as well.
    return f.medianClosest >= 0 ? Fixed(f.medianClosest, 2) + " / " + Fixed(f.leastClosest, 2) : "-";
}

void WriteEndless(std::ostream& md, const LevelFigures& lf) {
    md << "\n### Endless (" << BalanceReport::kEndlessLevel << ")\n\nThe endless level never ends in a win: "
       << "its figures are the score and the time survived.\n\n"
       << "| Skill | Runs | Median score | Median survival | Stopped by the limit | Closest approach "
          "(median / least) | Revives per run |\n|---|---|---|---|---|---|---|\n";
    for (auto& skill : BalanceReport::Skills()) {
        auto it = lf.skills.find(skill);
        if (it == lf.skills.end()) continue;
        const SkillFigures& f = it->second;
        // A stopped run enters the survival median with the time it had reached, so the stopped
        // count tells how far the limit may hold that figure down.
        md << "| " << skill << " | " << f.runs << " | " << Whole(f.medianScore) << " | "
           << Whole(f.medianSeconds) << " s | " << f.stopped << " | " << ClosestText(f) << " | "
           << Fixed(f.meanRevives, 1) << " |\n";
    }
}

void WriteLevel(std::ostream& md, const LevelFigures& lf) {
    md << "\n### Level " << lf.level << "\n\n";
    md << "Stars now: " << (lf.hasStars ? StarsText(lf.stars) : "unknown");
    if (lf.hasProposal) md << "; proposed: " << StarsText(lf.proposal);
    // 0 means that no run gave the distance.
    if (lf.loseDistance > 0) md << "; path to the lose point: " << Fixed(lf.loseDistance, 1);
    md << ".\n\n| Skill | Wins | Median score (stars now) | Median time to win | Closest approach "
          "(median / "
          "least) | Revives per run |\n|---|---|---|---|---|---|\n";
    for (auto& skill : BalanceReport::Skills()) {
        auto it = lf.skills.find(skill);
        if (it == lf.skills.end()) continue;
        const SkillFigures& f = it->second;
        md << "| " << skill << " | " << f.wins << "/" << f.runs << " (" << Percent(f.winRate) << ")";
        // Stopped and failed runs are already part of the run total before them; they are named
        // only when there are some.
        if (f.stopped) md << ", " << f.stopped << " stopped";
        if (f.errors) md << ", " << f.errors << " failed";
        md << " | " << Whole(f.medianScore);
        // Rates the median over every run that played, lost ones included, against the current
        // thresholds and not the proposed ones.
        if (lf.hasStars) md << " (" << BalanceReport::StarsFor(f.medianScore, lf.stars) << "★)";
        md << " | " << (f.medianWinTime >= 0 ? Whole(f.medianWinTime) + " s" : "-") << " | " << ClosestText(f)
           << " | " << Fixed(f.meanRevives, 1) << " |\n";
    }
}
}  // namespace

std::string BalanceReport::Markdown(const std::vector<LevelFigures>& levels, const Info& info) {
    std::ostringstream md;
    // Worked out once, because the targets and the chapter table both read it.
    const ChapterRates rates = RatesByChapter(levels);
    WriteIntro(md, levels, info);
    WriteTargets(md, levels, rates);
    WriteChapters(md, rates);
    WriteOverview(md, levels);
    md << "\n## Levels\n";
    for (auto& lf : levels) {
        if (lf.level == kEndlessLevel)
            WriteEndless(md, lf);
        else
            WriteLevel(md, lf);
    }
    return md.str();
}

// ---- chart ----------------------------------------------------------------------------------------------

namespace {
// The chart's frame: the plot area inside its margins and the adventure levels along its width.
struct Chart {
    // The wide right margin holds the legend. The plot area comes to 760 by 330.
    static constexpr double W = 1000, H = 440, left = 70, right = 170, top = 50, bottom = 60;
    static constexpr double plotW = W - left - right, plotH = H - top - bottom;
    // Pointers into the caller's list, which must outlive the chart and stay unchanged.
    std::vector<const LevelFigures*> adv;  // the adventure levels, in order
    int minL = 1, maxL = 1;

    explicit Chart(const std::vector<LevelFigures>& levels) {
        for (auto& lf : levels)
            if (lf.level != BalanceReport::kEndlessLevel) adv.push_back(&lf);
        // First and last stand for lowest and highest, which holds only for a list in ascending
        // order.
        minL = adv.empty() ? 1 : adv.front()->level;
        maxL = adv.empty() ? 1 : adv.back()->level;
    }
    double X(int level) const {
        // A single level is centred, which also avoids dividing by zero. For levels 1 to 100,
        // level 1 lands at 70 and level 100 at 830.
        return maxL == minL ? left + plotW / 2
                            : left + plotW * (level - minL) / static_cast<double>(maxL - minL);
    }
    // SVG's y grows downwards, so the rate is flipped: 1 gives 50, the top of the plot, and 0
    // gives 380.
    static double Y(double rate) { return top + plotH * (1 - rate); }
};

// The title and the win-rate grid lines with their labels.
void WriteGrid(std::ostream& s) {
    const double left = Chart::left, plotW = Chart::plotW;
    // Opens the svg element, so this part must be written first; WinRateSvg closes it at the end.
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Chart::W << "\" height=\"" << Chart::H
      << "\" viewBox=\"0 0 " << Chart::W << " " << Chart::H << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << left << "\" y=\"30\" font-size=\"20\" fill=\"#222\">Win rate by level</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double r = i / 4.0, y = Chart::Y(r);
        s << "<line x1=\"" << left << "\" y1=\"" << Fixed(y, 1) << "\" x2=\"" << left + plotW << "\" y2=\""
          << Fixed(y, 1) << "\" stroke=\"#ddd\"/>\n"
          << "<text x=\"" << left - 10 << "\" y=\"" << Fixed(y + 5, 1)
          << "\" font-size=\"14\" text-anchor=\"end\" "
          << "fill=\"#444\">" << i * 25 << " %</text>\n";
    }
}

// Dashed lines between the chapters, the level numbers along the bottom and the plot's border.
void WriteLevelAxis(std::ostream& s, const Chart& c) {
    const double left = Chart::left, top = Chart::top, plotW = Chart::plotW, plotH = Chart::plotH;
    for (int ch = 1; ch < kChapters; ++ch) {
        const int edge = ch * kChapterLevels;
        // A divider needs a level on both sides: with levels 1 to 20 only, edge 20 equals maxL and
        // is skipped.
        if (edge < c.minL || edge >= c.maxL) continue;
        // Midway between the two chapters' levels: for 1 to 100 the first divider lies between
        // 215.9 and 223.5, at 219.7.
        const double x = (c.X(edge) + c.X(edge + 1)) / 2;
        s << "<line x1=\"" << Fixed(x, 1) << "\" y1=\"" << top << "\" x2=\"" << Fixed(x, 1) << "\" y2=\""
          << top + plotH << "\" stroke=\"#bbb\" stroke-dasharray=\"4 4\"/>\n";
    }
    const int span = c.maxL - c.minL + 1;
    // Thins the labels so they do not crowd: 100 levels give a step of 10, hence 1, 10, 20 and so
    // on. The first level is labelled whatever the step.
    const int labelStep = span <= 30 ? 1 : span <= 60 ? 5 : 10;
    for (auto* lf : c.adv)
        if (lf->level == c.minL || lf->level % labelStep == 0)
            s << "<text x=\"" << Fixed(c.X(lf->level), 1) << "\" y=\"" << top + plotH + 22
              << "\" font-size=\"13\" "
              << "text-anchor=\"middle\" fill=\"#444\">" << lf->level << "</text>\n";
    s << "<text x=\"" << left + plotW / 2 << "\" y=\"" << Chart::H - 15
      << "\" font-size=\"15\" text-anchor=\"middle\" "
      << "fill=\"#222\">Level</text>\n"
      << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plotW << "\" height=\"" << plotH
      << "\" fill=\"none\" stroke=\"#888\"/>\n";
}

// One skill's line and dots, and its entry in the legend (row: its place there).
void WriteSkill(std::ostream& s, const Chart& c, const std::string& skill, int row) {
    // Where the skills' lines coincide, the wider one underneath still shows: expert widest, casual on top.
    const double widths[] = {7, 4.5, 2};
    // The cap keeps the index inside the array; rows past the third would share the thinnest line.
    const double width = widths[std::min(row, 2)];
    std::string points;
    // Dots are gathered apart from the line so they can be written after it and lie on top.
    std::ostringstream dots;
    for (auto* lf : c.adv) {
        auto it = lf->skills.find(skill);
        // A level this skill did not play adds no point, so the line runs straight on to the next
        // one played.
        if (it == lf->skills.end()) continue;
        const std::string p = Fixed(c.X(lf->level), 1) + "," + Fixed(Chart::Y(it->second.winRate), 1);
        points += (points.empty() ? "" : " ") + p;
        // The radius grows with the line, 7.3 for width 7 and 2.8 for width 2, so dots that
        // coincide show as rings.
        dots << "<circle cx=\"" << Fixed(c.X(lf->level), 1) << "\" cy=\""
             << Fixed(Chart::Y(it->second.winRate), 1) << "\" r=\"" << Fixed(width * 0.9 + 1, 1)
             << "\" fill=\"" << Colour(skill) << "\"/>\n";
    }
    if (!points.empty())
        s << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << Colour(skill)
          << "\" stroke-width=\"" << Fixed(width, 1) << "\" stroke-linejoin=\"round\"/>\n"
          << dots.str();
    // The legend starts at the plot's right edge, x = 830, with rows 26 apart at 70, 96 and 122.
    // It is written even when the skill has no points.
    const double legendX = Chart::W - Chart::right, ly = Chart::top + 20 + row * 26;
    s << "<line x1=\"" << legendX + 20 << "\" y1=\"" << ly << "\" x2=\"" << legendX + 50 << "\" y2=\"" << ly
      << "\" stroke=\"" << Colour(skill) << "\" stroke-width=\"" << Fixed(width, 1) << "\"/>\n"
      << "<text x=\"" << legendX + 58 << "\" y=\"" << ly + 5 << "\" font-size=\"15\" fill=\"#222\">"
      << XmlEscape(skill) << "</text>\n";
}
}  // namespace

std::string BalanceReport::WinRateSvg(const std::vector<LevelFigures>& levels) {
    const Chart chart(levels);
    std::ostringstream s;
    WriteGrid(s);
    WriteLevelAxis(s, chart);
    // SVG paints later elements over earlier ones, so the grid comes first, and the row passed on
    // sets both the line width and the legend place.
    int row = 0;
    for (auto& skill : Skills()) WriteSkill(s, chart, skill, row++);
    s << "</svg>\n";
    return s.str();
}
