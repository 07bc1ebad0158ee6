// mctool levels IN.xlsx OUTDIR: the designers' level table to LevelData<N>.txt and LevelPath<N>.txt.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/FileTool.h"
#include "frame/GameLevelConfig.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "frame/xlsx/XlsxReader.h"
#include "mctool/Commands.h"
#include "mctool/LevelTable.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: mctool levels [--sheet NAME] [--partial] [--quiet] IN.xlsx OUTDIR\n"
                 "  writes LevelData<N>.txt and LevelPath<N>.txt for every row of the level table (sheet\n"
                 "  'Levels'); --partial allows a table without all of levels 1-100 and 9999\n");
    return 2;
}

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

struct Options {
    std::string sheetName = "Levels";
    bool partial = false, quiet = false;
    std::string in;
    fs::path outDir;
};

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
        else if (!a.empty() && a[0] == '-')
            return false;
        else
            files.push_back(a);
    }
    if (files.size() != 2) return false;
    o.in = files[0];
    o.outDir = files[1];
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
    std::printf("levels: reading %s!%s (%zu rows)\n", fs::path(o.in).filename().string().c_str(),
                o.sheetName.c_str(), sheet->rows.empty() ? 0 : sheet->rows.size() - 1);
    std::fflush(stdout);

    std::vector<std::string> errors;
    ReadLevelTable(*sheet, rows, errors);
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
    std::printf(
        "levels: [%3zu/%zu] level %-4d %-10s path %5.1f  lanes >= %.2f  shooter %.2f  %s%d balls, "
        "%d colours, speed %s, goal %s\n",
        done, total, c.level, r.shape.c_str(), r.pathLength, r.nearestLane, r.shooterDistance,
        r.crossings ? "crossing, " : "", c.ballNum, c.colorNum, c.ballSpeed.c_str(),
        GoalName(c.completeType));
}

// Each row's configuration and path file into the folder.
bool WriteLevels(const Options& o, const std::vector<LevelTableRow>& rows) {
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

}  // namespace

int RunLevels(int argc, char** argv) {
    Options o;
    if (!ReadOptions(argc, argv, o)) return Usage();
    std::vector<LevelTableRow> rows;
    if (!ReadRows(o, rows) || !WriteLevels(o, rows)) return 1;
    std::printf("levels: wrote %zu levels to %s\n", rows.size(), o.outDir.string().c_str());
    return 0;
}
