// The editor's level: edits keep the track's shape where they should, undo and redo walk the
// history exactly, saving writes files the game reads (and clears the autosave), opening prefers an
// unsaved autosave, and the configuration fields keep to their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestFolder.h"
#include "editor/LevelEditDoc.h"
#include "frame/GameLevelConfig.h"
#include "frame/LevelPosConfig.h"
#include "track/BezierCurves.h"

using mc::Vec2;
using mc::Vec3;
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
    // Opens a new level with the starter path.
    void OpenNew(LevelEditDoc& d) {
        std::string note;
        ASSERT_TRUE(d.Open(150, Content(), Built(), note)) << note;
    }
    fs::path dir_;
};

// The shortest distance from p to a densely sampled chain of quadratic pieces.
float DistanceToCurve(const std::vector<Vec3>& controls, Vec3 p) {
    float best = 1e9f;
    for (const Vec3& q : BezierCurves::GetDrawPoints_2(controls, 120))
        best = std::min(best, Vec3::Distance(p, q));
    return best;
}

}  // namespace

TEST_F(LevelEditDocTest, InsertSplitsAPieceWithoutChangingTheTrack) {
    LevelEditDoc d;
    OpenNew(d);
    const std::vector<Vec3> before = d.Current().controls;
    const Vec3 on = d.Samples()[30];
    std::string error;
    int at = -1;
    ASSERT_TRUE(d.Insert({on.x + 0.05f, on.y}, error, &at)) << error;
    EXPECT_EQ(d.Current().controls.size(), before.size() + 2);
    EXPECT_EQ(at % 2, 0) << "the new handle lies on the track";
    const std::vector<Vec3> samples = d.Samples();
    for (size_t i = 0; i < samples.size(); i += 3) EXPECT_LT(DistanceToCurve(before, samples[i]), 0.01f);
    EXPECT_FALSE(d.Insert({0, -5.5f}, error)) << "far from the track";
    EXPECT_EQ(error, "not on the track");
}

TEST_F(LevelEditDocTest, DeleteJoinsTwoPiecesThroughTheRemovedPoint) {
    LevelEditDoc d;
    OpenNew(d);
    std::vector<Vec3> c = d.Current().controls;
    std::string error;
    ASSERT_TRUE(d.Delete(4, error)) << error;
    const std::vector<Vec3> after = d.Current().controls;
    ASSERT_EQ(after.size(), c.size() - 2);
    Vec3 mid = BezierCurves::Bezier_2(after[2], after[3], after[4], 0.5f);
    EXPECT_LT(Vec3::Distance(mid, c[4]), 1e-4f);
    // The first point drops its piece: the track starts at the next track point.
    ASSERT_TRUE(d.Delete(0, error));
    EXPECT_EQ(d.Current().controls.front(), after[2]);
    // An odd index takes the track point after its pull.
    ASSERT_TRUE(d.Delete(1, error));
    EXPECT_EQ(d.Current().controls.size(), after.size() - 4);
    EXPECT_FALSE(d.Delete(999, error));
    // Down to one piece, which stays.
    while (d.Current().controls.size() > 3) ASSERT_TRUE(d.Delete(d.LastIndex(), error));
    EXPECT_FALSE(d.Delete(1, error));
    EXPECT_EQ(d.Current().controls.size(), 3u);
}

TEST_F(LevelEditDocTest, UndoAndRedoWalkTheHistoryExactly) {
    LevelEditDoc d;
    OpenNew(d);
    const LevelEditDoc::State s0 = d.Current();
    std::string error;
    ASSERT_TRUE(d.Move(2, {0.5f, 1.5f}, error));
    const LevelEditDoc::State s1 = d.Current();
    ASSERT_TRUE(d.MoveShooter({1.0f, -3.0f}, error));
    const LevelEditDoc::State s2 = d.Current();
    EXPECT_TRUE(d.Undo());
    EXPECT_EQ(d.Current(), s1);
    EXPECT_TRUE(d.Undo());
    EXPECT_EQ(d.Current(), s0);
    EXPECT_FALSE(d.Undo());
    EXPECT_TRUE(d.Redo());
    EXPECT_TRUE(d.Redo());
    EXPECT_EQ(d.Current(), s2);
    EXPECT_FALSE(d.Redo());
    // A new edit after an undo drops the redo branch.
    d.Undo();
    ASSERT_TRUE(d.SetField("colorNum", "2", error)) << error;
    EXPECT_FALSE(d.CanRedo());
    // A drag is one step; a click that moves nothing is none.
    const LevelEditDoc::State s3 = d.Current();
    ASSERT_TRUE(d.BeginDrag(4));
    d.DragTo({0, 0});
    d.DragTo({0.3f, 0.2f});
    d.EndDrag();
    EXPECT_EQ(d.Current().controls[4].x, 0.3f);
    d.Undo();
    EXPECT_EQ(d.Current(), s3);
    ASSERT_TRUE(d.BeginDrag(-1));
    d.EndDrag();
    d.Undo();
    EXPECT_NE(d.Current(), s3) << "the empty drag left no step of its own";
}

TEST_F(LevelEditDocTest, SaveWritesWhatTheGameReadsAndClearsTheAutosave) {
    LevelEditDoc d;
    OpenNew(d);
    std::string error;
    ASSERT_TRUE(d.Move(0, {-2.25f, 6.5f}, error));
    ASSERT_TRUE(d.MoveShooter({-0.7f, -3.25f}, error));
    const std::string data = LevelEditDoc::DataFile(Content(), 150),
                      path = LevelEditDoc::PathFile(Content(), 150);
    EXPECT_TRUE(fs::exists(LevelEditDoc::AutosaveOf(path))) << "every edit is autosaved";
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(d.Save(error)) << error;
    EXPECT_FALSE(fs::exists(LevelEditDoc::AutosaveOf(path)));
    EXPECT_FALSE(fs::exists(LevelEditDoc::AutosaveOf(data)));
    EXPECT_FALSE(d.Dirty());

    LevelPosConfig pc;
    ASSERT_TRUE(ParseLevelPosConfig(Read(path), "LevelPath150.txt", pc, error)) << error;
    std::vector<Vec3> pts = LevelPathPoints(pc);
    ASSERT_EQ(pts.size(), d.Current().controls.size());
    EXPECT_EQ(pc.levelPosGroup[0].levelPos[0].x, "-2.25");
    EXPECT_EQ(pc.levelPosGroup[0].levelPos[0].y, "6.5");
    GameLevelConfig gc;
    ASSERT_TRUE(ParseGameLevelConfig(Read(data), "LevelData150.txt", gc, error)) << error;
    EXPECT_EQ(gc.level, 150);
    EXPECT_EQ(gc.shootPos.x, "-0.7");
    EXPECT_EQ(gc.shootPos.y, "-3.25");

    // Reopened, the saved file is what comes back.
    LevelEditDoc again;
    std::string note;
    ASSERT_TRUE(again.Open(150, Content(), Built(), note)) << note;
    EXPECT_EQ(again.Source(), "content");
    EXPECT_EQ(again.Current().controls.size(), d.Current().controls.size());
}

TEST_F(LevelEditDocTest, OpenPrefersAnUnsavedAutosaveThenContentThenTheBuild) {
    std::string note, error;
    LevelEditDoc built;
    ASSERT_TRUE(built.Open(150, Content(), Built(), note));
    EXPECT_EQ(built.Source(), "new");
    // A level from the build, with a trailing pull that completes no piece.
    Write(
        LevelEditDoc::PathFile(Built(), 150),
        R"({"levelPosGroup":[{"levelPos":[{"x":"-2","y":"3","z":"0"},{"x":"0","y":"3","z":"0"},{"x":"2","y":"3","z":"0"},{"x":"2","y":"2","z":"0"}]}]})");
    ASSERT_TRUE(built.Open(150, Content(), Built(), note)) << note;
    EXPECT_EQ(built.Source(), "level table");
    EXPECT_EQ(built.Current().controls.size(), 3u);

    // An edit that was never saved (a crash) comes back from its autosave.
    ASSERT_TRUE(built.Move(1, {0, 3.5f}, error));
    LevelEditDoc after;
    ASSERT_TRUE(after.Open(150, Content(), Built(), note)) << note;
    EXPECT_EQ(after.Source(), "autosave");
    EXPECT_TRUE(after.Dirty());
    EXPECT_FLOAT_EQ(after.Current().controls[1].y, 3.5f);

    // A damaged file is reported, not replaced.
    Write(LevelEditDoc::AutosaveOf(LevelEditDoc::PathFile(Content(), 150)), "{\"levelPosGroup\": [");
    EXPECT_FALSE(after.Open(150, Content(), Built(), note));
    EXPECT_NE(note.find("LevelPath150"), std::string::npos) << note;
}

TEST_F(LevelEditDocTest, FieldsKeepTheirRanges) {
    LevelEditDoc d;
    OpenNew(d);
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
    OpenNew(d);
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
        {"drag, still held",
         [](LevelEditDoc& x) {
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
