// mctool's save and table file commands: dump (NRBF to JSON), pack (JSON to NRBF), tables (game
// workbook to ExcelData.save).
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/FileTool.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfJson.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"
#include "frame/xlsx/XlsxReader.h"
#include "mctool/Commands.h"
#include "mctool/WorkbookTables.h"

namespace {

// Returns the exit code, so a command can report and leave in one statement. Wrong usage gives 1
// here as well.
int Fail(const char* cmd, const std::string& why) {
    std::fprintf(stderr, "mctool %s: %s\n", cmd, why.c_str());
    return 1;
}

}  // namespace

// Reads the file into a message, turns that into JSON and prints it to standard output; errors go
// to standard error, so redirected output holds only JSON.
int RunDump(int argc, char** argv) {
    // --any-class lifts the allow-list of the game's record classes, for files of other programs.
    bool anyClass = argc == 2 && std::string(argv[0]) == "--any-class";
    // Two arguments pass only when the first is the flag, so the last argument is the file in both
    // forms.
    if (argc != 1 && !anyClass) return Fail("dump", "usage: mctool dump [--any-class] FILE");
    std::string path = argv[argc - 1], error;
    std::vector<uint8_t> bytes;
    if (!FileTool::ReadFile(path, bytes, error)) return Fail("dump", error);
    nrbf::Message message;
    size_t used = 0;
    nrbf::ReadOptions options = SaveCodec::FileReadOptions();
    if (anyClass) options.allowClass = nullptr;
    // used receives how far the message reached: 900 in a file of 1000 bytes is shown below as 100
    // trailing bytes.
    if (!nrbf::NrbfReader::Read(bytes.data(), bytes.size(), options, message, error, &used))
        return Fail("dump", path + ": " + error);
    nlohmann::ordered_json j = nrbf::NrbfJson::ToJson(message);
    // Bytes after the end record are not part of the message (an older, longer save leaves them).
    if (used < bytes.size()) j["ignoredTrailingBytes"] = bytes.size() - used;
    std::string text = j.dump(2);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

// The way back from RunDump: JSON to message to bytes, which are read again before anything is
// written.
int RunPack(int argc, char** argv) {
    bool anyClass = argc == 3 && std::string(argv[0]) == "--any-class";
    if (argc != 2 && !anyClass) return Fail("pack", "usage: mctool pack [--any-class] IN.json OUT");
    std::string in = argv[argc - 2], out = argv[argc - 1], error;
    std::string text;
    if (!FileTool::ReadFile(in, text, error)) return Fail("pack", error);
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail("pack", in + " is not valid JSON");
    nrbf::Message message;
    if (!nrbf::NrbfJson::FromJson(j, message, error)) return Fail("pack", in + ": " + error);
    std::vector<uint8_t> bytes;
    nrbf::NrbfWriter::Write(message, bytes);
    // Only write what the game itself would accept.
    nrbf::Message check;
    // The same reading options as in RunDump, so a packed file can be dumped again with the same
    // flag.
    nrbf::ReadOptions options = SaveCodec::FileReadOptions();
    if (anyClass) options.allowClass = nullptr;
    if (!nrbf::NrbfReader::Read(bytes.data(), bytes.size(), options, check, error))
        return Fail("pack", in + " does not make a readable file: " + error);
    // Comes last, so input that fails a step above leaves an existing output file as it was.
    if (!FileTool::WriteFileAtomic(out, bytes, error)) return Fail("pack", error);
    return 0;
}

// The workbook is read and converted whole in memory before Serialize touches the output, so a bad
// sheet does not disturb an earlier file.
int RunTables(int argc, char** argv) {
    if (argc != 2) return Fail("tables", "usage: mctool tables IN.xlsx OUT.save");
    std::string in = argv[0], out = argv[1], error;
    xlsx::Workbook book;
    if (!xlsx::ReadWorkbook(in, book, error)) return Fail("tables", in + ": " + error);
    ExcelData data;
    if (!TablesFromWorkbook(book, data, error)) return Fail("tables", in + ": " + error);
    if (!FileTool::Serialize(out, data, &error)) return Fail("tables", error);
    return 0;
}
