#pragma once
// Reads the cell texts of an Office Open XML workbook (.xlsx): every sheet in workbook order,
// rows and columns by their cell references, gaps filled with empty texts.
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

// False with a one-line reason in error when the file is missing, not a zip, or not a workbook.
bool ReadWorkbook(const std::string& path, Workbook& out, std::string& error);

}  // namespace xlsx
