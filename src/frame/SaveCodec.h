#pragma once
// SaveCodec: turns the save record (LocalData) and the table record (ExcelData) into the bytes of their
// files and back. The files are MS-NRBF messages with the classes, member names, member order and types
// of the records, generic lists as the platform's list objects (items array sized by capacity, count,
// change counter) and the language as an enumeration object; the bytes are those the format's reference
// serialiser writes for the same records.
//
// Decoding is forgiving about content and strict about form: the bytes must be a well-formed message of
// allowed classes whose root is the expected record, else it fails; within that, a member that is missing,
// null or of the wrong type keeps the value of the `fresh` record given (so a file from an older or newer
// build keeps everything that still fits), and each such case adds a line to notes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/ExcelData.h"
#include "frame/LocalData.h"
#include "frame/nrbf/NrbfReader.h"

class SaveCodec {
public:
    // The library record's text: the library of the game's record classes.
    static const char* const kLibraryName;

    // True for the class names the save and table files may hold: the records, their lists and the
    // language enumeration.
    static bool IsAllowedClass(const std::string& name);
    // Reader settings for the save and table files (the allow-list above, no reference cycles).
    static nrbf::ReadOptions FileReadOptions();

    static std::vector<uint8_t> Encode(const LocalData& data);
    static std::vector<uint8_t> Encode(const ExcelData& data);

    // False with a one-line reason when the bytes are not a message or its root is not a LocalData
    // (out is then unchanged). Bytes after the message's end record are ignored.
    static bool Decode(const uint8_t* bytes, size_t size, const LocalData& fresh, LocalData& out,
                       std::string& error, std::vector<std::string>* notes = nullptr);
    // The same for the table file; missing members and tables stay empty.
    static bool Decode(const uint8_t* bytes, size_t size, ExcelData& out, std::string& error,
                       std::vector<std::string>* notes = nullptr);
};
