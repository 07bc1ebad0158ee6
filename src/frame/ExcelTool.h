#pragma once
// The authoring converter of the text workbook into the text table "GameText.txt": the first sheet's
// heading row names the languages, column 0 holds the keys, and each column becomes one GameText
// (the key column too, under its own heading, which no language is called). Run by hand with no
// arguments, or through "mctool gametext IN.xlsx OUT.txt" at build time.
#include <string>

#include "frame/GameTextAll.h"
#include "frame/xlsx/XlsxReader.h"

class ExcelTool {
public:
    // Converts GameDataPath::gameTextExcelPath into GameDataPath::gameTextJsonPath; a failure goes to
    // the engine's log as an error and writes nothing.
    static bool ExcelToJson_GameText();
    // The same between the given files; false with a one-line reason in error.
    static bool ExcelToJson_GameText(const std::string& xlsxPath, const std::string& jsonPath,
                                     std::string& error);

    // One GameText per column of the workbook's first sheet.
    static bool WorkbookToGameTexts(const xlsx::Workbook& workbook, GameTextAll& out, std::string& error);
    // The table as the file's JSON text: written with \uXXXX escapes, which are then turned back into the
    // characters themselves, so that the file carries its texts as UTF-8.
    static std::string GameTextJson(const GameTextAll& table);
    // Replaces each JSON escape \uXXXX by its character (a pair of surrogate escapes by the one character
    // they make). Escapes that must stay escapes for the text to remain JSON are kept: control
    // characters, the quote, the backslash and unpaired surrogates; so is an escaped backslash that
    // happens to be followed by "u".
    static std::string UnescapeUnicode(const std::string& json);
};
