#pragma once
// Reads record fields from parsed JSON by member name, the way the game's data files are mapped to
// records: a member fills the field of the same name, its JSON type must match the field's, an absent
// member leaves the field as it is, unknown members are ignored. Every refusal names the file and the
// member path ("LevelData12: specialBalls[1].ballPos: expected text").
// Used by the parsers of the level, path, text and effect-duration files.
#include <nlohmann/json.hpp>
#include <string>

class JsonFieldReader {
public:
    // Nesting deeper than this is refused: no data file of the game comes near it.
    static constexpr int kMaxDepth = 32;
    // Larger texts are refused before parsing: the largest data file of the game (a finely sampled path)
    // is a few megabytes.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;

    JsonFieldReader(std::string fileName, std::string& error)
        : fileName_(std::move(fileName)), error_(error) {}

    // Parses the whole text (a leading UTF-8 byte-order mark is allowed) into an object.
    bool ParseObject(const std::string& text, nlohmann::json& out);

    // The member readers. path is the path of obj within the file ("" for the top object).
    bool Text(const nlohmann::json& obj, const std::string& path, const char* member, std::string& out);
    bool Int(const nlohmann::json& obj, const std::string& path, const char* member, int& out);
    // Sets out to the member's array, or to nullptr when the member is absent.
    bool Array(const nlohmann::json& obj, const std::string& path, const char* member,
               const nlohmann::json*& out);
    // Sets out to the member's object, or to nullptr when the member is absent.
    bool Object(const nlohmann::json& obj, const std::string& path, const char* member,
                const nlohmann::json*& out);
    // Checks that an element of an array is an object.
    bool IsObject(const nlohmann::json& value, const std::string& path);

    // Records the refusal "<file>: <path>: <what>" on one line and returns false.
    bool Fail(const std::string& path, const std::string& what);
    // A value from the file quoted in a refusal: control characters blanked, long texts cut.
    static std::string Shown(const std::string& value);

    static std::string Join(const std::string& path, const char* member) {
        return path.empty() ? std::string(member) : path + "." + member;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

private:
    std::string fileName_;
    std::string& error_;
};
