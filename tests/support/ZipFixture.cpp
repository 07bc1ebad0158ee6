/*
 * Builds zip archives and xlsx workbooks as byte strings: grids become worksheet XML,
 * WorkbookParts adds the workbook and the relationships that link its parts, and MakeZip packs
 * everything through libzip. The archive passes through a temporary file that is read back and
 * then deleted. Sheet names and cell texts go into the XML as given, without escaping, so callers
 * pass text that is already valid there.
 */
#include "ZipFixture.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zipfixture {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string FixturePath(const std::string& name) {
    // Without MC_SOURCE_DIR the path is relative, so the tests then have to run from the source
    // root.
    const char* src = std::getenv("MC_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/content/fixtures/" + name;
}

std::string TempPath(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    // The pid keeps test processes running side by side apart; within one process the same name
    // gives the same path again.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/mc_content_" + std::to_string(getpid()) + "_" + name;
}

std::string MakeZip(const Entries& entries) {
    const std::string path = TempPath("fixture.zip");
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot create " + path);
    for (auto& [name, data] : entries) {
        // The final 0 tells libzip not to free the buffer. It reads the bytes only at zip_close,
        // so the entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        // zip_file_add takes over src only when it succeeds, hence the free on failure. With
        // ZIP_FL_OVERWRITE a repeated name replaces the earlier entry.
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot add " + name);
        }
    }
    // libzip writes the archive only on closing, so reading it back has to come after this.
    if (zip_close(z) != 0) throw std::runtime_error("cannot write " + path);
    std::string bytes = ReadFile(path);
    std::remove(path.c_str());
    return bytes;
}

std::string SheetXml(const std::string& sheetData) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

std::string GridSheetXml(const std::vector<std::vector<std::string>>& grid) {
    // Column letters are base 26 without a zero digit, hence the c - 1 in both steps. Column 0 is
    // A and 25 is Z; for 26, c starts at 27, gives A, becomes 26 / 26 = 1 and gives A again: AA.
    auto letters = [](size_t column) {
        std::string l;
        for (size_t c = column + 1; c > 0; c = (c - 1) / 26)
            l.insert(l.begin(), static_cast<char>('A' + (c - 1) % 26));
        return l;
    };
    std::string data;
    for (size_t r = 0; r < grid.size(); ++r) {
        // Rows count from 1, and an empty row still gets its element. A skipped cell leaves a gap
        // that the references of later cells keep: a first row of {"", "x"} yields only B1.
        data += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (size_t c = 0; c < grid[r].size(); ++c)
            if (!grid[r][c].empty())
                data += "<c r=\"" + letters(c) + std::to_string(r + 1) + "\" t=\"inlineStr\"><is><t>" +
                        grid[r][c] + "</t></is></c>";
        data += "</row>";
    }
    return SheetXml(data);
}

Entries WorkbookParts(const std::vector<std::pair<std::string, std::string>>& sheets,
                      const std::string& sharedStrings) {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string book =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
        rel + "\"><sheets>";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    Entries parts;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // One number ties a sheet's three entries together: the first sheet has sheetId 1,
        // relationship rId1 and the file sheet1.xml.
        const std::string n = std::to_string(i + 1);
        book += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheets[i].second);
    }
    book += "</sheets></workbook>";
    if (!sharedStrings.empty()) {
        // The id rIdS cannot clash with the numbered ids of the sheets.
        rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
    }
    rels += "</Relationships>";
    // Added after the loop, as both strings are complete only now.
    parts.emplace_back("xl/workbook.xml", book);
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels);
    parts.emplace_back(
        "_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"" +
            rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    return parts;
}

std::string MakeWorkbook(const std::vector<std::pair<std::string, std::string>>& sheets,
                         const std::string& sharedStrings) {
    return MakeZip(WorkbookParts(sheets, sharedStrings));
}

}  // namespace zipfixture
