/*
 * Turns one level's configuration and path source into a row of text cells, and reads the
 * level-to-track pairs back out of a loaded sheet. The column list drives the writing side: the
 * row builder walks it and picks a value by heading, and the tab-separated text prints that list
 * above the row, so headings and cells line up. Reading goes by heading text instead, so there the
 * column order is free. Nothing is kept between calls except the constant list.
 */
#include "track/LevelSheet.h"

#include <cmath>
#include <cstdint>

#include "frame/TextNumber.h"
#include "frame/xlsx/XlsxReader.h"

// A heading added here also needs its own branch in Row. Without one it falls through to the
// special-ball lookup and gives an empty cell unless a ball kind has that name.
const std::vector<std::string>& LevelSheet::Columns() {
    static const std::vector<std::string> columns{
        "level",   "label",     "shape",      "params", "shootX",   "shootY",      "colorNum",
        "ballNum", "ballSpeed", "runWeights", "goal",   "time",     "dragonflies", "ballColor",
        "snow",    "tengman",   "wenhao",     "shitou", "yanjiang", "thunder",     "jiansu",
        "zanting", "daotui",    "star1",      "star2",  "star3",    "map",         "track"};
    return columns;
}

namespace {

// Any value other than 1, 2 or 3 comes out as "boss", including 0 and negative numbers.
std::string Goal(int completeType) {
    switch (completeType) {
        case 1:
            return "timer";
        case 2:
            return "dragonfly";
        case 3:
            return "clear";
        default:
            return "boss";
    }
}

// A number held as text, as the sheet shows it ("0.35", "1000"); the text itself when it is none.
std::string Cell(const std::string& number) {
    float v = 0;
    return ReadDecimalNumber(number, v) ? LevelFileNumber(v) : number;
}

}  // namespace

// A non-empty track takes precedence: shape and params are then left blank even if path carries
// them, so a row names one source only.
std::vector<std::string> LevelSheet::Row(const GameLevelConfig& c, int level, const PathSource& path) {
    std::vector<std::string> row;
    // The first entry of a kind wins; a kind the level lacks gives an empty cell.
    auto special = [&](const std::string& kind) {
        for (const SpecialBall& b : c.specialBalls)
            if (b.ballName == kind) return BallPosHead(b.ballPos);
        return std::string();
    };
    // Lengths are matched as text, so "1" is found but "01" is not. A missing length counts as
    // "0": weights of 50 for length 1 and 20 for length 3 give "50/0/20/0/0".
    auto weight = [&](int length) {
        for (const BallContinueNum& w : c.ballContinueNums)
            if (w.num == std::to_string(length)) return w.gailv;
        return std::string("0");
    };
    for (const std::string& col : Columns()) {
        std::string v;
        if (col == "level")
            v = std::to_string(level);
        else if (col == "label")
            v = c.levelDiffcultNum;
        else if (col == "shape")
            v = path.track.empty() ? path.shape : "";
        else if (col == "params")
            v = path.track.empty() ? path.params : "";
        else if (col == "track")
            v = path.track;
        else if (col == "shootX")
            v = Cell(c.shootPos.x);
        else if (col == "shootY")
            v = Cell(c.shootPos.y);
        else if (col == "colorNum")
            v = std::to_string(c.colorNum);
        else if (col == "ballNum")
            v = std::to_string(c.ballNum);
        else if (col == "ballSpeed")
            v = Cell(c.ballSpeed);
        else if (col == "runWeights")
            for (int l = 1; l <= 5; ++l) v += (l > 1 ? "/" : "") + weight(l);
        else if (col == "goal")
            v = Goal(c.completeType);
        else if (col == "time")
            v = c.time;
        else if (col == "dragonflies")
            v = c.collectNums;
        else if (col == "ballColor")
            v = c.ballColor;
        else if (col == "star1")
            v = Cell(c.levelScore.one);
        else if (col == "star2")
            v = Cell(c.levelScore.two);
        else if (col == "star3")
            v = Cell(c.levelScore.three);
        else if (col == "map")
            v = std::to_string(c.map);
        else
            v = special(col);
        row.push_back(v);
    }
    return row;
}

std::string LevelSheet::Tsv(const GameLevelConfig& config, int level, const PathSource& path) {
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // A tab or line break inside a cell would split it: a label is the only free text.
            std::string cell = cells[i];
            for (char& ch : cell)
                if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
            out += (i ? "\t" : "") + cell;
        }
        out += "\n";
    };
    line(Columns());
    line(Row(config, level, path));
    return out;
}

std::map<int, std::string> LevelSheet::Tracks(const xlsx::Sheet& sheet) {
    std::map<int, std::string> out;
    if (sheet.rows.empty()) return out;
    auto trim = [](const std::string& t) {
        const size_t b = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
        // For an all-blank cell b is npos, so this test must come before the substr.
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    // SIZE_MAX stands for "not found yet", which also makes the first of two equal headings win.
    size_t levelAt = SIZE_MAX, trackAt = SIZE_MAX;
    for (size_t c = 0; c < sheet.rows[0].size(); ++c) {
        const std::string h = trim(sheet.rows[0][c]);
        if (h == "level" && levelAt == SIZE_MAX) levelAt = c;
        if (h == "track" && trackAt == SIZE_MAX) trackAt = c;
    }
    if (levelAt == SIZE_MAX || trackAt == SIZE_MAX) return out;
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        const std::vector<std::string>& row = sheet.rows[r];
        // Rows may be shorter than the heading row, so both indexes are checked before use.
        if (levelAt >= row.size() || trackAt >= row.size()) continue;
        const std::string track = trim(row[trackAt]);
        float level = 0;
        // A spreadsheet may keep a whole number as "12.0".
        if (track.empty() || !ReadDecimalNumber(trim(row[levelAt]), level) || level != std::floor(level) ||
            level < 1 || level > 1e6f)
            continue;
        // The limits above keep this cast in range: "12.0" becomes 12, while "12.5" and "0" are
        // skipped. emplace keeps the first track when a level appears twice.
        out.emplace(static_cast<int>(level), track);
    }
    return out;
}
