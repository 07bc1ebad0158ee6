// mctool gametext IN.xlsx OUT.txt: the text workbook to the text table.
#include <cstdio>

#include "engine/Log.h"
#include "frame/ExcelTool.h"
#include "mctool/Commands.h"

int RunGameText(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "mctool gametext: expected IN.xlsx OUT.txt\n");
        return 2;
    }
    // The converter's completion line carries the whole table; it goes to standard output so that
    // the content build can discard it, while reasons for failure stay on standard error.
    mc::Log::SetEcho(false);
    mc::Log::SetSink([](mc::LogLevel level, const std::string& msg) {
        std::fprintf(level == mc::LogLevel::Info ? stdout : stderr, "%s\n", msg.c_str());
    });
    std::string error;
    if (!ExcelTool::ExcelToJson_GameText(argv[0], argv[1], error)) {
        std::fprintf(stderr, "mctool gametext: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
