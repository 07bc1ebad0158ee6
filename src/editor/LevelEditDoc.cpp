#include "editor/LevelEditDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "frame/FileTool.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "frame/TextNumber.h"
#include "track/BezierCurves.h"
#include "track/LevelRules.h"
#include "track/PathShape.h"

using mc::Vec2;
using mc::Vec3;
namespace fs = std::filesystem;

namespace {

std::string Coord(float v) {
    return LevelFileNumber(v);
}

LevelPos ToPos(Vec3 v) {
    return {Coord(v.x), Coord(v.y), Coord(v.z)};
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileTool::ReadFile(path, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A fresh level's configuration: a dragonfly-free clear-all level of middling pace.
GameLevelConfig StarterConfig(int level) {
    GameLevelConfig c;
    c.level = level;
    c.levelDiffcultNum = "1";
    c.ballNum = 60;
    c.map = 1;
    c.completeType = 3;
    c.shootPos = {"-0.8", "-3.3", "0"};
    c.levelScore = {"1000", "1700", "2500"};
    c.colorNum = 3;
    c.ballContinueNums = {{"1", "10"}, {"2", "25"}, {"3", "35"}, {"4", "20"}, {"5", "10"}};
    c.ballSpeed = "0.35";
    return c;
}

}  // namespace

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
    if (PathShape::Build("serpentine", "", controls, error)) return controls;
    return {{-2.6f, 3.0f, 0}, {0, 3.0f, 0}, {2.6f, 3.0f, 0}};
}

bool LevelEditDoc::Open(int level, const std::string& contentLevels, const std::string& builtLevels,
                        std::string& note) {
    ++revision_;
    level_ = level;
    folder_ = contentLevels;
    undo_.clear();
    redo_.clear();
    dirty_ = false;
    state_ = State{};

    // Data and path are looked up as a pair, so that a path never meets another source's data.
    struct Candidate {
        std::string data, path, label;
        bool autosave;
    };
    std::vector<Candidate> candidates;
    const std::string d = DataFile(contentLevels, level), p = PathFile(contentLevels, level);
    if (Exists(AutosaveOf(d)) || Exists(AutosaveOf(p)))
        candidates.push_back({Exists(AutosaveOf(d)) ? AutosaveOf(d) : d,
                              Exists(AutosaveOf(p)) ? AutosaveOf(p) : p, "autosave", true});
    candidates.push_back({d, p, "content", false});
    if (!builtLevels.empty())
        candidates.push_back(
            {DataFile(builtLevels, level), PathFile(builtLevels, level), "level table", false});

    for (const Candidate& c : candidates) {
        const bool hasData = Exists(c.data), hasPath = Exists(c.path);
        if (!hasData && !hasPath) continue;
        std::string text, error;
        GameLevelConfig config = StarterConfig(level);
        if (hasData) {
            if (!ReadText(c.data, text, error) || !ParseGameLevelConfig(text, c.data, config, error))
                return note = error, false;
        }
        std::vector<Vec3> controls = StarterPath();
        if (hasPath) {
            LevelPosConfig path;
            if (!ReadText(c.path, text, error) || !ParseLevelPosConfig(text, c.path, path, error))
                return note = error, false;
            controls = LevelPathPoints(path);
            // A trailing pull with no piece to finish is not on the track; the editor keeps only pieces.
            controls.resize(UsablePathPointCount(controls.size()));
        }
        Vec3 shooter;
        if (!ReadLevelPos(config.shootPos, shooter)) shooter = {0, -1.6f, 0};
        state_ = {controls, shooter, config};
        source_ = c.label;
        note = "level " + std::to_string(level) + " from " + c.label + " (" + c.path + ")";
        // Opened from an autosave: the edit is still unsaved.
        dirty_ = c.autosave;
        return true;
    }
    state_ = {StarterPath(), {-0.8f, -3.3f, 0}, StarterConfig(level)};
    source_ = "new";
    note = "level " + std::to_string(level) + " is new: a starter path";
    return true;
}

std::vector<Vec3> LevelEditDoc::Samples() const {
    return BezierCurves::GetDrawPoints_2(state_.controls, BezierCurves::kSamplesPerPiece);
}

PathRules::Report LevelEditDoc::Check() const {
    return PathRules::Check(state_.controls, state_.shooter, level_);
}

bool LevelEditDoc::OnField(Vec2 p) {
    // Handles may sit off screen (entries come from outside), but not without bound.
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= PathRules::kHalfWidth * 3 &&
           std::fabs(p.y) <= PathRules::kHalfHeight * 3;
}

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

bool LevelEditDoc::Move(int index, Vec2 to, std::string& error) {
    if (index < 0 || index > LastIndex()) return error = "no point " + std::to_string(index), false;
    if (!OnField(to)) return error = "too far off the field", false;
    Push();
    Vec3& c = state_.controls[static_cast<size_t>(index)];
    c = {to.x, to.y, c.z};
    Changed();
    return true;
}

bool LevelEditDoc::MoveShooter(Vec2 to, std::string& error) {
    if (!OnField(to)) return error = "too far off the field", false;
    Push();
    state_.shooter = {to.x, to.y, state_.shooter.z};
    state_.config.shootPos = ToPos(state_.shooter);
    Changed();
    return true;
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
    Push();
    // de Casteljau: the two halves of a quadratic piece are quadratic pieces of the same curve.
    const size_t a = static_cast<size_t>(2 * bestPiece);
    Vec3 p0 = c[a], p1 = c[a + 1], p2 = c[a + 2];
    Vec3 q0 = Vec3::Lerp(p0, p1, bestT), q1 = Vec3::Lerp(p1, p2, bestT), m = Vec3::Lerp(q0, q1, bestT);
    std::vector<Vec3>& w = state_.controls;
    w[a + 1] = q0;
    w.insert(w.begin() + static_cast<long>(a + 2), {m, q1});
    if (newIndex) *newIndex = static_cast<int>(a + 2);
    Changed();
    return true;
}

bool LevelEditDoc::Delete(int index, std::string& error) {
    std::vector<Vec3>& c = state_.controls;
    const int n = static_cast<int>(c.size());
    if (index < 0 || index >= n) return error = "no point " + std::to_string(index), false;
    if (n <= 3) return error = "the path keeps at least one piece", false;
    int k = index;
    if (k % 2 == 1) k = (k + 1 < n - 1) ? k + 1 : k - 1;
    Push();
    if (k == 0) {
        c.erase(c.begin(), c.begin() + 2);
    } else if (k == n - 1) {
        c.erase(c.end() - 2, c.end());
    } else {
        // The joined piece passes through the removed point at its middle.
        Vec3 p0 = c[static_cast<size_t>(k - 2)], m = c[static_cast<size_t>(k)],
             p2 = c[static_cast<size_t>(k + 2)];
        Vec3 pull = m * 2 - (p0 + p2) * 0.5f;
        c[static_cast<size_t>(k - 1)] = pull;
        c.erase(c.begin() + k, c.begin() + k + 2);
    }
    Changed();
    return true;
}

bool LevelEditDoc::BeginDrag(int index) {
    if (index < -1 || index > LastIndex()) return false;
    Push();
    dragging_ = true;
    drag_ = index;
    return true;
}

void LevelEditDoc::DragTo(Vec2 to) {
    if (!dragging_ || !OnField(to)) return;
    ++revision_;
    if (drag_ == -1) {
        state_.shooter = {to.x, to.y, state_.shooter.z};
        state_.config.shootPos = ToPos(state_.shooter);
    } else if (drag_ >= 0 && drag_ <= LastIndex()) {
        Vec3& c = state_.controls[static_cast<size_t>(drag_)];
        c = {to.x, to.y, c.z};
    }
}

void LevelEditDoc::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    drag_ = -2;
    // A click on a handle that did not move it is no edit.
    if (!undo_.empty() && undo_.back() == state_) {
        undo_.pop_back();
        return;
    }
    Changed();
}

bool LevelEditDoc::Undo() {
    if (undo_.empty() || dragging_) return false;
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
    if (Vec2::Distance({state_.shooter.x, state_.shooter.y}, p) <= bestD)
        best = -1, bestD = Vec2::Distance({state_.shooter.x, state_.shooter.y}, p);
    for (int i = 0; i <= LastIndex(); ++i) {
        const Vec3& c = state_.controls[static_cast<size_t>(i)];
        float d = Vec2::Distance({c.x, c.y}, p);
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
    if (name == "star1") return c.levelScore.one;
    if (name == "star2") return c.levelScore.two;
    if (name == "star3") return c.levelScore.three;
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
            if (value.empty()) v = 0;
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
    // The same value again is no edit.
    if (c == state_.config) return true;
    Push();
    state_.config = c;
    Changed();
    return true;
}

LevelRules::Report LevelEditDoc::Rules() const {
    LevelRules::Report rep = LevelRules::CheckConfig(state_.config, level_);
    LevelRules::Report path = LevelRules::CheckPath(state_.controls);
    rep.problems.insert(rep.problems.end(), path.problems.begin(), path.problems.end());
    if (path.Playable()) LevelRules::AddPathRules(Check(), rep);
    return rep;
}

// ---- files ----------------------------------------------------------------------------------------

std::string LevelEditDoc::DataText() const {
    GameLevelConfig c = state_.config;
    c.level = level_;
    c.shootPos = ToPos(state_.shooter);
    return GameLevelConfigToJson(c);
}

std::string LevelEditDoc::PathText() const {
    LevelPosConfig path;
    path.levelPosGroup.emplace_back();
    for (const Vec3& v : state_.controls) path.levelPosGroup.back().levelPos.push_back(ToPos(v));
    return LevelPosConfigToJson(path);
}

namespace {
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    return FileTool::WriteFileAtomic(path, bytes, error);
}
}  // namespace

bool LevelEditDoc::Autosave(std::string& error) {
    if (folder_.empty()) return error = "no content folder", false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return WriteText(AutosaveOf(DataFile(folder_, level_)), DataText(), error) &&
           WriteText(AutosaveOf(PathFile(folder_, level_)), PathText(), error);
}

bool LevelEditDoc::Save(std::string& error) {
    if (folder_.empty()) return error = "no content folder", false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The path first: a level whose data is new but whose path is old still plays; each file is
    // whole either way, and the autosaves stay until both are written.
    if (!WriteText(PathFile(folder_, level_), PathText(), error)) return false;
    if (!WriteText(DataFile(folder_, level_), DataText(), error)) return false;
    fs::remove(AutosaveOf(DataFile(folder_, level_)), ec);
    fs::remove(AutosaveOf(PathFile(folder_, level_)), ec);
    dirty_ = false;
    source_ = "content";
    return true;
}
