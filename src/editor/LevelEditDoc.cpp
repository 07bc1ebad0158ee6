#include "editor/LevelEditDoc.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frame/FileTool.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "frame/TextNumber.h"
#include "frame/xlsx/XlsxReader.h"
#include "track/BezierCurves.h"
#include "track/LevelRules.h"
#include "track/LevelSheet.h"
#include "track/PathShape.h"
#include "track/TrackFile.h"

using mc::Vec2;
using mc::Vec3;
using Mode = LevelEditDoc::PointMode;
using Origin = LevelEditDoc::Origin;
namespace fs = std::filesystem;

namespace {

// How near a track point must lie to the line of its pulls (or their middle) to count as aligned
// (smooth) when a path is read.
constexpr float kModeTolerance = 2e-3f;

LevelPos ToPos(Vec3 v) {
    return {LevelFileNumber(v.x), LevelFileNumber(v.y), LevelFileNumber(v.z)};
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool ReadConfig(const std::string& file, GameLevelConfig& out, std::string& error) {
    std::string text;
    return FileTool::ReadFile(file, text, error) && ParseGameLevelConfig(text, file, out, error);
}

bool ReadPath(const std::string& file, std::vector<Vec3>& out, std::string& error) {
    std::string text;
    LevelPosConfig path;
    if (!FileTool::ReadFile(file, text, error) || !ParseLevelPosConfig(text, file, path, error)) return false;
    out = LevelPathPoints(path);
    // A trailing pull with no piece to finish is not on the track; the editor keeps only pieces.
    out.resize(UsablePathPointCount(out.size()));
    return true;
}

// A fresh level's configuration: a dragonfly-free clear-all level of middling pace.
GameLevelConfig StarterConfig(int level) {
    // Open also starts from this record when a level has a path file but no data file beside it.
    GameLevelConfig c;
    c.level = level;
    c.levelDiffcultNum = "1";
    c.ballNum = 60;
    c.map = 1;
    c.completeType = 3;
    c.shootPos = {"-0.8", "-3.3", "0"};
    c.levelScore = {"1000", "1700", "2500"};
    c.colorNum = 3;
    // Pairs of run length and weight, the ones the weight1 to weight5 fields edit; here the
    // weights add up to 100.
    c.ballContinueNums = {{"1", "10"}, {"2", "25"}, {"3", "35"}, {"4", "20"}, {"5", "10"}};
    c.ballSpeed = "0.35";
    return c;
}

// The configuration as the editor keeps it: its level and the shooter written as saving writes them,
// so that one read from a file compares equal to the same one edited and saved.
GameLevelConfig Normalized(GameLevelConfig c, int level, Vec3* shooterOut = nullptr) {
    Vec3 shooter;
    if (!ReadLevelPos(c.shootPos, shooter)) shooter = {0, -1.6f, 0};
    c.level = level;
    c.shootPos = ToPos(shooter);
    if (shooterOut) *shooterOut = shooter;
    return c;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    return FileTool::WriteFileAtomic(path, text, error);
}

// A write cut short leaves its temporary file; the editor's own files never keep one.
void RemoveTemporaries(const std::vector<std::string>& files) {
    std::error_code ec;
    for (const std::string& f : files) fs::remove(FileTool::TempPath(f), ec);
}

std::map<int, std::string> TableTracks(const std::string& workbook) {
    if (!Exists(workbook)) return {};
    xlsx::Workbook book;
    std::string error;
    if (!xlsx::ReadWorkbook(workbook, book, error)) return {};
    const xlsx::Sheet* sheet = book.Find("Levels");
    return sheet ? LevelSheet::Tracks(*sheet) : std::map<int, std::string>{};
}

Vec2 V2(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

const char* LevelEditDoc::OriginName(Origin o) {
    switch (o) {
        case Origin::Autosave:
            return "autosave";
        case Origin::Content:
            return "hand-made file";
        case Origin::Track:
            return "track";
        case Origin::Table:
            return "level table";
        case Origin::New:
            return "new";
    }
    return "";
}

std::string LevelEditDoc::DataFile(const std::string& folder, int level) {
    return folder + "/" + LevelFiles::DataFile(level);
}

std::string LevelEditDoc::PathFile(const std::string& folder, int level) {
    return folder + "/" + LevelFiles::PathFile(level);
}

std::vector<Vec3> LevelEditDoc::StarterPath() {
    // The level tool's serpentine with its defaults: rows joined by round turns, fit for play.
    std::vector<Vec3> controls;
    std::string error;
    // If the shape cannot be built, the fallback is one straight piece of three points, the
    // shortest path that Delete would leave.
    if (PathShape::Build("serpentine", "", controls, error)) return controls;
    return {{-2.6f, 3.0f, 0}, {0, 3.0f, 0}, {2.6f, 3.0f, 0}};
}

std::vector<Mode> LevelEditDoc::InferModes(const std::vector<Vec3>& c) {
    std::vector<Mode> modes(c.size(), Mode::Free);
    for (size_t k = 2; k + 2 < c.size() + 1 && k + 1 < c.size(); k += 2) {
        const Vec2 a = V2(c[k - 1]), t = V2(c[k]), b = V2(c[k + 1]);
        const Vec2 ab = b - a;
        const float len = ab.Length();
        if (len < 1e-6f) continue;
        const float along = Vec2::Dot(t - a, ab) / (len * len);
        const float off = std::fabs((t.x - a.x) * ab.y - (t.y - a.y) * ab.x) / len;
        if (off > kModeTolerance || along < 0 || along > 1) continue;
        modes[k] = Vec2::Distance(t, (a + b) * 0.5f) < kModeTolerance ? Mode::Smooth : Mode::Aligned;
    }
    return modes;
}

// ---- opening ----------------------------------------------------------------------------------------

bool LevelEditDoc::Open(int level, const std::string& contentLevels, const std::string& builtLevels,
                        std::string& note) {
    return Open(level, Sources{contentLevels, builtLevels, "", ""}, note);
}

bool LevelEditDoc::Open(int level, const Sources& src, std::string& note) {
    if (!LevelRules::IsLevelNumber(level))
        return note = "level " + std::to_string(level) + " is not a level number (1-" +
                      std::to_string(LevelRules::kMaxLevel) + ")",
               false;
    const std::string d = DataFile(src.contentLevels, level), p = PathFile(src.contentLevels, level);
    const std::string bd = src.builtLevels.empty() ? "" : DataFile(src.builtLevels, level);
    const std::string bp = src.builtLevels.empty() ? "" : PathFile(src.builtLevels, level);
    const std::map<int, std::string> tracks = TableTracks(src.workbook);
    const auto named = tracks.find(level);
    const std::string track = named == tracks.end() ? "" : named->second;
    std::string error;

    // Everything is read into locals first: a file that does not read leaves the document as it was.
    GameLevelConfig config = StarterConfig(level);
    Origin dataOrigin = Origin::New, dataHome = Origin::New;
    std::string dataFrom;
    if (Exists(d))
        dataHome = Origin::Content;
    else if (Exists(bd))
        dataHome = Origin::Table;
    const std::string dataFile = Exists(AutosaveOf(d))         ? AutosaveOf(d)
                                 : dataHome == Origin::Content ? d
                                 : dataHome == Origin::Table   ? bd
                                                               : "";
    if (!dataFile.empty()) {
        if (!ReadConfig(dataFile, config, error)) {
            if (dataFile == AutosaveOf(d))
                error += " (the unsaved edit's autosave is damaged: discard it to open the level's files)";
            return note = error, false;
        }
        dataOrigin = dataFile == AutosaveOf(d) ? Origin::Autosave : dataHome;
        dataFrom = dataFile;
    }

    std::vector<Vec3> controls = StarterPath();
    Origin pathOrigin = Origin::New, pathHome = Origin::New;
    std::string pathFrom;
    if (Exists(p))
        pathHome = Origin::Content;
    else if (!track.empty())
        pathHome = Origin::Track;
    else if (Exists(bp))
        pathHome = Origin::Table;
    if (Exists(AutosaveOf(p))) {
        if (!ReadPath(AutosaveOf(p), controls, error))
            return note = error +
                          " (the unsaved edit's autosave is damaged: discard it to open the level's files)",
                   false;
        pathOrigin = Origin::Autosave;
        pathFrom = AutosaveOf(p);
    } else if (pathHome == Origin::Content || pathHome == Origin::Table) {
        pathFrom = pathHome == Origin::Content ? p : bp;
        if (!ReadPath(pathFrom, controls, error)) return note = error, false;
        pathOrigin = pathHome;
    } else if (pathHome == Origin::Track) {
        if (!TrackFile::Read(src.tracks, track, controls, error)) return note = error, false;
        controls.resize(UsablePathPointCount(controls.size()));
        pathOrigin = Origin::Track;
        pathFrom = TrackFile::PathOf(src.tracks, track);
    }
    if (controls.size() < kMinPathPoints) controls = StarterPath();

    // Opened: only now does the document change.
    level_ = level;
    sources_ = src;
    track_ = pathHome == Origin::Track ? track : "";
    dataOrigin_ = dataOrigin, dataHome_ = dataHome, dataFrom_ = dataFrom;
    pathOrigin_ = pathOrigin, pathHome_ = pathHome, pathFrom_ = pathFrom;
    Vec3 shooter;
    config = Normalized(config, level, &shooter);
    if (dataOrigin == Origin::New) shooter = {-0.8f, -3.3f, 0};
    state_ = {controls, InferModes(controls), shooter, config};
    undo_.clear();
    redo_.clear();
    dragStart_.reset();
    dragging_ = false;
    drag_ = -2;
    ++revision_;
    dirty_ = dataOrigin == Origin::Autosave || pathOrigin == Origin::Autosave;
    written_ = dataHome != Origin::New || pathHome != Origin::New;
    ReadTable();
    RemoveTemporaries({d, p, AutosaveOf(d), AutosaveOf(p)});
    note = "level " + std::to_string(level) + ": " + Source();
    return true;
}

void LevelEditDoc::ReadTable() {
    tableData_.reset();
    tablePath_.reset();
    if (sources_.builtLevels.empty()) return;
    GameLevelConfig c;
    std::vector<Vec3> p;
    std::string error;
    // The build copies hand-made files over the table's: a half with a hand-made file has no table
    // file to compare with.
    if (dataHome_ == Origin::Table && ReadConfig(DataFile(sources_.builtLevels, level_), c, error))
        tableData_ = Normalized(c, level_);
    if (pathHome_ == Origin::Table && ReadPath(PathFile(sources_.builtLevels, level_), p, error))
        tablePath_ = p;
}

std::string LevelEditDoc::Source() const {
    auto half = [&](Origin o, Origin home, const std::string& what) {
        std::string s = what + ": " + OriginName(o);
        if (o == Origin::Autosave && home != Origin::New) s += std::string(" over the ") + OriginName(home);
        if (home == Origin::Track) s += " " + track_;
        return s;
    };
    return half(dataOrigin_, dataHome_, "configuration") + ", " + half(pathOrigin_, pathHome_, "path");
}

bool LevelEditDoc::DiscardAutosave(int level, const std::string& contentLevels, std::string& note) {
    std::error_code ec;
    int removed = 0;
    for (const std::string& f : {DataFile(contentLevels, level), PathFile(contentLevels, level)})
        removed += fs::remove(AutosaveOf(f), ec) ? 1 : 0;
    if (ec) return note = "cannot remove the autosave: " + ec.message(), false;
    note = removed ? "level " + std::to_string(level) + ": the unsaved edit is thrown away"
                   : "level " + std::to_string(level) + " has no autosave";
    return true;
}

bool LevelEditDoc::Revert(std::string& note) {
    // The files as saved, read into a document of their own; the edit left behind stays undoable.
    std::string keep;
    LevelEditDoc saved;
    const State before = state_;
    const std::string data = AutosaveOf(DataFile(sources_.contentLevels, level_));
    const std::string path = AutosaveOf(PathFile(sources_.contentLevels, level_));
    std::string dataText, pathText, error;
    const bool hadData = FileTool::ReadFile(data, dataText, error),
               hadPath = FileTool::ReadFile(path, pathText, error);
    DiscardAutosave(level_, sources_.contentLevels, keep);
    if (!saved.Open(level_, sources_, note)) {
        // Not readable underneath either: the autosave goes back where it was.
        if (hadData) WriteText(data, dataText, error);
        if (hadPath) WriteText(path, pathText, error);
        return false;
    }
    std::vector<State> undo = std::move(undo_);
    const uint64_t revision = revision_;
    *this = std::move(saved);
    undo_ = std::move(undo);
    // Views keep what they derived until the count moves on: it never goes back.
    revision_ = revision + 1;
    if (!(before == state_)) undo_.push_back(before);
    note = "level " + std::to_string(level_) + " is back as saved: " + Source();
    return true;
}

// ---- what is edited ---------------------------------------------------------------------------------

std::vector<Vec3> LevelEditDoc::Samples() const {
    return BezierCurves::GetDrawPoints_2(state_.controls, BezierCurves::kSamplesPerPiece);
}

PathRules::Report LevelEditDoc::Check() const {
    return PathRules::Check(state_.controls, state_.shooter, level_);
}

LevelRules::Report LevelEditDoc::Rules() const {
    GameLevelConfig c = state_.config;
    c.shootPos = ToPos(state_.shooter);
    LevelRules::Report rep = LevelRules::CheckConfig(c, level_);
    LevelRules::Report path = LevelRules::CheckPath(state_.controls);
    rep.problems.insert(rep.problems.end(), path.problems.begin(), path.problems.end());
    if (path.Playable()) LevelRules::AddPathRules(Check(), rep);
    return rep;
}

bool LevelEditDoc::OnField(Vec2 p) {
    // Handles may sit off screen (entries come from outside), but not without bound.
    return std::isfinite(p.x) && std::isfinite(p.y) &&
           std::fabs(p.x) <= PathRules::kHalfWidth * kFieldReach &&
           std::fabs(p.y) <= PathRules::kHalfHeight * kFieldReach;
}

// Call it after the checks and before the change: a refused edit then leaves no step, and the
// stored copy is the old state. Past 200 steps the oldest is dropped. The redo steps go because
// they led on from a state that this edit replaces.
void LevelEditDoc::Push() {
    undo_.push_back(state_);
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
    redo_.clear();
}

void LevelEditDoc::Changed() {
    ++revision_;
    dirty_ = true;
    std::string error;
    Autosave(error);
}

void LevelEditDoc::KeepMode(State& s, int k) {
    std::vector<Vec3>& c = s.controls;
    if (k <= 0 || k + 1 >= static_cast<int>(c.size()) || k % 2 || static_cast<size_t>(k) >= s.modes.size())
        return;
    const Vec3 a = c[static_cast<size_t>(k - 1)], b = c[static_cast<size_t>(k + 1)];
    Vec3& t = c[static_cast<size_t>(k)];
    switch (s.modes[static_cast<size_t>(k)]) {
        case Mode::Free:
            return;
        case Mode::Smooth:
            t = Vec3::Lerp(a, b, 0.5f);
            return;
        case Mode::Aligned: {
            // Where the point lay along its pulls' line before they moved, clamped onto the segment.
            const Vec2 ab = V2(b - a);
            const float len2 = Vec2::Dot(ab, ab);
            const float along =
                len2 > 1e-12f ? std::clamp(Vec2::Dot(V2(t - a), ab) / len2, 0.0f, 1.0f) : 0.5f;
            t = Vec3::Lerp(a, b, along);
            return;
        }
    }
}

bool LevelEditDoc::Commit(State next, std::string& error) {
    // Only what the edit moves is held to the field: a level that already reaches further (an entry
    // from far off the side) stays editable.
    const std::vector<Vec3>& was = state_.controls;
    for (size_t i = 0; i < next.controls.size(); ++i) {
        const Vec3& v = next.controls[i];
        const bool kept = next.controls.size() == was.size()
                              ? v == was[i]
                              : std::find(was.begin(), was.end(), v) != was.end();
        if (!kept && !OnField(V2(v))) return error = "too far off the field", false;
    }
    if (next.shooter != state_.shooter && !OnField(V2(next.shooter)))
        return error = "too far off the field", false;
    if (next == state_) return true;
    Push();
    state_ = std::move(next);
    state_.config.shootPos = ToPos(state_.shooter);
    Changed();
    return true;
}

namespace {

// Moves control index of s to `to`: a track point carries its pulls; the track points next to a
// moved pull are put back on their pulls by keep.
template <class Keep>
void MovePoint(LevelEditDoc::State& s, int index, Vec2 to, Keep keep) {
    std::vector<Vec3>& c = s.controls;
    const int last = static_cast<int>(c.size()) - 1;
    Vec3& p = c[static_cast<size_t>(index)];
    const Vec2 by = to - V2(p);
    p = {to.x, to.y, p.z};
    if (index % 2 == 0) {
        for (int q : {index - 1, index + 1})
            if (q >= 0 && q <= last) c[static_cast<size_t>(q)] += Vec3(by.x, by.y, 0);
        keep(index - 2);
        keep(index + 2);
    } else {
        keep(index - 1);
        keep(index + 1);
    }
}

}  // namespace

bool LevelEditDoc::Move(int index, Vec2 to, std::string& error) {
    if (index < 0 || index > LastIndex()) return error = "no point " + std::to_string(index), false;
    if (!OnField(to)) return error = "too far off the field", false;
    State next = state_;
    MovePoint(next, index, to, [&](int k) { KeepMode(next, k); });
    return Commit(next, error);
}

bool LevelEditDoc::MoveShooter(Vec2 to, std::string& error) {
    if (!OnField(to)) return error = "too far off the field", false;
    State next = state_;
    next.shooter = {to.x, to.y, state_.shooter.z};
    return Commit(next, error);
}

bool LevelEditDoc::SetMode(int index, PointMode mode, std::string& error) {
    if (index <= 0 || index >= LastIndex() || index % 2)
        return error = "point " + std::to_string(index) + " is no track point between two pulls", false;
    State next = state_;
    next.modes[static_cast<size_t>(index)] = mode;
    KeepMode(next, index);
    return Commit(next, error);
}

bool LevelEditDoc::Insert(Vec2 near, std::string& error, int* newIndex) {
    const std::vector<Vec3>& c = state_.controls;
    const int pieces = (static_cast<int>(c.size()) - 1) / 2;
    int bestPiece = -1;
    float bestT = 0, best = 1e9f;
    constexpr int kSteps = 64;
    for (int j = 0; j < pieces; ++j)
        for (int i = 1; i < kSteps; ++i) {
            float t = static_cast<float>(i) / kSteps;
            Vec3 q = BezierCurves::Bezier_2(c[2 * j], c[2 * j + 1], c[2 * j + 2], t);
            float dist = Vec2::Distance({q.x, q.y}, near);
            if (dist < best) best = dist, bestPiece = j, bestT = t;
        }
    if (bestPiece < 0 || best > kInsertReach) return error = "not on the track", false;
    // de Casteljau: the two halves of a quadratic piece are quadratic pieces of the same curve; the
    // new point lies on the line of its two pulls, so it keeps the tangent as an aligned point.
    State next = state_;
    const size_t a = static_cast<size_t>(2 * bestPiece);
    Vec3 p0 = c[a], p1 = c[a + 1], p2 = c[a + 2];
    Vec3 q0 = Vec3::Lerp(p0, p1, bestT), q1 = Vec3::Lerp(p1, p2, bestT), m = Vec3::Lerp(q0, q1, bestT);
    next.controls[a + 1] = q0;
    next.controls.insert(next.controls.begin() + static_cast<long>(a + 2), {m, q1});
    next.modes.insert(next.modes.begin() + static_cast<long>(a + 2), {Mode::Aligned, Mode::Free});
    if (newIndex) *newIndex = static_cast<int>(a + 2);
    return Commit(next, error);
}

bool LevelEditDoc::Delete(int index, std::string& error) {
    const int n = static_cast<int>(state_.controls.size());
    if (index < 0 || index >= n) return error = "no point " + std::to_string(index), false;
    if (n <= 3) return error = "the path keeps at least one piece", false;
    int k = index;
    if (k % 2 == 1) k = (k + 1 < n - 1) ? k + 1 : k - 1;
    State next = state_;
    std::vector<Vec3>& c = next.controls;
    auto cut = [&](int from, int count) {
        c.erase(c.begin() + from, c.begin() + from + count);
        next.modes.erase(next.modes.begin() + from, next.modes.begin() + from + count);
    };
    if (k == 0) {
        cut(0, 2);
        next.modes[0] = Mode::Free;
    } else if (k == n - 1) {
        cut(n - 2, 2);
        next.modes.back() = Mode::Free;
    } else {
        // The joined piece passes through the removed point at its middle.
        Vec3 p0 = c[static_cast<size_t>(k - 2)], m = c[static_cast<size_t>(k)],
             p2 = c[static_cast<size_t>(k + 2)];
        c[static_cast<size_t>(k - 1)] = m * 2 - (p0 + p2) * 0.5f;
        cut(k, 2);
        // The neighbours' pull moved: they keep the tangent they now have, not the one they had.
        const std::vector<Mode> now = InferModes(c);
        for (int q : {k - 2, k})
            if (q >= 0 && q < static_cast<int>(now.size()))
                next.modes[static_cast<size_t>(q)] = now[static_cast<size_t>(q)];
    }
    return Commit(next, error);
}

bool LevelEditDoc::Extend(bool atEnd, float length, std::string& error) {
    if (!(length > 0.05f && length < 20)) return error = "a new piece is 0.05 to 20 long", false;
    State next = state_;
    std::vector<Vec3>& c = next.controls;
    const size_t n = c.size();
    // The track's direction at that end: from its pull to its end point.
    const Vec3 end = atEnd ? c[n - 1] : c[0], pull = atEnd ? c[n - 2] : c[1];
    Vec2 dir = V2(end - pull);
    if (dir.Length() < 1e-5f) dir = atEnd ? Vec2{1, 0} : Vec2{-1, 0};
    dir = dir.Normalized();
    const Vec3 mid = end + Vec3(dir.x, dir.y, 0) * (length * 0.5f),
               tip = end + Vec3(dir.x, dir.y, 0) * length;
    if (atEnd) {
        c.insert(c.end(), {mid, tip});
        next.modes.back() = Mode::Smooth;
        next.modes.insert(next.modes.end(), {Mode::Free, Mode::Free});
    } else {
        c.insert(c.begin(), {tip, mid});
        next.modes[0] = Mode::Smooth;
        next.modes.insert(next.modes.begin(), {Mode::Free, Mode::Free});
    }
    // The old end lies on the line of its two pulls now, at their middle only if the pull was as far.
    next.modes = InferModes(c);
    return Commit(next, error);
}

bool LevelEditDoc::Reverse(std::string& error) {
    State next = state_;
    std::reverse(next.controls.begin(), next.controls.end());
    std::reverse(next.modes.begin(), next.modes.end());
    return Commit(next, error);
}

namespace {

// The controls a selection moves: its own, and the pulls of its track points (they are carried).
std::vector<int> Carried(const std::vector<int>& indices, int last) {
    std::vector<bool> in(static_cast<size_t>(last + 1), false);
    for (int i : indices)
        if (i >= 0 && i <= last) {
            in[static_cast<size_t>(i)] = true;
            if (i % 2 == 0)
                for (int q : {i - 1, i + 1})
                    if (q >= 0 && q <= last) in[static_cast<size_t>(q)] = true;
        }
    std::vector<int> out;
    for (int i = 0; i <= last; ++i)
        if (in[static_cast<size_t>(i)]) out.push_back(i);
    return out;
}

}  // namespace

void LevelEditDoc::KeepOutsiders(State& s, const std::vector<int>& moved) {
    // A rigid move keeps the modes inside the selection (a selected track point's pulls moved with
    // it); a track point just outside it, one of whose pulls moved, is put back on its pulls.
    for (int i : moved) {
        if (i % 2 == 0) continue;
        for (int k : {i - 1, i + 1})
            if (!std::binary_search(moved.begin(), moved.end(), k)) KeepMode(s, k);
    }
}

bool LevelEditDoc::TransformSelection(const std::vector<int>& indices, bool withShooter,
                                      const std::function<Vec2(Vec2)>& f, std::string& error) {
    const std::vector<int> moved = Carried(indices, LastIndex());
    if (moved.empty() && !withShooter) return error = "nothing is selected", false;
    State s = state_;
    for (int i : moved) {
        Vec3& v = s.controls[static_cast<size_t>(i)];
        const Vec2 to = f(V2(v));
        v = {to.x, to.y, v.z};
    }
    if (withShooter) {
        const Vec2 to = f(V2(s.shooter));
        s.shooter = {to.x, to.y, s.shooter.z};
    }
    KeepOutsiders(s, moved);
    return Commit(s, error);
}

Vec2 LevelEditDoc::Middle(const std::vector<int>& indices, bool withShooter) const {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    auto add = [&](Vec3 v) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    };
    for (int i : Carried(indices, LastIndex())) add(state_.controls[static_cast<size_t>(i)]);
    if (withShooter) add(state_.shooter);
    return lo.x > hi.x ? Vec2{} : (lo + hi) * 0.5f;
}

bool LevelEditDoc::MoveSelection(const std::vector<int>& indices, bool withShooter, Vec2 by,
                                 std::string& error) {
    return TransformSelection(
        indices, withShooter, [&](Vec2 p) { return p + by; }, error);
}

bool LevelEditDoc::RotateSelection(const std::vector<int>& indices, bool withShooter, float degrees,
                                   std::string& error) {
    const Vec2 m = Middle(indices, withShooter);
    const float a = degrees * mc::kPi / 180, cs = std::cos(a), sn = std::sin(a);
    return TransformSelection(
        indices, withShooter,
        [&](Vec2 p) {
            const Vec2 d = p - m;
            return m + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        },
        error);
}

bool LevelEditDoc::MirrorSelection(const std::vector<int>& indices, bool withShooter, bool horizontal,
                                   std::string& error) {
    const Vec2 m = Middle(indices, withShooter);
    return TransformSelection(
        indices, withShooter,
        [&](Vec2 p) {
            return horizontal ? Vec2{2 * m.x - p.x, p.y} : Vec2{p.x, 2 * m.y - p.y};
        },
        error);
}

bool LevelEditDoc::KeepAsTrack(const std::string& name, std::string& error) {
    if (!TrackFile::IsName(name))
        return error = "'" + name.substr(0, 40) + "' is no track name (a-z, 0-9, '_' and '-', at most 40)",
               false;
    if (sources_.tracks.empty()) return error = "no folder of tracks", false;
    track_ = name;
    pathHome_ = Origin::Track;
    tablePath_.reset();
    ++revision_;
    dirty_ = true;
    return true;
}

// ---- drags, undo, handles -----------------------------------------------------------------------------

bool LevelEditDoc::BeginDrag(int index) {
    if (index < -1 || index > LastIndex()) return false;
    dragStart_ = state_;
    dragging_ = true;
    drag_ = index;
    return true;
}

void LevelEditDoc::DragTo(Vec2 to) {
    if (!dragging_ || !OnField(to) || !dragStart_) return;
    ++revision_;
    if (drag_ == -1) {
        state_.shooter = {to.x, to.y, state_.shooter.z};
        state_.config.shootPos = ToPos(state_.shooter);
    } else if (drag_ >= 0 && drag_ <= LastIndex()) {
        MovePoint(state_, drag_, to, [&](int k) { KeepMode(state_, k); });
    }
}

bool LevelEditDoc::BeginGroupDrag(const std::vector<int>& indices, bool withShooter) {
    dragGroup_ = Carried(indices, LastIndex());
    dragShooter_ = withShooter;
    if (dragGroup_.empty() && !withShooter) return false;
    dragStart_ = state_;
    dragging_ = true;
    drag_ = -3;
    return true;
}

void LevelEditDoc::DragBy(Vec2 by) {
    if (!dragging_ || drag_ != -3 || !dragStart_) return;
    State next = *dragStart_;
    const Vec3 d(by.x, by.y, 0);
    for (int i : dragGroup_) next.controls[static_cast<size_t>(i)] += d;
    if (dragShooter_) next.shooter += d;
    KeepOutsiders(next, dragGroup_);
    for (int i : dragGroup_)
        if (!OnField(V2(next.controls[static_cast<size_t>(i)]))) return;
    if (dragShooter_ && !OnField(V2(next.shooter))) return;
    next.config.shootPos = ToPos(next.shooter);
    state_ = std::move(next);
    ++revision_;
}

Vec3 LevelEditDoc::DragStartPoint(int index) const {
    const State& s = dragStart_ ? *dragStart_ : state_;
    return index >= 0 && index < static_cast<int>(s.controls.size()) ? s.controls[static_cast<size_t>(index)]
                                                                     : Vec3();
}

void LevelEditDoc::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    drag_ = -2;
    dragGroup_.clear();
    if (!dragStart_) return;
    State start = std::move(*dragStart_);
    dragStart_.reset();
    // A click on a handle that did not move it is no edit, and the redo history stays.
    if (start == state_) return;
    undo_.push_back(std::move(start));
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
    redo_.clear();
    Changed();
}

bool LevelEditDoc::Undo() {
    // During a drag the top of undo_ is that drag's starting state, which EndDrag still has to
    // compare with, so the stacks must not move.
    if (undo_.empty() || dragging_) return false;
    // The state goes straight onto the other stack, because Push would clear the redo steps. Steps
    // only change sides here and in Redo, so the two stacks together stay within kMaxUndo. Changed
    // then marks the level dirty, even if this brings back the saved state.
    redo_.push_back(state_);
    state_ = undo_.back();
    undo_.pop_back();
    Changed();
    return true;
}

bool LevelEditDoc::Redo() {
    if (redo_.empty() || dragging_) return false;
    undo_.push_back(state_);
    state_ = redo_.back();
    redo_.pop_back();
    Changed();
    return true;
}

int LevelEditDoc::HandleAt(Vec2 p, float reach) const {
    int best = -2;
    float bestD = reach;
    // The shooter first: it is larger and sits apart from the track.
    if (Vec2::Distance(V2(state_.shooter), p) <= bestD)
        best = -1, bestD = Vec2::Distance(V2(state_.shooter), p);
    for (int i = 0; i <= LastIndex(); ++i) {
        float d = Vec2::Distance(V2(state_.controls[static_cast<size_t>(i)]), p);
        if (d < bestD) best = i, bestD = d;
    }
    return best;
}

// ---- configuration fields -------------------------------------------------------------------------

namespace {
std::string* StarOf(GameLevelConfig& c, const std::string& name) {
    if (name == "star1") return &c.levelScore.one;
    if (name == "star2") return &c.levelScore.two;
    if (name == "star3") return &c.levelScore.three;
    return nullptr;
}

bool IsWeight(const std::string& name) {
    return name.size() == 7 && name.rfind("weight", 0) == 0 && name[6] >= '1' && name[6] <= '5';
}
}  // namespace

std::string LevelEditDoc::FieldValue(const std::string& name) const {
    const GameLevelConfig& c = state_.config;
    if (name == "colorNum") return std::to_string(c.colorNum);
    if (name == "ballNum") return std::to_string(c.ballNum);
    if (name == "ballSpeed") return c.ballSpeed;
    if (name == "completeType") return std::to_string(c.completeType);
    if (name == "time") return c.time;
    if (name == "collectNums") return c.collectNums;
    if (name == "ballColor") return c.ballColor;
    if (name == "map") return std::to_string(c.map);
    if (name == "label") return c.levelDiffcultNum;
    if (IsWeight(name)) {
        for (const BallContinueNum& w : c.ballContinueNums)
            if (w.num == name.substr(6)) return w.gailv;
        return "0";
    }
    if (std::string* star = StarOf(const_cast<GameLevelConfig&>(c), name)) return *star;
    if (IsPlacedSpecialKind(name) || IsTimedBuffKind(name)) {
        for (const SpecialBall& b : c.specialBalls)
            if (b.ballName == name) return BallPosHead(b.ballPos);
        return IsTimedBuffKind(name) ? "0" : "";
    }
    return "";
}

bool LevelEditDoc::SetField(const std::string& name, const std::string& value, std::string& error) {
    const LevelRules::Range* range = LevelRules::FindRange(name);
    if (!range) return error = "no field " + name, false;
    // A value outside its own range is refused here; a rule across fields (dragonflies without their
    // goal, a fixed queue longer than ballNum) is not, or the fields could only be set in one order:
    // it is listed beside its field until it is mended.
    auto inRange = [&](double v) {
        error = LevelRules::OutOfRange(*range, v);
        return error.empty();
    };
    auto whole = [&](int& v) {
        if (!ReadDecimalInt(value, v)) return error = name + " must be a whole number", false;
        return inRange(v);
    };
    auto positions = [&]() {
        std::vector<int> at;
        if (!ReadQueuePositions(value, at))
            return error = name + ": positions are whole numbers from 1, as 4/9/15", false;
        for (int p : at)
            if (!inRange(p)) return false;
        return true;
    };
    GameLevelConfig c = state_.config;
    int v = 0;
    if (name == "colorNum" || name == "ballNum" || name == "completeType" || name == "map") {
        if (!whole(v)) return false;
        (name == "colorNum"  ? c.colorNum
         : name == "ballNum" ? c.ballNum
         : name == "map"     ? c.map
                             : c.completeType) = v;
    } else if (name == "ballSpeed") {
        float f = 0;
        if (!ReadDecimalNumber(value, f)) return error = "ballSpeed must be a number", false;
        if (!inRange(f)) return false;
        c.ballSpeed = LevelFileNumber(f);
    } else if (name == "time") {
        if (!value.empty() && !whole(v)) return false;
        c.time = value.empty() ? "" : std::to_string(v);
    } else if (name == "collectNums") {
        if (!positions()) return false;
        c.collectNums = value;
    } else if (name == "ballColor") {
        for (char ch : value)
            if (ch < '1' || ch > '4') return error = "ballColor holds colour digits 1 to 4", false;
        c.ballColor = value;
    } else if (name == "label") {
        c.levelDiffcultNum = value;
    } else if (IsWeight(name)) {
        if (!whole(v)) return false;
        const std::string num = name.substr(6);
        bool found = false;
        for (BallContinueNum& w : c.ballContinueNums)
            if (w.num == num && !found) w.gailv = std::to_string(v), found = true;
        if (!found) c.ballContinueNums.push_back({num, std::to_string(v)});
    } else if (std::string* star = StarOf(c, name)) {
        if (!whole(v)) return false;
        *star = std::to_string(v);
    } else {
        auto& list = c.specialBalls;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const SpecialBall& b) { return b.ballName == name; });
        if (IsTimedBuffKind(name)) {
            if (!value.empty() && !whole(v)) return false;
            // A timed buff's count is written where a placed kind writes its positions.
            if (v == 0) {
                if (it != list.end()) list.erase(it);
            } else {
                if (it == list.end()) it = list.insert(list.end(), SpecialBall{0, name, ""});
                it->totalCount = v;
                it->ballPos = std::to_string(v);
            }
        } else if (value.empty()) {
            if (it != list.end()) list.erase(it);
        } else {
            if (!positions()) return false;
            if (it == list.end()) it = list.insert(list.end(), SpecialBall{0, name, ""});
            it->ballPos = value;
        }
    }
    // The record must still read as the game reads it.
    GameLevelConfig check;
    if (!ParseGameLevelConfig(GameLevelConfigToJson(c), "edit", check, error)) return false;
    error.clear();
    State next = state_;
    next.config = c;
    return Commit(next, error);
}

// ---- files ----------------------------------------------------------------------------------------

std::string LevelEditDoc::DataText() const {
    GameLevelConfig c = state_.config;
    // The open level's number replaces whatever the configuration read from its file, so that the
    // data agrees with the file name it is written under.
    c.level = level_;
    c.shootPos = ToPos(state_.shooter);
    return GameLevelConfigToJson(c);
}

std::string LevelEditDoc::PathText() const {
    return TrackFile::Text(state_.controls);
}

std::string LevelEditDoc::SheetRow() const {
    GameLevelConfig c = state_.config;
    c.shootPos = ToPos(state_.shooter);
    return LevelSheet::Tsv(c, level_, {"", "", track_});
}

bool LevelEditDoc::Autosave(std::string& error) {
    const std::string& folder = sources_.contentLevels;
    if (folder.empty()) return error = "no content folder", false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return WriteText(AutosaveOf(DataFile(folder, level_)), DataText(), error) &&
           WriteText(AutosaveOf(PathFile(folder, level_)), PathText(), error);
}

bool LevelEditDoc::Save(std::string& error, std::string* note) {
    const std::string& folder = sources_.contentLevels;
    if (folder.empty()) return error = "no content folder", false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string d = DataFile(folder, level_), p = PathFile(folder, level_);
    std::vector<std::string> said;

    // The path first: a level whose data is new but whose path is old still plays; each file is
    // whole either way, and the autosaves stay until both are written.
    if (pathHome_ == Origin::Track) {
        if (!TrackFile::Write(sources_.tracks, track_, state_.controls, error)) return false;
        said.push_back("the path into track " + track_ + " (" + TrackFile::PathOf(sources_.tracks, track_) +
                       ")");
        // A hand-made path file would hide the track; the table's row names it, or is told to.
        const std::map<int, std::string> tracks = TableTracks(sources_.workbook);
        auto row = tracks.find(level_);
        if (row != tracks.end() && row->second == track_) {
            if (fs::remove(p, ec)) said.push_back("removed " + p + ": the track replaces it");
        } else {
            if (!WriteText(p, PathText(), error)) return false;
            said.push_back("the path also into " + p + " until the level's row names track " + track_);
        }
        for (auto& [level, name] : tracks)
            if (name == track_ && level != level_)
                said.push_back("track " + track_ + " is also level " + std::to_string(level) + "'s");
    } else if (pathHome_ == Origin::Table && tablePath_ && *tablePath_ == state_.controls) {
        said.push_back("the path is the level table's: nothing written");
    } else {
        if (!WriteText(p, PathText(), error)) return false;
        said.push_back("the path into " + p);
        pathHome_ = Origin::Content;
    }
    if (dataHome_ == Origin::Table && tableData_ && Normalized(state_.config, level_) == *tableData_ &&
        ToPos(state_.shooter) == tableData_->shootPos) {
        said.push_back("the configuration is the level table's: nothing written");
    } else {
        if (!WriteText(d, DataText(), error)) return false;
        said.push_back("the configuration into " + d);
        dataHome_ = Origin::Content;
    }
    fs::remove(AutosaveOf(d), ec);
    fs::remove(AutosaveOf(p), ec);
    RemoveTemporaries({d, p, AutosaveOf(d), AutosaveOf(p)});
    dirty_ = false;
    written_ = true;
    dataOrigin_ = dataHome_;
    pathOrigin_ = pathHome_;
    if (note) {
        *note = "saved level " + std::to_string(level_) + ":";
        for (const std::string& s : said) *note += "\n  " + s;
        const LevelRules::Report rules = Rules();
        if (!rules.Ok()) {
            *note += "\n  it breaks " + std::to_string(rules.problems.size()) + " level rule" +
                     (rules.problems.size() == 1 ? "" : "s") +
                     (rules.Playable() ? " (it plays; the level table would refuse it):"
                                       : " (the game will refuse it):");
            for (const LevelRules::Problem& pr : rules.problems) *note += "\n    " + pr.text;
        }
    }
    return true;
}

bool LevelEditDoc::SaveAs(int level, std::string& error, std::string* note) {
    if (!LevelRules::IsLevelNumber(level))
        return error = "not a level number: " + std::to_string(level), false;
    if (level == level_) return Save(error, note);
    const std::string& folder = sources_.contentLevels;
    if (Exists(DataFile(folder, level)) || Exists(PathFile(folder, level)))
        return error = "level " + std::to_string(level) + " has hand-made files already: open it instead",
               false;
    LevelEditDoc copy = *this;
    // The old level's unsaved edit stays in its autosave; the copy is a new hand-made level.
    copy.level_ = level;
    copy.state_.config.level = level;
    copy.dataHome_ = copy.pathHome_ = Origin::New;
    copy.track_.clear();
    copy.tableData_.reset();
    copy.tablePath_.reset();
    copy.undo_.clear();
    copy.redo_.clear();
    if (!copy.Save(error, note)) return false;
    *this = std::move(copy);
    return true;
}
