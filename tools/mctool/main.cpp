// mctool: authoring and support tool for the game's data files.
#include <cstdio>
#include <cstring>

#include "mctool/Commands.h"

namespace {
// The list is plain text with no link to the dispatch in main, so a new command must be added in
// both places.
void Usage() {
    std::fprintf(
        stderr,
        "usage: mctool gametext IN.xlsx OUT.txt   convert the text workbook to GameText.txt\n"
        "       mctool tables IN.xlsx OUT.save    convert the game workbook to ExcelData.save\n"
        "       mctool dump FILE                  print a save or table file as JSON\n"
        "       mctool pack IN.json OUT           write a save or table file from dumped JSON\n"
        "       mctool levels IN.xlsx OUTDIR      level table to LevelData<N>.txt and LevelPath<N>.txt\n"
        "       mctool balance RESULTS_DIR ...    report, chart and star table of a balance run\n");
}
}  // namespace

// Matches the command name exactly, case included; the chosen command's return value becomes the
// exit status.
int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    const char* cmd = argv[1];
    // Dropping two entries hides the program and command names: "mctool dump a.save" has argc 3,
    // so RunDump gets a count of 1 and "a.save" first. With no operands the count is 0 and the
    // pointer lands on argv's closing null.
    if (!std::strcmp(cmd, "gametext")) return RunGameText(argc - 2, argv + 2);
    if (!std::strcmp(cmd, "tables")) return RunTables(argc - 2, argv + 2);
    if (!std::strcmp(cmd, "dump")) return RunDump(argc - 2, argv + 2);
    if (!std::strcmp(cmd, "pack")) return RunPack(argc - 2, argv + 2);
    if (!std::strcmp(cmd, "levels")) return RunLevels(argc - 2, argv + 2);
    if (!std::strcmp(cmd, "balance")) return RunBalance(argc - 2, argv + 2);
    std::fprintf(stderr, "mctool: unknown command '%s'\n", cmd);
    Usage();
    return 2;
}
