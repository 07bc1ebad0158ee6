/*
 * Converts the first sheet of a workbook into the JSON text table. Data passes through three
 * stages: the reader fills a Workbook, WorkbookToGameTexts turns its columns into languages, and
 * GameTextJson writes JSON whose escapes UnescapeUnicode turns into UTF-8. The output file is
 * written only after all of these succeed, so a bad workbook leaves the previous table in place.
 * Errors travel up as text, and the overload without arguments logs them.
 */
#include "frame/ExcelTool.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "frame/FileTool.h"
#include "frame/GameDataPath.h"
#include "frame/Utf8.h"

namespace {

// Reads exactly four hex digits starting at the given offset. The result is 0 to 0xFFFF, so -1 is
// free to mean too few characters or a wrong digit.
int Hex4(const std::string& s, size_t at) {
    if (at + 4 > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        char c = s[i];
        int h = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// Offset of a \uXXXX escape's code at position i (the backslash), or -1.
int EscapeAt(const std::string& s, size_t i) {
    if (i + 1 >= s.size() || s[i] != '\\' || (s[i + 1] != 'u' && s[i + 1] != 'U')) return -1;
    return Hex4(s, i + 2);
}

}  // namespace

std::string ExcelTool::UnescapeUnicode(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size();) {
        if (json[i] != '\\') {
            out += json[i++];
            continue;
        }
        int cp = EscapeAt(json, i);
        if (cp < 0) {
            // Any other escape ("\\", "\"", "\n" ...) is copied whole, so that the character after an
            // escaped backslash is never taken for the start of an escape.
            out.append(json, i, std::min<size_t>(2, json.size() - i));
            // This may step past the end when the text finishes with a lone backslash; the loop
            // condition then stops.
            i += 2;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            int low = EscapeAt(json, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(cp) - 0xD800) << 10) +
                                    (static_cast<uint32_t>(low) - 0xDC00));
                i += 12;
                continue;
            }
        }
        const bool mustStay = cp < 0x20 || cp == '"' || cp == '\\' || (cp >= 0xD800 && cp <= 0xDFFF);
        if (mustStay)
            out.append(json, i, 6);
        else
            AppendUtf8(out, static_cast<uint32_t>(cp));
        i += 6;
    }
    return out;
}

std::string ExcelTool::GameTextJson(const GameTextAll& table) {
    return UnescapeUnicode(GameTextAllToJson(table, true));
}

bool ExcelTool::WorkbookToGameTexts(const xlsx::Workbook& workbook, GameTextAll& out, std::string& error) {
    if (workbook.sheets.empty()) {
        error = "the workbook has no sheet";
        return false;
    }
    const xlsx::Sheet& sheet = workbook.sheets.front();
    if (sheet.rows.empty()) {
        // An empty table would silently take every text out of the game.
        error = "the first sheet '" + sheet.name + "' is empty";
        return false;
    }
    // Built in a local table, so out keeps its old content when a check above fails.
    GameTextAll table;
    // The heading row alone sets the number of languages, and cells beyond its width are ignored.
    // Each row below must be at least as wide, since its cells are indexed without a check.
    const size_t width = sheet.rows[0].size();
    for (size_t c = 0; c < width; ++c) {
        GameText language;
        language.langnuage = sheet.rows[0][c];
        // Row 0 is the heading, so texts start at row 1. With the headings "Key" and "English" and
        // a row "ok", "Yes", the first column yields the pair ok/ok and the second ok/Yes.
        for (size_t r = 1; r < sheet.rows.size(); ++r)
            language.textDatas.push_back({sheet.rows[r][0], sheet.rows[r][c]});
        table.gameTexts.push_back(std::move(language));
    }
    out = std::move(table);
    return true;
}

bool ExcelTool::ExcelToJson_GameText(const std::string& xlsxPath, const std::string& jsonPath,
                                     std::string& error) {
    xlsx::Workbook workbook;
    if (!xlsx::ReadWorkbook(xlsxPath, workbook, error)) return false;
    GameTextAll table;
    if (!WorkbookToGameTexts(workbook, table, error)) {
        // The converter knows only the sheet, so the file's path is added here.
        error = xlsxPath + ": " + error;
        return false;
    }
    const std::string json = GameTextJson(table);
    if (!FileTool::WriteFileAtomic(jsonPath, json, error)) return false;
    mc::Log::Info("转换Json完成:" + json);
    return true;
}

bool ExcelTool::ExcelToJson_GameText() {
    std::string error;
    if (ExcelToJson_GameText(GameDataPath::gameTextExcelPath, GameDataPath::gameTextJsonPath, error))
        return true;
    mc::Log::Error(error);
    return false;
}
