// The level table reader behind "mctool levels": a good row becomes the files the game reads, every bad
// cell is named by sheet, row and column, and the path rules are applied to each row's shape.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "ZipFixture.h"
#include "mctool/LevelTable.h"
#include "track/PathRules.h"
#include "track/PathShape.h"
#include "track/TrackFile.h"

namespace {

// The order fixes the letters in the expected messages: colorNum is seventh, hence G, and map is
// the 27th, hence AA. Inserting a column shifts each later one.
const std::vector<std::string> kColumns = {
    "level",   "label",     "shape",      "params", "shootX",   "shootY",      "colorNum",
    "ballNum", "ballSpeed", "runWeights", "goal",   "time",     "dragonflies", "ballColor",
    "snow",    "tengman",   "wenhao",     "shitou", "yanjiang", "thunder",     "jiansu",
    "zanting", "daotui",    "star1",      "star2",  "star3",    "map"};

using Row = std::map<std::string, std::string>;

// A serpentine that keeps every path rule, with the shooter below it.
Row GoodRow(int level) {
    // The lowest of the 7 rows lies at 2.96 - 6 * 0.69 = -1.18, so a shooter at y -2.98 is 1.80
    // below it, more than the 1.20 demanded. Columns not named here become empty cells. Tests
    // change single cells of this row, so it must stay valid on its own for an ordinary level.
    return {{"level", std::to_string(level)},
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
            {"jiansu", "2"},
            {"star1", "1000"},
            {"star2", "2000"},
            {"star3", "3000"},
            {"map", "1"}};
}

xlsx::Sheet SheetOf(const std::vector<Row>& rows) {
    xlsx::Sheet s;
    s.name = "Levels";
    s.rows.push_back(kColumns);
    for (const Row& r : rows) {
        std::vector<std::string> cells;
        // Cells follow kColumns, not the map's order. A key that is no column there is dropped
        // without a word, so a row using "track" needs a sheet built another way.
        for (const std::string& c : kColumns) cells.push_back(r.count(c) ? r.at(c) : "");
        s.rows.push_back(cells);
    }
    return s;
}

}  // namespace

TEST(LevelTable, GoodRowsBecomeTheGamesFiles) {
    Row timed = GoodRow(7);
    timed["goal"] = "timer";
    timed["time"] = "90";
    Row flies = GoodRow(11);
    flies["goal"] = "dragonfly";
    flies["dragonflies"] = "8/20/33";
    flies["snow"] = "";
    // A level with its colours written out. The queue is cut to 6 balls, so snow is cleared too:
    // its position 21 would lie outside 1-6.
    Row fixed = GoodRow(2);
    fixed["colorNum"] = "3";
    fixed["ballNum"] = "6";
    fixed["ballColor"] = "112233";
    fixed["snow"] = "";
    fixed["jiansu"] = "";
    std::vector<LevelTableRow> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadLevelTable(SheetOf({GoodRow(4), timed, flies, fixed}), out, errors))
        << (errors.empty() ? "" : errors[0]);
    // The rows were given as levels 4, 7, 11 and 2; the results keep the sheet's order and are not
    // sorted by level.
    ASSERT_EQ(out.size(), 4u);
    const GameLevelConfig& c = out[0].config;
    EXPECT_EQ(c.level, 4);
    EXPECT_EQ(c.completeType, 3);
    EXPECT_EQ(c.ballNum, 120);
    EXPECT_EQ(c.colorNum, 4);
    EXPECT_EQ(c.ballSpeed, "0.45");
    EXPECT_EQ(c.shootPos.x, "-0.87");
    EXPECT_EQ(c.levelScore.three, "3000");
    // runWeights 10/20/40/20/10 becomes one entry per run length from 1 to 5, so index 2 is length
    // 3 with weight 40.
    ASSERT_EQ(c.ballContinueNums.size(), 5u);
    EXPECT_EQ(c.ballContinueNums[2].num, "3");
    EXPECT_EQ(c.ballContinueNums[2].gailv, "40");
    ASSERT_EQ(c.specialBalls.size(), 2u);
    EXPECT_EQ(c.specialBalls[0].ballName, "snow");
    EXPECT_EQ(BallPosHead(c.specialBalls[0].ballPos), "6/21");
    EXPECT_EQ(c.specialBalls[1].ballName, "jiansu");
    EXPECT_EQ(BallPosHead(c.specialBalls[1].ballPos), "2");
    // snow lists places in the queue, but jiansu is a count: its "2" puts two entries in the bag.
    EXPECT_EQ(TimedBuffBag(c.specialBalls).size(), 2u);
    EXPECT_EQ(out[1].config.completeType, 1);
    EXPECT_EQ(LevelTimeLimit(out[1].config), 90);
    EXPECT_EQ(out[2].config.completeType, 2);
    EXPECT_EQ(CollectPositions(out[2].config), (std::vector<int>{8, 20, 33}));
    // Each digit of "112233" is the colour of one ball, in queue order.
    EXPECT_EQ(BallColorQueue(out[3].config), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    // The path as written is the shape the rules passed.
    std::vector<mc::Vec3> pts = LevelPathPoints(out[0].path);
    EXPECT_GE(pts.size(), kMinPathPoints);
    // Run on the points read back from the written path, so a loss in turning coordinates into
    // text would show here. The shooter is the one from GoodRow.
    EXPECT_TRUE(PathRules::Check(pts, {-0.87f, -2.98f, 0}, 4).Ok());
    EXPECT_GE(out[0].pathLength, PathRules::kMinLength);
}

// Each case spoils one cell of a good row, so the first error must be about that cell. Row 1 holds
// the headings, which makes the data row 2.
TEST(LevelTable, BadCellsAreNamedBySheetRowAndColumn) {
    struct Case {
        const char* column;
        const char* value;
        const char* message;  // the whole reason for row 2
    };
    // Some faults come from cells taken together and are reported at the first of them: star2 =
    // 500 is named at star1's column X, and a bad shootY at shootX's column E. The shitou case
    // clashes with snow's 6/21. For shootY -1.2 the nearest track point is 0.02 away in both x and
    // y, which makes 0.028, shown as 0.03.
    const Case cases[] = {
        {"colorNum", "7", "Levels!G2: colorNum must be 1-4, got 7"},
        {"ballNum", "many", "Levels!H2: ballNum must be a whole number, got 'many'"},
        {"ballSpeed", "9", "Levels!I2: ballSpeed must be 0.1-5, got 9"},
        {"runWeights", "10/20/40",
         "Levels!J2: runWeights must be five whole numbers joined by '/' (lengths 1-5), got '10/20/40'"},
        {"runWeights", "0/0/0/0/0",
         "Levels!J2: the run weights add up to 0: every run length would be equally likely"},
        {"runWeights", "0/0/-1/0/5", "Levels!J2: weight3 must be 0-10000, got -1"},
        {"goal", "boss", "Levels!K2: goal must be clear, timer or dragonfly, got 'boss'"},
        {"time", "90", "Levels!L2: time is only for the timer goal"},
        {"dragonflies", "5", "Levels!M2: dragonflies are only for the dragonfly goal"},
        {"ballColor", "1122", "Levels!N2: ballColor is only played on levels 1-3"},
        {"snow", "6/200", "Levels!O2: snow: position 200 is outside the queue 1-120"},
        {"shitou", "21", "Levels!R2: shitou: queue position 21 already holds snow"},
        {"jiansu", "x", "Levels!U2: jiansu must be a whole number, got 'x'"},
        {"star2", "500", "Levels!X2: star scores must rise: star1 < star2 < star3, got 1000, 500, 3000"},
        {"level", "100000", "Levels!A2: level 100000 is not a level number (1-99999)"},
        {"shape", "spirl", "Levels!C2: unknown shape 'spirl' (spiral, serpentine, double, figure8)"},
        {"params", "gap=0.69 gap=0.7", "Levels!D2: parameter 'gap' is given twice"},
        {"params", "rows=three", "Levels!D2: parameter 'rows' needs a number, got 'three'"},
        {"shootY", "-1.2",
         "Levels!E2: the shooter at (-0.87, -1.20) is 0.03 from the track at (-0.85, -1.18) (at least 1.20)"},
    };
    for (const Case& c : cases) {
        Row r = GoodRow(4);
        r[c.column] = c.value;
        std::vector<LevelTableRow> out;
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadLevelTable(SheetOf({r}), out, errors)) << c.column << "=" << c.value;
        // Fatal on purpose: the next line reads errors[0].
        ASSERT_FALSE(errors.empty()) << c.column << "=" << c.value;
        EXPECT_EQ(errors[0], c.message);
        // A refused table hands back no rows, so a caller cannot go on with half of it.
        EXPECT_TRUE(out.empty());
    }
    // A typo in a parameter name lists the family's parameters.
    Row r = GoodRow(4);
    r["params"] = "rowz=7";
    std::vector<LevelTableRow> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadLevelTable(SheetOf({r}), out, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Levels!D2: unknown parameter 'rowz' for serpentine (x0, x1, top", 0), 0u)
        << errors[0];
}

// A row's path may be a hand-made track it names; the track keeps the same rules as a shape, and the
// name is a plain file name.
TEST(LevelTable, ARowMayNameAHandMadeTrack) {
    namespace fs = std::filesystem;
    const fs::path tracks = zipfixture::TempPath("tracks");
    // Clears what an earlier run may have left, since "nowhere" must not exist as a track.
    fs::remove_all(tracks);
    std::vector<mc::Vec3> good;
    std::string error;
    ASSERT_TRUE(PathShape::Build("serpentine", GoodRow(4)["params"], good, error)) << error;
    // The track holds the same points as GoodRow's shape, so it is known to keep the path rules
    // with that shooter.
    ASSERT_TRUE(TrackFile::Write(tracks.string(), "rows", good, error)) << error;
    // Three equal points can be written as a track file; the fault must be found later, when the
    // row's path is judged.
    ASSERT_TRUE(TrackFile::Write(tracks.string(), "dot", {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}}, error)) << error;
    // Adds the heading after the 27 known columns, which makes "track" column AB.
    auto heading = [](xlsx::Sheet s) {
        s.rows[0].push_back("track");
        return s;
    };
    // Fills the cells from the extended heading row, because SheetOf would drop "track". A refused
    // table comes back as an empty vector, so the callers test for emptiness instead of a flag.
    auto read = [&](Row r, std::vector<std::string>& errors) {
        std::vector<LevelTableRow> out;
        xlsx::Sheet s = heading(SheetOf({}));
        std::vector<std::string> cells;
        for (const std::string& c : s.rows[0]) cells.push_back(r.count(c) ? r.at(c) : "");
        s.rows.push_back(cells);
        bool ok = ReadLevelTable(s, out, errors, tracks.string());
        return ok ? out : std::vector<LevelTableRow>{};
    };
    Row r = GoodRow(4);
    // A row names either a shape or a track, so both shape cells must be empty for the track to
    // count.
    r["shape"] = r["params"] = "";
    r["track"] = "rows";
    std::vector<std::string> errors;
    std::vector<LevelTableRow> out = read(r, errors);
    ASSERT_EQ(out.size(), 1u) << errors[0];
    EXPECT_EQ(out[0].track, "rows");
    // An equal count shows that the track's points reach the level path without being thinned out
    // or resampled.
    EXPECT_EQ(LevelPathPoints(out[0].path).size(), good.size());
    struct Case {
        const char* track;
        const char* shape;
        const char* message;
    };
    // "../rows" must fail because of its form, before any question of whether such a file exists.
    // In the first case the track itself is good, and only naming a shape beside it is wrong.
    const Case cases[] = {
        {"rows", "serpentine", "a row's path is a shape or a track, not both"},
        {"nowhere", "", "track nowhere: cannot open"},
        {"../rows", "", "'../rows' is no track name"},
        {"dot", "", "path: the track is 0 long: its points lie on one another"},
    };
    for (const Case& c : cases) {
        Row bad = r;
        bad["track"] = c.track;
        bad["shape"] = c.shape;
        // The list is shared by all reads of this test; emptied here, errors[0] belongs to this
        // case.
        errors.clear();
        EXPECT_TRUE(read(bad, errors).empty()) << c.track;
        ASSERT_FALSE(errors.empty()) << c.track;
        EXPECT_EQ(errors[0].rfind("Levels!AB2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
    fs::remove_all(tracks);
}

TEST(LevelTable, TableWideMistakes) {
    std::vector<LevelTableRow> out;
    std::vector<std::string> errors;
    // A level twice, and rows that each fail on their own are all reported.
    Row bad = GoodRow(9);
    bad["colorNum"] = "0";
    // The second level 4 is on row 3 and points back to row 2; the bad row 4 is still examined
    // after it. Errors come in row order.
    EXPECT_FALSE(ReadLevelTable(SheetOf({GoodRow(4), GoodRow(4), bad}), out, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Levels!A3: level 4 is already on row 2");
    EXPECT_EQ(errors[1], "Levels!G4: colorNum must be 1-4, got 0");
    // A missing column.
    xlsx::Sheet s = SheetOf({GoodRow(4)});
    // Index 6 is colorNum. With its heading gone there is no column letter to name, so the message
    // gives only row 1, and the rows below add no errors of their own.
    s.rows[0][6] = "colours";
    errors.clear();
    EXPECT_FALSE(ReadLevelTable(s, out, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Levels!1: no column 'colorNum'");
    // A path that crosses itself belongs on a crossing level only.
    Row cross = GoodRow(28);
    // Level 28 is a crossing level and 29 is not. The same spiral is read under both numbers, so
    // the level alone decides between passing and failing.
    cross["shape"] = "spiral";
    cross["params"] =
        "cx=-0.12 cy=0.61 rx=2.56 ry=2.32 turns=2.43 gap=0.65 start=90 dir=-1 sq=2.5 entry=7.26 exit=1 "
        "exitAngle=-150 exitLen=3.01";
    cross["shootX"] = "-1.36";
    cross["shootY"] = "-3.26";
    errors.clear();
    EXPECT_TRUE(ReadLevelTable(SheetOf({cross}), out, errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_GT(out[0].crossings, 0);
    cross["level"] = "29";
    errors.clear();
    EXPECT_FALSE(ReadLevelTable(SheetOf({cross}), out, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Levels!C2: path: the path crosses itself at"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("level 29 is not a crossing level"), std::string::npos) << errors[0];
    // And a crossing level must cross.
    Row plain = GoodRow(28);
    errors.clear();
    EXPECT_FALSE(ReadLevelTable(SheetOf({plain}), out, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "Levels!C2: path: level 28 is a crossing level but its path never crosses itself");
}

// Calls the rules directly on built shapes, without a table around them. Each case needs to show
// only its own fragment in the report, since one bad path may break several rules at once.
TEST(PathRules, RefusesPathsUnfitForPlay) {
    struct Case {
        const char* shape;
        const char* params;
        float sx, sy;
        const char* expect;
    };
    // In the last case row 5 lies at 2.96 - 4 * 0.69 = 0.20, exactly the shooter's height. In the
    // pet case the lowest row reaches 1.0 - 5 * 0.7 = -2.5, so the shooter is moved up to 2.5.
    const Case cases[] = {
        // Rows too close for two balls side by side.
        {"serpentine", "x0=-2.5 x1=2.5 top=2.9 rows=8 gap=0.5", -0.8f, -3.2f, "two lanes come within 0.4"},
        // Rows running under the goal banner once the track has shown.
        {"serpentine", "x0=-2.5 x1=2.5 top=3.5 rows=7 gap=0.7 from=1 entry=0", -0.8f, -3.2f,
         "goes under the goal banner"},
        // A short path the opening rush would fill.
        {"serpentine", "x0=-2.5 x1=2.5 top=2.9 rows=3 gap=0.8 entry=1", -0.8f, -3.2f, "shorter than 34.00"},
        // Rows down into the pet's corner.
        {"serpentine", "x0=-2.5 x1=2.5 top=1.0 rows=6 gap=0.7", -0.8f, 2.5f, "under the pet"},
        // The shooter on the track.
        {"serpentine", "x0=-2.55 x1=2.55 top=2.96 rows=7 gap=0.69 from=1 entry=7.78", 0.0f, 0.2f,
         "the shooter at (0.00, 0.20)"},
    };
    for (const Case& c : cases) {
        std::vector<mc::Vec3> pts;
        std::string error;
        ASSERT_TRUE(PathShape::Build(c.shape, c.params, pts, error)) << error;
        PathRules::Report rep = PathRules::Check(pts, {c.sx, c.sy, 0}, 4);
        // The report keeps faults of the path and faults of the shooter's place in two lists; they
        // are joined so that one search covers both.
        std::string all;
        for (const std::string& p : rep.problems) all += p + "; ";
        for (const std::string& p : rep.shooterProblems) all += p + "; ";
        EXPECT_NE(all.find(c.expect), std::string::npos) << c.params << ": " << all;
    }
    // Every fitted shape is a chain of whole quadratic pieces.
    for (const PathShape::Family& f : PathShape::Families()) {
        std::vector<mc::Vec3> pts = PathShape::Build(f, {});
        // Neighbouring quadratic pieces share an end point, so n pieces have 2n + 1 points: 3 for
        // one, 5 for two. An even count would leave a piece unfinished.
        EXPECT_EQ(pts.size() % 2, 1u) << f.name;
        EXPECT_GE(pts.size(), 3u) << f.name;
    }
}

namespace {

std::string Cell(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A workbook with sheet "Levels" holding the rows (inline strings throughout).
std::string Workbook(const std::vector<Row>& rows) {
    std::string data;
    std::vector<std::vector<std::string>> grid = SheetOf(rows).rows;
    for (size_t r = 0; r < grid.size(); ++r) {
        // Sheet rows count from 1, so grid row 0, the headings, is written as row 1.
        data += "<row r=\"" + std::to_string(r + 1) + "\">";
        // Empty cells are left out of the file, so a cell's place is told by its reference alone:
        // column 6 of grid row 1 is written as G2.
        for (size_t c = 0; c < grid[r].size(); ++c)
            if (!grid[r][c].empty()) data += Cell(ColumnLetters(c) + std::to_string(r + 1), grid[r][c]);
        data += "</row>";
    }
    return zipfixture::MakeWorkbook({{"Levels", zipfixture::SheetXml(data)}});
}

// Runs the real program through the shell and returns its exit code, with both output streams
// caught in files. The arguments are split by the shell, so paths in them must hold no blanks.
int RunMctool(const std::string& args, std::string& out, std::string& err) {
    // Names the directory of the built program; without it the current directory is tried.
    const char* bin = std::getenv("MC_BIN_DIR");
    const std::string o = zipfixture::TempPath("levels.out"), e = zipfixture::TempPath("levels.err");
    int status = std::system(
        ((bin ? std::string(bin) : ".") + "/mctool levels " + args + " > " + o + " 2> " + e).c_str());
    out = zipfixture::ReadFile(o);
    err = zipfixture::ReadFile(e);
    // -1 stands for a run that did not exit normally, which differs from both codes the tests
    // expect, 0 and 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MctoolLevels, WritesEveryLevelOrNothing) {
    namespace fs = std::filesystem;
    const fs::path book = zipfixture::TempPath("Levels.xlsx"), dir = zipfixture::TempPath("levels-out");
    fs::remove_all(dir);
    Row bad = GoodRow(5);
    bad["colorNum"] = "7";
    {
        FILE* f = std::fopen(book.c_str(), "wb");
        std::string bytes = Workbook({GoodRow(4), bad});
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string out, err;
    // The row for level 4 is good and its file must still be absent afterwards: one bad row holds
    // back the whole table.
    EXPECT_EQ(RunMctool("--partial " + book.string() + " " + dir.string(), out, err), 1);
    EXPECT_NE(err.find("Levels!G3: colorNum must be 1-4, got 7"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "LevelData4.txt"));
    // Without --partial a table must hold every level.
    {
        FILE* f = std::fopen(book.c_str(), "wb");
        std::string bytes = Workbook({GoodRow(4), GoodRow(5)});
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // The same rows are now good, but levels 1 to 3 have none. Only --partial, used in the next
    // run, lets such a table through.
    EXPECT_EQ(RunMctool(book.string() + " " + dir.string(), out, err), 1);
    EXPECT_NE(err.find("Levels: no row for level 1"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "LevelData4.txt"));
    // A good table writes both files of each level and reports its progress.
    EXPECT_EQ(RunMctool("--partial " + book.string() + " " + dir.string(), out, err), 0) << err;
    for (const char* name : {"LevelData4.txt", "LevelPath4.txt", "LevelData5.txt", "LevelPath5.txt"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_NE(out.find("[  2/2] level 5"), std::string::npos) << out;
    GameLevelConfig cfg;
    std::string error;
    // Read back with the parser the game's level files go through, not just checked for existence.
    EXPECT_TRUE(ParseGameLevelConfig(zipfixture::ReadFile((dir / "LevelData5.txt").string()), "LevelData5",
                                     cfg, error))
        << error;
    // Hand-made files of a level replace the table's: each such level is named, and judged as the game
    // will see it (a half from the table, a half by hand); one the game would refuse fails the run.
    const fs::path hand = zipfixture::TempPath("hand-levels");
    fs::remove_all(hand);
    fs::create_directories(hand);
    // Only the path is placed by hand, so the level's data must still come from the table. The
    // temporary stream closes at the end of the statement, so the file is complete before mctool
    // starts.
    std::ofstream(hand / "LevelPath5.txt") << zipfixture::ReadFile((dir / "LevelPath5.txt").string());
    // Begins like a level file but has a further ending, so it must not be taken for level 5's
    // data; the run below succeeds in spite of its contents.
    std::ofstream(hand / "LevelData5.txt.autosave") << "an unsaved edit is no level file";
    EXPECT_EQ(RunMctool("--partial --overrides " + hand.string() + " " + book.string() + " " + dir.string(),
                        out, err),
              0)
        << err;
    EXPECT_NE(
        out.find("levels: level 5: its path comes from " + hand.string() + ", not from the level table"),
        std::string::npos)
        << out;
    std::string data = zipfixture::ReadFile((dir / "LevelData5.txt").string());
    // The 18 characters are the whole pair: 11 for the quoted name, 1 for the colon and 6 for the
    // quoted 0.45. If the writer's spacing or number text changes, find returns npos and replace
    // throws.
    data.replace(data.find("\"ballSpeed\":\"0.45\""), 18, "\"ballSpeed\":\"-5\"");
    std::ofstream(hand / "LevelData5.txt") << data;
    EXPECT_EQ(RunMctool("--partial --overrides " + hand.string() + " " + book.string() + " " + dir.string(),
                        out, err),
              1);
    // The value came from no cell, so the message names the level and says hand-made where a table
    // fault would give sheet, column and row.
    EXPECT_NE(err.find("levels: level 5 (hand-made): ballSpeed must be 0.1-5, got -5"), std::string::npos)
        << err;
    fs::remove_all(hand);
    fs::remove_all(dir);
    fs::remove(book);
}
