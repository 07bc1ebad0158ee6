// mctool tables: the game workbook's sheets become the table record in row order; bad sheets are
// refused with the sheet, row and column named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SampleRecords.h"
#include "mctool/WorkbookTables.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Nine significant digits are enough for any float to read back as exactly the same value, which
// the equality test on the tables needs.
std::string Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

// The sample tables as a workbook, with the liberties designers take: columns in another order and an
// extra notes column, a blank row, a whole number written as "12.0", spaces around a heading.
xlsx::Workbook SampleWorkbook() {
    ExcelData x = SampleExcelData();
    xlsx::Workbook b;
    // Every cell is text, and columns are found by heading, so each row below must follow the
    // order given here. " id " has to match "id" once its spaces are gone.
    Rows r = {{"type", "reward", "number", "notes", "name", " id "}};
    for (auto& m : x.missions)
        r.push_back({m.type, m.reward, std::to_string(m.number) + ".0", "n/a", m.name, std::to_string(m.id)});
    // Index 2 puts the blank row after the first mission, between data rows, so reading must skip
    // it and not stop there.
    r.insert(r.begin() + 2, {"", "", "", "", "", ""});
    b.sheets.push_back({"missions", r});
    r = {{"imgname", "type", "id"}};
    for (auto& m : x.imgMappings) r.push_back({m.imgname, m.type, std::to_string(m.id)});
    b.sheets.push_back({"imgMappings", r});
    r = {{"id", "reward"}};
    for (auto& m : x.dailyRewards) r.push_back({std::to_string(m.id), m.reward});
    b.sheets.push_back({"dailyRewards", r});
    r = {{"id", "reward"}};
    for (auto& m : x.beginerRewards) r.push_back({std::to_string(m.id), m.reward});
    // This is the fourth sheet, at index 3, and the "missing sheet" case below erases it by that
    // position. Adding or moving a sheet before it would make that case remove another one.
    b.sheets.push_back({"beginerRewards", r});
    r = {{"id", "reward", "chance"}};
    for (auto& m : x.wheelRewards) r.push_back({std::to_string(m.id), m.reward, Num(m.chance)});
    b.sheets.push_back({"wheelRewards", r});
    r = {{"id", "name", "skill"}};
    for (auto& m : x.petDatas) r.push_back({std::to_string(m.id), m.name, m.skill});
    b.sheets.push_back({"petDatas", r});
    r = {{"level", "exp"}};
    for (auto& m : x.petUpLevels) r.push_back({std::to_string(m.level), std::to_string(m.exp)});
    // A blank row at the end as well: it must not become a pet level with empty numbers.
    r.push_back({"", ""});
    b.sheets.push_back({"petUpLevels", r});
    return b;
}

// Returns a reference into the workbook so that a case can damage the sheet in place. An unknown
// name throws and so fails the test.
xlsx::Sheet& SheetOf(xlsx::Workbook& b, const std::string& name) {
    for (auto& s : b.sheets)
        if (s.name == name) return s;
    throw std::runtime_error(name);
}

TEST(WorkbookTables, SheetsBecomeTablesInRowOrder) {
    ExcelData out;
    std::string error;
    ASSERT_TRUE(TablesFromWorkbook(SampleWorkbook(), out, error)) << error;
    EXPECT_TRUE(out == SampleExcelData());
}

TEST(WorkbookTables, RefusesBadSheetsNamingThePlace) {
    // Messages count rows from 1 with the heading as row 1, so rows[3] is reported as row 4. Each
    // expected text need only occur somewhere in the error.
    struct Case {
        const char* name;
        std::function<void(xlsx::Workbook&)> breakIt;
        const char* error;
    } cases[] = {
        {"missing sheet", [](xlsx::Workbook& b) { b.sheets.erase(b.sheets.begin() + 3); },
         "sheet 'beginerRewards' is missing"},
        {"no heading row", [](xlsx::Workbook& b) { SheetOf(b, "petDatas").rows.clear(); },
         "sheet 'petDatas' has no heading row"},
        {"missing column", [](xlsx::Workbook& b) { SheetOf(b, "imgMappings").rows[0][1] = "kind"; },
         "sheet 'imgMappings' has no column 'type'"},
        {"text in a number column", [](xlsx::Workbook& b) { SheetOf(b, "petUpLevels").rows[3][1] = "lots"; },
         "sheet 'petUpLevels' row 4 column 'exp': 'lots' is not a whole number"},
        {"fraction in a whole-number column",
         [](xlsx::Workbook& b) { SheetOf(b, "dailyRewards").rows[1][0] = "1.5"; },
         "row 2 column 'id': '1.5' is not a whole number"},
        {"empty chance", [](xlsx::Workbook& b) { SheetOf(b, "wheelRewards").rows[2][2] = ""; },
         "sheet 'wheelRewards' row 3 column 'chance': '' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xlsx::Workbook b = SampleWorkbook();
        c.breakIt(b);
        // The output starts with data but without missions. Missions are the first sheet and
        // intact in every case, so tables written before a later sheet is refused would show up as
        // missions here.
        ExcelData out = SampleExcelData();
        out.missions.clear();
        std::string error;
        EXPECT_FALSE(TablesFromWorkbook(b, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(out.missions.empty()) << "output changed on failure";
    }
}

}  // namespace
