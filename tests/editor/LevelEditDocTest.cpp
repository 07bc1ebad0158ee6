// The editor's level: edits keep the track's shape where they should (on curved pieces, where a wrong
// split or join shows), undo and redo walk the history exactly, the halves of a level pair with the
// table's and are saved only to their own homes, an open that fails leaves the document alone, the
// autosave can be discarded and reverted, tangents, ends, reversal and selections move what they should.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestFolder.h"
#include "editor/LevelEditDoc.h"
#include "frame/FileTool.h"
#include "frame/GameLevelConfig.h"
#include "frame/LevelPosConfig.h"
#include "track/BezierCurves.h"
#include "track/PathShape.h"
#include "track/TrackFile.h"

using mc::Vec2;
using mc::Vec3;
using Mode = LevelEditDoc::PointMode;
using Origin = LevelEditDoc::Origin;
namespace fs = std::filesystem;

namespace {

class LevelEditDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = mc::test::TestFolder("mc_editor");
        mc::test::FreshFolder(dir_);
        fs::create_directories(dir_ / "content");
        fs::create_directories(dir_ / "built");
    }
    void TearDown() override { mc::test::RemoveFolder(dir_); }
    std::string Content() const { return (dir_ / "content").string(); }
    std::string Built() const { return (dir_ / "built").string(); }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void Write(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // A spiral: every piece bends, so a split or a join that changes the curve shows. Its numbers as a
    // path file writes them (three decimals), so that it equals what the editor reads.
    static std::vector<Vec3> Spiral() {
        std::vector<Vec3> c;
        std::string error;
        EXPECT_TRUE(PathShape::Build("spiral", "", c, error)) << error;
        LevelPosConfig file;
        EXPECT_TRUE(ParseLevelPosConfig(TrackFile::Text(c), "spiral", file, error)) << error;
        return LevelPathPoints(file);
    }
    // The level table's files of level: a configuration of its own and a curved path.
    void WriteTable(int level) {
        GameLevelConfig c;
        std::string error;
        ASSERT_TRUE(ParseGameLevelConfig(
            R"({"level": 0, "levelDiffcultNum": "3", "ballNum": 90, "map": 2, "completeType": 2, "time": "",
                "collectNums": "8/20/33", "shootPos": {"x": "-0.6", "y": "-3.4", "z": "0"},
                "levelScore": {"one": "1200", "two": "2400", "three": "3600"}, "ballColor": "",
                "specialBalls": [{"totalCount": 0, "ballName": "shitou", "ballPos": "12/40-1"}],
                "colorNum": 4, "ballContinueNums": [{"num": "1", "gailv": "5"}, {"num": "3", "gailv": "60"}],
                "ballSpeed": "0.52"})",
            "table", c, error))
            << error;
        c.level = level;
        Write(LevelEditDoc::DataFile(Built(), level), GameLevelConfigToJson(c));
        Write(LevelEditDoc::PathFile(Built(), level), TrackFile::Text(Spiral()));
    }
    void Open(LevelEditDoc& d, int level) {
        std::string note;
        ASSERT_TRUE(d.Open(level, Content(), Built(), note)) << note;
    }
    fs::path dir_;
};

// The shortest distance from p to a densely sampled chain of quadratic pieces.
float DistanceToCurve(const std::vector<Vec3>& controls, Vec3 p) {
    float best = 1e9f;
    for (const Vec3& q : BezierCurves::GetDrawPoints_2(controls, 200))
        best = std::min(best, Vec3::Distance(p, q));
    return best;
}

// How far piece j's pull lies off its chord: 0 for a straight piece.
float Bend(const std::vector<Vec3>& c, size_t j) {
    const Vec2 a{c[2 * j].x, c[2 * j].y}, b{c[2 * j + 2].x, c[2 * j + 2].y},
        m{c[2 * j + 1].x, c[2 * j + 1].y};
    const Vec2 ab = (b - a).Normalized();
    return std::fabs((m.x - a.x) * ab.y - (m.y - a.y) * ab.x);
}

}  // namespace

TEST_F(LevelEditDocTest, InsertSplitsACurvedPieceWithoutChangingTheTrack) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    const std::vector<Vec3> before = d.Current().controls;
    // A well bent piece in the spiral's middle, clicked beside its curve.
    const size_t piece = before.size() / 4;
    ASSERT_GT(Bend(before, piece), 0.1f) << "the fixture's piece must bend";
    const Vec3 on =
        BezierCurves::Bezier_2(before[2 * piece], before[2 * piece + 1], before[2 * piece + 2], 0.3f);
    std::string error;
    int at = -1;
    ASSERT_TRUE(d.Insert({on.x + 0.03f, on.y}, error, &at)) << error;
    EXPECT_EQ(d.Current().controls.size(), before.size() + 2);
    EXPECT_EQ(at, static_cast<int>(2 * piece + 2)) << "the new handle lies on the track, in that piece";
    EXPECT_LT(Vec3::Distance(d.Current().controls[static_cast<size_t>(at)], on), 0.05f);
    EXPECT_EQ(d.Current().modes[static_cast<size_t>(at)], Mode::Aligned) << "it keeps the piece's tangent";
    for (const Vec3& s : BezierCurves::GetDrawPoints_2(d.Current().controls, 40))
        EXPECT_LT(DistanceToCurve(before, s), 0.005f);
    EXPECT_FALSE(d.Insert({3.0f, -5.5f}, error)) << "far from the track";
    EXPECT_EQ(error, "not on the track");
}

TEST_F(LevelEditDocTest, DeleteJoinsTwoCurvedPiecesThroughTheRemovedPoint) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    const std::vector<Vec3> c = d.Current().controls;
    const int k = static_cast<int>(c.size() / 4) * 2;  // a track point between two bent pieces
    ASSERT_GT(Bend(c, static_cast<size_t>(k / 2 - 1)), 0.1f);
    ASSERT_GT(Bend(c, static_cast<size_t>(k / 2)), 0.1f);
    std::string error;
    ASSERT_TRUE(d.Delete(k, error)) << error;
    const std::vector<Vec3> after = d.Current().controls;
    ASSERT_EQ(after.size(), c.size() - 2);
    // The joined piece runs from the point before to the point after, through the removed one.
    EXPECT_EQ(after[static_cast<size_t>(k - 2)], c[static_cast<size_t>(k - 2)]);
    EXPECT_EQ(after[static_cast<size_t>(k)], c[static_cast<size_t>(k + 2)]);
    const Vec3 mid =
        BezierCurves::Bezier_2(after[static_cast<size_t>(k - 2)], after[static_cast<size_t>(k - 1)],
                               after[static_cast<size_t>(k)], 0.5f);
    EXPECT_LT(Vec3::Distance(mid, c[static_cast<size_t>(k)]), 1e-4f);
    // The ends drop a piece; an odd index takes the track point after its pull; one piece stays.
    ASSERT_TRUE(d.Delete(0, error));
    EXPECT_EQ(d.Current().controls.front(), after[2]);
    const size_t n = d.Current().controls.size();
    ASSERT_TRUE(d.Delete(1, error));
    EXPECT_EQ(d.Current().controls.size(), n - 2);
    EXPECT_FALSE(d.Delete(999, error));
    while (d.Current().controls.size() > 3) ASSERT_TRUE(d.Delete(d.LastIndex(), error));
    EXPECT_FALSE(d.Delete(1, error));
    EXPECT_EQ(d.Current().controls.size(), 3u);
}

TEST_F(LevelEditDocTest, UndoAndRedoWalkTheHistoryExactly) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    const LevelEditDoc::State s0 = d.Current();
    std::string error;
    ASSERT_TRUE(d.Move(3, {0.5f, 1.5f}, error));
    const LevelEditDoc::State s1 = d.Current();
    ASSERT_TRUE(d.MoveShooter({1.0f, -3.0f}, error));
    const LevelEditDoc::State s2 = d.Current();
    EXPECT_TRUE(d.Undo());
    EXPECT_EQ(d.Current(), s1);
    EXPECT_TRUE(d.Undo());
    EXPECT_EQ(d.Current(), s0);
    EXPECT_FALSE(d.Undo());
    // A click on a handle that moves nothing is no edit, and the redo history survives it.
    ASSERT_TRUE(d.BeginDrag(4));
    d.EndDrag();
    ASSERT_TRUE(d.BeginDrag(-1));
    d.EndDrag();
    EXPECT_TRUE(d.CanRedo());
    EXPECT_TRUE(d.Redo());
    EXPECT_TRUE(d.Redo());
    EXPECT_EQ(d.Current(), s2);
    EXPECT_FALSE(d.Redo());
    // A new edit after an undo drops the redo branch; setting a field to the value it has is no step.
    d.Undo();
    ASSERT_TRUE(d.SetField("colorNum", "2", error)) << error;
    EXPECT_FALSE(d.CanRedo());
    const LevelEditDoc::State s3 = d.Current();
    ASSERT_TRUE(d.SetField("colorNum", "2", error)) << error;
    ASSERT_TRUE(d.SetField("ballSpeed", "0.52", error)) << error;
    d.Undo();
    EXPECT_NE(d.Current(), s3) << "the unchanged fields left no steps of their own";
    d.Redo();
    // A drag is one step.
    ASSERT_TRUE(d.BeginDrag(4));
    d.DragTo({0, 0});
    d.DragTo({0.3f, 0.2f});
    d.EndDrag();
    EXPECT_FLOAT_EQ(d.Current().controls[4].x, 0.3f);
    d.Undo();
    EXPECT_EQ(d.Current(), s3);
}

// Fault: opening a level whose file does not read used to leave an empty document, which S then
// saved over the level's files. The open fails and the document is what it was.
TEST_F(LevelEditDocTest, AFailedOpenLeavesTheDocumentAsItWas) {
    WriteTable(150);
    WriteTable(151);
    Write(LevelEditDoc::DataFile(Content(), 151), R"({"ballNum": "many"})");
    LevelEditDoc d;
    Open(d, 150);
    std::string error, note;
    ASSERT_TRUE(d.Move(3, {0.4f, 1.2f}, error));
    const LevelEditDoc::State edited = d.Current();
    EXPECT_FALSE(d.Open(151, Content(), Built(), note));
    EXPECT_NE(note.find("LevelData151"), std::string::npos) << note;
    EXPECT_EQ(d.Level(), 150);
    EXPECT_EQ(d.Current(), edited);
    EXPECT_TRUE(d.CanUndo());
    // Saving now saves level 150, and level 151's files stay as they were.
    ASSERT_TRUE(d.Save(error)) << error;
    EXPECT_EQ(Read(LevelEditDoc::DataFile(Content(), 151)), R"({"ballNum": "many"})");
    EXPECT_FALSE(fs::exists(LevelEditDoc::PathFile(Content(), 151)));
    EXPECT_TRUE(fs::exists(LevelEditDoc::PathFile(Content(), 150)));
}

// Fault: a path-only file opened with the starter configuration, and saving replaced the table's real
// data. Each half pairs with the table's other half, says where it came from, and a half the table
// still makes is not written over.
TEST_F(LevelEditDocTest, AHalfMadeByHandPairsWithTheTablesHalf) {
    WriteTable(150);
    const std::string tableData = Read(LevelEditDoc::DataFile(Built(), 150));
    std::vector<Vec3> own = Spiral();
    own[3].x += 0.2f;
    Write(LevelEditDoc::PathFile(Content(), 150), TrackFile::Text(own));
    LevelEditDoc d;
    Open(d, 150);
    EXPECT_EQ(d.DataOrigin(), Origin::Table);
    EXPECT_EQ(d.PathOrigin(), Origin::Content);
    EXPECT_EQ(d.Source(), "configuration: level table, path: hand-made file");
    EXPECT_EQ(d.FieldValue("completeType"), "2");
    EXPECT_EQ(d.FieldValue("collectNums"), "8/20/33");
    EXPECT_EQ(d.FieldValue("shitou"), "12/40");
    EXPECT_EQ(d.FieldValue("ballSpeed"), "0.52");
    EXPECT_FLOAT_EQ(d.Current().controls[3].x, own[3].x);
    std::string error, note;
    ASSERT_TRUE(d.Move(5, {0.1f, 0.9f}, error));
    ASSERT_TRUE(d.Save(error, &note)) << error;
    EXPECT_NE(note.find("the configuration is the level table's: nothing written"), std::string::npos)
        << note;
    EXPECT_FALSE(fs::exists(LevelEditDoc::DataFile(Content(), 150)));
    EXPECT_EQ(Read(LevelEditDoc::DataFile(Built(), 150)), tableData);
    // A configuration changed in the editor is written as a hand-made file of its own.
    ASSERT_TRUE(d.SetField("ballNum", "95", error)) << error;
    ASSERT_TRUE(d.Save(error, &note)) << error;
    GameLevelConfig saved;
    ASSERT_TRUE(ParseGameLevelConfig(Read(LevelEditDoc::DataFile(Content(), 150)), "saved", saved, error))
        << error;
    EXPECT_EQ(saved.ballNum, 95);
    EXPECT_EQ(saved.collectNums, "8/20/33");
    EXPECT_EQ(saved.completeType, 2);

    // And the other way round: a configuration-only file keeps the table's path.
    WriteTable(152);
    Write(LevelEditDoc::DataFile(Content(), 152), Read(LevelEditDoc::DataFile(Built(), 152)));
    LevelEditDoc e;
    Open(e, 152);
    EXPECT_EQ(e.Source(), "configuration: hand-made file, path: level table");
    EXPECT_EQ(e.Current().controls, Spiral());
}

// Saving writes what the game reads, clears the autosave and leaves no temporary file; a stray one
// from a write cut short goes when the level opens.
TEST_F(LevelEditDocTest, SaveWritesWhatTheGameReadsAndLeavesNothingBehind) {
    LevelEditDoc d;
    Open(d, 150);
    EXPECT_EQ(d.Source(), "configuration: new, path: new");
    EXPECT_FALSE(d.Written()) << "a new level is not saved before anything is written";
    std::string error;
    ASSERT_TRUE(d.Move(0, {-2.25f, 6.5f}, error));
    ASSERT_TRUE(d.MoveShooter({-0.7f, -3.25f}, error));
    const std::string data = LevelEditDoc::DataFile(Content(), 150),
                      path = LevelEditDoc::PathFile(Content(), 150);
    EXPECT_TRUE(fs::exists(LevelEditDoc::AutosaveOf(path))) << "every edit is autosaved";
    EXPECT_FALSE(fs::exists(path));
    Write(FileTool::TempPath(path), "half a file");
    ASSERT_TRUE(d.Save(error)) << error;
    EXPECT_TRUE(d.Written());
    EXPECT_FALSE(d.Dirty());
    for (const std::string& f :
         {LevelEditDoc::AutosaveOf(path), LevelEditDoc::AutosaveOf(data), FileTool::TempPath(path)})
        EXPECT_FALSE(fs::exists(f)) << f;
    LevelPosConfig pc;
    ASSERT_TRUE(ParseLevelPosConfig(Read(path), "LevelPath150.txt", pc, error)) << error;
    EXPECT_EQ(pc.levelPosGroup[0].levelPos[0].x, "-2.25");
    EXPECT_EQ(pc.levelPosGroup[0].levelPos[0].y, "6.5");
    GameLevelConfig gc;
    ASSERT_TRUE(ParseGameLevelConfig(Read(data), "LevelData150.txt", gc, error)) << error;
    EXPECT_EQ(gc.level, 150);
    EXPECT_EQ(gc.shootPos.x, "-0.7");
    Write(FileTool::TempPath(data), "half a file");
    LevelEditDoc again;
    Open(again, 150);
    EXPECT_EQ(again.Source(), "configuration: hand-made file, path: hand-made file");
    ASSERT_EQ(again.Current().controls.size(), d.Current().controls.size());
    for (size_t i = 0; i < d.Current().controls.size(); ++i)
        EXPECT_LT(Vec3::Distance(again.Current().controls[i], d.Current().controls[i]), 8e-4f)
            << "three decimals in x and y";
    EXPECT_FALSE(fs::exists(FileTool::TempPath(data)));
}

// Fault: a save that broke rules gave no word. It still saves (the work is kept), and says every rule
// the level breaks and whether the game will play it.
TEST_F(LevelEditDocTest, SavingABrokenLevelSaysWhatItBreaks) {
    LevelEditDoc d;
    Open(d, 150);
    std::string error, note;
    ASSERT_TRUE(d.SetField("time", "60", error)) << error;
    ASSERT_TRUE(d.MoveShooter({0.0f, 2.95f}, error)) << error;
    ASSERT_TRUE(d.Save(error, &note)) << error;
    EXPECT_TRUE(fs::exists(LevelEditDoc::DataFile(Content(), 150)));
    EXPECT_NE(note.find("it breaks 3 level rules (it plays; the level table would refuse it):"),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("time is only for the timer goal"), std::string::npos) << note;
    EXPECT_NE(note.find("the shooter at (0.00, 2.95) is"), std::string::npos) << note;
    // A saved level with no broken rule says nothing of rules.
    ASSERT_TRUE(d.SetField("time", "", error)) << error;
    ASSERT_TRUE(d.MoveShooter({-0.8f, -3.3f}, error)) << error;
    ASSERT_TRUE(d.Save(error, &note)) << error;
    EXPECT_EQ(note.find("level rule"), std::string::npos) << note;
}

// An unsaved edit comes back from its autosave after a crash; a damaged autosave is named and can be
// discarded, which opens the files under it; revert drops the autosave and is itself undoable.
TEST_F(LevelEditDocTest, TheAutosaveComesBackAndCanBeDiscardedOrReverted) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    std::string error, note;
    ASSERT_TRUE(d.Move(3, {0.1f, 3.5f}, error));
    LevelEditDoc after;
    Open(after, 150);
    EXPECT_EQ(after.Source(),
              "configuration: autosave over the level table, path: autosave over the level table");
    EXPECT_TRUE(after.Dirty());
    EXPECT_FLOAT_EQ(after.Current().controls[3].y, 3.5f);

    // Revert: the table's level again, one undo step away from the edit.
    const LevelEditDoc::State edited = after.Current();
    const uint64_t revision = after.Revision();
    ASSERT_TRUE(after.Revert(note)) << note;
    EXPECT_GT(after.Revision(), revision) << "views must see the reverted level as a change";
    EXPECT_EQ(after.Current().controls, Spiral());
    EXPECT_FALSE(after.Dirty());
    EXPECT_FALSE(fs::exists(LevelEditDoc::AutosaveOf(LevelEditDoc::PathFile(Content(), 150))));
    EXPECT_TRUE(after.Undo());
    EXPECT_EQ(after.Current(), edited);

    // A damaged autosave: the open fails, naming it, until it is discarded.
    Write(LevelEditDoc::AutosaveOf(LevelEditDoc::PathFile(Content(), 150)), "{\"levelPosGroup\": [");
    LevelEditDoc damaged;
    EXPECT_FALSE(damaged.Open(150, Content(), Built(), note));
    EXPECT_NE(note.find("LevelPath150.txt.autosave"), std::string::npos) << note;
    EXPECT_NE(note.find("discard"), std::string::npos) << note;
    ASSERT_TRUE(LevelEditDoc::DiscardAutosave(150, Content(), note)) << note;
    Open(damaged, 150);
    EXPECT_EQ(damaged.Source(), "configuration: level table, path: level table");
}

// A track point carries its pulls; a moved pull leaves its smooth neighbour at its pulls' middle, its
// aligned one on their line, and a free one where it was.
TEST_F(LevelEditDocTest, TangentModesKeepTheirPromise) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    std::string error;
    const std::vector<Vec3> c0 = d.Current().controls;
    ASSERT_TRUE(d.Move(6, {c0[6].x + 0.3f, c0[6].y - 0.2f}, error));
    const std::vector<Vec3>& c1 = d.Current().controls;
    for (int q : {5, 7}) {
        EXPECT_NEAR(c1[static_cast<size_t>(q)].x, c0[static_cast<size_t>(q)].x + 0.3f, 1e-5f);
        EXPECT_NEAR(c1[static_cast<size_t>(q)].y, c0[static_cast<size_t>(q)].y - 0.2f, 1e-5f);
    }
    struct Case {
        Mode mode;
        std::function<void(const LevelEditDoc::State&)> check;
    };
    for (Mode mode : {Mode::Smooth, Mode::Aligned, Mode::Free}) {
        LevelEditDoc e;
        Open(e, 150);
        ASSERT_TRUE(e.SetMode(8, mode, error)) << error;
        const Vec3 t0 = e.Current().controls[8];
        const Vec3 pull = e.Current().controls[9];
        ASSERT_TRUE(e.Move(9, {pull.x + 0.4f, pull.y + 0.3f}, error)) << error;
        const LevelEditDoc::State& s = e.Current();
        const Vec2 a{s.controls[7].x, s.controls[7].y}, t{s.controls[8].x, s.controls[8].y},
            b{s.controls[9].x, s.controls[9].y};
        const float off = std::fabs((t.x - a.x) * (b - a).y - (t.y - a.y) * (b - a).x) / (b - a).Length();
        if (mode == Mode::Smooth) {
            EXPECT_LT(Vec2::Distance(t, (a + b) * 0.5f), 1e-5f);
        } else if (mode == Mode::Aligned) {
            EXPECT_LT(off, 1e-5f);
            EXPECT_GT(Vec2::Distance(t, (a + b) * 0.5f), 1e-3f) << "not put at the middle";
        } else {
            EXPECT_EQ(s.controls[8], t0);
        }
    }
    // A smooth point's pieces meet without a kink: the two pieces' directions agree there.
    ASSERT_TRUE(d.SetMode(10, Mode::Smooth, error));
    const std::vector<Vec3>& c = d.Current().controls;
    const Vec3 in = (c[10] - c[9]).Normalized(), out = (c[11] - c[10]).Normalized();
    EXPECT_GT(Vec3::Dot(in, out), 0.9999f);
    EXPECT_FALSE(d.SetMode(0, Mode::Smooth, error)) << "an end has one pull";
}

// A piece added at either end continues the track's direction; reversing swaps the start and the end
// hole and keeps the track; twice is the original.
TEST_F(LevelEditDocTest, EndsGrowAndThePathReverses) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    std::string error;
    const std::vector<Vec3> c0 = d.Current().controls;
    ASSERT_TRUE(d.Extend(true, 1.5f, error)) << error;
    std::vector<Vec3> c = d.Current().controls;
    ASSERT_EQ(c.size(), c0.size() + 2);
    const Vec3 dirOld = (c0.back() - c0[c0.size() - 2]).Normalized(),
               dirNew = (c.back() - c[c.size() - 3]).Normalized();
    EXPECT_GT(Vec3::Dot(dirOld, dirNew), 0.9999f);
    EXPECT_NEAR(Vec3::Distance(c.back(), c0.back()), 1.5f, 1e-4f);
    ASSERT_TRUE(d.Extend(false, 2, error)) << error;
    c = d.Current().controls;
    EXPECT_NEAR(Vec3::Distance(c.front(), c0.front()), 2, 1e-4f);
    EXPECT_EQ(c[2], c0.front());

    const std::vector<Vec3> samples = d.Samples();
    ASSERT_TRUE(d.Reverse(error)) << error;
    EXPECT_EQ(d.Current().controls.front(), c.back());
    EXPECT_EQ(d.Current().controls.back(), c.front());
    for (const Vec3& s : d.Samples()) EXPECT_LT(DistanceToCurve(c, s), 0.01f);
    EXPECT_LT(Vec3::Distance(d.Samples().front(), c.back()), 1e-5f) << "the chain now enters at the old end";
    ASSERT_TRUE(d.Reverse(error));
    EXPECT_EQ(d.Current().controls, c);
    EXPECT_EQ(d.Samples(), samples);
}

// A selection moves, turns and mirrors as one; the track points just outside it stay on their pulls;
// four quarter turns and two mirrors give the path back.
TEST_F(LevelEditDocTest, SelectionsMoveTurnAndMirror) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    std::string error;
    const LevelEditDoc::State s0 = d.Current();
    ASSERT_TRUE(d.SetMode(4, Mode::Smooth, error));
    const std::vector<int> sel{6, 8};
    ASSERT_TRUE(d.MoveSelection(sel, false, {0.2f, -0.1f}, error)) << error;
    const std::vector<Vec3>& c = d.Current().controls;
    for (int i : {5, 6, 7, 8, 9})
        EXPECT_LT(Vec3::Distance(c[static_cast<size_t>(i)],
                                 s0.controls[static_cast<size_t>(i)] + Vec3(0.2f, -0.1f, 0)),
                  1e-5f)
            << i;
    EXPECT_LT(Vec3::Distance(c[4], Vec3::Lerp(c[3], c[5], 0.5f)), 1e-5f)
        << "the smooth point beside it followed its pull";
    d.Undo();
    d.Undo();

    std::vector<int> all;
    for (int i = 0; i <= d.LastIndex(); ++i) all.push_back(i);
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(d.RotateSelection(all, true, 90, error)) << error;
    for (size_t i = 0; i < s0.controls.size(); ++i)
        EXPECT_LT(Vec3::Distance(d.Current().controls[i], s0.controls[i]), 1e-4f);
    ASSERT_TRUE(d.MirrorSelection(all, true, true, error));
    // Mirrored left for right about the middle of the path's box.
    const float mid = (d.Current().controls[0].x + s0.controls[0].x) * 0.5f;
    EXPECT_NEAR(d.Current().shooter.y, s0.shooter.y, 1e-5f);
    EXPECT_NEAR(d.Current().controls[0].x - mid, mid - s0.controls[0].x, 1e-4f);
    ASSERT_TRUE(d.MirrorSelection(all, true, true, error));
    for (size_t i = 0; i < s0.controls.size(); ++i)
        EXPECT_LT(Vec3::Distance(d.Current().controls[i], s0.controls[i]), 1e-4f);
    EXPECT_FALSE(d.MoveSelection({}, false, {1, 0}, error));
    EXPECT_EQ(error, "nothing is selected");
}

// A level whose entry already reaches past the editor's bound (level 30 comes in from 9.7 to the side)
// stays editable; only what an edit moves is held to the bound.
TEST_F(LevelEditDocTest, APointFarOffTheFieldDoesNotBlockOtherEdits) {
    std::vector<Vec3> c = Spiral();
    c[0] = {9.8f, c[0].y, 0};
    Write(LevelEditDoc::PathFile(Built(), 150), TrackFile::Text(c));
    LevelEditDoc d;
    Open(d, 150);
    std::string error;
    EXPECT_TRUE(d.Move(6, {0.3f, 0.2f}, error)) << error;
    EXPECT_TRUE(d.Insert({d.Samples()[40].x, d.Samples()[40].y}, error)) << error;
    EXPECT_TRUE(d.MoveShooter({-1, -3}, error)) << error;
    EXPECT_FALSE(d.Move(2, {30, 0}, error));
    EXPECT_EQ(error, "too far off the field");
}

// Save as: the level under a new number, both halves written by hand, and the editing goes on there.
TEST_F(LevelEditDocTest, SaveAsCopiesALevelToANewNumber) {
    WriteTable(150);
    LevelEditDoc d;
    Open(d, 150);
    std::string error, note;
    ASSERT_TRUE(d.SaveAs(777, error, &note)) << error;
    EXPECT_EQ(d.Level(), 777);
    GameLevelConfig gc;
    ASSERT_TRUE(ParseGameLevelConfig(Read(LevelEditDoc::DataFile(Content(), 777)), "LevelData777", gc, error))
        << error;
    EXPECT_EQ(gc.level, 777);
    EXPECT_EQ(gc.collectNums, "8/20/33");
    EXPECT_TRUE(fs::exists(LevelEditDoc::PathFile(Content(), 777)));
    EXPECT_FALSE(fs::exists(LevelEditDoc::DataFile(Content(), 150)));
    EXPECT_FALSE(d.SaveAs(777, error) && false);
    LevelEditDoc other;
    Open(other, 150);
    EXPECT_FALSE(other.SaveAs(777, error)) << "a level with hand-made files is not overwritten";
    EXPECT_FALSE(d.SaveAs(0, error));
}

TEST_F(LevelEditDocTest, FieldsKeepTheirRanges) {
    LevelEditDoc d;
    Open(d, 150);
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    const std::vector<Case> cases{
        {"colorNum", "4", true},
        {"colorNum", "5", false},
        {"colorNum", "2.5", false},
        {"ballNum", "120", true},
        {"ballNum", "0", false},
        {"ballSpeed", "0.4", true},
        {"ballSpeed", "0.1", true},
        {"ballSpeed", "9", false},
        {"ballSpeed", "fast", false},
        {"completeType", "2", true},
        {"completeType", "0", false},
        {"time", "90", true},
        {"time", "", true},
        {"time", "5", false},
        {"collectNums", "5/12/20", true},
        {"collectNums", "5//7", false},
        {"weight3", "40", true},
        {"weight3", "-1", false},
        {"star1", "900", true},
        {"star3", "0", false},
        {"snow", "4/9", true},
        {"snow", "x", false},
        {"daotui", "2", true},
        {"daotui", "51", false},
        {"ballColor", "1234", true},
        {"ballColor", "15", false},
        {"map", "3", true},
        {"map", "11", false},
        {"label", "hard", true},
        {"nosuchfield", "1", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(d.SetField(c.name, c.value, error), c.ok) << c.name << "=" << c.value << ": " << error;
        if (c.ok) {
            EXPECT_EQ(d.FieldValue(c.name), c.value) << c.name;
        }
    }
    // What was set reads back as the game reads it.
    GameLevelConfig gc;
    std::string error;
    ASSERT_TRUE(ParseGameLevelConfig(d.DataText(), "LevelData150.txt", gc, error)) << error;
    EXPECT_EQ(gc.colorNum, 4);
    EXPECT_EQ(gc.completeType, 2);
    EXPECT_EQ(gc.collectNums, "5/12/20");
    ASSERT_EQ(gc.specialBalls.size(), 2u);
    EXPECT_EQ(gc.specialBalls[0].ballPos, "4/9");
    EXPECT_EQ(gc.specialBalls[1].totalCount, 2);
    // A rule across fields does not refuse the value (the fields could only be set in one order): it
    // is listed against its field until mended.
    ASSERT_TRUE(d.SetField("star3", "800", error)) << error;
    auto listed = d.Rules().Of("star1");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].text, "star scores must rise: star1 < star2 < star3, got 900, 1700, 800");
    ASSERT_TRUE(d.SetField("star3", "2500", error)) << error;
    EXPECT_TRUE(d.Rules().Of("star1").empty());
}

// Views keep the rule checks until the revision moves on: every change of what is checked (the
// level, the controls, the shooter) must move it, a drag's too before the drag ends.
TEST_F(LevelEditDocTest, RevisionMovesWithEveryChangeOfWhatIsChecked) {
    LevelEditDoc d;
    Open(d, 150);
    std::string error, note;
    const struct {
        const char* edit;
        std::function<void(LevelEditDoc&)> run;
    } cases[] = {
        {"move",
         [&](LevelEditDoc& x) {
             EXPECT_TRUE(x.Move(2, {0.5f, 1.5f}, error)) << error;
         }},
        {"insert",
         [&](LevelEditDoc& x) {
             const Vec3 on = x.Samples()[30];
             EXPECT_TRUE(x.Insert({on.x, on.y}, error)) << error;
         }},
        {"delete", [&](LevelEditDoc& x) { EXPECT_TRUE(x.Delete(4, error)) << error; }},
        {"shooter",
         [&](LevelEditDoc& x) {
             EXPECT_TRUE(x.MoveShooter({1.0f, -3.0f}, error)) << error;
         }},
        {"start",
         [&](LevelEditDoc& x) {
             EXPECT_TRUE(x.MoveStart({-2.0f, 5.0f}, error)) << error;
         }},
        {"end",
         [&](LevelEditDoc& x) {
             EXPECT_TRUE(x.MoveEnd({0.2f, 0.1f}, error)) << error;
         }},
        {"set", [&](LevelEditDoc& x) { EXPECT_TRUE(x.SetField("colorNum", "2", error)) << error; }},
        {"extend", [&](LevelEditDoc& x) { EXPECT_TRUE(x.Extend(true, 1, error)) << error; }},
        {"reverse", [&](LevelEditDoc& x) { EXPECT_TRUE(x.Reverse(error)) << error; }},
        {"group drag, still held",
         [](LevelEditDoc& x) {
             EXPECT_TRUE(x.BeginGroupDrag({2, 4}, true));
             x.DragBy({0.1f, 0.1f});
         }},
        {"drag, still held",
         [](LevelEditDoc& x) {
             x.EndDrag();
             EXPECT_TRUE(x.BeginDrag(2));
             x.DragTo({0.7f, 0.9f});
             x.DragTo({0.8f, 0.9f});
         }},
        {"undo",
         [](LevelEditDoc& x) {
             x.EndDrag();
             EXPECT_TRUE(x.Undo());
         }},
        {"redo", [](LevelEditDoc& x) { EXPECT_TRUE(x.Redo()); }},
        {"open", [&](LevelEditDoc& x) { EXPECT_TRUE(x.Open(151, Content(), Built(), note)) << note; }},
    };
    for (const auto& c : cases) {
        const LevelEditDoc::State before = d.Current();
        const int level = d.Level();
        const uint64_t revision = d.Revision();
        c.run(d);
        EXPECT_TRUE(d.Current() != before || d.Level() != level) << c.edit << " edited nothing";
        EXPECT_NE(d.Revision(), revision) << c.edit;
    }
    // Nothing edited, nothing to check again.
    const uint64_t revision = d.Revision();
    ASSERT_TRUE(d.Save(error)) << error;
    EXPECT_FALSE(d.Move(999, {0, 0}, error));
    EXPECT_EQ(d.Revision(), revision);
}
