#pragma once
// Reads the cell texts of an Office Open XML workbook (.xlsx): every sheet in workbook order,
// rows and columns by their cell references, gaps filled with empty texts.
//
// Cell texts: shared and inline strings (rich-text runs joined, phonetic runs left out, "_xHHHH_"
// escapes decoded, surrounding white space kept only under xml:space="preserve"); numbers as written in
// the file, except that a whole number is written without a fraction ("3.0" and "3E0" read "3");
// booleans "TRUE"/"FALSE"; formulas give their cached value; error cells their error text.
// The grid of a sheet reaches to the last row and the last column that hold a non-empty cell.
//
// Workbooks are untrusted input: every part is read with a cap on its uncompressed size, cell
// references and indexes are checked, and every failure is a one-line reason naming the file.
#include <cstddef>
#include <string>
#include <vector>

namespace xlsx {

struct Sheet {
    std::string name;
    // rows[r][c]: row r (0 = first row of the sheet), column c (0 = column A). Every row is padded to the
    // same width; missing and empty cells are "".
    std::vector<std::vector<std::string>> rows;
};

struct Workbook {
    std::vector<Sheet> sheets;
    const Sheet* Find(const std::string& name) const {
        for (auto& s : sheets)
            if (s.name == name) return &s;
        return nullptr;
    }
};

// Limits against hostile files.
constexpr std::size_t kMaxPartBytes = 64u << 20;    // uncompressed bytes of one part
constexpr std::size_t kMaxTotalBytes = 256u << 20;  // uncompressed bytes of all parts read
constexpr std::size_t kMaxSheetCells = 1u << 22;    // rows x columns of one sheet's grid
constexpr int kMaxRows = 1048576;                   // the format's own limits
constexpr int kMaxColumns = 16384;

// False with a one-line reason in error when the file is missing, not a zip, or not a workbook.
bool ReadWorkbook(const std::string& path, Workbook& out, std::string& error);
// The same for a workbook held in memory; name is used in error messages.
bool ReadWorkbookFromMemory(const void* data, std::size_t size, const std::string& name, Workbook& out,
                            std::string& error);

// "C5" -> row 4, column 2 (both 0-based). False for anything that is not a reference inside the
// format's limits (A1 to XFD1048576).
bool ParseCellReference(const std::string& ref, int& row, int& column);

}  // namespace xlsx
