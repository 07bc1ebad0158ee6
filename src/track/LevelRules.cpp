/*
 * Checks a level's configuration and its path and collects the problems found, each with a
 * severity, a field and a text. Check runs CheckConfig, which passes one Checker through five
 * groups of rules, then CheckPath, and adds the PathRules findings only if the path has no Error
 * and the shooter's place can be read. Number limits come from the table in Ranges(), looked up by
 * field name. An Error makes Playable false, and one from CheckConfig makes
 * RootCalls::ReadLevelData refuse the file; Design problems do neither.
 */
#include "track/LevelRules.h"

#include <cmath>
#include <map>

#include "frame/LevelPosConfig.h"
#include "frame/TextNumber.h"
#include "track/BezierCurves.h"

using mc::Vec3;
using Severity = LevelRules::Severity;
using Kind = LevelRules::Kind;

namespace {

// The longest queue a level may generate or fix: the longest level plays about 300.
constexpr int kMaxBallNum = 2000;
constexpr int kMaxBuffs = 50;
// Counted in bytes, and tested in CheckFields because OutOfRange passes every Text row.
constexpr int kMaxLabel = 40;

// The goals of completeType.
constexpr int kTimerGoal = 1, kDragonflyGoal = 2, kClearGoal = 3, kBossGoal = 4;

// Makes file text fit for a message, at most 40 bytes of it. Without the unsigned cast, bytes from
// 0x80 up would be negative where char is signed and turn into '?'.
std::string Shown(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return s.size() > 40 ? out + "..." : out;
}

std::string Number(double v) {
    // Values far outside every range still read as what they are ("1e+30", not thirty-one digits).
    return std::fabs(v) < 1e9 ? LevelFileNumber(v) : ShortestDecimal(static_cast<float>(v));
}

// Writes into the caller's report, which must outlive it. The readers return true only when the
// text parsed and the value lay in its range.
struct Checker {
    LevelRules::Report& rep;

    void Add(Severity s, const std::string& field, const std::string& text) {
        rep.problems.push_back({s, field, text});
    }
    // A value against its range; false when outside.
    bool InRange(const std::string& field, double v) {
        // A field without a row in the table has no limit and passes, so the name must match a row
        // exactly for its range to apply.
        const LevelRules::Range* r = LevelRules::FindRange(field);
        std::string why = r ? LevelRules::OutOfRange(*r, v) : "";
        if (why.empty()) return true;
        // The row decides the severity: colorNum 5 is an Error, map 11 only a Design problem.
        Add(r->outside, field, why);
        return false;
    }
    // Text that is no number is an Error for every field, whatever severity the row gives to a
    // value out of range.
    bool Whole(const std::string& field, const std::string& text, int& out) {
        if (ReadDecimalInt(text, out)) return InRange(field, out);
        Add(Severity::Error, field, field + " must be a whole number, got '" + Shown(text) + "'");
        return false;
    }
    bool Decimal(const std::string& field, const std::string& text, float& out) {
        if (ReadDecimalNumber(text, out)) return InRange(field, out);
        Add(Severity::Error, field, field + " must be a number, got '" + Shown(text) + "'");
        return false;
    }
    // Queue positions "6/21"; each within the table's range.
    bool Positions(const std::string& field, const std::string& text, std::vector<int>& out) {
        if (!ReadQueuePositions(text, out)) {
            Add(Severity::Error, field,
                field + " must be queue positions from 1 joined by '/', got '" + Shown(text) + "'");
            return false;
        }
        bool ok = true;
        // InRange stands on the left of && so that it runs for every position and each bad one
        // gets its own problem, even after ok has turned false.
        for (int p : out) ok = InRange(field, p) && ok;
        return ok;
    }
};

// Colours, balls, speed, goal, time, stars, background and label: each field against its range.
void CheckFields(const GameLevelConfig& c, Checker& k) {
    k.InRange("colorNum", c.colorNum);
    k.InRange("ballNum", c.ballNum);
    float speed = 0;
    k.Decimal("ballSpeed", c.ballSpeed, speed);
    k.InRange("completeType", c.completeType);
    int seconds = 0;
    // An empty time is no problem here; CheckGoal decides by the goal whether it may be missing.
    if (!c.time.empty()) k.Whole("time", c.time, seconds);
    const std::string stars[] = {c.levelScore.one, c.levelScore.two, c.levelScore.three};
    float star[3] = {0, 0, 0};
    // Turns false once a score fails to read or is out of range, which skips the order test below,
    // as its numbers would mean little.
    bool starsRead = true;
    for (int i = 0; i < 3; ++i)
        starsRead = k.Decimal("star" + std::to_string(i + 1), stars[i], star[i]) && starsRead;
    if (starsRead && !(star[0] < star[1] && star[1] < star[2]))
        k.Add(Severity::Design, "star1",
              "star scores must rise: star1 < star2 < star3, got " + Number(star[0]) + ", " +
                  Number(star[1]) + ", " + Number(star[2]));
    k.InRange("map", c.map);
    if (c.levelDiffcultNum.size() > static_cast<size_t>(kMaxLabel))
        k.Add(Severity::Design, "label",
              "the difficulty label is " + std::to_string(c.levelDiffcultNum.size()) +
                  " bytes long, at most " + std::to_string(kMaxLabel));
    // The table has no row for the shooter, so its limits are tested here; a place that cannot be
    // read gets only the first message.
    Vec3 shooter;
    if (!ReadLevelPos(c.shootPos, shooter))
        k.Add(Severity::Error, "shooter", "the shooter's place is not a pair of numbers");
    else if (std::fabs(shooter.x) > LevelRules::kMaxCoordinate ||
             std::fabs(shooter.y) > LevelRules::kMaxCoordinate)
        k.Add(Severity::Error, "shooter",
              "the shooter at (" + Number(shooter.x) + ", " + Number(shooter.y) + ") is far off the field");
}

// The goal's own fields: a timer's seconds, the dragonflies, the boss, the endless level's goal.
void CheckGoal(const GameLevelConfig& c, int level, Checker& k) {
    // These rules compare fields with one another, and several may fire at once: an endless level
    // with goal 4 gets both the boss and the endless problem. All are Design, so none makes
    // Playable false.
    const int goal = c.completeType;
    if (goal == kTimerGoal && c.time.empty())
        k.Add(Severity::Design, "time", "the timer goal needs its seconds (time)");
    if (goal != kTimerGoal && !c.time.empty())
        k.Add(Severity::Design, "time", "time is only for the timer goal");
    if (goal == kDragonflyGoal && c.collectNums.empty())
        k.Add(Severity::Design, "collectNums", "the dragonfly goal needs dragonfly positions");
    if (goal != kDragonflyGoal && !c.collectNums.empty())
        k.Add(Severity::Design, "collectNums", "dragonflies are only for the dragonfly goal");
    if (goal == kBossGoal)
        k.Add(Severity::Design, "completeType", "the boss goal (4) is only for a level with a boss");
    if (level == LevelRules::kEndlessLevel && goal != kClearGoal)
        k.Add(Severity::Design, "completeType", "the endless level's goal must be clear all (3)");
}

// The fixed queue: played on levels 1-3 only, there always, in the level's colours, as long as ballNum.
void CheckFixedQueue(const GameLevelConfig& c, int level, Checker& k) {
    const std::string& colors = c.ballColor;
    if (colors.size() > static_cast<size_t>(kMaxBallNum))
        k.Add(Severity::Error, "ballColor",
              "ballColor holds " + std::to_string(colors.size()) + " balls, at most " +
                  std::to_string(kMaxBallNum));
    // Runs before the level test, so a character outside 1-4 is an Error even on levels that do
    // not play ballColor; the return leaves the later tests with digits only.
    for (char d : colors)
        if (d < '1' || d > '4') {
            k.Add(Severity::Error, "ballColor",
                  "ballColor holds colour digits 1-4, got '" + Shown(colors) + "'");
            return;
        }
    const bool fixedLevel = level >= 1 && level <= LevelRules::kFixedQueueLevels;
    if (!fixedLevel) {
        if (!colors.empty()) k.Add(Severity::Design, "ballColor", "ballColor is only played on levels 1-3");
        return;
    }
    if (colors.empty()) {
        k.Add(Severity::Design, "ballColor", "levels 1-3 play a fixed queue: ballColor must be given");
        return;
    }
    // colorNum may be 0 or negative here, since CheckFields reports it without stopping; the floor
    // of 1 keeps the allowed digits a real span.
    const int colorNum = std::max(1, c.colorNum);
    for (char d : colors)
        if (d - '0' > colorNum) {
            k.Add(Severity::Design, "ballColor",
                  "ballColor may hold only the digits 1-" + std::to_string(colorNum) + " (colorNum), got '" +
                      Shown(colors) + "'");
            // Leaves only the loop: one message stands for all digits too high, and the length is
            // still compared with ballNum.
            break;
        }
    if (static_cast<int>(colors.size()) != c.ballNum)
        k.Add(Severity::Design, "ballColor",
              "ballColor holds " + std::to_string(colors.size()) + " balls but ballNum is " +
                  std::to_string(c.ballNum));
}

// The run-length weights: lengths 1-5 only, each in range, not all zero.
void CheckRunWeights(const GameLevelConfig& c, Checker& k) {
    // Only weights that parsed and lie in range are added, so a list that is empty, or whose
    // entries were all refused, also ends at 0 and is reported.
    long long sum = 0;
    std::map<std::string, int> seen;
    for (const BallContinueNum& w : c.ballContinueNums) {
        int length = 0;
        if (!ReadDecimalInt(w.num, length) || length < 1 || length > 5) {
            k.Add(Severity::Design, "weight1", "run length '" + Shown(w.num) + "' is not 1-5");
            continue;
        }
        const std::string field = "weight" + std::to_string(length);
        // The post-increment yields the count before this entry: 0 for the first, which goes on, 1
        // for the second, which is reported and adds nothing to the sum.
        if (seen[field]++) {
            k.Add(Severity::Design, field, "runs of " + std::to_string(length) + " are weighted twice");
            continue;
        }
        int g = 0;
        if (k.Whole(field, w.gailv, g)) sum += g;
    }
    if (sum <= 0)
        k.Add(Severity::Design, "weight1",
              "the run weights add up to 0: every run length would be equally likely");
}

// What sits at queue places: the dragonflies first, then each placed kind; one thing a place, inside
// the queue. Timed buffs: a count in range. Any other kind is a slip of the pen.
void CheckSpecials(const GameLevelConfig& c, int level, Checker& k) {
    const bool fixedLevel = level >= 1 && level <= LevelRules::kFixedQueueLevels;
    // Positions are measured against the queue that is played: on level 2 with a ballColor of 30
    // digits the limit is 30, even if ballNum says 40.
    const int queue = fixedLevel && !c.ballColor.empty() ? static_cast<int>(c.ballColor.size()) : c.ballNum;
    // Maps each queue place to the kind that took it first. All calls of place share it, so
    // clashes between lists are seen as well as repeats within one.
    std::map<int, std::string> claimed;
    auto place = [&](const std::string& field, const std::string& kind, const std::vector<int>& at) {
        for (int p : at) {
            if (p > queue) {
                k.Add(Severity::Design, field,
                      kind + ": position " + std::to_string(p) + " is outside the queue 1-" +
                          std::to_string(queue));
                return;
            }
            // emplace leaves an existing entry alone, so it->second names the earlier holder. With
            // snow at 6/21 listed before shitou at 21, the problem goes to shitou and says that 21
            // already holds snow.
            auto [it, fresh] = claimed.emplace(p, kind);
            if (!fresh) {
                k.Add(Severity::Design, field,
                      kind + ": queue position " + std::to_string(p) + " already holds " +
                          (it->second == "dragonflies" ? "a dragonfly" : it->second));
                return;
            }
        }
    };
    std::vector<int> at;
    // The list is checked whatever the goal, but it claims places only under the dragonfly goal;
    // under another goal CheckGoal reports the list itself.
    if (k.Positions("collectNums", c.collectNums, at) && c.completeType == kDragonflyGoal)
        place("collectNums", "dragonflies", at);
    std::map<std::string, int> listed;
    for (const SpecialBall& b : c.specialBalls) {
        const std::string& kind = b.ballName;
        // A second listing is skipped whole, so its positions are neither checked nor claimed.
        if (listed[kind]++) {
            k.Add(Severity::Design, kind, kind + " is listed twice");
            continue;
        }
        const std::string head = BallPosHead(b.ballPos);
        if (IsPlacedSpecialKind(kind)) {
            if (k.Positions(kind, head, at)) place(kind, kind, at);
        } else if (IsTimedBuffKind(kind)) {
            int count = 0;
            k.Whole(kind, head, count);
        } else {
            // Filed under level, since an unknown kind has no field of its own in the table.
            k.Add(Severity::Design, "level", "'" + Shown(kind) + "' is not a special kind");
        }
    }
}

}  // namespace

// Built on the first call and kept for the rest of the run, which lets FindRange hand out pointers
// into it. The last column is the severity of a value outside the range.
const std::vector<LevelRules::Range>& LevelRules::Ranges() {
    constexpr Severity E = Severity::Error, D = Severity::Design;
    constexpr double kStars = 1e7, kWeight = kMaxRunLengthWeight;
    static const std::vector<Range> ranges{
        {"colorNum", "colours", "colours of the queue", Kind::Whole, 1, 4, E},
        {"ballNum", "balls", "balls in the queue (levels 1-3: the fixed queue's length)", Kind::Whole, 1,
         kMaxBallNum, E},
        {"ballSpeed", "chain speed", "the chain's speed at the start", Kind::Decimal, 0.1, 5, E},
        {"completeType", "goal", "1 hold out, 2 collect the dragonflies, 3 clear all, 4 boss", Kind::Whole, 1,
         4, E},
        {"time", "seconds", "timer goal: seconds to hold out", Kind::Whole, 10, 900, E},
        {"collectNums", "dragonflies", "dragonfly goal: their queue positions, 8/20/33", Kind::Positions, 1,
         kMaxBallNum, D},
        {"ballColor", "fixed queue", "levels 1-3: the queue, one colour digit a ball, 1123", Kind::Digits, 1,
         4, E},
        {"weight1", "runs of 1", "weight of single balls of a colour", Kind::Whole, 0, kWeight, E},
        {"weight2", "runs of 2", "weight of same-colour runs of 2", Kind::Whole, 0, kWeight, E},
        {"weight3", "runs of 3", "weight of same-colour runs of 3", Kind::Whole, 0, kWeight, E},
        {"weight4", "runs of 4", "weight of same-colour runs of 4", Kind::Whole, 0, kWeight, E},
        {"weight5", "runs of 5", "weight of same-colour runs of 5", Kind::Whole, 0, kWeight, E},
        {"star1", "1 star", "score of the first star", Kind::Whole, 1, kStars, D},
        {"star2", "2 stars", "score of the second star", Kind::Whole, 1, kStars, D},
        {"star3", "3 stars", "score of the third star", Kind::Whole, 1, kStars, D},
        {"snow", "snow", "queue positions of snow balls, 6/21", Kind::Positions, 1, kMaxBallNum, D},
        {"tengman", "vines", "queue positions of vine balls", Kind::Positions, 1, kMaxBallNum, D},
        {"wenhao", "question marks", "queue positions of question-mark balls", Kind::Positions, 1,
         kMaxBallNum, D},
        {"shitou", "stones", "queue positions of stone balls", Kind::Positions, 1, kMaxBallNum, D},
        {"yanjiang", "lava", "queue positions of lava balls", Kind::Positions, 1, kMaxBallNum, D},
        {"thunder", "thunder", "queue positions of thunder balls", Kind::Positions, 1, kMaxBallNum, D},
        {"jiansu", "slow buffs", "timed slow-downs in the level's bag", Kind::Whole, 0, kMaxBuffs, E},
        {"zanting", "pause buffs", "timed pauses in the level's bag", Kind::Whole, 0, kMaxBuffs, E},
        {"daotui", "reverse buffs", "timed reverses in the level's bag", Kind::Whole, 0, kMaxBuffs, E},
        {"map", "background", "background picture number kept with the level", Kind::Whole, 1, 10, D},
        {"label", "difficulty label", "free text, shown to designers only", Kind::Text, 0, kMaxLabel, D},
    };
    return ranges;
}

// Matches the name exactly. Null means there is no row, which InRange takes as no limit.
const LevelRules::Range* LevelRules::FindRange(const std::string& field) {
    for (const Range& r : Ranges())
        if (field == r.field) return &r;
    return nullptr;
}

std::string LevelRules::RangeText(const Range& r) {
    return Number(r.min) + "-" + Number(r.max);
}

// An empty result means the value is accepted. Infinity and NaN are refused for every kind but
// Text, and a double such as 5.0000001 rounds to 5 and passes a maximum of 5.
std::string LevelRules::OutOfRange(const Range& r, double v) {
    if (r.kind == Kind::Text) return "";
    // Compared in the float the files' numbers are read into, so that "0.1" is inside 0.1-5.
    const float f = static_cast<float>(v);
    if (std::isfinite(v) && f >= static_cast<float>(r.min) && f <= static_cast<float>(r.max)) return "";
    const std::string what =
        r.kind == Kind::Positions ? std::string(r.field) + ": position " : std::string(r.field);
    if (r.kind == Kind::Positions) return what + Number(v) + " is outside " + RangeText(r);
    return what + " must be " + RangeText(r) + ", got " + Number(v);
}

// Each name has a row in Ranges() under the same spelling. CheckSpecials uses the kind as the
// field name, so a kind added without a row would have no limit on its positions.
const std::vector<std::string>& LevelRules::PlacedKinds() {
    static const std::vector<std::string> kinds{"snow", "tengman", "wenhao", "shitou", "yanjiang", "thunder"};
    return kinds;
}

const std::vector<std::string>& LevelRules::BuffKinds() {
    static const std::vector<std::string> kinds{"jiansu", "zanting", "daotui"};
    return kinds;
}

// An empty report is playable, and so is one that holds only Design problems.
bool LevelRules::Report::Playable() const {
    for (const Problem& p : problems)
        if (p.severity == Severity::Error) return false;
    return true;
}

// Problems stand in the order the checks added them, so this is the earliest. The empty string
// means there is none, which RootCalls::ReadLevelData relies on to accept a level.
std::string LevelRules::Report::First(Severity severity) const {
    for (const Problem& p : problems)
        if (p.severity == severity) return p.text;
    return "";
}

std::vector<LevelRules::Problem> LevelRules::Report::Of(const std::string& field) const {
    std::vector<Problem> out;
    for (const Problem& p : problems)
        if (p.field == field) out.push_back(p);
    return out;
}

// No group needs the result of an earlier one, but their order sets the order of the problems:
// with a bad level number and colorNum 9, First returns the text about the level number.
LevelRules::Report LevelRules::CheckConfig(const GameLevelConfig& c, int level) {
    Report rep;
    Checker k{rep};
    if (!IsLevelNumber(level))
        k.Add(Severity::Error, "level",
              "level " + std::to_string(level) + " is not a level number (1-" + std::to_string(kMaxLevel) +
                  ")");
    CheckFields(c, k);
    CheckGoal(c, level, k);
    CheckFixedQueue(c, level, k);
    CheckRunWeights(c, k);
    CheckSpecials(c, level, k);
    return rep;
}

LevelRules::Report LevelRules::CheckPath(const std::vector<Vec3>& controls) {
    Report rep;
    Checker k{rep};
    const size_t usable = UsablePathPointCount(controls.size());
    if (usable < kMinPathPoints) {
        k.Add(Severity::Error, "path",
              "the path has " + std::to_string(controls.size()) + " points; it needs at least " +
                  std::to_string(kMinPathPoints));
        return rep;
    }
    for (size_t i = 0; i < usable; ++i) {
        const Vec3& p = controls[i];
        // Written as a negated <= so that NaN, for which every comparison is false, is caught too.
        if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate &&
              std::fabs(p.z) <= kMaxCoordinate)) {
            k.Add(Severity::Error, "path",
                  "path point " + std::to_string(i) + " at (" + Number(p.x) + ", " + Number(p.y) +
                      ") is far off the field (at most " + Number(kMaxCoordinate) + " from its middle)");
            // Stopping here keeps NaN out of the sampling: a NaN length would fail the < test
            // below and count as long enough.
            return rep;
        }
    }
    const std::vector<Vec3> samples = BezierCurves::GetDrawPoints_2(controls, BezierCurves::kSamplesPerPiece);
    // Adds up the straight gaps between samples; controls that all share one point give 0 and are
    // refused.
    double length = 0;
    for (size_t i = 1; i < samples.size(); ++i) length += Vec3::Distance(samples[i], samples[i - 1]);
    if (length < kMinTrackLength)
        k.Add(Severity::Error, "path",
              "the track is " + Number(length) + " long: its points lie on one another (at least " +
                  Number(kMinTrackLength) + ")");
    return rep;
}

// Everything enters as Design, so the path rules alone cannot make Playable false; the field tells
// path findings from shooter findings.
void LevelRules::AddPathRules(const PathRules::Report& rules, Report& out) {
    for (const std::string& p : rules.problems) out.problems.push_back({Severity::Design, "path", p});
    for (const std::string& p : rules.shooterProblems)
        out.problems.push_back({Severity::Design, "shooter", p});
}

LevelRules::Report LevelRules::Check(const GameLevelConfig& config, const std::vector<Vec3>& controls,
                                     int level) {
    Report rep = CheckConfig(config, level);
    Report path = CheckPath(controls);
    rep.problems.insert(rep.problems.end(), path.problems.begin(), path.problems.end());
    Vec3 shooter;
    // Asks path, not rep: an Error in the configuration does not hold back the path rules, while a
    // path that is too short or far off the field does not reach them. CheckFields has already
    // reported a shooter that cannot be read.
    if (path.Playable() && ReadLevelPos(config.shootPos, shooter))
        AddPathRules(PathRules::Check(controls, shooter, level), rep);
    return rep;
}
