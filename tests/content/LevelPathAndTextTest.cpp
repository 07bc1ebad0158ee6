// The path file, the text table, the effect-duration table and the readers of numbers held as text.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/GameBuffTimeConfig.h"
#include "frame/GameTextAll.h"
#include "frame/LevelPosConfig.h"
#include "frame/TextNumber.h"

namespace {

// Builds one path point as JSON. The coordinates are quoted because the reader takes them as text
// and refuses bare numbers; z is fixed at 0.
std::string Point(const char* x, const char* y) {
    return std::string("{\"x\":\"") + x + "\",\"y\":\"" + y + "\",\"z\":\"0\"}";
}

}  // namespace

TEST(LevelPosConfig, PointsOfAllGroupsInOrder) {
    // Three groups of 3, 0 and 3 points. The empty group in the middle must neither be refused nor
    // leave a gap in the joined list.
    const std::string text = "{\"levelPosGroup\":[{\"levelPos\":[" + Point("0", "0") + "," +
                             Point("1", "0.5") + "," + Point("2", "0") +
                             "]},{\"levelPos\":[]},{\"levelPos\":[" + Point("3", "-1") + "," +
                             Point("4", "0") + "," + Point("5.5", "1e1") + "]}]}";
    LevelPosConfig config;
    std::string error;
    ASSERT_TRUE(ParseLevelPosConfig(text, "LevelPath3", config, error)) << error;
    // Joins the groups in file order and turns the text into floats, so index 3 is the first point
    // of the third group.
    auto points = LevelPathPoints(config);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[1], mc::Vec3(1, 0.5f, 0));
    // The exponent form is accepted: 1e1 is 10.
    EXPECT_EQ(points[5], mc::Vec3(5.5f, 10, 0));
    // Six points make two segments (0-1-2, 2-3-4); point 5 has no effect.
    EXPECT_EQ(UsablePathPointCount(points.size()), 5u);
    // A first segment takes three points and each further one two more, as neighbours share an
    // end. Seven points are 3 + 2 + 2, so none is left over, and two points make no segment at
    // all.
    EXPECT_EQ(UsablePathPointCount(7), 7u);
    EXPECT_EQ(UsablePathPointCount(3), 3u);
    EXPECT_EQ(UsablePathPointCount(2), 0u);

    LevelPosConfig again;
    ASSERT_TRUE(ParseLevelPosConfig(LevelPosConfigToJson(config), "LevelPath3", again, error)) << error;
    // Compares the groups themselves, so the empty one has to survive being written and read.
    EXPECT_EQ(again, config);
}

TEST(LevelPosConfig, RefusesBadPathFiles) {
    // Messages give the full way to the bad value, with indexes from 0. The case with the value
    // zero also has too few points, yet the bad number is reported: values are checked before the
    // points are counted. An absent z is read as empty text and fails as a number.
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"not json", "LevelPath3: not valid JSON: "},
        {"{}", "LevelPath3: levelPosGroup: the path has 0 points; it needs at least 3"},
        {"{\"levelPosGroup\":[{\"levelPos\":[" + Point("0", "0") + "," + Point("1", "0") + "]}]}",
         "LevelPath3: levelPosGroup: the path has 2 points; it needs at least 3"},
        {"{\"levelPosGroup\":[{\"levelPos\":[" + Point("0", "0") + "," + Point("1", "zero") + "]}]}",
         "LevelPath3: levelPosGroup[0].levelPos[1].y: 'zero' is not a decimal number"},
        {"{\"levelPosGroup\":[{\"levelPos\":[{\"x\":\"1\",\"y\":\"2\"}]}]}",
         "LevelPath3: levelPosGroup[0].levelPos[0].z: '' is not a decimal number"},
        {"{\"levelPosGroup\":[{\"levelPos\":[{\"x\":1,\"y\":\"2\",\"z\":\"0\"}]}]}",
         "LevelPath3: levelPosGroup[0].levelPos[0].x: expected text, found a whole number"},
        {"{\"levelPosGroup\":{\"levelPos\":[]}}",
         "LevelPath3: levelPosGroup: expected an array, found an object"},
        {"{\"levelPosGroup\":[[]]}", "LevelPath3: levelPosGroup[0]: expected an object, found an array"},
        {"{\"levelPosGroup\":[{\"levelPos\":\"0,0\"}]}",
         "LevelPath3: levelPosGroup[0].levelPos: expected an array"},
    };
    for (auto& c : cases) {
        LevelPosConfig config;
        std::string error;
        EXPECT_FALSE(ParseLevelPosConfig(c.text, "LevelPath3", config, error));
        // The message must start with the expected text; what comes after it, such as the detail
        // from the JSON parser, is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "expected: " << c.error << "\n     got: " << error;
    }
}

TEST(GameTextAll, FirstLanguageAndFirstKeyWin) {
    const std::string text = R"({"gameTexts":[
        {"langnuage":"key","textDatas":[{"key":"关卡","value":"关卡"}]},
        {"langnuage":"English","textDatas":[{"key":"关卡","value":"Level"},{"key":"关卡","value":"Stage"},{"key":"分数"}]},
        {"langnuage":"English","textDatas":[{"key":"无尽模式","value":"Endless"}]}]})";
    // The table repeats both a language and a key, and one entry has no value. The reader accepts
    // this, and the lookup decides which entry counts.
    GameTextAll table;
    std::string error;
    ASSERT_TRUE(ParseGameTextAll(text, "GameText", table, error)) << error;
    ASSERT_EQ(table.gameTexts.size(), 3u);
    // Find returns a pointer, so it is checked before the next line reads through it.
    ASSERT_NE(table.Find("English", "关卡"), nullptr);
    EXPECT_EQ(*table.Find("English", "关卡"), "Level");
    EXPECT_EQ(*table.Find("English", "分数"), "");          // an absent value is empty
    EXPECT_EQ(table.Find("English", "无尽模式"), nullptr);  // only the first "English" is looked in
    // Null means that there is no such text, while a key without a value yields a pointer to empty
    // text. Callers can tell the two apart.
    EXPECT_EQ(table.Find("German", "关卡"), nullptr);
}

TEST(GameTextAll, RefusesBadTables) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"gameTexts":{}})", "GameText: gameTexts: expected an array, found an object"},
        {R"({"gameTexts":[{"langnuage":1}]})",
         "GameText: gameTexts[0].langnuage: expected text, found a whole number"},
        {R"({"gameTexts":[{"langnuage":"English","textDatas":[{"key":"a","value":2.5}]}]})",
         "GameText: gameTexts[0].textDatas[0].value: expected text, found a number with a fraction"},
        {R"({"gameTexts":[{"textDatas":[null]}]})",
         "GameText: gameTexts[0].textDatas[0]: expected an object, found null"},
        {R"(["gameTexts"])", "GameText: expected a JSON object"},
    };
    // The cases go one level deeper each time, from the outer array to a language and then to a
    // single entry, so that the indexes in the message are checked as well.
    for (auto& c : cases) {
        GameTextAll table;
        std::string error;
        EXPECT_FALSE(ParseGameTextAll(c.text, "GameText", table, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "expected: " << c.error << "\n     got: " << error;
    }
}

TEST(GameBuffTimeConfig, ReadsTheThreeDurations) {
    GameBuffTimeConfig config;
    std::string error;
    ASSERT_TRUE(
        ParseGameBuffTimeConfig(R"({"buff_jiansu_time":"5","buff_daotui_time":"3","buff_zanting_time":"4"})",
                                "GameBuffTimeConfig", config, error));
    // The braces follow the order of the struct's members: jiansu, daotui, zanting.
    EXPECT_EQ(config, (GameBuffTimeConfig{"5", "3", "4"}));
    EXPECT_FALSE(ParseGameBuffTimeConfig(R"({"buff_jiansu_time":5})", "GameBuffTimeConfig", config, error));
    // The whole message is compared here, not just its start.
    EXPECT_EQ(error, "GameBuffTimeConfig: buff_jiansu_time: expected text, found a whole number");
}

TEST(TextNumber, DecimalIntegers) {
    // A sign, leading zeros and surrounding spaces are allowed, while a space inside, a fraction,
    // an exponent, hex and digits of other scripts are not. The smallest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"7", true, 7},
        {"-12", true, -12},
        {"+3", true, 3},
        {" 40 ", true, 40},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"7.0", false, 0},
        {"1e3", false, 0},
        {"0x1F", false, 0},
        {"1 2", false, 0},
        {"٣", false, 0},
    };
    for (auto& c : cases) {
        int v = -1;
        EXPECT_EQ(ReadDecimalInt(c.text, v), c.ok) << c.text;
        // For refused text the value column is just a filler, so it is not compared.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TextNumber, DecimalNumbers) {
    // The limits are those of float: 1e39 fits a double but is above the float maximum of about
    // 3.4e38 and is refused. The tiny 1e-400 is accepted as 0. Names such as nan and inf, and hex
    // floats, are refused although the C library's strtod takes them.
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"2.5", true, 2.5f}, {"-0.75", true, -0.75f}, {"3", true, 3},     {".5", true, 0.5f},
        {"5.", true, 5},     {"1e-3", true, 0.001f},  {"1E2", true, 100}, {" 1.5 ", true, 1.5f},
        {"1e-400", true, 0}, {"", false, 0},          {"1,5", false, 0},  {"nan", false, 0},
        {"inf", false, 0},   {"0x1p3", false, 0},     {"1e", false, 0},   {"1e400", false, 0},
        {"1e39", false, 0},  {".", false, 0},         {"--1", false, 0},
    };
    for (auto& c : cases) {
        float v = -1;
        EXPECT_EQ(ReadDecimalNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            // Allows a few units in the last place, since values such as 0.001 have no exact
            // binary form.
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TextNumber, IntLists) {
    std::vector<int> v;
    EXPECT_TRUE(ReadIntList("3/7/11", '/', v));
    EXPECT_EQ(v, (std::vector<int>{3, 7, 11}));
    // The same vector is passed again while it still holds 3, 7, 11, so this also shows that the
    // reader replaces old content instead of adding to it.
    EXPECT_TRUE(ReadIntList("", '/', v));
    EXPECT_TRUE(v.empty());
    // Empty parts are refused at the start, in the middle and at the end. A dash is no separator
    // here, and 3-7 as a whole is no integer.
    for (const char* bad : {"3//7", "3/", "/3", "3/x", "3-7"}) EXPECT_FALSE(ReadIntList(bad, '/', v)) << bad;
}
