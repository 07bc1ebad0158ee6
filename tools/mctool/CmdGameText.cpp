#include <cstdio>

#include "mctool/Commands.h"

int RunGameText(int, char**) {
    std::fprintf(stderr, "mctool gametext: not available in this build\n");
    return 1;
}
