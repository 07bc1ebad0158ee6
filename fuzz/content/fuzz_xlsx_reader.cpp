// libFuzzer target: the workbook reader and the text converter's column step.
// An input that starts like a zip archive is read as one. Any other input is a list of parts,
// "@@name\n" followed by the part's bytes, zipped here without compression and checksummed, so that
// the fuzzer reaches the XML of the parts instead of stopping at the archive's checks.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frame/ExcelTool.h"
#include "frame/xlsx/XlsxReader.h"

namespace {

std::string ZipParts(const std::string& input) {
    std::vector<std::pair<std::string, std::string>> parts;
    size_t at = input.find("@@");
    while (at != std::string::npos) {
        size_t nameEnd = input.find('\n', at);
        if (nameEnd == std::string::npos) break;
        size_t next = input.find("\n@@", nameEnd);
        parts.emplace_back(
            input.substr(at + 2, nameEnd - at - 2),
            input.substr(nameEnd + 1, next == std::string::npos ? std::string::npos : next - nameEnd - 1));
        at = next == std::string::npos ? next : next + 1;
    }
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    std::string bytes;
    if (!src) return bytes;
    zip_source_keep(src);
    if (zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err)) {
        for (auto& [name, data] : parts) {
            zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
            zip_int64_t index = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_OVERWRITE) : -1;
            if (index < 0) {
                if (s) zip_source_free(s);
                continue;
            }
            zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(za) != 0) zip_discard(za);
        if (zip_source_open(src) == 0) {
            char buf[4096];
            zip_int64_t n;
            while ((n = zip_source_read(src, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
            zip_source_close(src);
        }
    } else {
        zip_source_free(src);  // the archive never took its reference
    }
    zip_source_free(src);
    zip_error_fini(&err);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    if (input.rfind("PK", 0) != 0) input = ZipParts(input);
    xlsx::Workbook wb;
    std::string error;
    if (!xlsx::ReadWorkbookFromMemory(input.data(), input.size(), "fuzz.xlsx", wb, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (auto& sheet : wb.sheets)
        for (auto& row : sheet.rows)
            if (row.size() != sheet.rows[0].size()) std::abort();  // rows are padded to one width
    GameTextAll table;
    if (ExcelTool::WorkbookToGameTexts(wb, table, error)) {
        GameTextAll back;
        if (!ParseGameTextAll(ExcelTool::GameTextJson(table), "fuzz", back, error)) std::abort();
    }
    return 0;
}
