// One set of level rules for the editor's panel, the level table (mctool levels) and the game's reader:
// each configuration the panel once let through and the table refused is now judged alike by all three,
// in the same words; every range comes from one table; a path that is no track is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "TestFolder.h"
#include "editor/LevelEditDoc.h"
#include "frame/LevelFiles.h"
#include "frame/TextNumber.h"
#include "mctool/LevelTable.h"
#include "track/LevelRules.h"
#include "track/PathShape.h"

namespace fs = std::filesystem;
using Severity = LevelRules::Severity;

namespace {

const std::vector<std::string> kColumns = {
    "level",   "label",     "shape",      "params", "shootX",   "shootY",      "colorNum",
    "ballNum", "ballSpeed", "runWeights", "goal",   "time",     "dragonflies", "ballColor",
    "snow",    "tengman",   "wenhao",     "shitou", "yanjiang", "thunder",     "jiansu",
    "zanting", "daotui",    "star1",      "star2",  "star3",    "map"};
using Row = std::map<std::string, std::string>;

// A row that keeps every rule: a serpentine with the shooter below it, snow at 6 and 21.
Row GoodRow(int level) {
    Row r{{"level", std::to_string(level)},
          {"label", "2"},
          {"shape", "serpentine"},
          {"params", "x0=-2.55 x1=2.55 top=2.96 rows=7 gap=0.69 from=1 entry=7.78"},
          {"shootX", "-0.87"},
          {"shootY", "-2.98"},
          {"colorNum", "4"},
          {"ballNum", "120"},
          {"ballSpeed", "0.45"},
          {"runWeights", "10/20/40/20/10"},
          {"goal", "clear"},
          {"snow", "6/21"},
          {"star1", "1000"},
          {"star2", "2000"},
          {"star3", "3000"},
          {"map", "1"}};
    if (level <= 3) r["colorNum"] = "3", r["ballNum"] = "6", r["ballColor"] = "112233", r["snow"] = "";
    return r;
}

xlsx::Sheet SheetOf(const Row& row) {
    xlsx::Sheet s;
    s.name = "Levels";
    s.rows.push_back(kColumns);
    std::vector<std::string> cells;
    for (const std::string& c : kColumns) cells.push_back(row.count(c) ? row.at(c) : "");
    s.rows.push_back(cells);
    return s;
}

// The table's reading of one row: its configuration, or the reasons it was refused.
bool ReadRow(const Row& row, GameLevelConfig& out, std::vector<std::string>& errors) {
    std::vector<LevelTableRow> rows;
    bool ok = ReadLevelTable(SheetOf(row), rows, errors);
    if (ok) out = rows.at(0).config;
    return ok;
}

bool Lists(const LevelRules::Report& r, const std::string& field, const std::string& text, Severity s) {
    for (const LevelRules::Problem& p : r.Of(field))
        if (p.text == text && p.severity == s) return true;
    return false;
}

std::string Listed(const LevelRules::Report& r) {
    std::string t;
    for (const LevelRules::Problem& p : r.problems) t += "\n  " + p.field + ": " + p.text;
    return t.empty() ? " nothing" : t;
}

class LevelRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = mc::test::TestFolder("mc_level_rules");
        mc::test::FreshFolder(dir_);
        fs::create_directories(dir_ / "content");
    }
    void TearDown() override { mc::test::RemoveFolder(dir_); }
    // Opens a configuration in the editor as a hand-made file of the content folder.
    void OpenInEditor(const GameLevelConfig& c, LevelEditDoc& doc) {
        // A folder of its own each time: an earlier edit's autosave would open instead.
        mc::test::FreshFolder(dir_ / "content");
        std::ofstream(dir_ / "content" / LevelFiles::DataFile(c.level)) << GameLevelConfigToJson(c);
        std::string note;
        ASSERT_TRUE(doc.Open(c.level, (dir_ / "content").string(), "", note)) << note;
    }
    fs::path dir_;
};

}  // namespace

// The configurations the panel once accepted and the table refused: the table and the editor now list
// the same rule in the same words, and the game judges it with the same severity (an Error it refuses,
// a Design rule it plays with a warning).
TEST_F(LevelRulesTest, TheTableTheEditorAndTheGameJudgeAlike) {
    struct Case {
        const char* what;
        int level;
        Row sheet;                                               // cells changed from the good row
        std::vector<std::pair<std::string, std::string>> panel;  // the same through the panel, in order
        const char* field;
        const char* column;
        std::string text;
        Severity severity;
    };
    const std::vector<Case> cases{
        {"a fixed queue on level 50",
         50,
         {{"ballColor", "1122"}},
         {{"ballColor", "1122"}},
         "ballColor",
         "ballColor",
         "ballColor is only played on levels 1-3",
         Severity::Design},
        {"fixed colours above colorNum",
         2,
         {{"colorNum", "2"}},
         {{"colorNum", "2"}},
         "ballColor",
         "ballColor",
         "ballColor may hold only the digits 1-2 (colorNum), got '112233'",
         Severity::Design},
        {"ballNum not the fixed queue's length",
         2,
         {{"ballNum", "10"}},
         {{"ballNum", "10"}},
         "ballColor",
         "ballColor",
         "ballColor holds 6 balls but ballNum is 10",
         Severity::Design},
        {"dragonflies on a clear-all level",
         50,
         {{"dragonflies", "8/30"}},
         {{"collectNums", "8/30"}},
         "collectNums",
         "dragonflies",
         "dragonflies are only for the dragonfly goal",
         Severity::Design},
        {"a dragonfly goal without dragonflies",
         50,
         {{"goal", "dragonfly"}},
         {{"completeType", "2"}},
         "collectNums",
         "dragonflies",
         "the dragonfly goal needs dragonfly positions",
         Severity::Design},
        {"time on a clear-all level",
         50,
         {{"time", "60"}},
         {{"time", "60"}},
         "time",
         "time",
         "time is only for the timer goal",
         Severity::Design},
        {"a special past the queue's end",
         50,
         {{"snow", "6/200"}},
         {{"snow", "6/200"}},
         "snow",
         "snow",
         "snow: position 200 is outside the queue 1-120",
         Severity::Design},
        {"two specials at one place",
         50,
         {{"shitou", "21"}},
         {{"shitou", "21"}},
         "shitou",
         "shitou",
         "shitou: queue position 21 already holds snow",
         Severity::Design},
        {"every run weight 0",
         50,
         {{"runWeights", "0/0/0/0/0"}},
         {{"weight1", "0"}, {"weight2", "0"}, {"weight3", "0"}, {"weight4", "0"}, {"weight5", "0"}},
         "weight1",
         "runWeights",
         "the run weights add up to 0: every run length would be equally likely",
         Severity::Design},
        {"the boss goal",
         50,
         {{"goal", "boss"}},
         {{"completeType", "4"}},
         "completeType",
         "goal",
         "the boss goal (4) is only for a level with a boss",
         Severity::Design},
        {"a chain speed of 0.07",
         50,
         {{"ballSpeed", "0.07"}},
         {{"ballSpeed", "0.07"}},
         "ballSpeed",
         "ballSpeed",
         "ballSpeed must be 0.1-5, got 0.07",
         Severity::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLevelConfig good;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRow(GoodRow(c.level), good, errors)) << errors[0];
        ASSERT_TRUE(LevelRules::CheckConfig(good, c.level).Ok())
            << Listed(LevelRules::CheckConfig(good, c.level));

        // The table refuses the row, naming the cell.
        Row bad = GoodRow(c.level);
        for (auto& [column, value] : c.sheet) bad[column] = value;
        GameLevelConfig ignored;
        EXPECT_FALSE(ReadRow(bad, ignored, errors));
        const size_t at =
            static_cast<size_t>(std::find(kColumns.begin(), kColumns.end(), c.column) - kColumns.begin());
        const std::string cell = "Levels!" + ColumnLetters(at) + "2: ";
        // The table has no boss goal to name; every other rule it words as the others do.
        const std::string expected = c.sheet.count("goal") && c.sheet.at("goal") == "boss"
                                         ? cell + "goal must be clear, timer or dragonfly, got 'boss'"
                                         : cell + c.text;
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end())
            << "the table said: " << (errors.empty() ? "nothing" : errors[0]);

        // The panel: an Error is refused in these words; a Design rule is taken and listed by its field.
        LevelEditDoc doc;
        OpenInEditor(good, doc);
        std::string error;
        bool set = true;
        for (auto& [field, value] : c.panel) set = doc.SetField(field, value, error) && set;
        if (c.severity == Severity::Error) {
            EXPECT_FALSE(set);
            EXPECT_EQ(error, c.text);
        } else {
            EXPECT_TRUE(set) << error;
            EXPECT_TRUE(Lists(doc.Rules(), c.field, c.text, c.severity))
                << "the editor lists" << Listed(doc.Rules());
        }

        // The game's reader judges the file the editor would save by the same rules (the refused speed
        // written in by hand).
        GameLevelConfig file;
        ASSERT_TRUE(ParseGameLevelConfig(doc.DataText(), "edit", file, error)) << error;
        if (c.severity == Severity::Error) file.ballSpeed = c.panel.back().second;
        LevelRules::Report game = LevelRules::CheckConfig(file, c.level);
        EXPECT_TRUE(Lists(game, c.field, c.text, c.severity)) << "the game finds" << Listed(game);
        EXPECT_EQ(game.Playable(), c.severity == Severity::Design);
    }
}

// Every field's range is one entry of one table: its ends are taken, a step beyond is refused in the
// same words by the panel and by the rules the table and the game apply.
TEST_F(LevelRulesTest, EveryRangeComesFromOneTable) {
    GameLevelConfig good;
    std::vector<std::string> errors;
    Row base = GoodRow(50);
    base["goal"] = "timer";
    base["time"] = "60";
    ASSERT_TRUE(ReadRow(base, good, errors)) << errors[0];
    for (const LevelRules::Range& r : LevelRules::Ranges()) {
        if (r.kind == LevelRules::Kind::Text || r.kind == LevelRules::Kind::Digits ||
            r.kind == LevelRules::Kind::Positions)
            continue;
        SCOPED_TRACE(r.field);
        const double step = r.kind == LevelRules::Kind::Decimal ? 0.01 : 1;
        for (double v : {r.min, r.max, r.min - step, r.max + step}) {
            const bool inside = v >= r.min && v <= r.max;
            const std::string text = LevelRules::OutOfRange(r, v);
            EXPECT_EQ(text.empty(), inside) << v << ": " << text;
            const std::string value = r.kind == LevelRules::Kind::Decimal
                                          ? LevelFileNumber(v)
                                          : std::to_string(static_cast<int>(v));
            LevelEditDoc doc;
            OpenInEditor(good, doc);
            std::string error;
            EXPECT_EQ(doc.SetField(r.field, value, error), inside) << value << ": " << error;
            if (!inside) {
                EXPECT_EQ(error, text);
            }
            // The table's cell of the same name, where the sheet has one.
            if (std::find(kColumns.begin(), kColumns.end(), r.field) == kColumns.end()) continue;
            Row row = base;
            row[r.field] = value;
            GameLevelConfig read;
            errors.clear();
            ReadRow(row, read, errors);
            const bool named = std::find_if(errors.begin(), errors.end(), [&](const std::string& e) {
                                   return e.size() > text.size() &&
                                          e.compare(e.size() - text.size(), text.size(), text) == 0;
                               }) != errors.end();
            if (!inside) {
                EXPECT_TRUE(named) << value << ": " << (errors.empty() ? "nothing" : errors[0]);
            }
        }
    }
    // The decimal ends are compared as the files' floats: "0.1" is a speed, "0.099" is not.
    const LevelRules::Range* speed = LevelRules::FindRange("ballSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(LevelRules::OutOfRange(*speed, 0.1f), "");
    EXPECT_EQ(LevelRules::OutOfRange(*speed, 0.099), "ballSpeed must be 0.1-5, got 0.099");
    EXPECT_EQ(LevelRules::OutOfRange(*speed, -5), "ballSpeed must be 0.1-5, got -5");
    EXPECT_EQ(LevelRules::OutOfRange(*speed, 1e30), "ballSpeed must be 0.1-5, got 1e+30");
}

// A path that is no track: too few points, a point far off the field, points on one another. The game
// refuses them (an Error); a good path has no problem.
TEST(LevelRules, APathThatIsNoTrackIsRefused) {
    using V = mc::Vec3;
    std::vector<V> serpentine;
    std::string why;
    ASSERT_TRUE(PathShape::Build("serpentine", "", serpentine, why)) << why;
    struct Case {
        const char* what;
        std::vector<V> controls;
        const char* text;  // "" when the path is a track
    };
    const Case cases[] = {
        {"the starter serpentine", serpentine, ""},
        {"two points", {V(0, 0, 0), V(1, 0, 0)}, "the path has 2 points; it needs at least 3"},
        {"three identical points",
         {V(1, 2, 0), V(1, 2, 0), V(1, 2, 0)},
         "the track is 0 long: its points lie on one another (at least 1)"},
        {"a point 1e30 away",
         {V(0, 0, 0), V(1e30f, 0, 0), V(2, 0, 0)},
         "path point 1 at (1e+30, 0) is far off the field (at most 100 from its middle)"},
        {"a short straight that is still a track", {V(0, 0, 0), V(0.75f, 0, 0), V(1.5f, 0, 0)}, ""},
    };
    for (const Case& c : cases) {
        LevelRules::Report r = LevelRules::CheckPath(c.controls);
        if (*c.text == 0) {
            EXPECT_TRUE(r.Ok()) << c.what << Listed(r);
            continue;
        }
        ASSERT_EQ(r.problems.size(), 1u) << c.what << Listed(r);
        EXPECT_EQ(r.problems[0].text, c.text) << c.what;
        EXPECT_EQ(r.problems[0].severity, Severity::Error) << c.what;
        EXPECT_EQ(r.problems[0].field, "path") << c.what;
    }
}
