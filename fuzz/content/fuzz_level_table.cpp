// libFuzzer target: the level table reader of mctool levels. The input is a sheet as text (rows split
// at newlines, cells at tabs); a table that reads must give level files that read back, and every
// refusal must name its cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mctool/LevelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    xlsx::Sheet sheet;
    sheet.name = "Levels";
    std::vector<std::string> row(1);
    for (size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            sheet.rows.push_back(row);
            row.assign(1, "");
            if (sheet.rows.size() > 40) break;
        } else if (c == '\t') {
            if (row.size() < 40) row.emplace_back();
        } else {
            row.back() += c;
        }
    }
    sheet.rows.push_back(row);
    size_t width = 0;
    for (auto& r : sheet.rows) width = std::max(width, r.size());
    for (auto& r : sheet.rows) r.resize(width);
    std::vector<LevelTableRow> out;
    std::vector<std::string> errors;
    bool ok = ReadLevelTable(sheet, out, errors);
    for (const std::string& e : errors)
        if (e.rfind("Levels", 0) != 0) std::abort();
    if (ok) {
        for (const LevelTableRow& r : out) {
            GameLevelConfig c;
            LevelPosConfig p;
            std::string error;
            if (!ParseGameLevelConfig(GameLevelConfigToJson(r.config), "LevelData", c, error) ||
                !ParseLevelPosConfig(LevelPosConfigToJson(r.path), "LevelPath", p, error))
                std::abort();
        }
    }
    return 0;
}
