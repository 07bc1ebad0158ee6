#include "editor/PathEditor.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/EditorGizmos.h"
#include "editor/PlayTestWatch.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"

using mc::Vec2;
using mc::Vec3;

namespace {

// How near the pointer must come to a handle to take it, in world units.
constexpr float kHandleReach = 0.22f;

struct Session {
    LevelEditDoc doc;
    bool configured = false;
    int selected = -2;  // -1: the shooter, -2: nothing
    bool playTesting = false;
    int stamp = 0;  // bumps on every change the view must show
    std::string builtLevels;
};
Session& S() {
    static Session s;
    return s;
}

bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == 0;
}

bool Point(const std::vector<std::string>& a, size_t from, Vec2& p, std::string& error) {
    if (a.size() != from + 2 || !Number(a[from], p.x) || !Number(a[from + 1], p.y))
        return error = a[0] + " needs X Y (world units)", false;
    return true;
}

bool Index(const std::vector<std::string>& a, int& i, std::string& error) {
    if (a.size() < 2) return error = a[0] + " needs a point index", false;
    char* end = nullptr;
    long v = std::strtol(a[1].c_str(), &end, 10);
    if (*end || a[1].empty() || v < 0 || v > 100000)
        return error = a[0] + ": not a point index: " + a[1], false;
    i = static_cast<int>(v);
    return true;
}

std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

}  // namespace

void PathEditor::Fields(mc::FieldVisitor& v) {
    v.Link("line", line);
    v.Link("status", status);
}

bool PathEditor::Configure(int level, const std::string& contentLevels, const std::string& builtLevels,
                           std::string& note) {
    Session& s = S();
    if (!s.doc.Open(level, contentLevels, builtLevels, note)) return false;
    s.builtLevels = builtLevels;
    s.configured = true;
    s.selected = -2;
    ++s.stamp;
    return true;
}

LevelEditDoc& PathEditor::Doc() {
    return S().doc;
}
bool PathEditor::Configured() {
    return S().configured;
}
int PathEditor::Selected() {
    return S().selected;
}
bool PathEditor::PlayTesting() {
    return S().playTesting;
}

bool PathEditor::RunCommand(const std::vector<std::string>& a, std::string& error) {
    Session& s = S();
    if (!s.configured) return error = "no level is open in the editor (use --edit N)", false;
    if (a.empty()) return error = "edit needs an operation", false;
    LevelEditDoc& d = s.doc;
    const std::string& op = a[0];
    Vec2 p;
    int i = 0;
    bool ok = false;
    if (op == "move") {
        if (!Index(a, i, error)) return false;
        std::vector<std::string> rest(a.begin() + 1, a.end());
        rest[0] = "move";
        ok = Point(rest, 1, p, error) && d.Move(i, p, error);
        if (ok) s.selected = i;
    } else if (op == "insert") {
        ok = Point(a, 1, p, error) && d.Insert(p, error, &i);
        if (ok) s.selected = i;
    } else if (op == "delete") {
        ok = Index(a, i, error) && d.Delete(i, error);
        s.selected = -2;
    } else if (op == "undo" || op == "redo") {
        ok = op == "undo" ? d.Undo() : d.Redo();
        if (!ok) error = "nothing to " + op;
    } else if (op == "save") {
        ok = d.Save(error);
        if (ok) mc::Log::Info("editor: saved level " + std::to_string(d.Level()) + " into " + d.SaveFolder());
    } else if (op == "start" || op == "end" || op == "shooter") {
        ok = Point(a, 1, p, error) && (op == "start" ? d.MoveStart(p, error)
                                       : op == "end" ? d.MoveEnd(p, error)
                                                     : d.MoveShooter(p, error));
    } else if (op == "set") {
        if (a.size() < 2 || a.size() > 3) return error = "set needs FIELD [VALUE]", false;
        ok = d.SetField(a[1], a.size() == 3 ? a[2] : "", error);
    } else if (op == "select") {
        ok = Index(a, i, error);
        if (ok && i > d.LastIndex()) ok = false, error = "no point " + a[1];
        if (ok) s.selected = i;
    } else if (op == "check") {
        PathRules::Report r = d.Check();
        std::printf("check level %d: %s\n", d.Level(), r.Ok() ? "ok" : "problems");
        for (const std::string& t : r.problems) std::printf("  %s\n", t.c_str());
        for (const std::string& t : r.shooterProblems) std::printf("  %s\n", t.c_str());
        for (const PathRules::Mark& m : r.marks)
            std::printf("  mark %s %.2f %.2f\n", m.rule.c_str(), m.at.x, m.at.y);
        std::fflush(stdout);
        ok = true;
    } else if (op == "playtest") {
        ok = PlayTest(a.size() > 1 && a[1] == "bot", error);
    } else if (op == "open") {
        // Another level, as the path controller's NextLevel / BackLevel step through them; the edit
        // left behind stays in its autosave until saved.
        if (!Index(a, i, error) || i < 1) return error = "open needs a level number", false;
        std::string note;
        ok = Configure(i, d.SaveFolder(), s.builtLevels, note);
        if (!ok)
            error = note;
        else
            mc::Log::Info("editor: " + note);
    } else if (op == "back") {
        BackToEditor();
        ok = true;
    } else {
        error = "edit: unknown operation " + op +
                " (move, insert, delete, undo, redo, save, start, end, shooter, set, select, check, open, "
                "playtest, back)";
    }
    ++s.stamp;
    return ok;
}

bool PathEditor::PlayTest(bool bot, std::string& error) {
    Session& s = S();
    GameRoot* root = GameRoot::Existing();
    if (!root || !root->dataReady) return error = "the game root is not up", false;
    // The play-test reads the edit itself, saved or not, from files of its own; the level files of
    // the build stay as they are.
    const std::string folder = mc::Device::PersistentDataPath() + "/playtest";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    LevelEditDoc& d = s.doc;
    const std::string dataFile = LevelEditDoc::DataFile(folder, d.Level());
    const std::string pathFile = LevelEditDoc::PathFile(folder, d.Level());
    for (auto& [file, text] : {std::pair{dataFile, d.DataText()}, std::pair{pathFile, d.PathText()}}) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        if (!FileTool::WriteFileAtomic(file, bytes, error)) return false;
    }
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::DataName(d.Level()), dataFile);
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::PathName(d.Level()), pathFile);
    root->LocalData().currentLevel = d.Level();
    PlayTestWatch::Install(bot);
    s.playTesting = true;
    mc::Log::Info("editor: play-testing level " + std::to_string(d.Level()) + (bot ? " with the bot" : ""));
    mc::World::Get().LoadScene("Game");
    return true;
}

void PathEditor::BackToEditor() {
    Session& s = S();
    if (!s.playTesting) return;
    s.playTesting = false;
    PlayTestWatch::Remove();
    mc::Log::Info("editor: back from the play-test of level " + std::to_string(s.doc.Level()));
    mc::World::Get().LoadScene("PathEditor");
}

void PathEditor::Start() {
    if (!S().configured) mc::Log::Error("PathEditor: no level configured (start with --edit N)");
    if (!node()->GetComponent<EditorGizmos>()) node()->AddComponent<EditorGizmos>();
    shownStamp_ = -1;
    Refresh();
}

void PathEditor::Update() {
    if (!S().configured) return;
    HandlePointer();
    HandleKeys();
    if (shownStamp_ != S().stamp) Refresh();
}

void PathEditor::HandlePointer() {
    Session& s = S();
    mc::Camera* cam = mc::Camera::Main();
    if (!cam) return;
    for (const mc::PointerEvent& e : mc::Input::FrameEvents()) {
        Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        Vec2 p{w.x, w.y};
        switch (e.type) {
            case mc::PointerEvent::Type::Down: {
                int h = s.doc.HandleAt(p, kHandleReach);
                if (h >= -1) {
                    s.selected = h;
                    s.doc.BeginDrag(h);
                } else {
                    std::string error;
                    int at = -2;
                    // A click on the track adds a point there; holding on drags the new point at once.
                    if (s.doc.Insert(p, error, &at)) {
                        s.selected = at;
                        s.doc.BeginDrag(at);
                    } else {
                        s.selected = -2;
                    }
                }
                break;
            }
            case mc::PointerEvent::Type::Move:
                if (s.doc.Dragging()) s.doc.DragTo(p);
                break;
            case mc::PointerEvent::Type::Up:
                s.doc.EndDrag();
                break;
        }
        ++s.stamp;
    }
}

void PathEditor::HandleKeys() {
    Session& s = S();
    for (const std::string& k : mc::Input::FrameKeyNames()) {
        std::string error;
        if (k == "Delete" || k == "Backspace") {
            if (s.selected >= 0) RunCommand({"delete", std::to_string(s.selected)}, error);
        } else if (k == "Z" || k == "Ctrl+Z") {
            RunCommand({"undo"}, error);
        } else if (k == "Y" || k == "Ctrl+Y" || k == "Ctrl+Shift+Z") {
            RunCommand({"redo"}, error);
        } else if (k == "S" || k == "Ctrl+S") {
            RunCommand({"save"}, error);
        } else if (k == "PageDown" || k == "PageUp") {
            const int next = s.doc.Level() + (k == "PageDown" ? 1 : -1);
            if (next >= 1) RunCommand({"open", std::to_string(next)}, error);
        } else if (k == "P" || k == "B") {
            RunCommand({"playtest", k == "B" ? "bot" : ""}, error);
        }
        if (!error.empty()) mc::Log::Warning("editor: " + error);
    }
}

void PathEditor::Refresh() {
    Session& s = S();
    shownStamp_ = s.stamp;
    const LevelEditDoc& d = s.doc;
    std::vector<Vec3> samples = d.Samples();
    if (line) {
        // The track at the depth the game gives it.
        for (Vec3& v : samples)
            if (v.z >= -0.05f) v.z = -0.01f;
        line->SetPositions(samples);
    }
    PathRules::Report r = d.Check();
    if (auto* g = node()->GetComponent<EditorGizmos>()) g->report = r;
    if (!status) return;
    std::string t = "Level " + std::to_string(d.Level()) +
                    (PathRules::IsCrossingLevel(d.Level()) ? " (crossing)" : "") + "  ·  " + d.Source() +
                    (d.Dirty() ? "  ·  unsaved" : "  ·  saved") + "\n";
    t += std::to_string(d.Current().controls.size()) + " points, " + std::to_string(samples.size()) +
         " samples, length " + Fmt("%.1f", r.length) + ", nearest lane " + Fmt("%.2f", r.nearestLane) +
         ", shooter " + Fmt("%.2f", r.shooterDistance) + "\n";
    if (s.selected >= 0 && s.selected <= d.LastIndex()) {
        const Vec3& c = d.Current().controls[static_cast<size_t>(s.selected)];
        t += "point " + std::to_string(s.selected) + (s.selected % 2 ? " (pull)" : " (on track)") + " at " +
             Fmt("%.2f", c.x) + ", " + Fmt("%.2f", c.y) + "\n";
    } else if (s.selected == -1) {
        t += "shooter at " + Fmt("%.2f", d.Current().shooter.x) + ", " + Fmt("%.2f", d.Current().shooter.y) +
             "\n";
    } else {
        t +=
            "drag a handle · click the track to insert · Del deletes · Z/Y undo/redo · S saves · P/B plays · "
            "PgUp/PgDn level\n";
    }
    if (r.Ok()) t += "All path rules pass.";
    for (const std::string& p : r.problems) t += "! " + p + "\n";
    for (const std::string& p : r.shooterProblems) t += "! " + p + "\n";
    status->SetText(t);
}
