#pragma once
// NrbfJson: a message as JSON, record by record and member by member (class, member names and types,
// ids, values), for `mctool dump` and `mctool pack`. The two directions are exact inverses: JSON made
// by ToJson turns back into a message that writes the same bytes. Texts that are not valid UTF-8 are
// given as {"hex": "..."}; non-finite floating-point values as {"bits": N}; date-times as ticks and kind
// (the "time" text beside them is for reading only).
#include <nlohmann/json.hpp>
#include <string>

#include "frame/nrbf/Record.h"

namespace nrbf {

class NrbfJson {
public:
    static nlohmann::ordered_json ToJson(const Message& message);
    // False with a one-line reason naming the place in the JSON ("records[2].members[5]: ...").
    static bool FromJson(const nlohmann::ordered_json& json, Message& out, std::string& error);
};

}  // namespace nrbf
