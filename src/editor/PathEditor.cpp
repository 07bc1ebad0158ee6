/*
 * Turns the frame's pointer events and key names into edits of the open level, and shows the
 * result as line, gizmos, preview and status text. Pointer drags and track clicks go straight to
 * the session's document, while most keys become commands that the session runs by name. Update
 * takes pointer, then keys, then redraws only if the session's stamp differs from the one last
 * shown, so whatever changes what is seen must move that stamp. A pointer gesture spans frames:
 * the press chooses its kind, moves feed it, and the release finishes it and clears it.
 */
#include "editor/PathEditor.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "balls/BallGen.h"
#include "editor/EditSession.h"
#include "editor/EditorGizmos.h"
#include "editor/EditorPreview.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

using mc::Vec2;
using mc::Vec3;
using Mode = LevelEditDoc::PointMode;

namespace {

// How near the pointer must come to a handle to take it, in world units at the game's own view.
constexpr float kHandleReach = 0.22f;
// The broken rules are listed below this message, so its length decides how far down they start.
constexpr int kMessageLines = 6;  // of the editor's last word in the status

// Formats one number: f must hold exactly one floating-point conversion, so "%.2f" with 1.5 gives
// "1.50". Text beyond 63 characters is cut, not overrun.
std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Shift held while the pointer went down: the window's keyboard (scripts add with "edit selectadd").
bool ShiftHeld() {
    // The keyboard is asked only once SDL's video is up; without a window the answer is false, and
    // a press is a plain one.
    return SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_SHIFT);
}

// These words are more than display text: the M key hands them to the "mode" command, so changing
// one here changes that command's argument too.
const char* ModeName(Mode m) {
    return m == Mode::Smooth ? "smooth" : m == Mode::Aligned ? "aligned" : "free";
}

}  // namespace

void PathEditor::Fields(mc::FieldVisitor& v) {
    v.Link("line", line);
    v.Link("status", status);
    v.Link("background", background);
}

// The session may be missing; Update then does nothing and the status keeps the text set here.
// Gizmos and preview are added only when the node lacks them, so a scene may bring its own.
void PathEditor::Start() {
    session_ = EditSession::Existing();
    if (!session_) mc::Log::Error("PathEditor: no level configured (start with --edit N)");
    if (!node()->GetComponent<EditorGizmos>()) node()->AddComponent<EditorGizmos>();
    preview_ = node()->GetComponent<EditorPreview>();
    if (!preview_) preview_ = node()->AddComponent<EditorPreview>();
    shownStamp_ = -1;
    if (EditSession* s = session_.get())
        Refresh(*s);
    else if (status)
        status->SetText("no level is open (start with --edit N)");
}

// Input comes before the redraw, so an edit shows in the frame that made it.
void PathEditor::Update() {
    EditSession* s = session_.get();
    if (!s) return;
    HandlePointer(*s);
    HandleKeys(*s);
    if (shownStamp_ != s->Stamp()) Refresh(*s);
}

// a and b are written only when the result is true. They are the press and the pointer's latest
// place, not sorted corners: a drag to the left gives a.x greater than b.x.
bool PathEditor::BoxSelecting(Vec2& a, Vec2& b) const {
    if (gesture_ != Gesture::Box) return false;
    a = gestureFrom_, b = gestureTo_;
    return true;
}

void PathEditor::HandlePointer(EditSession& s) {
    LevelEditDoc& doc = s.Doc();
    mc::Camera* cam = mc::Camera::Main();
    if (!cam) return;
    // Handles keep their size on screen: reach grows as the view zooms out.
    const float reach = kHandleReach * s.CurrentView().halfHeight / EditSession::kDefaultHalfHeight;
    // Events are taken in order, so a press and a release within one frame still make a whole
    // gesture.
    for (const mc::PointerEvent& e : mc::Input::FrameEvents()) {
        Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        Vec2 p{w.x, w.y};
        switch (e.type) {
            case mc::PointerEvent::Type::Down: {
                // Both corners start at the press, so BoxSelecting reports an empty box, not the
                // last gesture's corner, until the pointer moves.
                gestureFrom_ = gestureTo_ = p;
                // Read once at the press and kept: letting go of Shift during the drag does not
                // change what the release does.
                gestureAdds_ = ShiftHeld();
                // An index from 0 up is a control, -1 the shooter and -2 nothing, so h >= -1 below
                // means that a handle was hit.
                const int h = doc.HandleAt(p, reach);
                const std::vector<int>& sel = s.Selection();
                const bool inGroup = (h >= 0 && std::find(sel.begin(), sel.end(), h) != sel.end()) ||
                                     (h == -1 && s.ShooterSelected());
                // A press with Shift only changes the selection. It begins no drag, so the moves
                // after it carry nothing along.
                if (h >= -1 && gestureAdds_) {
                    s.Select(h, true);
                } else if (h >= -1 && inGroup && sel.size() + (s.ShooterSelected() ? 1 : 0) > 1) {
                    // A handle of a group takes the whole group along.
                    doc.BeginGroupDrag(sel, s.ShooterSelected());
                    gesture_ = Gesture::Group;
                } else if (h >= -1) {
                    // Also taken by a handle that is the only one selected: a group needs at least
                    // two, the shooter counted.
                    s.Select(h);
                    doc.BeginDrag(h);
                    gesture_ = Gesture::Handle;
                } else {
                    // Off the handles a drag draws a selection box; a click (no drag) on the track adds a
                    // point there, when the pointer comes up.
                    gesture_ = Gesture::Box;
                }
                break;
            }
            case mc::PointerEvent::Type::Move:
                gestureTo_ = p;
                if (gesture_ == Gesture::Handle && doc.Dragging()) doc.DragTo(s.Snap(p));
                if (gesture_ == Gesture::Group && doc.Dragging()) {
                    // The picked handle lands on the grid; the rest keep their places relative to it.
                    Vec2 by = p - gestureFrom_;
                    // Only a control can be the picked handle here; with the shooter picked, or
                    // the grid off, the pointer's plain way is used.
                    if (s.Grid() > 0 && s.Selected() >= 0 && s.Selected() <= doc.LastIndex()) {
                        // Measured from where the drag began, because DragBy counts from there
                        // too. A handle that began at x 1.2 with the pointer 0.4 further aims at
                        // 1.6; if that snaps to 1.5, the whole group moves 0.3.
                        const Vec3 was = doc.DragStartPoint(s.Selected());
                        by = s.Snap(Vec2{was.x, was.y} + by) - Vec2{was.x, was.y};
                    }
                    doc.DragBy(by);
                }
                break;
            case mc::PointerEvent::Type::Up:
                gestureTo_ = p;
                if (gesture_ == Gesture::Box) {
                    std::string error;
                    int at = -2;
                    // Less than half a handle's reach counts as a click, 0.11 units at the default
                    // view, so a slight shake of the hand still adds a point. The point goes where
                    // the press was, not the release.
                    if (Vec2::Distance(gestureFrom_, p) >= reach * 0.5f) {
                        s.SelectBox(gestureFrom_, p, gestureAdds_);
                    } else if (!gestureAdds_ && doc.Insert(gestureFrom_, error, &at)) {
                        s.Select(at);
                    } else if (!gestureAdds_) {
                        // A plain click that adds no point clears the selection (-2 is no handle).
                        // With Shift held, neither this nor the insert happens, and the selection
                        // stays.
                        s.Select(-2);
                    }
                }
                // Closes the drag for handles and groups alike, which makes all its moves one undo
                // step.
                doc.EndDrag();
                gesture_ = Gesture::None;
                break;
        }
        // Done for every event, plain moves included, so that the selection box and dragged
        // handles are redrawn as the pointer goes.
        s.Touch();
    }
}

// Returns whether the key was a view key; on false HandleKeys offers it to SelectionKey. Arrows
// pan only while nothing is selected, otherwise they are left to nudge the selection.
bool PathEditor::ViewKey(EditSession& s, const std::string& k) {
    std::string error;
    // A reference into the session: writing v changes the view itself, and since no command is
    // involved, the branches that do so call Touch themselves.
    EditSession::View& v = s.CurrentView();
    // A fifth of the half height, so a pan covers the same share of the screen at each zoom: 1
    // unit when halfHeight is 5.
    const float step = v.halfHeight * 0.2f;
    if (k == "=" || k == "Shift+=" || k == "Keypad +" || k == "+") {
        s.RunCommand({"zoom", Fmt("%g", kZoomStep)}, error);
    } else if (k == "-" || k == "Keypad -") {
        s.RunCommand({"zoom", Fmt("%g", 1 / kZoomStep)}, error);
    } else if (k == "0") {
        v = EditSession::View{};
        s.Touch();
    } else if (k == "F") {
        s.RunCommand({"fit"}, error);
    } else if (s.Selection().empty() && !s.ShooterSelected() &&
               (k == "Left" || k == "Right" || k == "Up" || k == "Down")) {
        v.center += k == "Left"    ? Vec2{-step, 0}
                    : k == "Right" ? Vec2{step, 0}
                    : k == "Up"    ? Vec2{0, step}
                                   : Vec2{0, -step};
        s.Touch();
    } else {
        return false;
    }
    return true;
}

// Only the arrows accept Shift, for the bigger step; the other keys are compared with their full
// name, so "Shift+H" matches nothing here.
bool PathEditor::SelectionKey(EditSession& s, const std::string& k, std::string& error) {
    const bool big = k.rfind("Shift+", 0) == 0;
    const std::string key = big ? k.substr(6) : k;
    if (key == "Left" || key == "Right" || key == "Up" || key == "Down") {
        const float d = big ? kBigNudge : kNudge;
        const Vec2 by = key == "Left"    ? Vec2{-d, 0}
                        : key == "Right" ? Vec2{d, 0}
                        : key == "Up"    ? Vec2{0, d}
                                         : Vec2{0, -d};
        s.RunCommand({"nudge", Fmt("%g", by.x), Fmt("%g", by.y)}, error);
    } else if (k == "[" || k == "]") {
        s.RunCommand({"rotate", Fmt("%g", k == "[" ? -kTurnStep : kTurnStep)}, error);
    } else if (k == "H" || k == "V") {
        s.RunCommand({"mirror", k == "H" ? "x" : "y"}, error);
    } else if (k == "M") {
        const int i = s.Selected();
        // Only a track point between two pulls has a mode to change. With five controls, 0 to 4,
        // that is index 2 alone: 1 and 3 are pulls, 0 and 4 the ends. The shooter (-1) and no
        // selection (-2) fail the first test.
        if (i > 0 && i < s.Doc().LastIndex() && i % 2 == 0) {
            const Mode m = s.Doc().Current().modes[static_cast<size_t>(i)];
            const Mode next = m == Mode::Free      ? Mode::Aligned
                              : m == Mode::Aligned ? Mode::Smooth
                                                   : Mode::Free;
            s.RunCommand({"mode", std::to_string(i), ModeName(next)}, error);
        }
    } else {
        return false;
    }
    return true;
}

// The first match wins: the editor's own keys, then the view's, then the selection's. A key that
// none of them knows is ignored.
void PathEditor::HandleKeys(EditSession& s) {
    for (const std::string& k : mc::Input::FrameKeyNames()) {
        std::string error;
        if (k == "Delete" || k == "Backspace") {
            // Every selected track point, the last first, so that the indices of the others stay; a
            // pull alone stands for its track point (with track points picked, their pulls go with them).
            std::vector<int> sel;
            for (int i : s.Selection())
                if (i % 2 == 0) sel.push_back(i);
            if (sel.empty()) sel = s.Selection();
            // Reverse iterators sort in descending order, which also puts equal indices side by
            // side, as unique needs.
            std::sort(sel.rbegin(), sel.rend());
            sel.erase(std::unique(sel.begin(), sel.end()), sel.end());
            // The bound is tested anew for each index, since every deletion shortens the chain.
            for (int i : sel)
                if (i <= s.Doc().LastIndex()) s.RunCommand({"delete", std::to_string(i)}, error);
            // The old indices would now name other controls.
            s.Select(-2);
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
        } else if (k == "G") {
            s.RunCommand({"grid", s.Grid() > 0 ? "off" : Fmt("%g", kGridSize)}, error);
        } else if (k == "Ctrl+A") {
            s.RunCommand({"selectall", "shooter"}, error);
        } else if (k == "E" || k == "Shift+E") {
            s.RunCommand({"extend", k == "E" ? "end" : "start", Fmt("%g", kNewPiece)}, error);
        } else if (k == "Ctrl+R") {
            s.RunCommand({"reverse"}, error);
        } else if (k == "Space") {
            s.RunCommand({"preview", s.Previewing() ? "off" : "on"}, error);
        } else if (k == "Ctrl+C") {
            s.RunCommand({"row"}, error);
        } else if (k == "Ctrl+E") {
            s.RunCommand({"estimate"}, error);
        } else if (!ViewKey(s, k)) {
            SelectionKey(s, k, error);
        }
        if (!error.empty()) mc::Log::Warning("editor: " + error);
    }
}

// Only x and y follow the view; the camera keeps its own depth.
void PathEditor::ApplyView(EditSession& s) {
    mc::Camera* cam = mc::Camera::Main();
    if (!cam) return;
    const EditSession::View& v = s.CurrentView();
    cam->orthographicSize = v.halfHeight;
    Vec3 at = cam->node()->Position();
    cam->node()->SetPosition(Vec3(v.center.x, v.center.y, at.z));
}

// The stamp is noted before drawing, so a change made to the session meanwhile still leads to
// another refresh.
void PathEditor::Refresh(EditSession& s) {
    shownStamp_ = s.Stamp();
    ApplyView(s);
    // The background the game shows for this level.
    if (background) background->SetSprite(BallGen::BackgroundFor(s.Doc().Level()));
    if (EditorPreview* pv = preview_.get()) pv->Show(s.Previewing() ? &s.Doc() : nullptr);
    const PathRules::Report r = Show(s);
    if (auto* g = node()->GetComponent<EditorGizmos>()) g->Show(s, r, this);
}

// Returns the path report so that Refresh can pass it to the gizmos without a second check; line
// and status may each be missing.
PathRules::Report PathEditor::Show(EditSession& s) {
    const LevelEditDoc& d = s.Doc();
    std::vector<Vec3> samples = d.Samples();
    // Samples at about the surface are set to one depth, while those below -0.05 keep theirs: 0
    // becomes -0.01, -0.3 stays. Only this copy changes, not the document.
    if (line) {
        // The track at the depth the game gives it.
        for (Vec3& v : samples)
            if (v.z >= -0.05f) v.z = -0.01f;
        line->SetPositions(samples);
    }
    PathRules::Report r = d.Check();
    if (!status) return r;
    // The zoom shown below is the default half height over the current one, so half the default
    // reads as 2.00.
    const EditSession::View& v = s.CurrentView();
    std::string t = "Level " + std::to_string(d.Level()) +
                    (PathRules::IsCrossingLevel(d.Level()) ? " (crossing)" : "") + "  ·  " + d.Source() +
                    (d.Dirty()     ? "  ·  unsaved"
                     : d.Written() ? "  ·  saved"
                                   : "  ·  new, not saved yet") +
                    "\n";
    t += std::to_string(d.Current().controls.size()) + " points, length " + Fmt("%.1f", r.length) +
         " (entry " + Fmt("%.1f", r.hiddenEntry) + "), nearest lane " + Fmt("%.2f", r.nearestLane) +
         ", shooter " + Fmt("%.2f", r.shooterDistance) + "  ·  zoom " +
         Fmt("%.2f", EditSession::kDefaultHalfHeight / v.halfHeight) +
         (s.Grid() > 0 ? "  ·  grid " + Fmt("%g", s.Grid()) : "") + (s.Previewing() ? "  ·  preview" : "") +
         "\n";
    const int sel = s.Selected();
    const size_t many = s.Selection().size() + (s.ShooterSelected() ? 1 : 0);
    if (many > 1) {
        t += std::to_string(many) +
             " handles selected: drag one, arrows nudge, [ ] turn, H V mirror, Del deletes\n";
    } else if (sel >= 0 && sel <= d.LastIndex()) {
        // modes runs parallel to controls, so the one range check above covers both lookups.
        const Vec3& c = d.Current().controls[static_cast<size_t>(sel)];
        t += "point " + std::to_string(sel) +
             (sel % 2 ? " (pull)"
                      : std::string(" (on track, ") + ModeName(d.Current().modes[static_cast<size_t>(sel)]) +
                            ")") +
             " at " + Fmt("%.2f", c.x) + ", " + Fmt("%.2f", c.y) + "\n";
    } else if (sel == -1) {
        t += "shooter at " + Fmt("%.2f", d.Current().shooter.x) + ", " + Fmt("%.2f", d.Current().shooter.y) +
             "\n";
    } else {
        t += "drag a handle · click the track to add · drag the field to select · Del · Z/Y · S · P/B · +/- "
             "F zoom · "
             "Space preview\n";
    }
    // The last word of the editor (a save's note, an estimate's figures, a refusal), a few lines of it.
    if (!s.Message().empty()) {
        // Each pass moves end to the next line break. With fewer breaks than the limit it becomes
        // npos and substr takes the whole message; otherwise the text is cut at the sixth.
        size_t end = 0;
        for (int line = 0; line < kMessageLines && end != std::string::npos; ++line)
            end = s.Message().find('\n', end ? end + 1 : 0);
        t += s.Message().substr(0, end) + "\n";
    }
    // Asked for apart from r, which covers the path alone, while these include the configuration.
    // Errors are marked "!!", lesser problems "!".
    const LevelRules::Report rules = d.Rules();
    if (rules.Ok()) t += "Every level rule passes.";
    // Every broken rule, one line each (the panel has them by their fields as well).
    for (const LevelRules::Problem& p : rules.problems)
        t += (p.severity == LevelRules::Severity::Error ? "!! " : "! ") + p.text + "\n";
    status->SetText(t);
    return r;
}
