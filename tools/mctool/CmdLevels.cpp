// mctool levels IN.xlsx OUTDIR: the designers' level table to LevelData<N>.txt and LevelPath<N>.txt,
// with the hand-made tracks its rows name; and the level files made by hand that replace them, named
// and judged by the level rules.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/FileTool.h"
#include "frame/GameLevelConfig.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "frame/xlsx/XlsxReader.h"
#include "mctool/Commands.h"
#include "mctool/LevelTable.h"
#include "track/LevelRules.h"

namespace fs = std::filesystem;

namespace {

// Exit code 2 marks a bad command line; RunLevels gives 1 when the table, the hand-made files or
// the writing fails.
int Usage() {
    std::fprintf(
        stderr,
        "usage: mctool levels [--sheet NAME] [--partial] [--quiet] [--tracks DIR] [--overrides DIR]\n"
        "                     IN.xlsx OUTDIR\n"
        "  writes LevelData<N>.txt and LevelPath<N>.txt for every row of the level table (sheet\n"
        "  'Levels'); --partial allows a table without all of levels 1-100 and 9999; --tracks is\n"
        "  the folder of the tracks rows name (default: tracks/ beside the workbook's folder);\n"
        "  --overrides names every level whose files a folder of hand-made level files replaces and\n"
        "  judges them by the level rules (an error fails the run)\n");
    return 2;
}

// Turns the number that ReadGoal stores back into the word of the table's goal column. That reader
// stores "clear" as 3, which lands in the default case here.
const char* GoalName(int completeType) {
    switch (completeType) {
        case 1:
            return "timer";
        case 2:
            return "dragonfly";
        default:
            return "clear";
    }
}

// An empty overrides means no folder was given, and CheckOverrides then has nothing to judge. An
// empty tracks lasts only until ReadOptions puts the default in its place.
struct Options {
    std::string sheetName = "Levels";
    bool partial = false, quiet = false;
    std::string in, tracks, overrides;
    fs::path outDir;
};

// Options and file names may come in any order. An option that needs a value but stands last fails
// its i + 1 < argc test, falls through to the dash test and is refused. A value that is there is
// taken as it stands, even when it begins with a dash.
bool ReadOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> files;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sheet" && i + 1 < argc)
            o.sheetName = argv[++i];
        else if (a == "--partial")
            o.partial = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--tracks" && i + 1 < argc)
            o.tracks = argv[++i];
        else if (a == "--overrides" && i + 1 < argc)
            o.overrides = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return false;
        else
            files.push_back(a);
    }
    // The order of the two names counts: workbook first, output folder second.
    if (files.size() != 2) return false;
    o.in = files[0];
    o.outDir = files[1];
    // Two steps up from the workbook, then down into tracks: design/sheets/levels.xlsx gives
    // design/tracks.
    if (o.tracks.empty()) o.tracks = (fs::path(o.in).parent_path().parent_path() / "tracks").string();
    return true;
}

// The level table's rows; false, with every problem on standard error, when the table does not read
// whole.
bool ReadRows(const Options& o, std::vector<LevelTableRow>& rows) {
    xlsx::Workbook book;
    std::string error;
    if (!xlsx::ReadWorkbook(o.in, book, error)) {
        std::fprintf(stderr, "mctool levels: %s\n", error.c_str());
        return false;
    }
    const xlsx::Sheet* sheet = book.Find(o.sheetName);
    if (!sheet) {
        std::fprintf(stderr, "mctool levels: %s has no sheet '%s'\n", o.in.c_str(), o.sheetName.c_str());
        return false;
    }
    // The heading is taken off the row count, but blank rows are still in it, so the figure can be
    // higher than the number of levels written.
    std::printf("levels: reading %s!%s (%zu rows)\n", fs::path(o.in).filename().string().c_str(),
                o.sheetName.c_str(), sheet->rows.empty() ? 0 : sheet->rows.size() - 1);
    // Standard output may be buffered when it goes to a pipe; flushing keeps this line ahead of
    // the problems that follow on standard error.
    std::fflush(stdout);

    // The list starts empty, so the result of ReadLevelTable need not be looked at: an empty list
    // afterwards means that every row read.
    std::vector<std::string> errors;
    ReadLevelTable(*sheet, rows, errors, o.tracks);
    // A row with a problem is left out of rows, so looking for absent levels then would report it
    // a second time as missing. The check waits for a table without errors.
    if (!o.partial && errors.empty()) CheckAllLevels(o.sheetName, rows, errors);
    if (errors.empty()) return true;
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "mctool levels: %zu problem%s in the level table; nothing written\n", errors.size(),
                 errors.size() == 1 ? "" : "s");
    return false;
}

// One line a level for the designers: its path's figures and what it plays.
void PrintLevel(size_t done, size_t total, const LevelTableRow& r) {
    const GameLevelConfig& c = r.config;
    // The joined "track " text is a temporary that lives to the end of this whole statement, which
    // keeps its c_str() good for the call. Storing that pointer in a variable first would leave it
    // dangling.
    std::printf(
        "levels: [%3zu/%zu] level %-4d %-10s path %5.1f  lanes >= %.2f  shooter %.2f  %s%d balls, "
        "%d colours, speed %s, goal %s\n",
        done, total, c.level, r.track.empty() ? r.shape.c_str() : ("track " + r.track).c_str(), r.pathLength,
        r.nearestLane, r.shooterDistance, r.crossings ? "crossing, " : "", c.ballNum, c.colorNum,
        c.ballSpeed.c_str(), GoalName(c.completeType));
}

// Each row's configuration and path file into the folder.
bool WriteLevels(const Options& o, const std::vector<LevelTableRow>& rows) {
    // With an error_code the call reports failure here instead of throwing, and a folder that
    // already exists is no error.
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "mctool levels: cannot make %s: %s\n", o.outDir.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    size_t done = 0;
    for (const LevelTableRow& r : rows) {
        const GameLevelConfig& c = r.config;
        std::string error;
        // Configuration first, then path; the || skips the path when the configuration fails. The
        // first failure ends the run, and files already written for earlier rows stay in the
        // folder.
        if (!FileTool::WriteFileAtomic((o.outDir / LevelFiles::DataFile(c.level)).string(),
                                       GameLevelConfigToJson(c) + "\n", error) ||
            !FileTool::WriteFileAtomic((o.outDir / LevelFiles::PathFile(c.level)).string(),
                                       LevelPosConfigToJson(r.path) + "\n", error)) {
            std::fprintf(stderr, "mctool levels: %s\n", error.c_str());
            return false;
        }
        ++done;
        if (!o.quiet) PrintLevel(done, rows.size(), r);
    }
    return true;
}

// The level of a hand-made file's name, LevelData<N>.txt or LevelPath<N>.txt; data says which.
std::optional<int> LevelOfFile(const std::string& name, bool& data) {
    const std::string pathStem = LevelFiles::kPathStem;
    // rfind with position 0 can match only at the start, so this is a prefix test. Any name
    // without the path stem counts as data, and the parser below decides whether it is a level
    // file at all.
    data = name.rfind(pathStem, 0) != 0;
    // A path file's name is rewritten as the matching data file's name, so one parser serves both:
    // LevelPath12.txt is read as LevelData12.txt and gives 12.
    return LevelFiles::LevelOfDataFile(data ? name : LevelFiles::kDataStem + name.substr(pathStem.size()));
}

// One hand-made level, as the game will see it: its own files, the table's for the other half.
struct Override {
    std::optional<GameLevelConfig> data;
    std::optional<std::vector<mc::Vec3>> path;
    // These tell which halves came from files. The optionals cannot, because CheckOverrides later
    // fills an empty one from the table.
    bool handData = false, handPath = false;
};

// Reads one file into the half that data selects. The half and its flag are set only after the
// text has parsed, so a failure leaves the entry as it was.
bool ReadOverrideFile(const fs::path& file, bool data, Override& o, std::string& error) {
    std::string text;
    if (!FileTool::ReadFile(file.string(), text, error)) return false;
    const std::string name = file.filename().string();
    if (data) {
        GameLevelConfig c;
        if (!ParseGameLevelConfig(text, name, c, error)) return false;
        o.data = c;
        o.handData = true;
    } else {
        LevelPosConfig p;
        if (!ParseLevelPosConfig(text, name, p, error)) return false;
        o.path = LevelPathPoints(p);
        o.handPath = true;
    }
    return true;
}

// Names every level that the hand-made files replace and judges each by the level rules: a level
// the game would refuse fails the run, one that breaks only the table's sense is a warning.
bool CheckOverrides(const Options& o, const std::vector<LevelTableRow>& rows) {
    if (o.overrides.empty()) return true;
    // Keyed by level, so a level's two files meet in one entry whatever order the folder lists
    // them in, and the report runs in rising level order.
    std::map<int, Override> levels;
    bool ok = true;
    for (const std::string& file : FileTool::GetAllFilePath(o.overrides, LevelFiles::kExtension)) {
        bool data = false;
        const std::optional<int> level = LevelOfFile(fs::path(file).filename().string(), data);
        // Other files in the folder are passed over without a message.
        if (!level) continue;
        std::string error;
        if (!ReadOverrideFile(file, data, levels[*level], error)) {
            std::fprintf(stderr, "levels: %s\n", error.c_str());
            // The loop goes on after a bad file, so one run reports them all.
            ok = false;
        }
    }
    for (auto& [level, hand] : levels) {
        const LevelTableRow* row = nullptr;
        for (const LevelTableRow& r : rows)
            if (r.config.level == level) row = &r;
        const std::string halves = hand.handData && hand.handPath ? "configuration and path"
                                   : hand.handData                ? "configuration"
                                                                  : "path";
        std::printf("levels: level %d: its %s come%s from %s, not from the level table%s\n", level,
                    halves.c_str(), hand.handData && hand.handPath ? "" : "s", o.overrides.c_str(),
                    row ? "" : " (a level the table has no row for)");
        // The rules need both halves, so the one without a file comes from the table's row. This
        // must follow the message above, which speaks of the files alone.
        if (!hand.data && row) hand.data = row->config;
        if (!hand.path && row) hand.path = LevelPathPoints(row->path);
        // Reached when a half has neither file nor row: a lone LevelPath205.txt with no row 205
        // has a path but no configuration.
        if (!hand.data || !hand.path) {
            std::fprintf(stderr, "levels: level %d has a hand-made %s but no %s\n", level, halves.c_str(),
                         hand.data ? "path" : "configuration");
            ok = false;
            continue;
        }
        for (const LevelRules::Problem& p : LevelRules::Check(*hand.data, *hand.path, level).problems) {
            const bool error = p.severity == LevelRules::Severity::Error;
            std::fprintf(error ? stderr : stdout, "levels: %slevel %d (hand-made): %s\n",
                         error ? "" : "warning: ", level, p.text.c_str());
            // Warnings leave ok alone, and once an error has cleared it no later level can set it
            // again.
            ok = ok && !error;
        }
    }
    std::fflush(stdout);
    return ok;
}

}  // namespace

int RunLevels(int argc, char** argv) {
    Options o;
    if (!ReadOptions(argc, argv, o)) return Usage();
    std::vector<LevelTableRow> rows;
    // The order matters: the hand-made files borrow halves from rows, and both checks come before
    // the first write, so a refused level leaves the output folder untouched.
    if (!ReadRows(o, rows) || !CheckOverrides(o, rows) || !WriteLevels(o, rows)) return 1;
    std::printf("levels: wrote %zu levels to %s\n", rows.size(), o.outDir.string().c_str());
    return 0;
}
