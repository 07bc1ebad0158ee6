#pragma once
// NrbfReader: the safe reader of MS-NRBF messages (save file, table file). Every length, count and id is
// checked against the bytes actually present before anything is allocated or read; class records are
// accepted only for allow-listed class names; duplicate ids, references to undefined ids, reference
// cycles, unknown record types and nesting deeper than a limit are rejected. It never reads past the
// buffer and stops at the end record, ignoring any bytes after it (an older, longer file may leave some).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/nrbf/Record.h"

namespace nrbf {

struct ReadOptions {
    // Class names that may appear in class records; an empty function allows every class.
    std::function<bool(const std::string&)> allowClass;
    int maxDepth = 32;                    // records nested inside member lists and arrays
    size_t maxRecords = size_t{1} << 18;  // records and inline values in the whole message
    bool rejectCycles = true;             // objects that reach themselves through references
};

class NrbfReader {
public:
    // Parses one message from data[0..size). False, with a one-line reason starting "offset N:" where
    // a position applies, when the bytes are not a well-formed message. consumed (optional) receives the
    // number of bytes up to and including the end record.
    static bool Read(const uint8_t* data, size_t size, const ReadOptions& options, Message& out,
                     std::string& error, size_t* consumed = nullptr);
};

}  // namespace nrbf
