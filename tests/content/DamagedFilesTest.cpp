// Every JSON data-file reader fed the same set of damaged files: each refusal names the file and the
// member at fault, nothing crashes, and files that are only large (a 100,000-point path) still read.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/GameBuffTimeConfig.h"
#include "frame/GameLevelConfig.h"
#include "frame/GameTextAll.h"
#include "frame/LevelPosConfig.h"

namespace {

// One parser behind a common signature, so that a single loop can drive all four. The parsed
// config is a local of the lambda and is dropped: the cases look only at success and at the error
// text.
struct Reader {
    // Must equal the name the lambda passes to its parser, because the test expects each error to
    // start with it, as in "LevelData7: ".
    const char* file;
    std::function<bool(const std::string&, std::string&)> read;
};

const Reader kLevel{"LevelData7", [](const std::string& t, std::string& e) {
                        GameLevelConfig c;
                        return ParseGameLevelConfig(t, "LevelData7", c, e);
                    }};
const Reader kPath{"LevelPath7", [](const std::string& t, std::string& e) {
                       LevelPosConfig c;
                       return ParseLevelPosConfig(t, "LevelPath7", c, e);
                   }};
const Reader kText{"GameText", [](const std::string& t, std::string& e) {
                       GameTextAll c;
                       return ParseGameTextAll(t, "GameText", c, e);
                   }};
const Reader kBuff{"GameBuffTimeConfig", [](const std::string& t, std::string& e) {
                       GameBuffTimeConfig c;
                       return ParseGameBuffTimeConfig(t, "GameBuffTimeConfig", c, e);
                   }};

// Builds a one-group path of n points laid out in rows of 600, with 0.01 between neighbours. Point
// 1250 gets x = 1250 % 600 * 0.01 = 0.5 and y = 1250 / 600 * 0.01 = 0.02, the second division
// being a whole-number one. Coordinates are written as quoted text, the form the path reader
// expects.
std::string Points(int n) {
    std::string s = "{\"levelPosGroup\":[{\"levelPos\":[";
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string("{\"x\":\"") + std::to_string(i % 600 * 0.01) + "\",\"y\":\"" +
             std::to_string(i / 600 * 0.01) + "\",\"z\":\"0\"}";
    return s + "]}]}";
}

// A good level file with one change made by damage (a JSON text spliced in for member, or the member
// removed when text is empty).
std::string Level(const char* member = nullptr, const std::string& text = "") {
    nlohmann::json j = {{"level", 7},
                        {"ballNum", 60},
                        {"map", 1},
                        {"completeType", 3},
                        {"time", ""},
                        {"collectNums", ""},
                        {"shootPos", {{"x", "0"}, {"y", "0.5"}, {"z", "0"}}},
                        {"levelScore", {{"one", "800"}, {"two", "1300"}, {"three", "1900"}}},
                        {"ballColor", ""},
                        {"specialBalls", nlohmann::json::array()},
                        {"colorNum", 3},
                        {"ballContinueNums", {{{"num", "1"}, {"gailv", "10"}}}},
                        {"ballSpeed", "1.0"}};
    // The damage is spliced in as raw text because a json object could not carry it: NaN is no
    // JSON value and 1e400 does not fit a double.
    if (!member) return j.dump();
    // Erased before the splice, otherwise the member would stand in the text twice and the good
    // value might be the one read.
    j.erase(member);
    std::string out = j.dump();
    if (text.empty()) return out;
    // Drops the closing brace and appends the member last: Level("ballNum", "NaN") ends in
    // ,"ballNum":NaN}. The comma is right because other members always remain before it.
    return out.substr(0, out.size() - 1) + ",\"" + member + "\":" + text + "}";
}

// Nested(3) gives {"levelPosGroup":[[[]]]}: well-formed JSON whose only extreme is its depth, so a
// refusal must come from a depth limit and not from the syntax.
std::string Nested(int depth) {
    return "{\"levelPosGroup\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct Case {
    const char* name;
    // A reference is enough: the readers are constants of this namespace and outlive the cases.
    const Reader& reader;
    std::string text;
    const char* field;  // the member the refusal names; nullptr when the file reads
};

TEST(DamagedFiles, EachReaderNamesFileAndFieldAndNoneCrashes) {
    // 52,428,800 blanks. JSON allows blanks between tokens, so the files padded with them stay
    // well formed and only their size can earn the "MB" refusal. Three cases hold a copy each, so
    // the table takes about 150 MB while the test runs.
    const std::string fifty(50u << 20, ' ');
    // Where the text itself is no JSON, as with a bare NaN, no member is expected in the message.
    // A whole number beyond 64 bits is still valid JSON, so colorNum must be refused by name. The
    // nested durations put the depth limit at 65 levels or fewer: the object plus 64 arrays.
    const Case cases[] = {
        {"empty file", kLevel, "", ""},
        {"not an object", kLevel, "[1,2,3]", ""},
        {"a good level", kLevel, Level(), nullptr},
        {"missing goal", kLevel, Level("completeType"), "completeType"},
        {"missing shooter place", kLevel, Level("shootPos"), "shootPos"},
        {"wrong type: number for text", kLevel, Level("ballSpeed", "3"), "ballSpeed"},
        {"wrong type: text for number", kLevel, Level("ballNum", "\"30\""), "ballNum"},
        {"wrong type: object for array", kLevel, Level("specialBalls", "{}"), "specialBalls"},
        {"element of the wrong type", kLevel, Level("specialBalls", "[3]"), "specialBalls[0]"},
        {"NaN literal", kLevel, Level("ballNum", "NaN"), ""},
        {"NaN as text", kLevel, Level("ballSpeed", "\"nan\""), "ballSpeed"},
        {"number too large for JSON", kLevel, Level("ballNum", "1e400"), ""},
        {"huge whole number", kLevel, Level("colorNum", "99999999999999999999"), "colorNum"},
        {"huge number as text", kLevel, Level("ballSpeed", "\"1e400\""), "ballSpeed"},
        {"huge score as text", kLevel, Level("levelScore", R"({"one": "1e999", "two": "2", "three": "3"})"),
         "levelScore.one"},
        {"deep nesting", kLevel, Level("specialBalls", std::string(100000, '[') + std::string(100000, ']')),
         "nested"},
        {"50 MB file", kLevel, "{" + fifty + "}", "MB"},
        {"empty path", kPath, R"({"levelPosGroup": []})", "levelPosGroup"},
        {"1-point path", kPath, Points(1), "levelPosGroup"},
        {"point with a NaN", kPath, R"({"levelPosGroup":[{"levelPos":[{"x":"nan","y":"0","z":"0"}]}]})",
         "levelPosGroup[0].levelPos[0].x"},
        {"point of the wrong type", kPath, R"({"levelPosGroup":[{"levelPos":[{"x":1,"y":"0","z":"0"}]}]})",
         "levelPosGroup[0].levelPos[0].x"},
        {"100,000-point path", kPath, Points(100001), nullptr},
        {"deep path nesting", kPath, Nested(5000), "nested"},
        {"50 MB path file", kPath, "{" + fifty + "}", "MB"},
        {"text table of the wrong type", kText, R"({"gameTexts": [{"langnuage": 1}]})",
         "gameTexts[0].langnuage"},
        {"text entry without a key", kText,
         R"({"gameTexts": [{"langnuage": "English", "textDatas": [{"value": 2}]}]})",
         "gameTexts[0].textDatas[0].value"},
        {"50 MB text table", kText, "{\"gameTexts\":[]" + fifty + "}", "MB"},
        {"durations of the wrong type", kBuff, R"({"buff_jiansu_time": 8})", "buff_jiansu_time"},
        {"durations nested too deep", kBuff,
         "{\"buff_jiansu_time\":" + std::string(64, '[') + std::string(64, ']') + "}", "nested"},
    };
    for (const Case& c : cases) {
        // Adds the case name to each failure below, which would otherwise point at the same loop
        // line for the whole table.
        SCOPED_TRACE(c.name);
        std::string error;
        bool ok = c.reader.read(c.text, error);
        if (!c.field) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        EXPECT_FALSE(ok);
        // rfind with position 0 tries the start only, so this checks a prefix: the file name must
        // open the message, not merely occur in it.
        EXPECT_EQ(error.rfind(std::string(c.reader.file) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // Keeps a reader from quoting its input back, which for the largest cases would be
        // megabytes.
        EXPECT_LT(error.size(), 300u) << "one short line";
    }
}

}  // namespace
