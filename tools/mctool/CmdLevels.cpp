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

}  // namespace

int RunLevels(int argc, char** argv) {
    std::string sheetName = "Levels";
    bool partial = false, quiet = false;
    std::vector<std::string> files;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sheet" && i + 1 < argc)
            sheetName = argv[++i];
        else if (a == "--partial")
            partial = true;
        else if (a == "--quiet")
            quiet = true;
        else if (!a.empty() && a[0] == '-')
            return Usage();
        else
            files.push_back(a);
    }
    if (files.size() != 2) return Usage();
    const std::string& in = files[0];
    fs::path outDir = files[1];

    xlsx::Workbook book;
    std::string error;
    if (!xlsx::ReadWorkbook(in, book, error)) {
        std::fprintf(stderr, "mctool levels: %s\n", error.c_str());
        return 1;
    }
    const xlsx::Sheet* sheet = book.Find(sheetName);
    if (!sheet) {
        std::fprintf(stderr, "mctool levels: %s has no sheet '%s'\n", in.c_str(), sheetName.c_str());
        return 1;
    }
    std::printf("levels: reading %s!%s (%zu rows)\n", fs::path(in).filename().string().c_str(),
                sheetName.c_str(), sheet->rows.empty() ? 0 : sheet->rows.size() - 1);
    std::fflush(stdout);

    std::vector<LevelTableRow> rows;
    std::vector<std::string> errors;
    ReadLevelTable(*sheet, rows, errors);
    if (!partial && errors.empty()) CheckAllLevels(sheetName, rows, errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "mctool levels: %zu problem%s in the level table; nothing written\n",
                     errors.size(), errors.size() == 1 ? "" : "s");
        return 1;
    }

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "mctool levels: cannot make %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    size_t done = 0;
    for (const LevelTableRow& r : rows) {
        const GameLevelConfig& c = r.config;
        if (!FileTool::WriteFileAtomic((outDir / LevelFiles::DataFile(c.level)).string(),
                                       GameLevelConfigToJson(c) + "\n", error) ||
            !FileTool::WriteFileAtomic((outDir / LevelFiles::PathFile(c.level)).string(),
                                       LevelPosConfigToJson(r.path) + "\n", error)) {
            std::fprintf(stderr, "mctool levels: %s\n", error.c_str());
            return 1;
        }
        ++done;
        if (!quiet)
            std::printf(
                "levels: [%3zu/%zu] level %-4d %-10s path %5.1f  lanes >= %.2f  shooter %.2f  %s%d balls, "
                "%d colours, speed %s, goal %s\n",
                done, rows.size(), c.level, r.shape.c_str(), r.pathLength, r.nearestLane, r.shooterDistance,
                r.crossings ? "crossing, " : "", c.ballNum, c.colorNum, c.ballSpeed.c_str(),
                GoalName(c.completeType));
    }
    std::printf("levels: wrote %zu levels to %s\n", rows.size(), outDir.string().c_str());
    return 0;
}
