// The text converter: workbook columns to GameTexts, the escape step, the written file and its log line.
#include <gtest/gtest.h>

#include <cstdio>

#include "LogCapture.h"
#include "ZipFixture.h"
#include "engine/Log.h"
#include "frame/ExcelTool.h"
#include "frame/GameDataPath.h"

using namespace zipfixture;

namespace {

// InlineCell("A1", "key") gives a cell that carries its own text, so the workbook needs no shared
// string table. The text goes in unescaped and must not hold XML's special characters.
std::string InlineCell(const char* ref, const char* text) {
    return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

class ExcelToolFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that tests of this fixture do not share an output file.
        out = TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt";
        // A file left by an earlier run must not pass for this run's output.
        std::remove(out.c_str());
        mc::test::CaptureLog(mc::test::LogCapture::Quiet);  // the completion line carries the whole table
    }
    void TearDown() override {
        std::remove(out.c_str());
        // Pairs with CaptureLog in SetUp; without it the capture would reach into the tests that
        // follow.
        mc::test::ReleaseLog(mc::test::LogCapture::Quiet);
    }
    std::string out;
};

}  // namespace

TEST_F(ExcelToolFile, ConvertsHeadingsKeyChineseEnglishIntoThreeGameTexts) {
    const std::string xlsx = TempPath("example.xlsx");
    {
        // Each column becomes one GameText named by its heading, and each row below pairs the text
        // in column A with that column's own text. Row 2 under "English" therefore gives {"关卡",
        // "Level"}, while the key column pairs each key with itself.
        std::string bytes = MakeWorkbook(
            {{"Texts", SheetXml("<row r=\"1\">" + InlineCell("A1", "key") + InlineCell("B1", "Chinese") +
                                InlineCell("C1", "English") + "</row><row r=\"2\">" +
                                InlineCell("A2", "关卡") + InlineCell("B2", "关卡") +
                                InlineCell("C2", "Level") + "</row><row r=\"3\">" + InlineCell("A3", "分数") +
                                InlineCell("B3", "分数") + InlineCell("C3", "Score") + "</row>")}});
        std::FILE* f = std::fopen(xlsx.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string error;
    ASSERT_TRUE(ExcelTool::ExcelToJson_GameText(xlsx, out, error)) << error;
    // TearDown removes only the output, so the workbook is deleted here.
    std::remove(xlsx.c_str());

    const std::string written = ReadFile(out);
    GameTextAll table;
    ASSERT_TRUE(ParseGameTextAll(written, "GameText", table, error)) << error;
    ASSERT_EQ(table.gameTexts.size(), 3u);
    EXPECT_EQ(table.gameTexts[0].langnuage, "key");
    EXPECT_EQ(table.gameTexts[1].langnuage, "Chinese");
    EXPECT_EQ(table.gameTexts[2].langnuage, "English");
    for (auto& t : table.gameTexts) EXPECT_EQ(t.textDatas.size(), 2u) << t.langnuage;
    EXPECT_EQ(table.gameTexts[0].textDatas[1], (TextData{"分数", "分数"}));
    EXPECT_EQ(table.gameTexts[2].textDatas[0], (TextData{"关卡", "Level"}));
    // Chinese is written as UTF-8 characters, not escapes.
    EXPECT_NE(written.find("\"value\":\"关卡\""), std::string::npos) << written;
    EXPECT_EQ(written.find("\\u"), std::string::npos) << written;
    // The completion line carries the whole file text, so it must match what was written to the
    // last byte.
    EXPECT_TRUE(mc::Log::Contains("转换Json完成:" + written));
}

TEST_F(ExcelToolFile, WorkbooksWrittenByOtherProgramsGiveTheExpectedTable) {
    // Fixtures made by openpyxl and XlsxWriter (make_fixtures.py): inline strings, shared strings,
    // rich-text runs, numbers, booleans, formulas, empty cells and an empty row; only the first sheet counts.
    for (const char* name : {"openpyxl_texts", "xlsxwriter_inline", "xlsxwriter_shared", "xlsxwriter_rich"}) {
        std::string error;
        ASSERT_TRUE(ExcelTool::ExcelToJson_GameText(FixturePath(std::string(name) + ".xlsx"), out, error))
            << error;
        // Compared byte for byte. All four conversions write the same path, so each must replace
        // the previous table completely.
        EXPECT_EQ(ReadFile(out), ReadFile(FixturePath(std::string(name) + ".expected.txt"))) << name;
    }
}

// Puts a known text at the output path first; finding it unchanged shows that a failed conversion
// leaves its target alone.
TEST_F(ExcelToolFile, UnreadableWorkbookFailsAndLeavesTheOldTable) {
    {
        std::FILE* f = std::fopen(out.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("old", f);
        std::fclose(f);
    }
    // One input exists but is no workbook, the other cannot be opened at all; both must fail in
    // the same form, the input path followed by a reason on a single line.
    for (const std::string& in :
         {FixturePath("not_a_workbook.xlsx"), std::string("/nonexistent/GameText.xlsx")}) {
        std::string error;
        EXPECT_FALSE(ExcelTool::ExcelToJson_GameText(in, out, error));
        EXPECT_EQ(error.rfind(in + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(ReadFile(out), "old");
    }
    EXPECT_FALSE(mc::Log::Contains("转换Json完成:"));
}

TEST_F(ExcelToolFile, NoArgumentFormUsesTheDataPaths) {
    // The data path is shared by the whole program. It is put back at the end, and the checks
    // between are EXPECTs, which do not return early and skip that.
    const std::string saved = GameDataPath::dataPath;
    GameDataPath::SetDataPath("/nonexistent-data");
    EXPECT_EQ(GameDataPath::gameTextExcelPath, "/nonexistent-data/Res/Excel/GameText.xlsx");
    EXPECT_EQ(GameDataPath::gameTextJsonPath, "/nonexistent-data/Resources/LevelData/GameText.txt");
    EXPECT_FALSE(ExcelTool::ExcelToJson_GameText());
    // The form without arguments hands back no error text, so the reason is looked for in the log.
    EXPECT_TRUE(mc::Log::Contains("/nonexistent-data/Res/Excel/GameText.xlsx: "));
    GameDataPath::SetDataPath(saved);
}

TEST(ExcelTool, EmptyFirstSheetOrNoSheetIsRefused) {
    GameTextAll table;
    std::string error;
    xlsx::Workbook none;
    EXPECT_FALSE(ExcelTool::WorkbookToGameTexts(none, table, error));
    xlsx::Workbook empty;
    empty.sheets.push_back({"Texts", {}});
    // The second sheet is usable on purpose: the converter must refuse the empty first one instead
    // of moving on to the next.
    empty.sheets.push_back({"More", {{"key", "English"}}});
    EXPECT_FALSE(ExcelTool::WorkbookToGameTexts(empty, table, error));
    EXPECT_NE(error.find("'Texts' is empty"), std::string::npos) << error;
}

TEST(ExcelTool, HeadingRowAloneGivesLanguagesWithoutTexts) {
    xlsx::Workbook wb;
    wb.sheets.push_back({"Texts", {{"key", "English"}}});
    GameTextAll table;
    std::string error;
    ASSERT_TRUE(ExcelTool::WorkbookToGameTexts(wb, table, error));
    ASSERT_EQ(table.gameTexts.size(), 2u);
    EXPECT_TRUE(table.gameTexts[1].textDatas.empty());
}

TEST(ExcelTool, UnescapeTurnsEscapesIntoCharactersWhereJsonAllows) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"("\u5f00\u59cb")", "\"开始\""},
        {R"("\U5F00")", "\"开\""},  // either case, as the converter's pattern says
        {R"("\u00e9t\u00E9")", "\"été\""},
        {R"("\ud83d\ude00")", "\"😀\""},      // a surrogate pair is one character
        {R"("\ud83d x")", R"("\ud83d x")"},  // a lone surrogate stays escaped
        {R"("\ude00")", R"("\ude00")"},
        {R"("\\u0041")", R"("\\u0041")"},  // an escaped backslash followed by "u0041"
        {R"("\\\u0041")", R"("\\A")"},
        {R"("\u0001\u001f")", R"("\u0001\u001f")"},  // control characters must stay escaped
        {R"("\u0022\u005c")", R"("\u0022\u005c")"},  // so must the quote and the backslash
        {R"("\n\t\"")", R"("\n\t\"")"},
        {R"("\u12")", R"("\u12")"},
        {R"("\u12zz")", R"("\u12zz")"},
        {"\"abc\\", "\"abc\\"},
    };
    for (auto& c : cases) EXPECT_EQ(ExcelTool::UnescapeUnicode(c.in), c.out) << c.in;
}

TEST(ExcelTool, WrittenTableReadsBackUnchanged) {
    GameTextAll table;
    table.gameTexts.push_back({"key", {{"开始", "开始"}, {"\\u0041", "tab\there"}}});
    // The length 5 counts "ctl" and the two bytes after it: 0x01, which JSON must escape, and
    // 0x7f, which it may hold as it is.
    table.gameTexts.push_back(
        {"English", {{"开始", "Start \"now\" 😀"}, {"\\u0041", std::string("ctl\x01\x7f", 5)}}});
    const std::string json = ExcelTool::GameTextJson(table);
    GameTextAll back;
    std::string error;
    ASSERT_TRUE(ParseGameTextAll(json, "GameText", back, error)) << error << "\n" << json;
    EXPECT_EQ(back, table);
    EXPECT_NE(json.find("😀"), std::string::npos);
}
