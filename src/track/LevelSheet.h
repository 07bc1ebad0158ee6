#pragma once
// LevelSheet: the designers' level table as a sheet lays it out: the headings of its columns, in
// order, and one level written as a row of cells in them. The level tool reads the sheet by these
// headings; the editor copies a level's configuration as such a row, to paste into the sheet, so the
// table stays the one list of levels.
#include <map>
#include <string>
#include <vector>

#include "frame/GameLevelConfig.h"

namespace xlsx {
struct Sheet;
}

class LevelSheet {
public:
    // Every column a level row has, in the sheet's order; "track" may be missing in older sheets.
    static const std::vector<std::string>& Columns();
    static bool IsOptional(const std::string& column) { return column == "track"; }

    // The path of a row: a shape family with its parameters, or a hand-made track by name.
    struct PathSource {
        std::string shape, params, track;
    };
    // The row of a level: one cell for each of Columns().
    static std::vector<std::string> Row(const GameLevelConfig& config, int level, const PathSource& path);
    // The heading and the row, cells separated by tabs, lines by "\n", as a spreadsheet pastes them.
    static std::string Tsv(const GameLevelConfig& config, int level, const PathSource& path);
    // The hand-made track each level's row names (level -> track; rows without one are left out).
    static std::map<int, std::string> Tracks(const xlsx::Sheet& sheet);
};
