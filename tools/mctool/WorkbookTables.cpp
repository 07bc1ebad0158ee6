/*
 * Fills the game's data tables from a workbook with one sheet for each table. TablesFromWorkbook
 * gives ReadTable a sheet name and a list that pairs headings with record fields, and the type of
 * each field decides how its cells are parsed. Reading stops at the first fault, which is
 * described in error with its sheet and, for a cell, its row and column. The caller's data is
 * replaced only after all the sheets have been read.
 */
#include "mctool/WorkbookTables.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <variant>
#include <vector>

namespace {

// Pairs a heading with a pointer to the record field it fills. The variant remembers whether the
// field is an int, a float or a string, and ReadTable picks the parser from that.
template <class R>
struct Column {
    const char* name;
    std::variant<int R::*, float R::*, std::string R::*> member;
};

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& cell, int& out) {
    std::string t = Trim(cell);
    if (t.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would make
    // a good number look bad.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno == 0 && *end == '\0' && v >= INT32_MIN && v <= INT32_MAX) {
        out = static_cast<int>(v);
        return true;
    }
    // Spreadsheet programs may store a whole number as "12.0" or "1.2E1".
    double d = std::strtod(t.c_str(), &end);
    // For "12.0" the integer parse stops at the '.', and strtod then gives 12, which equals its
    // floor and passes; "12.5" does not. The limits are tested on the double, before the cast to
    // int.
    if (*end != '\0' || !std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
        return false;
    out = static_cast<int>(d);
    return true;
}

bool ParseFloat(const std::string& cell, float& out) {
    std::string t = Trim(cell);
    if (t.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // strtod also accepts words such as "inf" and "nan" and returns infinity on overflow; the
    // isfinite test refuses them all.
    if (*end != '\0' || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Appends one record to out for each row that is not blank. On failure out may already hold the
// rows before the bad one, which is why the caller passes tables it can throw away.
template <class R>
bool ReadTable(const xlsx::Workbook& book, const char* sheetName, const std::vector<Column<R>>& columns,
               std::vector<R>& out, std::string& error) {
    const xlsx::Sheet* sheet = book.Find(sheetName);
    std::string where = std::string("sheet '") + sheetName + "'";
    if (!sheet) {
        error = where + " is missing";
        return false;
    }
    if (sheet->rows.empty()) {
        error = where + " has no heading row";
        return false;
    }
    const std::vector<std::string>& heading = sheet->rows[0];
    // Runs parallel to columns: at[k] is the sheet column for columns[k]. Sheet columns may come
    // in any order, ones not asked for are ignored, and the leftmost wins if a heading is
    // repeated.
    std::vector<size_t> at;
    for (const Column<R>& c : columns) {
        size_t i = 0;
        while (i < heading.size() && Trim(heading[i]) != c.name) ++i;
        if (i == heading.size()) {
            error = where + " has no column '" + c.name + "'";
            return false;
        }
        at.push_back(i);
    }
    for (size_t r = 1; r < sheet->rows.size(); ++r) {
        const std::vector<std::string>& row = sheet->rows[r];
        bool blank = true;
        for (const std::string& cell : row) blank = blank && Trim(cell).empty();
        if (blank) continue;
        R rec{};
        for (size_t k = 0; k < columns.size(); ++k) {
            const std::string empty;
            // A row may end before this column, and the missing cell then counts as empty. A
            // string field accepts that, but an int or float field fails, because both parsers
            // refuse empty text.
            const std::string& cell = at[k] < row.size() ? row[at[k]] : empty;
            std::string place = where + " row " + std::to_string(r + 1) + " column '" + columns[k].name + "'";
            // The lambda is compiled once for each field type. The if constexpr branches are
            // needed because ParseInt, for one, could not be compiled with a string field.
            bool ok = std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(rec.*member)>;
                    if constexpr (std::is_same_v<T, int>) {
                        if (ParseInt(cell, rec.*member)) return true;
                        error = place + ": '" + cell + "' is not a whole number";
                        return false;
                    } else if constexpr (std::is_same_v<T, float>) {
                        if (ParseFloat(cell, rec.*member)) return true;
                        error = place + ": '" + cell + "' is not a number";
                        return false;
                    } else {
                        // Text is stored exactly as it is in the cell, with its outer spaces,
                        // unlike headings and numbers, which are trimmed first.
                        rec.*member = cell;
                        return true;
                    }
                },
                columns[k].member);
            if (!ok) return false;
        }
        out.push_back(std::move(rec));
    }
    return true;
}

}  // namespace

bool TablesFromWorkbook(const xlsx::Workbook& book, ExcelData& out, std::string& error) {
    // All tables go into a local object first. The && chain stops at the first sheet that fails,
    // so error keeps that reason and out is left as it was.
    ExcelData d;
    bool ok =
        ReadTable<Mission>(book, "missions",
                           {{"id", &Mission::id},
                            {"name", &Mission::name},
                            {"number", &Mission::number},
                            {"reward", &Mission::reward},
                            {"type", &Mission::type}},
                           d.missions, error) &&
        ReadTable<ImgMapping>(
            book, "imgMappings",
            {{"imgname", &ImgMapping::imgname}, {"type", &ImgMapping::type}, {"id", &ImgMapping::id}},
            d.imgMappings, error) &&
        ReadTable<DailyReward>(book, "dailyRewards",
                               {{"id", &DailyReward::id}, {"reward", &DailyReward::reward}}, d.dailyRewards,
                               error) &&
        ReadTable<BeginerReward>(book, "beginerRewards",
                                 {{"id", &BeginerReward::id}, {"reward", &BeginerReward::reward}},
                                 d.beginerRewards, error) &&
        ReadTable<WheelReward>(
            book, "wheelRewards",
            {{"id", &WheelReward::id}, {"reward", &WheelReward::reward}, {"chance", &WheelReward::chance}},
            d.wheelRewards, error) &&
        ReadTable<PetData>(book, "petDatas",
                           {{"id", &PetData::id}, {"name", &PetData::name}, {"skill", &PetData::skill}},
                           d.petDatas, error) &&
        ReadTable<PetUpLevel>(book, "petUpLevels", {{"level", &PetUpLevel::level}, {"exp", &PetUpLevel::exp}},
                              d.petUpLevels, error);
    if (!ok) return false;
    out = std::move(d);
    return true;
}
