#include "mctool/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "frame/LevelFiles.h"
#include "frame/TextNumber.h"
#include "track/LevelSheet.h"
#include "track/PathRules.h"
#include "track/PathShape.h"
#include "track/TrackFile.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A cell's text as a message shows it: short, printable.
std::string Shown(const std::string& s) {
    std::string out;
    // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from counting as negative and
    // being replaced. Only control characters become '?'.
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

    // Turns false at the first failure and is never set back. ReadLevelTable tests it before it
    // accepts the row, which is why many results of Int and Number can be ignored there.
    bool ok = true;

    // "" for an empty cell, and for a column the sheet may leave out.
    std::string Cell(const char* column) const {
        auto it = at_.find(column);
        if (it == at_.end()) return {};
        size_t c = it->second;
        return c < row_.size() ? Trim(row_[c]) : std::string();
    }
    std::string Ref(const char* column) const {
        return sheet_ + "!" + ColumnLetters(at_.at(column)) + std::to_string(rowIndex_ + 1);
    }
    void Fail(const char* column, const std::string& what) {
        ok = false;
        if (errors_.size() < maxErrors_) errors_.push_back(Ref(column) + ": " + what);
    }
    // A cell that must read as a whole number or a decimal; its range is the level rules' business.
    bool Int(const char* column, int& out) {
        std::string t = Cell(column);
        if (ReadWhole(t, out)) return true;
        Fail(column, std::string(column) + " must be a whole number, got '" + Shown(t) + "'");
        return false;
    }
    bool Number(const char* column, float& out) {
        std::string t = Cell(column);
        if (ReadDecimalNumber(t, out)) return true;
        Fail(column, std::string(column) + " must be a number, got '" + Shown(t) + "'");
        return false;
    }
    // Queue positions "6/21/40"; "" is none.
    bool Positions(const char* column, std::vector<int>& out) {
        std::string t = Cell(column);
        if (ReadQueuePositions(t, out)) return true;
        Fail(column,
             std::string(column) + " must be queue positions from 1 joined by '/', got '" + Shown(t) + "'");
        return false;
    }

private:
    const std::string& sheet_;
    const std::vector<std::string>& row_;
    size_t rowIndex_;
    const std::map<std::string, size_t>& at_;
    std::vector<std::string>& errors_;
    size_t maxErrors_;
};

// The slash goes in front of every value but the first, so {6, 21} gives "6/21" and an empty list
// gives "".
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
    for (const std::string& name : LevelSheet::Columns())
        if (!at.count(name) && !LevelSheet::IsOptional(name)) {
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

// The level number, on one row only (seen: level -> sheet row); its range is a level rule.
int ReadLevel(RowReader& rr, size_t sheetRow, std::map<int, size_t>& seen) {
    int level = 0;
    if (!rr.Int("level", level)) return 0;
    if (seen.count(level))
        rr.Fail("level",
                "level " + std::to_string(level) + " is already on row " + std::to_string(seen[level]));
    else
        seen[level] = sheetRow;
    return level;
}

// Colours, balls, chain speed and background.
void ReadBalls(RowReader& rr, GameLevelConfig& cfg) {
    float speed = 0;
    rr.Int("colorNum", cfg.colorNum);
    rr.Int("ballNum", cfg.ballNum);
    if (rr.Number("ballSpeed", speed)) cfg.ballSpeed = Fmt(speed);
    rr.Int("map", cfg.map);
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
    for (int i = 0; i < 5; ++i) cfg.ballContinueNums.push_back({std::to_string(i + 1), std::to_string(w[i])});
}

// The goal and its time.
void ReadGoal(RowReader& rr, GameLevelConfig& cfg) {
    std::string goal = rr.Cell("goal");
    if (goal == "clear")
        cfg.completeType = 3;
    else if (goal == "timer")
        cfg.completeType = 1;
    else if (goal == "dragonfly")
        cfg.completeType = 2;
    else
        rr.Fail("goal", "goal must be clear, timer or dragonfly, got '" + Shown(goal) + "'");
    int t = 0;
    if (!rr.Cell("time").empty() && rr.Int("time", t)) cfg.time = std::to_string(t);
}

// What sits at queue positions: the dragonflies (of the dragonfly goal) and the placed special balls.
void ReadQueuePositions(RowReader& rr, GameLevelConfig& cfg) {
    std::vector<int> flies;
    if (rr.Positions("dragonflies", flies)) cfg.collectNums = JoinPositions(flies);
    for (const std::string& kind : LevelRules::PlacedKinds()) {
        std::vector<int> pos;
        if (rr.Positions(kind.c_str(), pos) && !pos.empty())
            cfg.specialBalls.push_back({0, kind, JoinPositions(pos) + "-1"});
    }
}

// Timed buffs of each kind in the level's bag.
void ReadBuffs(RowReader& rr, GameLevelConfig& cfg) {
    for (const std::string& kind : LevelRules::BuffKinds()) {
        int count = 0;
        if (rr.Cell(kind.c_str()).empty() || !rr.Int(kind.c_str(), count) || count == 0) continue;
        // A count is written before a "-", so a negative one cannot reach the rules: judged here.
        if (count < 0)
            rr.Fail(kind.c_str(), LevelRules::OutOfRange(*LevelRules::FindRange(kind), count));
        else
            cfg.specialBalls.push_back({0, kind, std::to_string(count) + "-0"});
    }
}

// The three star scores.
void ReadStars(RowReader& rr, GameLevelConfig& cfg) {
    int s[3] = {0, 0, 0};
    const char* columns[] = {"star1", "star2", "star3"};
    for (int i = 0; i < 3; ++i) rr.Int(columns[i], s[i]);
    cfg.levelScore = {std::to_string(s[0]), std::to_string(s[1]), std::to_string(s[2])};
}

// The column that holds the cell a level rule's field comes from.
const char* ColumnOf(const std::string& field) {
    static const std::map<std::string, const char*> columns{
        {"completeType", "goal"},  {"collectNums", "dragonflies"}, {"shooter", "shootX"},
        {"path", "shape"},         {"weight1", "runWeights"},      {"weight2", "runWeights"},
        {"weight3", "runWeights"}, {"weight4", "runWeights"},      {"weight5", "runWeights"},
        {"specialBalls", "level"}};
    auto it = columns.find(field);
    if (it != columns.end()) return it->second;
    for (const std::string& c : LevelSheet::Columns())
        if (field == c) return c.c_str();
    return "level";
}

// The configuration as read, judged by the level rules; each problem named by its cell.
void CheckConfig(RowReader& rr, int level, const GameLevelConfig& cfg) {
    for (const LevelRules::Problem& p : LevelRules::CheckConfig(cfg, level).problems)
        rr.Fail(ColumnOf(p.field), p.text);
}

// The shooter's place; false when a cell does not read (both are read and reported).
bool ReadShooter(RowReader& rr, LevelTableRow& row) {
    float sx = 0, sy = 0;
    bool xOk = rr.Number("shootX", sx);
    bool yOk = rr.Number("shootY", sy);
    row.config.shootPos = {Fmt(sx), Fmt(sy), "0"};
    row.shooter = {sx, sy, 0};
    return xOk && yOk;
}

// The control points of the row's path: its shape with its parameters, or the hand-made track it names.
bool BuildPath(RowReader& rr, const std::string& tracksDir, LevelTableRow& row,
               std::vector<mc::Vec3>& controls) {
    row.shape = rr.Cell("shape");
    row.track = rr.Cell("track");
    std::string why;
    if (!row.track.empty()) {
        if (!row.shape.empty() || !rr.Cell("params").empty()) {
            rr.Fail("track", "a row's path is a shape or a track, not both: leave shape and params empty");
            return false;
        }
        if (tracksDir.empty()) {
            rr.Fail("track", "track '" + Shown(row.track) + "': no folder of tracks was given");
            return false;
        }
        if (TrackFile::Read(tracksDir, row.track, controls, why)) return true;
        rr.Fail("track", why);
        return false;
    }
    if (PathShape::Build(row.shape, rr.Cell("params"), controls, why)) return true;
    rr.Fail(PathShape::FindFamily(row.shape) ? "params" : "shape", why);
    return false;
}

// The path, judged by the level rules and the path rules (and the shooter with it when it read).
void ReadPath(RowReader& rr, int level, bool shooterOk, const std::string& tracksDir, LevelTableRow& row) {
    std::vector<mc::Vec3> controls;
    if (!BuildPath(rr, tracksDir, row, controls) || level <= 0) return;
    const char* column = row.track.empty() ? "shape" : "track";
    LevelRules::Report built = LevelRules::CheckPath(controls);
    for (const LevelRules::Problem& p : built.problems) rr.Fail(column, "path: " + p.text);
    if (!built.Playable()) return;
    PathRules::Report rep = PathRules::Check(controls, row.shooter, level);
    for (const std::string& p : rep.problems) rr.Fail(column, "path: " + p);
    if (shooterOk)
        for (const std::string& p : rep.shooterProblems) rr.Fail("shootX", p);
    row.pathLength = rep.length;
    row.nearestLane = rep.nearestLane;
    row.shooterDistance = rep.shooterDistance;
    row.crossings = rep.crossings;
    LevelPosList list;
    const size_t usable = UsablePathPointCount(controls.size());
    for (size_t i = 0; i < usable; ++i)
        list.levelPos.push_back({Fmt(controls[i].x), Fmt(controls[i].y), Fmt(controls[i].z)});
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

// One level's row, cell by cell, then by the level rules; false when anything is wrong (each reported).
bool ReadRow(RowReader& rr, size_t sheetRow, std::map<int, size_t>& seen, const std::string& tracksDir,
             LevelTableRow& row) {
    row.sheetRow = static_cast<int>(sheetRow);
    GameLevelConfig& cfg = row.config;
    const int level = ReadLevel(rr, sheetRow, seen);
    cfg.level = level;
    cfg.levelDiffcultNum = rr.Cell("label");
    ReadBalls(rr, cfg);
    ReadRunWeights(rr, cfg);
    ReadGoal(rr, cfg);
    ReadQueuePositions(rr, cfg);
    ReadBuffs(rr, cfg);
    cfg.ballColor = rr.Cell("ballColor");
    ReadStars(rr, cfg);
    const bool shooterOk = ReadShooter(rr, row);
    // The rules judge what the cells say; a cell that did not read has said so already.
    if (rr.ok) CheckConfig(rr, level, cfg);
    ReadPath(rr, level, shooterOk, tracksDir, row);
    return rr.ok && ReadsBack(rr, level, row);
}

}  // namespace

// The letters form a count without a zero digit, hence the c - 1 in both steps. Column 26 starts
// as c = 27: 26 % 26 gives 'A', 26 / 26 leaves 1, which gives another 'A', and the result is "AA".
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
                    std::vector<std::string>& errors, const std::string& tracksDir, size_t maxErrors) {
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
        if (ReadRow(rr, r + 1, seen, tracksDir, row)) out.push_back(std::move(row));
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
