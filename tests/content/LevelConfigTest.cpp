// The level configuration file: reading every member, refusing bad files with the member named, and
// the readers of the numbers it holds as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "frame/GameLevelConfig.h"

using nlohmann::json;

namespace {

// A valid level that the tests alter one member at a time. It is built anew on each call, so a
// change made in one case cannot reach the next. The unknown member at the end shows that names
// the reader does not know are passed over.
json Level() {
    return json::parse(R"({
      "level": 12, "levelDiffcultNum": "困难", "ballNum": 80, "map": 2, "completeType": 2,
      "time": "", "collectNums": "5/12/20",
      "shootPos": {"x": "0", "y": "-1.25", "z": "0"},
      "levelScore": {"one": "1000", "two": "2500.5", "three": "4000"},
      "ballColor": "",
      "specialBalls": [
        {"totalCount": 2, "ballName": "shitou", "ballPos": "4/9-1"},
        {"totalCount": 0, "ballName": "snow", "ballPos": "5/30"},
        {"totalCount": 0, "ballName": "jiansu", "ballPos": "2-0"}
      ],
      "colorNum": 4,
      "ballContinueNums": [{"num": "1", "gailv": "10"}, {"num": "3", "gailv": "40"}],
      "ballSpeed": "0.9",
      "unknownMember": [1, 2, 3]
    })");
}

// Goes through text, as a file would, instead of handing the json value over. It uses EXPECT
// because an ASSERT cannot be used in a function that returns a value; after a failed parse the
// caller carries on with whatever the record holds.
GameLevelConfig Parse(const json& j) {
    GameLevelConfig c;
    std::string error;
    EXPECT_TRUE(ParseGameLevelConfig(j.dump(), "LevelData12", c, error)) << error;
    return c;
}

}  // namespace

TEST(GameLevelConfig, ReadsEveryMember) {
    GameLevelConfig c = Parse(Level());
    EXPECT_EQ(c.level, 12);
    EXPECT_EQ(c.levelDiffcultNum, "困难");
    EXPECT_EQ(c.ballNum, 80);
    EXPECT_EQ(c.map, 2);
    EXPECT_EQ(c.completeType, 2);
    EXPECT_EQ(c.time, "");
    EXPECT_EQ(c.collectNums, "5/12/20");
    // Coordinates and scores stay as text in the record, so the comparison is with the exact
    // characters and not with rounded numbers.
    EXPECT_EQ(c.shootPos, (LevelPos{"0", "-1.25", "0"}));
    EXPECT_EQ(c.levelScore, (LevelScore{"1000", "2500.5", "4000"}));
    // The size is asserted first because the next check indexes the vector.
    ASSERT_EQ(c.specialBalls.size(), 3u);
    EXPECT_EQ(c.specialBalls[0], (SpecialBall{2, "shitou", "4/9-1"}));
    EXPECT_EQ(c.colorNum, 4);
    ASSERT_EQ(c.ballContinueNums.size(), 2u);
    EXPECT_EQ(c.ballContinueNums[1], (BallContinueNum{"3", "40"}));
    EXPECT_EQ(c.ballSpeed, "0.9");

    mc::Vec3 shooter;
    // Conversion to floats is a separate step on the text kept in the record.
    ASSERT_TRUE(ReadLevelPos(c.shootPos, shooter));
    EXPECT_FLOAT_EQ(shooter.y, -1.25f);

    // Written back and read again, the record is the same.
    GameLevelConfig again;
    std::string error;
    // Covers writer and reader together: a member that the writer dropped or renamed would come
    // back as its default, or be refused, and the records would differ.
    ASSERT_TRUE(ParseGameLevelConfig(GameLevelConfigToJson(c), "LevelData12", again, error)) << error;
    EXPECT_EQ(again, c);
}

TEST(GameLevelConfig, FixedQueueLevelWithWholeNumbersAsDoubles) {
    json j = Level();
    j["ballColor"] = "1122334411";
    j["completeType"] = 3;
    // The dump writes this as 40.0, so the reader has to accept a fractional number type as long
    // as its fraction is zero; 1.5 is refused in the table of bad files below.
    j["ballNum"] = 40.0;  // a writer that keeps every number as a double
    GameLevelConfig c = Parse(j);
    EXPECT_EQ(c.ballNum, 40);
    // One colour for each digit, in order. The text has ten digits and the level forty balls, and
    // the queue is still ten long: it is not filled up to ballNum.
    EXPECT_EQ(BallColorQueue(c), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1}));
}

TEST(GameLevelConfig, RefusesBadFilesNamingTheMember) {
    // Each case spoils one member of an otherwise valid level, so the message can only come from
    // that member. Erased members are read as empty text or 0 and then fail the same checks:
    // without colorNum the message speaks of 0, outside 1 to 4.
    struct Case {
        std::function<void(json&)> change;
        // The start of the expected message; several entries stop before its end. Positions in
        // ballColor count from 1, so in 12a3 the letter is character 3. Bytes that are not plain
        // ASCII are shown as hex, a line break in a value is shown as a space, and a very long
        // value is cut off with dots, which keeps the message to one short line.
        const char* error;
    } cases[] = {
        {[](json& j) { j["level"] = "12"; }, "LevelData12: level: expected a whole number, found text"},
        {[](json& j) { j["ballNum"] = 1.5; }, "LevelData12: ballNum: expected a whole number, found 1.5"},
        {[](json& j) { j["map"] = 3000000000LL; }, "LevelData12: map: number 3000000000 is out of range"},
        {[](json& j) { j["colorNum"] = true; },
         "LevelData12: colorNum: expected a whole number, found a boolean"},
        {[](json& j) { j["time"] = 30; }, "LevelData12: time: expected text, found a whole number"},
        {[](json& j) { j["ballSpeed"] = nullptr; }, "LevelData12: ballSpeed: expected text, found null"},
        {[](json& j) { j["shootPos"] = "0,0"; }, "LevelData12: shootPos: expected an object, found text"},
        {[](json& j) { j["specialBalls"] = json::object(); },
         "LevelData12: specialBalls: expected an array, found an object"},
        {[](json& j) { j["specialBalls"][1] = "snow"; },
         "LevelData12: specialBalls[1]: expected an object, found text"},
        {[](json& j) { j["specialBalls"][2]["ballPos"] = 2; },
         "LevelData12: specialBalls[2].ballPos: expected text"},
        {[](json& j) { j["ballContinueNums"][0]["gailv"] = 10; },
         "LevelData12: ballContinueNums[0].gailv: expected text"},
        // numbers held as text
        {[](json& j) { j["time"] = "90s"; }, "LevelData12: time: '90s' is not a number of seconds"},
        {[](json& j) { j["time"] = "-5"; }, "LevelData12: time: '-5' is not a number of seconds"},
        {[](json& j) { j["ballSpeed"] = "fast"; }, "LevelData12: ballSpeed: 'fast' is not a decimal number"},
        {[](json& j) { j["ballSpeed"] = ""; }, "LevelData12: ballSpeed: '' is not a decimal number"},
        {[](json& j) { j["ballSpeed"] = "0,9"; }, "LevelData12: ballSpeed: '0,9' is not a decimal number"},
        {[](json& j) { j["ballSpeed"] = "0.9\nfast"; },
         "LevelData12: ballSpeed: '0.9 fast' is not a decimal number"},
        {[](json& j) { j["ballSpeed"] = std::string(5000, '9') + "x"; },
         "LevelData12: ballSpeed: '999999999999999999999999999999999999999999999999999999999999...' is not"},
        {[](json& j) { j.erase("ballSpeed"); }, "LevelData12: ballSpeed: '' is not a decimal number"},
        {[](json& j) { j["shootPos"]["z"] = "1e999"; },
         "LevelData12: shootPos.z: '1e999' is not a decimal number"},
        {[](json& j) { j["levelScore"]["three"] = "many"; },
         "LevelData12: levelScore.three: 'many' is not a decimal number"},
        {[](json& j) { j["collectNums"] = "3//7"; },
         "LevelData12: collectNums: '3//7' is not a list of queue positions"},
        {[](json& j) { j["collectNums"] = "0/4"; }, "LevelData12: collectNums: '0/4' is not a list"},
        {[](json& j) { j["ballColor"] = "12a3"; },
         "LevelData12: ballColor: character 3 ('a') is not a colour digit 1 to 4"},
        {[](json& j) { j["ballColor"] = "1250"; },
         "LevelData12: ballColor: character 3 ('5') is not a colour digit"},
        {[](json& j) { j["ballColor"] = "12颜色"; },
         "LevelData12: ballColor: character 3 (byte 0xE9) is not a colour digit"},
        {[](json& j) { j["colorNum"] = 0; }, "LevelData12: colorNum: 0 is outside 1 to 4"},
        {[](json& j) { j["colorNum"] = 5; }, "LevelData12: colorNum: 5 is outside 1 to 4"},
        {[](json& j) { j.erase("colorNum"); }, "LevelData12: colorNum: 0 is outside 1 to 4"},
        {[](json& j) { j["completeType"] = 7; }, "LevelData12: completeType: 7 is not a goal (1 to 4)"},
        {[](json& j) { j["ballNum"] = -1; }, "LevelData12: ballNum: -1 is outside 0 to 100000"},
        {[](json& j) { j["ballNum"] = 2000000000; }, "LevelData12: ballNum: 2000000000 is outside"},
        {[](json& j) { j["specialBalls"][0]["ballPos"] = "a-1"; },
         "LevelData12: specialBalls[0].ballPos: 'a' is not a list of queue positions"},
        {[](json& j) { j["specialBalls"][0]["ballPos"] = "-1"; },
         "LevelData12: specialBalls[0].ballPos: no queue position given"},
        {[](json& j) { j["specialBalls"][2]["ballPos"] = "two-0"; },
         "LevelData12: specialBalls[2].ballPos: 'two' is not a decimal integer"},
        {[](json& j) { j["specialBalls"][2]["ballPos"] = "99999-0"; },
         "LevelData12: specialBalls[2].ballPos: 99999 is above the limit of 1000"},
        {[](json& j) { j["specialBalls"][1]["ballName"] = "shitou"; },
         "LevelData12: specialBalls[1].ballName: 'shitou' is listed twice"},
        {[](json& j) { j["ballContinueNums"][1]["gailv"] = "ten"; },
         "LevelData12: ballContinueNums[1].gailv: 'ten' is not a decimal integer"},
        {[](json& j) { j["ballContinueNums"][1]["gailv"] = "2000000000"; },
         "LevelData12: ballContinueNums[1].gailv: 2000000000 is above the limit"},
    };
    for (auto& c : cases) {
        json j = Level();
        c.change(j);
        GameLevelConfig out;
        // A value that the test level does not contain (it has 12), so a parser that filled the
        // caller's record before it had finished checking would be noticed.
        out.level = -99;
        std::string error;
        EXPECT_FALSE(ParseGameLevelConfig(j.dump(), "LevelData12", out, error)) << c.error;
        // A prefix test: the message must begin with the expected text. Both texts are printed on
        // failure because the cases have no names.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "expected: " << c.error << "\n     got: " << error;
        EXPECT_EQ(out.level, -99) << "a refused file leaves the record alone";
    }
}

TEST(GameLevelConfig, RefusesTextThatIsNotAJsonObject) {
    // The text is a std::string because the nesting cases are built at run time and one case holds
    // a byte that is not valid UTF-8. The two nesting cases go past the limit of 32 by a lot
    // (100000 levels) and by a little (40 arrays inside an object); the first would be a danger to
    // the stack of a parser that recursed without a limit.
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "LevelData12: not valid JSON: "},
        {"{\"level\": 1", "LevelData12: not valid JSON: "},
        {"{\"level\": 1} trailing", "LevelData12: not valid JSON: "},
        {"[1, 2]", "LevelData12: expected a JSON object, found an array"},
        {"\"level\"", "LevelData12: expected a JSON object, found text"},
        {"{\"a\":\"\xff\"}", "LevelData12: not valid JSON: "},
        {std::string(100000, '[') + std::string(100000, ']'),
         "LevelData12: not valid JSON: nested more than 32"},
        {"{\"x\":" + std::string(40, '[') + std::string(40, ']') + "}",
         "LevelData12: not valid JSON: nested more than 32"},
    };
    for (auto& c : cases) {
        GameLevelConfig out;
        std::string error;
        EXPECT_FALSE(ParseGameLevelConfig(c.text, "LevelData12", out, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // Parser messages can hold line breaks, and this one has to stay on a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A byte-order mark before the object is fine.
    GameLevelConfig out;
    std::string error;
    // The mark is the three bytes EF BB BF; the object behind it is the ordinary valid level.
    EXPECT_TRUE(ParseGameLevelConfig("\xEF\xBB\xBF" + Level().dump(), "LevelData12", out, error)) << error;
}

TEST(LevelTextNumbers, DragonflyPositionsAndTimeLimit) {
    GameLevelConfig c;
    c.collectNums = "3/7/11";
    EXPECT_EQ(CollectPositions(c), (std::vector<int>{3, 7, 11}));
    c.collectNums = "";
    // Empty text means no positions, which differs from a list with an empty part: 3//7 is refused
    // when the file is read.
    EXPECT_TRUE(CollectPositions(c).empty());
    c.time = "";
    // An empty time is allowed and stands for a limit of 60; text with a number replaces it.
    EXPECT_EQ(LevelTimeLimit(c), 60);
    c.time = "90";
    EXPECT_EQ(LevelTimeLimit(c), 90);
}

TEST(LevelTextNumbers, BallPosReadsOnlyThePartBeforeTheFirstDash) {
    // The head is what stands before the first dash, or the whole text if there is none. With
    // 3/10-1-7 the later dash changes nothing, and a leading dash leaves an empty head.
    EXPECT_EQ(BallPosHead("4/9-1"), "4/9");
    EXPECT_EQ(BallPosHead("2-0"), "2");
    EXPECT_EQ(BallPosHead("3/10-1-7"), "3/10");
    EXPECT_EQ(BallPosHead("7"), "7");
    EXPECT_EQ(BallPosHead("-3"), "");

    GameLevelConfig c;
    // Goal 3 keeps dragonflies out, so the list below holds special balls alone.
    c.completeType = 3;
    c.specialBalls = {{0, "shitou", "4/9-1"}, {0, "jiansu", "2-0"}};
    auto placed = PlacedSpecialBalls(c);
    // One result from two entries, because jiansu is a timed buff and has no place in the queue.
    // Its head, 2, is a count and not a position.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].kind, "shitou");
    EXPECT_EQ(placed[0].positions, (std::vector<int>{4, 9}));
    EXPECT_EQ(PlacedSpecialAt(placed, 3), "shitou");  // queue index 3 is position 4
    // The lookup takes an index from 0 while the text counts from 1, so index 8 is position 9.
    EXPECT_EQ(PlacedSpecialAt(placed, 8), "shitou");
    EXPECT_EQ(PlacedSpecialAt(placed, 1), "");  // "jiansu" 2-0 places nothing...
    EXPECT_EQ(TimedBuffBag(c.specialBalls),
              (std::vector<std::string>{"jiansu", "jiansu"}));  // ...it is two buffs
}

TEST(LevelTextNumbers, FirstClaimOfAPositionWins) {
    GameLevelConfig c;
    // Goal 2 brings the dragonflies in, and they claim their positions before the listed balls do.
    // After them the entries claim in list order.
    c.completeType = 2;
    c.collectNums = "5/12";
    // Position 5 is wanted by a dragonfly and by snow, position 6 by snow and by tengman. The
    // earlier claim holds in both cases, and the later kind keeps the positions that are still
    // free, such as 7 for tengman.
    c.specialBalls = {{0, "snow", "5/6"}, {0, "tengman", "6/7"}};
    auto placed = PlacedSpecialBalls(c);
    EXPECT_EQ(PlacedSpecialAt(placed, 4), "qingting");
    EXPECT_EQ(PlacedSpecialAt(placed, 11), "qingting");
    EXPECT_EQ(PlacedSpecialAt(placed, 5), "snow");
    EXPECT_EQ(PlacedSpecialAt(placed, 6), "tengman");
    // Dragonflies come only with goal 2.
    c.completeType = 1;
    // With another goal collectNums is not used, even though it is still filled in, so position 5
    // falls to snow.
    EXPECT_EQ(PlacedSpecialAt(PlacedSpecialBalls(c), 4), "snow");
}

TEST(LevelTextNumbers, TimedBuffBag) {
    // The number before the dash says how many times a buff goes into the bag: 2-0, 0-0 and 1-0
    // give two daotui, no jiansu and one zanting. What follows the dash adds nothing, as 0-5
    // shows.
    struct Case {
        std::vector<SpecialBall> entries;
        std::vector<std::string> bag;
    } cases[] = {
        {{{0, "daotui", "2-0"}, {0, "jiansu", "0-0"}, {0, "zanting", "1-0"}},
         {"daotui", "daotui", "zanting"}},
        {{{0, "zanting", "1"}, {0, "daotui", "1"}}, {"daotui", "zanting"}},  // bag order is fixed
        {{{0, "jiansu", "2"}, {0, "jiansu", "5"}}, {"jiansu", "jiansu"}},  // the first entry of a name counts
        {{{0, "bomb", "3"}}, {}},                                          // counted, but no buff kind
        {{{0, "bomb", "0"}, {0, "daotui", "0-5"}}, {}},                    // total 0: empty
        {{{0, "snow", "3/4"}, {0, "shitou", "9"}}, {}},                    // placed kinds do not count
        {{}, {}},
    };
    // Vectors compare element by element, so the order inside the bag is checked too.
    for (auto& c : cases) EXPECT_EQ(TimedBuffBag(c.entries), c.bag);
}

TEST(LevelTextNumbers, RunLengthBag) {
    // Counts how often a run length occurs, so the larger bag can be checked without relying on
    // its order.
    auto count = [](const std::vector<int>& bag, int length) {
        return std::count(bag.begin(), bag.end(), length);
    };
    // The fallback bag, in which the five lengths are equally likely. It is expected whenever the
    // weights leave nothing to draw from.
    const std::vector<int> equal = {1, 2, 3, 4, 5};
    EXPECT_EQ(RunLengthBag({}), equal);
    EXPECT_EQ(RunLengthBag({{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}}), equal);
    // The weights add up to -4 + 3 = -1, which is not above zero, so the fallback is used and
    // length 2 does not get its three places.
    EXPECT_EQ(RunLengthBag({{"1", "-4"}, {"2", "3"}}), equal);  // the sum decides
    // Weight only on lengths that do not exist: still something to draw from.
    EXPECT_EQ(RunLengthBag({{"", "10"}, {"6", "40"}, {"1", "0"}}), equal);

    auto bag = RunLengthBag({{"1", "10"}, {"2", "20"}, {"3", "40"}, {"4", "20"}, {"5", "10"}});
    // A length goes into the bag as many times as its weight, and 10 + 20 + 40 + 20 + 10 makes
    // 100. A draw from the bag then follows the weights.
    EXPECT_EQ(bag.size(), 100u);
    EXPECT_EQ(count(bag, 3), 40);
    EXPECT_EQ(count(bag, 5), 10);

    // A length without an entry has weight 0; the first entry of a length counts; other nums are unused.
    bag = RunLengthBag({{"2", "3"}, {"2", "9"}, {"7", "50"}, {"4", "-1"}});
    EXPECT_EQ(bag, (std::vector<int>{2, 2, 2}));
}
