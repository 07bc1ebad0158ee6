// Back to the sheet: a level's row may name a hand-made track (content/tracks/<name>.json), which the
// level table reads and the editor opens and saves; and the editor's copy of a level as a row of the
// level table reads back, through the table's own reader, as the same level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFolder.h"
#include "ZipFixture.h"
#include "editor/LevelEditDoc.h"
#include "frame/LevelPosConfig.h"
#include "mctool/LevelTable.h"
#include "track/LevelSheet.h"
#include "track/PathShape.h"
#include "track/TrackFile.h"

using mc::Vec3;
namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> SplitTsv(const std::string& tsv) {
    std::vector<std::vector<std::string>> grid;
    std::stringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        size_t from = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            cells.push_back(line.substr(from, tab - from));
        cells.push_back(line.substr(from));
        grid.push_back(cells);
    }
    return grid;
}

// A spiral as a path file writes it (three decimals).
std::vector<Vec3> Spiral(const std::string& params = "") {
    std::vector<Vec3> c;
    std::string error;
    EXPECT_TRUE(PathShape::Build("spiral", params, c, error)) << error;
    LevelPosConfig file;
    EXPECT_TRUE(ParseLevelPosConfig(TrackFile::Text(c), "spiral", file, error)) << error;
    return LevelPathPoints(file);
}

class TrackAndSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = mc::test::TestFolder("mc_tracks");
        mc::test::FreshFolder(dir_);
        for (const char* d : {"levels", "built", "tracks", "workbook"}) fs::create_directories(dir_ / d);
        sources_ = {(dir_ / "levels").string(), (dir_ / "built").string(), (dir_ / "tracks").string(),
                    (dir_ / "workbook/Levels.xlsx").string()};
    }
    void TearDown() override { mc::test::RemoveFolder(dir_); }
    // The table's workbook: a heading and, for each level, its row's track.
    void WriteWorkbook(const std::vector<std::pair<int, std::string>>& rows) {
        std::vector<std::vector<std::string>> grid{{"level", "shape", "track"}};
        for (auto& [level, track] : rows) grid.push_back({std::to_string(level), "", track});
        std::ofstream(sources_.workbook, std::ios::binary)
            << zipfixture::MakeWorkbook({{"Levels", zipfixture::GridSheetXml(grid)}});
    }
    fs::path dir_;
    LevelEditDoc::Sources sources_;
};

}  // namespace

// A level whose row names a track opens with the track's points; saving writes the track (not a
// hand-made path file, since the row names it), and says which other levels share it.
TEST_F(TrackAndSheetTest, TheEditorOpensAndSavesTheTrackARowNames) {
    const std::vector<Vec3> hook = Spiral("turns=2.5");
    std::string error, note;
    ASSERT_TRUE(TrackFile::Write(sources_.tracks, "hook", hook, error)) << error;
    WriteWorkbook({{12, "hook"}, {31, "hook"}, {13, ""}});
    LevelEditDoc d;
    ASSERT_TRUE(d.Open(12, sources_, note)) << note;
    EXPECT_EQ(d.PathOrigin(), LevelEditDoc::Origin::Track);
    EXPECT_EQ(d.Track(), "hook");
    EXPECT_EQ(d.Source(), "configuration: new, path: track hook");
    EXPECT_EQ(d.Current().controls, hook);
    ASSERT_TRUE(d.Move(4, {0.3f, 0.4f}, error)) << error;
    ASSERT_TRUE(d.Save(error, &note)) << error;
    EXPECT_NE(note.find("the path into track hook"), std::string::npos) << note;
    EXPECT_NE(note.find("track hook is also level 31's"), std::string::npos) << note;
    EXPECT_FALSE(fs::exists(LevelEditDoc::PathFile(sources_.contentLevels, 12)));
    std::vector<Vec3> saved;
    ASSERT_TRUE(TrackFile::Read(sources_.tracks, "hook", saved, error)) << error;
    EXPECT_NEAR(saved[4].x, 0.3f, 1e-3f);

    // A level's path kept as a track that its row does not name yet: both are written until it does.
    LevelEditDoc e;
    ASSERT_TRUE(e.Open(13, sources_, note)) << note;
    EXPECT_FALSE(e.KeepAsTrack("../escape", error)) << "a track name is a plain file name";
    ASSERT_TRUE(e.KeepAsTrack("zigzag", error)) << error;
    ASSERT_TRUE(e.Save(error, &note)) << error;
    EXPECT_TRUE(fs::exists(TrackFile::PathOf(sources_.tracks, "zigzag")));
    EXPECT_TRUE(fs::exists(LevelEditDoc::PathFile(sources_.contentLevels, 13)));
    EXPECT_NE(note.find("until the level's row names track zigzag"), std::string::npos) << note;
    // The row it copies names the track, and no shape.
    const auto grid = SplitTsv(e.SheetRow());
    ASSERT_EQ(grid.size(), 2u);
    const std::vector<std::string>& cols = LevelSheet::Columns();
    for (size_t c = 0; c < cols.size(); ++c) {
        if (cols[c] == "track") {
            EXPECT_EQ(grid[1][c], "zigzag");
        }
        if (cols[c] == "shape") {
            EXPECT_EQ(grid[1][c], "");
        }
    }
}

// The editor's row of a level, pasted under the heading, is read by the table's own reader as the same
// configuration and the same path.
TEST_F(TrackAndSheetTest, TheCopiedRowReadsBackAsTheSameLevel) {
    // A spiral that keeps every path rule, with the shooter at its side.
    const std::vector<Vec3> path =
        Spiral("cx=0.08 cy=0.49 rx=2.7 ry=2.48 turns=2.89 gap=0.66 start=0 dir=1 sq=2.5 entry=10.09");
    std::string error, note;
    ASSERT_TRUE(TrackFile::Write(sources_.tracks, "spiral_a", path, error)) << error;
    WriteWorkbook({{50, "spiral_a"}});
    LevelEditDoc d;
    ASSERT_TRUE(d.Open(50, sources_, note)) << note;
    for (auto [field, value] :
         {std::pair{"completeType", "2"}, std::pair{"collectNums", "8/21/40"}, std::pair{"ballNum", "110"},
          std::pair{"ballSpeed", "0.47"}, std::pair{"colorNum", "4"}, std::pair{"snow", "12/30"},
          std::pair{"jiansu", "2"}, std::pair{"weight2", "33"}, std::pair{"star1", "1500"},
          std::pair{"star2", "2600"}, std::pair{"star3", "3900"}, std::pair{"map", "3"},
          std::pair{"label", "4"}})
        ASSERT_TRUE(d.SetField(field, value, error)) << field << ": " << error;
    ASSERT_TRUE(d.MoveShooter({-1.69f, -3.39f}, error)) << error;
    ASSERT_TRUE(d.Rules().Ok()) << d.Rules().problems[0].text;

    xlsx::Sheet sheet;
    sheet.name = "Levels";
    sheet.rows = SplitTsv(d.SheetRow());
    std::vector<LevelTableRow> rows;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadLevelTable(sheet, rows, errors, sources_.tracks)) << errors[0];
    ASSERT_EQ(rows.size(), 1u);
    GameLevelConfig expected;
    ASSERT_TRUE(ParseGameLevelConfig(d.DataText(), "edit", expected, error)) << error;
    const GameLevelConfig& got = rows[0].config;
    EXPECT_EQ(got.level, 50);
    EXPECT_EQ(got.completeType, expected.completeType);
    EXPECT_EQ(got.collectNums, expected.collectNums);
    EXPECT_EQ(got.ballNum, expected.ballNum);
    EXPECT_EQ(got.ballSpeed, expected.ballSpeed);
    EXPECT_EQ(got.shootPos, expected.shootPos);
    EXPECT_EQ(got.levelScore, expected.levelScore);
    EXPECT_EQ(got.map, expected.map);
    EXPECT_EQ(got.levelDiffcultNum, expected.levelDiffcultNum);
    EXPECT_EQ(RunLengthBag(got.ballContinueNums), RunLengthBag(expected.ballContinueNums));
    const auto placedGot = PlacedSpecialBalls(got), placedWant = PlacedSpecialBalls(expected);
    ASSERT_EQ(placedGot.size(), placedWant.size());
    for (size_t i = 0; i < placedGot.size(); ++i) {
        EXPECT_EQ(placedGot[i].kind, placedWant[i].kind);
        EXPECT_EQ(placedGot[i].positions, placedWant[i].positions);
    }
    EXPECT_EQ(TimedBuffBag(got.specialBalls), TimedBuffBag(expected.specialBalls));
    EXPECT_EQ(rows[0].track, "spiral_a");
    EXPECT_EQ(LevelPathPoints(rows[0].path), path);
}
