#pragma once
// Builds small zip archives and workbooks in memory for the content tests, so that each test can
// show exactly the XML it is about.
#include <string>
#include <utility>
#include <vector>

namespace zipfixture {

using Entries = std::vector<std::pair<std::string, std::string>>;  // part name, bytes

// A zip archive holding the entries, deflated.
std::string MakeZip(const Entries& entries);

// A worksheet part around the given <sheetData> content.
std::string SheetXml(const std::string& sheetData);
// A worksheet part holding a grid of texts (rows of cells from column A, inline strings; "" is no cell).
std::string GridSheetXml(const std::vector<std::vector<std::string>>& grid);

// A workbook with the given sheets (name, worksheet XML) and an optional shared-strings part.
std::string MakeWorkbook(const std::vector<std::pair<std::string, std::string>>& sheets,
                         const std::string& sharedStrings = "");

// The workbook's parts without zipping them, to change one before zipping.
Entries WorkbookParts(const std::vector<std::pair<std::string, std::string>>& sheets,
                      const std::string& sharedStrings = "");

// The whole content of a file ("" when it cannot be read) and the fixture folder of these tests.
std::string ReadFile(const std::string& path);
std::string FixturePath(const std::string& name);
// A fresh path in the test's temporary folder.
std::string TempPath(const std::string& name);

}  // namespace zipfixture
