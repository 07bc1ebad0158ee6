#pragma once
// NrbfWriter: turns a message back into MS-NRBF bytes, record for record. A message read by NrbfReader
// writes back to the bytes it was read from (up to its end record); the object writer's messages come out
// as the format's reference serialiser writes them.
#include <cstdint>
#include <vector>

#include "frame/nrbf/Record.h"

namespace nrbf {

class NrbfWriter {
public:
    // Appends the message and its end record to out. The message is written as it stands; one made by
    // hand (mctool pack) should be checked by reading the bytes back.
    static void Write(const Message& message, std::vector<uint8_t>& out);
};

}  // namespace nrbf
