#include <cstdio>

#include "mctool/Commands.h"

int RunTables(int, char**) {
    std::fprintf(stderr, "mctool tables: not available in this build\n");
    return 1;
}
int RunDump(int, char**) {
    std::fprintf(stderr, "mctool dump: not available in this build\n");
    return 1;
}
int RunPack(int, char**) {
    std::fprintf(stderr, "mctool pack: not available in this build\n");
    return 1;
}
