/*
 * Checks game data text and copies members out of the parsed JSON, turning each mismatch into a
 * one-line error. ParseObject comes first and yields the top object; the member readers then work
 * on it or on objects nested in it, with the caller passing the path used in messages. Refusals go
 * through Fail, which overwrites the caller's error string and returns false, so a reader can
 * return its result directly. An absent member is a success, and callers stop at the first false
 * to keep that message.
 */
#include "frame/JsonFieldReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

const char* TypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "text";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "an unknown value";
    }
}

}  // namespace

bool JsonFieldReader::Fail(const std::string& path, const std::string& what) {
    error_ = fileName_ + (path.empty() ? "" : ": " + path) + ": " + what;
    // The cast matters where char is signed: UTF-8 bytes of 0x80 and above would be negative there
    // and be blanked as control characters.
    for (char& c : error_)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return false;
}

// The limit counts bytes, not characters. A character straddling byte 60 is copied whole before
// the cut, and a value of exactly 60 bytes is returned without the dots.
std::string JsonFieldReader::Shown(const std::string& value) {
    constexpr size_t kMax = 60;
    std::string out;
    for (char c : value) {
        // Cut only at the start of a UTF-8 sequence.
        if (out.size() >= kMax && (static_cast<unsigned char>(c) & 0xC0) != 0x80) return out + "...";
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

bool JsonFieldReader::ParseObject(const std::string& text, nlohmann::json& out) {
    if (text.size() > kMaxTextBytes)
        return Fail("", "the file is " + std::to_string(text.size() >> 20) + " MB, more than the " +
                            std::to_string(kMaxTextBytes >> 20) + " MB a data file may hold");
    // The nesting is measured by a scan of its own before parsing: the parser's callback form would do
    // it too, but it takes time quadratic in the length of an array (minutes for a 100,000-point path).
    int open = 0;
    // Brackets inside strings must not count as nesting, so the scan follows quotes, and skips the
    // character after a backslash so that \" does not end the string.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Tested before counting, so 32 open levels pass and the 33rd is refused.
            if (open >= kMaxDepth)
                return Fail("",
                            "not valid JSON: nested more than " + std::to_string(kMaxDepth) + " levels deep");
            // Objects and arrays share one counter; mismatched pairs are left for the parser to
            // report.
            ++open;
        } else if ((c == ']' || c == '}') && open > 0) {
            --open;
        }
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // nlohmann's messages look like "[json.exception.parse_error.101] parse error at line 1, ...".
        std::string what = e.what();
        size_t close = what.find("] ");
        return Fail("", "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
    }
    // Valid JSON such as [1] or 5 gets this far and is refused here; out has already been
    // overwritten by then.
    if (!out.is_object()) return Fail("", std::string("expected a JSON object, found ") + TypeName(out));
    return true;
}

bool JsonFieldReader::IsObject(const nlohmann::json& value, const std::string& path) {
    if (value.is_object()) return true;
    return Fail(path, std::string("expected an object, found ") + TypeName(value));
}

// A member that is present but null is a type mismatch, not an absent one. On refusal out keeps
// its old value.
bool JsonFieldReader::Text(const nlohmann::json& obj, const std::string& path, const char* member,
                           std::string& out) {
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    if (!it->is_string())
        return Fail(Join(path, member), std::string("expected text, found ") + TypeName(*it));
    out = it->get<std::string>();
    return true;
}

bool JsonFieldReader::Int(const nlohmann::json& obj, const std::string& path, const char* member, int& out) {
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    // A double holds both int limits exactly, so the comparisons below lose nothing at the edges.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The parser stores 5 as unsigned and -5 as signed. is_number_integer is true for both, hence
    // the extra test.
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        int64_t v = it->get<int64_t>();
        if (v >= lo && v <= hi) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (it->is_number_unsigned()) {
        uint64_t v = it->get<uint64_t>();
        if (v <= static_cast<uint64_t>(hi)) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (it->is_number_float()) {
        // Writers that keep every number as a double write whole numbers as 3.0.
        double v = it->get<double>();
        // 3.0 is accepted as 3, while 3.5 differs from its floor and is refused. The range test
        // must precede the cast, which is undefined for values outside int.
        if (std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi) {
            out = static_cast<int>(v);
            return true;
        }
        return Fail(Join(path, member), "expected a whole number, found " + it->dump());
    } else {
        return Fail(Join(path, member), std::string("expected a whole number, found ") + TypeName(*it));
    }
    // Reached by integers that do not fit, such as 2147483648.
    return Fail(Join(path, member), "number " + it->dump() + " is out of range");
}

bool JsonFieldReader::Array(const nlohmann::json& obj, const std::string& path, const char* member,
                            const nlohmann::json*& out) {
    // Cleared first, so true with nullptr means absent, and a refusal leaves no stale pointer.
    out = nullptr;
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    if (!it->is_array())
        return Fail(Join(path, member), std::string("expected an array, found ") + TypeName(*it));
    // Points into obj without copying, so it is valid only while that JSON value lives unchanged.
    out = &*it;
    return true;
}

bool JsonFieldReader::Object(const nlohmann::json& obj, const std::string& path, const char* member,
                             const nlohmann::json*& out) {
    out = nullptr;
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    if (!it->is_object())
        return Fail(Join(path, member), std::string("expected an object, found ") + TypeName(*it));
    out = &*it;
    return true;
}
