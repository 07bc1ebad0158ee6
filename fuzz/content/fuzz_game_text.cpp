// libFuzzer target: the text table reader, and the converter's writer on whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/ExcelTool.h"
#include "frame/GameTextAll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GameTextAll table;
    std::string error;
    if (!ParseGameTextAll(text, "GameText", table, error)) {
        if (error.rfind("GameText: ", 0) != 0) std::abort();
        return 0;
    }
    GameTextAll again;
    if (!ParseGameTextAll(ExcelTool::GameTextJson(table), "GameText", again, error) || !(again == table))
        std::abort();
    // The escape step on arbitrary text must not read past its end.
    (void)ExcelTool::UnescapeUnicode(text);
    return 0;
}
