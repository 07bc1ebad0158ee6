#include "editor/PathEditor.h"

#include <cstdio>

#include "editor/EditSession.h"
#include "editor/EditorGizmos.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Text.h"

using mc::Vec2;
using mc::Vec3;

namespace {

// How near the pointer must come to a handle to take it, in world units.
constexpr float kHandleReach = 0.22f;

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

void PathEditor::Start() {
    session_ = EditSession::Existing();
    if (!session_) mc::Log::Error("PathEditor: no level configured (start with --edit N)");
    if (!node()->GetComponent<EditorGizmos>()) node()->AddComponent<EditorGizmos>();
    shownStamp_ = -1;
    if (EditSession* s = session_.get())
        Refresh(*s);
    else
        Show(LevelEditDoc(), -2);  // the status of an empty level beside the error above
}

void PathEditor::Update() {
    EditSession* s = session_.get();
    if (!s) return;
    HandlePointer(*s);
    HandleKeys(*s);
    if (shownStamp_ != s->Stamp()) Refresh(*s);
}

void PathEditor::HandlePointer(EditSession& s) {
    LevelEditDoc& doc = s.Doc();
    mc::Camera* cam = mc::Camera::Main();
    if (!cam) return;
    for (const mc::PointerEvent& e : mc::Input::FrameEvents()) {
        Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        Vec2 p{w.x, w.y};
        switch (e.type) {
            case mc::PointerEvent::Type::Down: {
                int h = doc.HandleAt(p, kHandleReach);
                if (h >= -1) {
                    s.Select(h);
                    doc.BeginDrag(h);
                } else {
                    std::string error;
                    int at = -2;
                    // A click on the track adds a point there; holding on drags the new point at once.
                    if (doc.Insert(p, error, &at)) {
                        s.Select(at);
                        doc.BeginDrag(at);
                    } else {
                        s.Select(-2);
                    }
                }
                break;
            }
            case mc::PointerEvent::Type::Move:
                if (doc.Dragging()) doc.DragTo(p);
                break;
            case mc::PointerEvent::Type::Up:
                doc.EndDrag();
                break;
        }
        s.Touch();
    }
}

void PathEditor::HandleKeys(EditSession& s) {
    for (const std::string& k : mc::Input::FrameKeyNames()) {
        std::string error;
        if (k == "Delete" || k == "Backspace") {
            if (s.Selected() >= 0) s.RunCommand({"delete", std::to_string(s.Selected())}, error);
        } else if (k == "Z" || k == "Ctrl+Z") {
            s.RunCommand({"undo"}, error);
        } else if (k == "Y" || k == "Ctrl+Y" || k == "Ctrl+Shift+Z") {
            s.RunCommand({"redo"}, error);
        } else if (k == "S" || k == "Ctrl+S") {
            s.RunCommand({"save"}, error);
        } else if (k == "PageDown" || k == "PageUp") {
            const int next = s.Doc().Level() + (k == "PageDown" ? 1 : -1);
            if (next >= 1) s.RunCommand({"open", std::to_string(next)}, error);
        } else if (k == "P" || k == "B") {
            s.RunCommand({"playtest", k == "B" ? "bot" : ""}, error);
        }
        if (!error.empty()) mc::Log::Warning("editor: " + error);
    }
}

void PathEditor::Refresh(EditSession& s) {
    shownStamp_ = s.Stamp();
    const PathRules::Report r = Show(s.Doc(), s.Selected());
    if (auto* g = node()->GetComponent<EditorGizmos>()) g->Show(s.Doc(), s.Selected(), r);
}

PathRules::Report PathEditor::Show(const LevelEditDoc& d, int selected) {
    std::vector<Vec3> samples = d.Samples();
    if (line) {
        // The track at the depth the game gives it.
        for (Vec3& v : samples)
            if (v.z >= -0.05f) v.z = -0.01f;
        line->SetPositions(samples);
    }
    PathRules::Report r = d.Check();
    if (!status) return r;
    std::string t = "Level " + std::to_string(d.Level()) +
                    (PathRules::IsCrossingLevel(d.Level()) ? " (crossing)" : "") + "  ·  " + d.Source() +
                    (d.Dirty() ? "  ·  unsaved" : "  ·  saved") + "\n";
    t += std::to_string(d.Current().controls.size()) + " points, " + std::to_string(samples.size()) +
         " samples, length " + Fmt("%.1f", r.length) + ", nearest lane " + Fmt("%.2f", r.nearestLane) +
         ", shooter " + Fmt("%.2f", r.shooterDistance) + "\n";
    if (selected >= 0 && selected <= d.LastIndex()) {
        const Vec3& c = d.Current().controls[static_cast<size_t>(selected)];
        t += "point " + std::to_string(selected) + (selected % 2 ? " (pull)" : " (on track)") + " at " +
             Fmt("%.2f", c.x) + ", " + Fmt("%.2f", c.y) + "\n";
    } else if (selected == -1) {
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
    return r;
}
