#include "mctool/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "frame/LevelFiles.h"
#include "frame/TextNumber.h"
#include "track/PathRules.h"
#include "track/PathShape.h"

namespace {

const char* const kColumns[] = {"level",       "label",     "shape",     "params",     "shootX", "shootY",
                                "colorNum",    "ballNum",   "ballSpeed", "runWeights", "goal",   "time",
                                "dragonflies", "ballColor", "snow",      "tengman",    "wenhao", "shitou",
                                "yanjiang",    "thunder",   "jiansu",    "zanting",    "daotui", "star1",
                                "star2",       "star3",     "map"};
const char* const kPlacedColumns[] = {"snow", "tengman", "wenhao", "shitou", "yanjiang", "thunder"};
const char* const kBuffColumns[] = {"jiansu", "zanting", "daotui"};

constexpr int kMaxBallNum = 2000;
constexpr int kMaxBuffs = 50;
constexpr int kMaxTime = 900;
constexpr float kMinSpeed = 0.1f, kMaxSpeed = 5.0f;

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A cell's text as a message shows it: short, printable.
std::string Shown(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return s.size() > 40 ? out + "..." : out;
}

std::string Fmt(float v) {
    return LevelFileNumber(v);
}

// Whole numbers may come from a spreadsheet as "12" or "12.0".
bool ReadWhole(const std::string& text, int& out) {
    if (ReadDecimalInt(text, out)) return true;
    float f = 0;
    if (!ReadDecimalNumber(text, f) || f != static_cast<float>(static_cast<long long>(f)) ||
        std::fabs(f) > 1e9f)
        return false;
    out = static_cast<int>(f);
    return true;
}

class RowReader {
public:
    RowReader(const std::string& sheet, const std::vector<std::string>& row, size_t rowIndex,
              const std::map<std::string, size_t>& at, std::vector<std::string>& errors, size_t maxErrors)
        : sheet_(sheet), row_(row), rowIndex_(rowIndex), at_(at), errors_(errors), maxErrors_(maxErrors) {}

    bool ok = true;

    std::string Cell(const char* column) const {
        size_t c = at_.at(column);
        return c < row_.size() ? Trim(row_[c]) : std::string();
    }
    std::string Ref(const char* column) const {
        return sheet_ + "!" + ColumnLetters(at_.at(column)) + std::to_string(rowIndex_ + 1);
    }
    void Fail(const char* column, const std::string& what) {
        ok = false;
        if (errors_.size() < maxErrors_) errors_.push_back(Ref(column) + ": " + what);
    }
    bool Int(const char* column, int lo, int hi, int& out) {
        std::string t = Cell(column);
        if (!ReadWhole(t, out)) {
            Fail(column, std::string(column) + " must be a whole number, got '" + Shown(t) + "'");
            return false;
        }
        if (out < lo || out > hi) {
            Fail(column, std::string(column) + " must be " + std::to_string(lo) + "-" + std::to_string(hi) +
                             ", got " + std::to_string(out));
            return false;
        }
        return true;
    }
    bool Number(const char* column, float lo, float hi, float& out) {
        std::string t = Cell(column);
        if (!ReadDecimalNumber(t, out)) {
            Fail(column, std::string(column) + " must be a number, got '" + Shown(t) + "'");
            return false;
        }
        if (out < lo || out > hi) {
            Fail(column, std::string(column) + " must be " + Fmt(lo) + "-" + Fmt(hi) + ", got " + Fmt(out));
            return false;
        }
        return true;
    }
    // Queue positions "6/21/40" within 1..ballNum; "" is none.
    bool Positions(const char* column, int ballNum, std::vector<int>& out) {
        std::string t = Cell(column);
        if (!ReadIntList(t, '/', out)) {
            Fail(column,
                 std::string(column) + " must be queue positions joined by '/', got '" + Shown(t) + "'");
            return false;
        }
        for (int p : out)
            if (p < 1 || p > ballNum) {
                Fail(column, std::string(column) + ": position " + std::to_string(p) +
                                 " is outside the queue 1-" + std::to_string(ballNum));
                return false;
            }
        return true;
    }

private:
    const std::string& sheet_;
    const std::vector<std::string>& row_;
    size_t rowIndex_;
    const std::map<std::string, size_t>& at_;
    std::vector<std::string>& errors_;
    size_t maxErrors_;
};

std::string JoinPositions(const std::vector<int>& p) {
    std::string s;
    for (int v : p) s += (s.empty() ? "" : "/") + std::to_string(v);
    return s;
}

// The column of each heading. False, with the reason, on a heading given twice or one missing.
bool ReadHeading(const xlsx::Sheet& sheet, std::map<std::string, size_t>& at,
                 std::vector<std::string>& errors) {
    const std::vector<std::string>& heading = sheet.rows[0];
    for (size_t c = 0; c < heading.size(); ++c) {
        std::string h = Trim(heading[c]);
        if (h.empty()) continue;
        if (at.count(h)) {
            errors.push_back(sheet.name + "!" + ColumnLetters(c) + "1: column '" + h + "' appears twice");
            return false;
        }
        at[h] = c;
    }
    for (const char* name : kColumns)
        if (!at.count(name)) {
            errors.push_back(sheet.name + "!1: no column '" + name + "'");
            return false;
        }
    return true;
}

bool IsBlank(const std::vector<std::string>& cells) {
    bool blank = true;
    for (const std::string& c : cells) blank = blank && Trim(c).empty();
    return blank;
}

// The level number: an adventure level or the endless level, on one row only (seen: level -> sheet row).
int ReadLevel(RowReader& rr, size_t sheetRow, std::map<int, size_t>& seen) {
    int level = 0;
    if (rr.Int("level", 1, kEndlessLevel, level)) {
        if (level > kLastAdventureLevel && level != kEndlessLevel)
            rr.Fail("level", "level must be 1-" + std::to_string(kLastAdventureLevel) + " or " +
                                 std::to_string(kEndlessLevel) + ", got " + std::to_string(level));
        else if (seen.count(level))
            rr.Fail("level",
                    "level " + std::to_string(level) + " is already on row " + std::to_string(seen[level]));
        else
            seen[level] = sheetRow;
    }
    return level;
}

// Colours, balls, chain speed and background.
void ReadBalls(RowReader& rr, GameLevelConfig& cfg) {
    int colorNum = 0, ballNum = 0, map = 0;
    float speed = 0;
    rr.Int("colorNum", 1, 4, colorNum);
    rr.Int("ballNum", 1, kMaxBallNum, ballNum);
    rr.Number("ballSpeed", kMinSpeed, kMaxSpeed, speed);
    rr.Int("map", 1, 10, map);
    cfg.colorNum = colorNum;
    cfg.ballNum = ballNum;
    cfg.ballSpeed = Fmt(speed);
    cfg.map = map;
}

// Run-length weights of lengths 1-5.
void ReadRunWeights(RowReader& rr, GameLevelConfig& cfg) {
    std::vector<int> w;
    std::string t = rr.Cell("runWeights");
    if (!ReadIntList(t, '/', w) || w.size() != 5) {
        rr.Fail("runWeights",
                "runWeights must be five whole numbers joined by '/' (lengths 1-5), got '" + Shown(t) + "'");
        return;
    }
    int sum = 0;
    bool bad = false;
    for (int v : w) {
        bad = bad || v < 0 || v > kMaxRunLengthWeight;
        sum += std::max(0, std::min(v, kMaxRunLengthWeight));
    }
    if (bad || sum <= 0)
        rr.Fail("runWeights", "runWeights must be 0-" + std::to_string(kMaxRunLengthWeight) +
                                  " each and add up to more than 0, got '" + Shown(t) + "'");
    for (int i = 0; i < 5; ++i) cfg.ballContinueNums.push_back({std::to_string(i + 1), std::to_string(w[i])});
}

// The goal and its time; returns the goal's name as the table gives it.
std::string ReadGoal(RowReader& rr, int level, GameLevelConfig& cfg) {
    std::string goal = rr.Cell("goal");
    cfg.time = "";
    if (goal == "clear") {
        cfg.completeType = 3;
    } else if (goal == "timer") {
        cfg.completeType = 1;
        int t = 0;
        if (rr.Int("time", 10, kMaxTime, t)) cfg.time = std::to_string(t);
    } else if (goal == "dragonfly") {
        cfg.completeType = 2;
    } else {
        rr.Fail("goal", "goal must be clear, timer or dragonfly, got '" + Shown(goal) + "'");
    }
    if (level == kEndlessLevel && goal != "clear") rr.Fail("goal", "the endless level's goal must be clear");
    if (goal != "timer" && !rr.Cell("time").empty()) rr.Fail("time", "time is only for the timer goal");
    return goal;
}

// What sits at queue positions: the dragonflies (of the dragonfly goal) and the placed special balls,
// every position holding one of them at most.
void ReadQueuePositions(RowReader& rr, const std::string& goal, int ballNum, GameLevelConfig& cfg) {
    std::set<int> claimed;
    std::vector<int> flies;
    if (rr.Positions("dragonflies", ballNum, flies)) {
        if (goal == "dragonfly" && flies.empty())
            rr.Fail("dragonflies", "the dragonfly goal needs dragonfly positions");
        if (goal != "dragonfly" && !flies.empty())
            rr.Fail("dragonflies", "dragonflies are only for the dragonfly goal");
        cfg.collectNums = JoinPositions(flies);
        claimed.insert(flies.begin(), flies.end());
    }
    for (const char* kind : kPlacedColumns) {
        std::vector<int> pos;
        if (!rr.Positions(kind, ballNum, pos) || pos.empty()) continue;
        for (int p : pos)
            if (!claimed.insert(p).second) {
                rr.Fail(kind, std::string(kind) + ": queue position " + std::to_string(p) +
                                  " already holds another special ball");
                break;
            }
        cfg.specialBalls.push_back({0, kind, JoinPositions(pos) + "-1"});
    }
}

// Timed buffs of each kind in the level's bag.
void ReadBuffs(RowReader& rr, GameLevelConfig& cfg) {
    for (const char* kind : kBuffColumns) {
        std::string t = rr.Cell(kind);
        if (t.empty()) continue;
        int count = 0;
        if (rr.Int(kind, 0, kMaxBuffs, count) && count > 0)
            cfg.specialBalls.push_back({0, kind, std::to_string(count) + "-0"});
    }
}

// The fixed queue of the first levels, one colour digit a ball.
void ReadFixedQueue(RowReader& rr, int level, GameLevelConfig& cfg) {
    std::string colors = rr.Cell("ballColor");
    const int colorNum = cfg.colorNum, ballNum = cfg.ballNum;
    if (level >= 1 && level <= 3) {
        if (colors.empty()) rr.Fail("ballColor", "levels 1-3 play a fixed queue: ballColor must be given");
        for (char c : colors)
            if (c < '1' || c > '0' + std::max(1, colorNum)) {
                rr.Fail("ballColor", std::string("ballColor may hold only the digits 1-") +
                                         std::to_string(std::max(1, colorNum)) + ", got '" + Shown(colors) +
                                         "'");
                break;
            }
        if (!colors.empty() && ballNum > 0 && static_cast<int>(colors.size()) != ballNum)
            rr.Fail("ballColor", "ballColor holds " + std::to_string(colors.size()) +
                                     " balls but ballNum is " + std::to_string(ballNum));
    } else if (!colors.empty()) {
        rr.Fail("ballColor", "ballColor is only played on levels 1-3");
    }
    cfg.ballColor = colors;
}

// The three star scores, rising.
void ReadStars(RowReader& rr, GameLevelConfig& cfg) {
    int s1 = 0, s2 = 0, s3 = 0;
    if (rr.Int("star1", 1, 10000000, s1) && rr.Int("star2", 1, 10000000, s2) &&
        rr.Int("star3", 1, 10000000, s3) && !(s1 < s2 && s2 < s3))
        rr.Fail("star1", "star scores must rise: star1 < star2 < star3, got " + std::to_string(s1) + ", " +
                             std::to_string(s2) + ", " + std::to_string(s3));
    cfg.levelScore = {std::to_string(s1), std::to_string(s2), std::to_string(s3)};
}

// The shooter's place and the path built from its shape, judged by the path rules.
void ReadShooterAndPath(RowReader& rr, int level, LevelTableRow& row) {
    float sx = 0, sy = 0;
    // Both cells are read (and reported) even when the first is bad.
    bool xOk = rr.Number("shootX", -PathRules::kHalfWidth, PathRules::kHalfWidth, sx);
    bool yOk = rr.Number("shootY", -PathRules::kHalfHeight, PathRules::kHalfHeight, sy);
    bool shooterOk = xOk && yOk;
    row.config.shootPos = {Fmt(sx), Fmt(sy), "0"};
    row.shape = rr.Cell("shape");
    std::vector<mc::Vec3> controls;
    std::string why;
    if (!PathShape::Build(row.shape, rr.Cell("params"), controls, why)) {
        rr.Fail(PathShape::FindFamily(row.shape) ? "params" : "shape", why);
        return;
    }
    if (level <= 0) return;
    PathRules::Report rep = PathRules::Check(controls, {sx, sy, 0}, level);
    for (const std::string& p : rep.problems) rr.Fail("shape", "path: " + p);
    if (shooterOk)
        for (const std::string& p : rep.shooterProblems) rr.Fail("shootX", p);
    row.pathLength = rep.length;
    row.nearestLane = rep.nearestLane;
    row.shooterDistance = rep.shooterDistance;
    row.crossings = rep.crossings;
    LevelPosList list;
    for (const mc::Vec3& c : controls) list.levelPos.push_back({Fmt(c.x), Fmt(c.y), "0"});
    row.path.levelPosGroup.push_back(std::move(list));
}

// What is written must read back as the game reads it.
bool ReadsBack(RowReader& rr, int level, const LevelTableRow& row) {
    GameLevelConfig check;
    LevelPosConfig checkPath;
    std::string e;
    if (ParseGameLevelConfig(GameLevelConfigToJson(row.config), LevelFiles::DataName(level), check, e) &&
        ParseLevelPosConfig(LevelPosConfigToJson(row.path), LevelFiles::PathName(level), checkPath, e))
        return true;
    rr.Fail("level", "the files written would not read back: " + e);
    return false;
}

// One level's row, cell by cell; false when any cell is bad (each one reported).
bool ReadRow(RowReader& rr, size_t sheetRow, std::map<int, size_t>& seen, LevelTableRow& row) {
    row.sheetRow = static_cast<int>(sheetRow);
    GameLevelConfig& cfg = row.config;
    const int level = ReadLevel(rr, sheetRow, seen);
    cfg.level = level;
    cfg.levelDiffcultNum = rr.Cell("label");
    ReadBalls(rr, cfg);
    ReadRunWeights(rr, cfg);
    const std::string goal = ReadGoal(rr, level, cfg);
    if (cfg.ballNum > 0) ReadQueuePositions(rr, goal, cfg.ballNum, cfg);
    ReadBuffs(rr, cfg);
    ReadFixedQueue(rr, level, cfg);
    ReadStars(rr, cfg);
    ReadShooterAndPath(rr, level, row);
    return rr.ok && ReadsBack(rr, level, row);
}

}  // namespace

std::string ColumnLetters(size_t column) {
    std::string s;
    size_t c = column + 1;
    while (c > 0) {
        s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
        c = (c - 1) / 26;
    }
    return s;
}

bool ReadLevelTable(const xlsx::Sheet& sheet, std::vector<LevelTableRow>& out,
                    std::vector<std::string>& errors, size_t maxErrors) {
    out.clear();
    size_t errorsBefore = errors.size();
    if (sheet.rows.empty()) {
        errors.push_back(sheet.name + ": the sheet is empty (it needs a heading row)");
        return false;
    }
    std::map<std::string, size_t> at;
    if (!ReadHeading(sheet, at, errors)) return false;
    std::map<int, size_t> seen;  // level -> sheet row
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        if (IsBlank(sheet.rows[r])) continue;
        if (errors.size() >= maxErrors) break;
        RowReader rr(sheet.name, sheet.rows[r], r, at, errors, maxErrors);
        LevelTableRow row;
        if (ReadRow(rr, r + 1, seen, row)) out.push_back(std::move(row));
    }
    if (out.empty() && errors.size() == errorsBefore) errors.push_back(sheet.name + ": no level rows");
    return errors.size() == errorsBefore;
}

void CheckAllLevels(const std::string& sheetName, const std::vector<LevelTableRow>& rows,
                    std::vector<std::string>& errors) {
    std::set<int> have;
    for (const LevelTableRow& r : rows) have.insert(r.config.level);
    for (int l = 1; l <= kLastAdventureLevel; ++l)
        if (!have.count(l)) errors.push_back(sheetName + ": no row for level " + std::to_string(l));
    if (!have.count(kEndlessLevel))
        errors.push_back(sheetName + ": no row for the endless level " + std::to_string(kEndlessLevel));
}
