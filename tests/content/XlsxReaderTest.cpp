// The workbook reader: cell texts of every kind, references with gaps, sheet order, and refusal of
// damaged or hostile files.
#include <gtest/gtest.h>

#include "ZipFixture.h"
#include "frame/xlsx/XlsxReader.h"

using namespace zipfixture;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Only the opening tag: each test appends its own <si> entries and the closing </sst>. Cells refer
// to the entries by position, counted from 0.
const char* kSst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// For workbooks that must read. A failure is recorded and the workbook is returned as it stands,
// so callers check the sheet count before they index into it.
xlsx::Workbook Read(const std::string& bytes) {
    xlsx::Workbook wb;
    std::string error;
    EXPECT_TRUE(xlsx::ReadWorkbookFromMemory(bytes.data(), bytes.size(), "test.xlsx", wb, error)) << error;
    return wb;
}

Rows ReadOneSheet(const std::string& sheetData, const std::string& sharedStrings = "") {
    xlsx::Workbook wb = Read(MakeWorkbook({{"S", SheetXml(sheetData)}}, sharedStrings));
    return wb.sheets.size() == 1 ? wb.sheets[0].rows : Rows{{"<no sheet>"}};
}

// For workbooks that must be refused. Besides returning the message, it holds every refusal to one
// format: a single line that begins with the file name given to the reader. rfind with position 0
// looks only at the start, so it works as a "starts with" test.
std::string ReadError(const std::string& bytes) {
    xlsx::Workbook wb;
    std::string error;
    EXPECT_FALSE(xlsx::ReadWorkbookFromMemory(bytes.data(), bytes.size(), "bad.xlsx", wb, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.rfind("bad.xlsx: ", 0), 0u) << error;
    return error;
}

}  // namespace

// Each entry covers one rule. Rich runs are joined ("Bo" + "ld " + "run"), and the phonetic
// reading in <rPh> is left out. Outer white space is kept only under xml:space="preserve". _x000D_
// decodes to a carriage return, while _x005F_ stands for a literal underscore, so "_x005F_x0041_"
// gives "_x0041_". Decoding that result a second time would wrongly turn it into "A".
TEST(XlsxReader, SharedStrings_PlainRichPhoneticAndEscapes) {
    const std::string sst =
        std::string(kSst) +
        "<si><t>plain</t></si>"
        "<si><r><rPr><b/></rPr><t>Bo</t></r><r><t xml:space=\"preserve\">ld </t></r><r><t>run</t></r></si>"
        "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh><phoneticPr fontId=\"1\"/></si>"
        "<si><t xml:space=\"preserve\">  kept  </t></si>"
        "<si><t>\n  trimmed\n</t></si>"
        "<si><t>a_x000D_b_x005F_x0041_</t></si>"
        "<si><t><![CDATA[x<y]]></t></si>"
        "</sst>";
    // Cells A1 to G1 name entries 0 to 6 in order. F1 writes its index as " 5 " to show that
    // spaces around the number are accepted.
    Rows rows = ReadOneSheet(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" "
        "t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v> 5 </v></c>"
        "<c r=\"G1\" t=\"s\"><v>6</v></c></row>",
        sst);
    EXPECT_EQ(rows, (Rows{{"plain", "Bold run", "漢字", "  kept  ", "trimmed", "a\rb_x0041_", "x<y"}}));
}

// The text sits in the cell itself, and no shared strings are passed in. Runs are joined and
// preserved spaces kept, just as for shared strings.
TEST(XlsxReader, InlineStrings_PlainAndRich) {
    Rows rows = ReadOneSheet(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><r><t>ri</t></r><r><rPr><i/></rPr><t>ch</t></r></is></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> 无尽模式 </t></is></c></row>");
    EXPECT_EQ(rows, (Rows{{"inline", "rich", " 无尽模式 "}}));
}

// Numbers come back as text. Whole values lose their decimal form ("3.0" gives "3", "1E3" gives
// "1000", "-0" gives "0"), while "2.50" keeps its trailing zero. The 20-digit number must keep all
// its digits, which a trip through a double would lose. A formula cell gives its stored result,
// not its formula.
TEST(XlsxReader, NumbersBooleansFormulasAndErrors) {
    Rows rows = ReadOneSheet(
        "<row r=\"1\">"
        "<c r=\"A1\"><v>3</v></c><c r=\"B1\"><v>3.0</v></c><c r=\"C1\" t=\"n\"><v>2.50</v></c><c "
        "r=\"D1\"><v>1E3</v></c>"
        "<c r=\"E1\"><v>-0</v></c><c r=\"F1\"><v>0.1</v></c><c r=\"G1\"><v>12345678901234567890</v></c>"
        "<c r=\"H1\" t=\"b\"><v>1</v></c><c r=\"I1\" t=\"b\"><v>0</v></c>"
        "<c r=\"J1\"><f>A1*2</f><v>6</v></c><c r=\"K1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
        "<c r=\"L1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"M1\"><f>A1</f></c><c r=\"N1\"><v>1</v></c>"
        "</row>");
    // M1 has a formula but no stored result, so it reads as an empty text. N1 after it shows that
    // the empty cell keeps its place in the row.
    EXPECT_EQ(rows, (Rows{{"3", "3", "2.50", "1000", "0", "0.1", "12345678901234567890", "TRUE", "FALSE", "6",
                           "ab", "#DIV/0!", "", "1"}}));
}

TEST(XlsxReader, References_GapsAndOmittedNumbers) {
    // Cells by reference with gaps in rows and columns; a row and cells that carry no number follow
    // the previous one; a styled empty cell far out does not widen the grid.
    Rows rows = ReadOneSheet(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a1</t></is></c><c r=\"C1\" "
        "t=\"inlineStr\"><is><t>c1</t></is></c></row>"
        "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>b3</t></is></c><c r=\"Z3\" s=\"1\"/></row>"
        "<row><c t=\"inlineStr\"><is><t>a4</t></is></c><c/><c t=\"inlineStr\"><is><t>c4</t></is></c></row>"
        "<row><c r=\"D6\" t=\"inlineStr\"><is><t>d6</t></is></c><c "
        "t=\"inlineStr\"><is><t>e6</t></is></c></row>"
        "<row r=\"9\"><c r=\"A9\" s=\"2\"/></row>");
    // Five columns, because E6 is the rightmost cell with a value; Z3 and A9 carry only a style
    // and add neither columns nor rows. The first unnumbered row follows row 3 and becomes row 4.
    // The next would be row 5, but its first cell says D6, so its cells land in row 6, the
    // unnumbered one at E6, and row 5 stays blank.
    EXPECT_EQ(rows, (Rows{{"a1", "", "c1", "", ""},
                          {"", "", "", "", ""},
                          {"", "b3", "", "", ""},
                          {"a4", "", "c4", "", ""},
                          {"", "", "", "", ""},
                          {"", "", "", "d6", "e6"}}));
}

TEST(XlsxReader, SheetsInWorkbookOrderThroughRelationships) {
    // The workbook lists "Second" first and names its parts by relationship, with prefixed elements
    // and an absolute target; the file names say the opposite order.
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // Nothing here sits at a customary path or uses the customary prefixes, so the reader has to
    // start at _rels/.rels and follow the links. "sheets/one.xml" is relative to the folder of
    // main.xml and resolves to book/sheets/one.xml. "/book/sheets/../sheets/two.xml" starts at the
    // archive's root and resolves to book/sheets/two.xml once ".." is folded away.
    Entries parts = {
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"r1\" Type=\"" +
             rel + "/officeDocument\" Target=\"/book/main.xml\"/></Relationships>"},
        {"book/main.xml", "<x:workbook xmlns:x=\"" + ns + "\" xmlns:rel=\"" + rel +
                              "\"><x:sheets>"
                              "<x:sheet name=\"Second\" sheetId=\"2\" rel:id=\"b\"/><x:sheet name=\"First\" "
                              "sheetId=\"1\" rel:id=\"a\"/>"
                              "</x:sheets></x:workbook>"},
        {"book/_rels/main.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"a\" Type=\"" +
             rel +
             "/worksheet\" Target=\"sheets/one.xml\"/>"
             "<Relationship Id=\"b\" Type=\"" +
             rel +
             "/worksheet\" Target=\"/book/sheets/../sheets/two.xml\"/>"
             "<Relationship Id=\"s\" Type=\"" +
             rel +
             "/sharedStrings\" Target=\"strings.xml\"/>"
             "</Relationships>"},
        {"book/strings.xml",
         "<x:sst xmlns:x=\"" + ns + "\"><x:si><x:t>one</x:t></x:si><x:si><x:t>two</x:t></x:si></x:sst>"},
        {"book/sheets/one.xml", "<x:worksheet xmlns:x=\"" + ns +
                                    "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>"
                                    "</x:row></x:sheetData></x:worksheet>"},
        {"book/sheets/two.xml", "<x:worksheet xmlns:x=\"" + ns +
                                    "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>1</x:v></x:c>"
                                    "</x:row></x:sheetData></x:worksheet>"},
    };
    xlsx::Workbook wb = Read(MakeZip(parts));
    ASSERT_EQ(wb.sheets.size(), 2u);
    EXPECT_EQ(wb.sheets[0].name, "Second");
    // The whole chain for one cell: "Second" has relationship id "b", which leads to two.xml,
    // whose A1 names shared string 1, "two". Pairing sheets with parts by position or by sheetId
    // would swap the two grids.
    EXPECT_EQ(wb.sheets[0].rows, (Rows{{"two"}}));
    EXPECT_EQ(wb.sheets[1].name, "First");
    EXPECT_EQ(wb.sheets[1].rows, (Rows{{"one"}}));
    ASSERT_NE(wb.Find("First"), nullptr);
    EXPECT_EQ(wb.Find("Third"), nullptr);
}

// A cell with a style but no value counts as absent. The styled B4 must give no rows at all, not
// four blank ones.
TEST(XlsxReader, EmptySheetHasNoRows) {
    EXPECT_TRUE(ReadOneSheet("").empty());
    EXPECT_TRUE(ReadOneSheet("<row r=\"4\"><c r=\"B4\" s=\"1\"/></row>").empty());
}

// Results count from 0, and the column letters are base-26 digits running from A = 1 to Z = 26. AA
// is 1 * 26 + 1 = 27, so column 26. XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column allowed,
// so 16383; XFE is one past it. The very long references check that the running value is bounded
// before an int can overflow.
TEST(XlsxReader, CellReferences) {
    struct Case {
        const char* ref;
        bool ok;
        int row, column;
    } cases[] = {
        {"A1", true, 0, 0},
        {"C5", true, 4, 2},
        {"Z1", true, 0, 25},
        {"AA10", true, 9, 26},
        {"XFD1048576", true, 1048575, 16383},
        {"$B$2", true, 1, 1},
        {"b2", true, 1, 1},
        {"XFE1", false, 0, 0},
        {"A1048577", false, 0, 0},
        {"A0", false, 0, 0},
        {"1A", false, 0, 0},
        {"A", false, 0, 0},
        {"", false, 0, 0},
        {"AAAAAAAAAAAAAAAAAAAAAAAA1", false, 0, 0},
        {"A99999999999999999999", false, 0, 0},
        {"A-1", false, 0, 0},
        {"A1B", false, 0, 0},
    };
    for (auto& c : cases) {
        // Starting at -1, which no valid reference yields, exposes an output that was never set.
        // For refused references the outputs are not checked.
        int row = -1, column = -1;
        EXPECT_EQ(xlsx::ParseCellReference(c.ref, row, column), c.ok) << c.ref;
        if (c.ok) {
            EXPECT_EQ(row, c.row) << c.ref;
            EXPECT_EQ(column, c.column) << c.ref;
        }
    }
}

TEST(XlsxReader, RefusesDamagedAndHostileWorkbooks) {
    auto sheet = [](const std::string& data) { return MakeWorkbook({{"S", SheetXml(data)}}); };
    // Builds a valid workbook and swaps the bytes of one named part, so that part is the only
    // thing wrong with it. The name has to match exactly: if no part has it, the workbook stays
    // valid and the case fails for not being refused.
    auto partsWith = [](const std::string& part, const std::string& bytes) {
        Entries parts = WorkbookParts({{"S", SheetXml("")}});
        for (auto& [name, data] : parts)
            if (name == part) data = bytes;
        return MakeZip(parts);
    };
    // A part that inflates past the cap: 65 MiB of zeros deflate to well under 100 KiB.
    Entries bomb = WorkbookParts({{"S", SheetXml("")}});
    // 65u << 20 is 65 MiB, just over the 64 MiB named in the expected message.
    bomb[0].second = SheetXml("") + std::string(65u << 20, ' ');
    std::string bombZip = MakeZip(bomb);
    // Shows that the archive itself is small, so the refusal has to come from the size after
    // inflating.
    ASSERT_LT(bombZip.size(), 1u << 20);

    // The limit cases step just past the edge. A cell without a reference after XFD1 would be
    // column 16385, and a row without a number after 1048576 would be row 1048577. The last sheet
    // case holds only two cells, but their corners span 1048576 * 16384, about 17 billion, so the
    // size must be refused before a grid is set aside. In "Line&#10;break" the reader must show
    // the line break as a space to keep the message on one line.
    struct Case {
        std::string bytes;
        // A part of the expected message, not the whole, so the wording around it may change.
        const char* reason;
    } cases[] = {
        {"", "empty file"},
        {"PK\x03\x04 this is no archive", "cannot open as a workbook"},
        {ReadFile(FixturePath("not_a_workbook.xlsx")), "cannot open as a workbook"},
        {MakeZip({{"hello.txt", "hi"}}), "not a workbook"},
        {partsWith("xl/workbook.xml", "<workbook><sheets>"), "is not XML"},
        {partsWith("xl/workbook.xml", "<book/>"), "is not a workbook"},
        {partsWith(
             "xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/gone.xml\"/>"
             "</Relationships>"),
         "sheet 'S' has no part (xl/worksheets/gone.xml)"},
        {sheet("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"), "bad cell reference '1A'"},
        {sheet("<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1\"><v>1</v></c></row>"),
         "bad cell reference"},
        {sheet("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"), "bad cell reference 'A0'"},
        {MakeWorkbook({{"Line&#10;break", SheetXml("<row r=\"1\"><c r=\"A&#10;1\"><v>1</v></c></row>")}}),
         "sheet 'Line break': bad cell reference 'A 1'"},
        {sheet("<row r=\"0\"><c><v>1</v></c></row>"), "bad row number '0'"},
        {sheet("<row r=\"x7\"><c><v>1</v></c></row>"), "bad row number 'x7'"},
        {sheet("<row r=\"99999999999\"><c><v>1</v></c></row>"), "bad row number"},
        {sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"), "more than 16384 columns"},
        {sheet("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"),
         "more than 1048576 rows"},
        {sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), "names shared string '0' of 0"},
        {MakeWorkbook({{"S", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>")}},
                      std::string(kSst) + "<si><t>x</t></si></sst>"),
         "names shared string '-1' of 1"},
        {sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c "
               "r=\"XFD1048576\"><v>1</v></c></row>"),
         "too large (1048576 rows by 16384 columns)"},
        {bombZip, "larger than 64 MiB uncompressed"},
    };
    for (auto& c : cases) {
        std::string error = ReadError(c.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "', got: " << error;
    }
}

// Goes through ReadWorkbook, which opens the file itself. The message must begin with the full
// path as it was given.
TEST(XlsxReader, MissingFileNamesThePath) {
    xlsx::Workbook wb;
    std::string error;
    EXPECT_FALSE(xlsx::ReadWorkbook("/nonexistent/GameText.xlsx", wb, error));
    EXPECT_EQ(error.rfind("/nonexistent/GameText.xlsx: ", 0), 0u) << error;
}

TEST(XlsxReader, CutAndCorruptedArchivesNeverCrash) {
    // Every prefix and many single-byte corruptions of a real workbook either read or fail with a reason.
    const std::string good = ReadFile(FixturePath("xlsxwriter_rich.xlsx"));
    ASSERT_GT(good.size(), 1000u);
    // Either outcome is accepted, since some damage leaves the workbook readable; only a refusal
    // without a reason fails. A crash would end the test program itself.
    auto attempt = [](const std::string& bytes) {
        xlsx::Workbook wb;
        std::string error;
        if (!xlsx::ReadWorkbookFromMemory(bytes.data(), bytes.size(), "x.xlsx", wb, error)) {
            EXPECT_FALSE(error.empty());
        }
    };
    // Cuts at 0, 97, 194 and so on, beginning with the empty input. The step keeps the number of
    // reads low.
    for (size_t n = 0; n < good.size(); n += 97) attempt(good.substr(0, n));
    for (size_t i = 0; i < good.size(); i += 13) {
        std::string bad = good;
        // XOR with a nonzero value always changes the byte, and the fresh copy each round means
        // that one byte at a time is damaged.
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        attempt(bad);
    }
    // Stored XML parts corrupted in place: flip bytes inside the uncompressed sheet text.
    Entries parts = WorkbookParts(
        {{"S", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>abc</t></is></c></row>")}});
    // Goes through every part, not just the sheet. The damage is done before zipping, so the
    // archive around it is well formed and the XML parser gets to see the broken text. A stray '<'
    // is a good probe because it opens a tag wherever it lands.
    for (size_t k = 0; k < parts.size(); ++k)
        for (size_t i = 0; i < parts[k].second.size(); i += 7) {
            // Copies the parts anew so that damage from earlier rounds does not pile up.
            Entries p = parts;
            p[k].second[i] = '<';
            attempt(MakeZip(p));
        }
}
