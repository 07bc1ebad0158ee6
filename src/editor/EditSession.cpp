/*
 * Runs the level editor's session: the open documents, the selection, the view and the commands
 * that change them. RunCommand takes an operation as words and hands it to the command group it
 * belongs to, which checks the arguments and calls the current document; a refusal leaves its
 * reason in error. Documents stay in docs_ by level number, so switching levels keeps the edits.
 * Changes to level, selection or view raise stamp_. The session sits on a node that outlives scene
 * loads, which lets PlayTest switch to the game and BackToEditor return to the same state.
 */
#include "editor/EditSession.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/EditorPreview.h"
#include "editor/PlayTestWatch.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#if MC_HAVE_IMGUI
#include "editor/EditorPanel.h"
#endif

using mc::Vec2;
using mc::Vec3;
using Mode = LevelEditDoc::PointMode;

namespace {

// Takes the whole word as a finite number: an empty word, a trailing letter as in 1.5x, and the
// inf and nan that strtof accepts are refused. out is written even when the answer is false.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == 0 && std::isfinite(out);
}

// Wants exactly two words from index from on, so "start 1 2 3" is refused rather than cut short.
// a[0] must be there, as it opens the error text.
bool Point(const std::vector<std::string>& a, size_t from, Vec2& p, std::string& error) {
    if (a.size() != from + 2 || !Number(a[from], p.x) || !Number(a[from + 1], p.y))
        return error = a[0] + " needs X Y (world units)", false;
    return true;
}

// Refuses numbers outside lo to hi, which also catches strtol's clamped value on overflow. Unlike
// Number it leaves out untouched on failure, so a caller's default survives.
bool Whole(const std::string& s, long lo, long hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Checks the word alone, with 100000 as a loose bound; whether the level has such a point is not
// settled here.
bool Index(const std::vector<std::string>& a, size_t at, int& i, std::string& error) {
    if (a.size() <= at || !Whole(a[at], 0, 100000, i))
        return error = a[0] + ": not a point index: " + (a.size() > at ? a[at] : std::string("(none)")),
               false;
    return true;
}

const char* const kOperations =
    "move I X Y, point I X Y, insert X Y, delete I, start X Y, end X Y, shooter X Y, mode I "
    "free|aligned|smooth, "
    "extend start|end [LENGTH], reverse, select I..., selectadd I|shooter, selectall [shooter], "
    "selectbox X0 Y0 X1 Y1, moveby DX DY, nudge DX DY, rotate DEGREES, mirror x|y, zoom F, pan X Y, "
    "view X Y HALF, fit, grid SIZE|off, preview on|off, undo, redo, set FIELD [VALUE], check, save, "
    "saveas N, open N, discard [N], revert, track NAME, row, panel SECTION, estimate [SEEDS [FRAMES]], "
    "estimate wait, playtest [bot], back, help";

// The executable that is running, to play the estimate's runs with.
std::string ThisProgram() {
    std::vector<char> buf(4096);
    // readlink adds no closing zero, so the string is built from the count. A failure gives an
    // empty name, which DifficultyEstimate::Start refuses.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace

EditSession::EditSession() = default;
EditSession::~EditSession() = default;

EditSession* EditSession::Existing() {
    // Root nodes alone are searched, so the session's node must stay a root.
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* s = r->GetComponent<EditSession>()) return s;
    return nullptr;
}

// The document is opened before the node is made, so a level that cannot be read leaves no
// half-built session. With a session already up, the new sources replace the old and the call
// becomes OpenLevel.
EditSession* EditSession::Open(int level, const LevelEditDoc::Sources& sources, std::string& note) {
    EditSession* s = Existing();
    if (!s) {
        LevelEditDoc doc;
        if (!doc.Open(level, sources, note)) return nullptr;
        mc::Node* n = mc::World::Get().CreateNode("EditSession");
        // PlayTest and BackToEditor load scenes; without this the open documents and their
        // histories would go with the old one.
        mc::World::Get().DontDestroyOnLoad(n);
        s = n->AddComponent<EditSession>();
        s->sources_ = sources;
        s->docs_.emplace(level, std::move(doc));
        s->level_ = level;
        s->FitView();
        ++s->stamp_;
        return s;
    }
    s->sources_ = sources;
    return s->OpenLevel(level, note) ? s : nullptr;
}

bool EditSession::OpenLevel(int level, std::string& note) {
    // A level opened before in this run comes back as it was left, its history with it.
    auto known = docs_.find(level);
    if (known == docs_.end()) {
        LevelEditDoc doc;
        if (!doc.Open(level, sources_, note)) return false;
        docs_.emplace(level, std::move(doc));
    } else {
        note = "level " + std::to_string(level) + " as it was left: " + known->second.Source();
    }
    level_ = level;
    // The picked indices belong to the level being left, so they are dropped once level_ has
    // changed.
    Select(-2);
    FitView();
    ++stamp_;
    return true;
}

int EditSession::Selected() const {
    return picked_;
}

// handle is a control point's index, -1 for the shooter or -2 for nothing, so Select(-2) just
// clears. With add, picking a selected handle again takes it out; without it the selection starts
// afresh.
void EditSession::Select(int handle, bool add) {
    if (!add) {
        selection_.clear();
        shooterSelected_ = false;
    }
    picked_ = handle;
    if (handle == -1) {
        shooterSelected_ = add ? !shooterSelected_ : true;
    } else if (handle >= 0) {
        auto it = std::find(selection_.begin(), selection_.end(), handle);
        if (it != selection_.end() && add)
            selection_.erase(it);
        else if (it == selection_.end())
            selection_.push_back(handle);
    }
    ++stamp_;
}

void EditSession::SelectBox(Vec2 a, Vec2 b, bool add) {
    if (!add) {
        selection_.clear();
        shooterSelected_ = false;
    }
    // The corners may come in any order: (3, 1) and (-1, 4) give lo (-1, 1) and hi (3, 4). Points
    // on the edge count as inside.
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    auto inside = [&](Vec3 v) { return v.x >= lo.x && v.x <= hi.x && v.y >= lo.y && v.y <= hi.y; };
    const LevelEditDoc::State& st = Doc().Current();
    for (int i = 0; i <= Doc().LastIndex(); ++i)
        if (inside(st.controls[static_cast<size_t>(i)]) &&
            std::find(selection_.begin(), selection_.end(), i) == selection_.end())
            selection_.push_back(i);
    if (inside(st.shooter)) shooterSelected_ = true;
    // The last selected point becomes the picked one, else the shooter as -1, else nothing as -2.
    picked_ = selection_.empty() ? (shooterSelected_ ? -1 : -2) : selection_.back();
    ++stamp_;
}

void EditSession::FitView() {
    // The screen at least, and every handle (an entry from far off the screen included) with a margin,
    // below the status lines that cover the top of the view.
    const LevelEditDoc::State& st = Doc().Current();
    const float hw = PathRules::kHalfWidth, hh = PathRules::kHalfHeight;
    Vec2 lo{-hw, -hh}, hi{hw, hh};
    bool beyond = false;
    for (const Vec3& c : st.controls) {
        beyond = beyond || std::fabs(c.x) > hw || std::fabs(c.y) > hh;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // With all control points on the screen the default view is taken, and margin and free areas
    // play no part.
    if (!beyond) {
        view_ = View{};
        return;
    }
    constexpr float kMargin = 0.5f, kAspect = 640.0f / 1136.0f;
    lo -= Vec2{kMargin, kMargin};
    hi += Vec2{kMargin, kMargin};
    // The part of the screen left free: under the status lines, and either above the side panel (the
    // whole width) or beside it (the whole height): shares of the screen, x from the left, y from the
    // bottom. Whichever shows the path larger.
    struct Free {
        float x0, x1, y0, y1;
    };
    const Free frees[] = {{0, 1, 1 - kPanelTopShare, 1 - kStatusShare},
                          {0, 1 - kPanelWidthShare, 0, 1 - kStatusShare}};
    // Starts above the largest allowed half height, so a layout that will need clamping can still
    // be chosen.
    float best = kMaxHalfHeight * 2;
    for (const Free& f : frees) {
        // The half height at which the box just fits the free part, by height and by width, the
        // larger one deciding. A box 12 high in half the screen's height needs 12 / (2 * 0.5) =
        // 12; one 6 wide over the full width needs 6 / (2 * 0.563), about 5.3.
        const float half =
            std::max((hi.y - lo.y) / (2 * (f.y1 - f.y0)), (hi.x - lo.x) / (2 * kAspect * (f.x1 - f.x0)));
        if (half >= best) continue;
        best = half;
        // The box's middle at the middle of the free part.
        const float h = std::clamp(half, kMinHalfHeight, kMaxHalfHeight), w = h * kAspect;
        view_.halfHeight = h;
        // f.x0 + f.x1 - 1 is how far the free part's middle lies from the screen's, in half
        // widths. For shares 0 to 0.7 it is -0.3, so the view's centre moves right by 0.3 w and
        // the box shows that much left of the middle.
        view_.center = {(lo.x + hi.x) * 0.5f - w * (f.x0 + f.x1 - 1),
                        (lo.y + hi.y) * 0.5f - h * (f.y0 + f.y1 - 1)};
    }
}

// A grid of 0.25 takes 1.3 to 1.25 and -0.4 to -0.5. Size 0 means the grid is off and must return
// early, as the line below divides by it.
Vec2 EditSession::Snap(Vec2 p) const {
    if (grid_ <= 0) return p;
    return {std::round(p.x / grid_) * grid_, std::round(p.y / grid_) * grid_};
}

void EditSession::SetPreview(bool on) {
    previewing_ = on;
    ++stamp_;
}

// The text stays in message_ after logging; "estimate wait" prints it from there.
void EditSession::Say(const std::string& message) {
    message_ = message;
    mc::Log::Info("editor: " + message);
}

bool EditSession::InstallPanel(SDL_Window* window, SDL_Renderer* renderer) {
#if MC_HAVE_IMGUI
    if (!panel_) panel_ = std::make_unique<EditorPanel>(*this);
    if (panel_->Install(window, renderer)) return true;
    // A panel that failed to install is dropped, so a later call begins with a new one.
    panel_.reset();
    return false;
#else
    (void)window;
    (void)renderer;
    // With no panel to install there is nothing that could fail.
    return true;
#endif
}

void EditSession::Update() {
    if (!estimate_.Running()) return;
    // The poll that books the last run also makes the result, so comparing before and after
    // announces it once; the next Update returns at the top.
    const bool had = estimate_.HasResult();
    estimate_.Poll();
    if (!had && estimate_.HasResult()) Say(estimate_.Summary());
    ++stamp_;
}

void EditSession::OnDestroy() {
    estimate_.Cancel();
#if MC_HAVE_IMGUI
    panel_.reset();
#endif
}

// ---- commands ----------------------------------------------------------------------------------------

bool EditSession::Transform(const std::vector<std::string>& a, std::string& error) {
    LevelEditDoc& d = Doc();
    const std::string& op = a[0];
    Vec2 p;
    // moveby and nudge are one operation under two names.
    if (op == "moveby" || op == "nudge") {
        if (!Point(a, 1, p, error)) return false;
        return d.MoveSelection(selection_, shooterSelected_, p, error);
    }
    if (op == "rotate") {
        float deg = 0;
        if (a.size() != 2 || !Number(a[1], deg)) return error = "rotate needs degrees", false;
        return d.RotateSelection(selection_, shooterSelected_, deg, error);
    }
    if (a.size() != 2 || (a[1] != "x" && a[1] != "y"))
        return error = "mirror x (left and right swap) or mirror y (top and bottom)", false;
    return d.MirrorSelection(selection_, shooterSelected_, a[1] == "x", error);
}

bool EditSession::SelectionCommand(const std::vector<std::string>& a, std::string& error) {
    const std::string& op = a[0];
    int i = 0;
    if (op == "select" || op == "selectadd") {
        if (a.size() == 2 && a[1] == "shooter") {
            Select(-1, op == "selectadd");
            return true;
        }
        if (a.size() < 2) return error = op + " needs point indices", false;
        // The first index replaces the selection and the rest are added, so "select 2 5" gives
        // both. Adding toggles, so in "select 2 5 2" the second 2 takes the first out and leaves
        // 5. An index past the end stops the loop with the earlier ones kept.
        for (size_t k = 1; k < a.size(); ++k) {
            if (!Index(a, k, i, error)) return false;
            if (i > Doc().LastIndex()) return error = "no point " + a[k], false;
            Select(i, op == "selectadd" || k > 1);
        }
        return true;
    }
    if (op == "selectall") {
        Select(-2);
        for (int k = 0; k <= Doc().LastIndex(); ++k) selection_.push_back(k);
        shooterSelected_ = a.size() > 1 && a[1] == "shooter";
        picked_ = Doc().LastIndex();
        return true;
    }
    Vec2 p0, p1;
    if (a.size() != 5 || !Number(a[1], p0.x) || !Number(a[2], p0.y) || !Number(a[3], p1.x) ||
        !Number(a[4], p1.y))
        return error = "selectbox needs X0 Y0 X1 Y1", false;
    SelectBox(p0, p1, false);
    return true;
}

bool EditSession::ViewCommand(const std::vector<std::string>& a, std::string& error) {
    const std::string& op = a[0];
    float f = 0;
    Vec2 p;
    if (op == "zoom") {
        if (a.size() != 2 || !Number(a[1], f) || f <= 0) return error = "zoom needs a factor above 0", false;
        // Factor 2 halves the half height, so things look twice as large; beyond the limits the
        // value is clamped, whereas view refuses such a number.
        view_.halfHeight = std::clamp(view_.halfHeight / f, kMinHalfHeight, kMaxHalfHeight);
    } else if (op == "pan") {
        if (!Point(a, 1, p, error)) return false;
        // The words are the new centre in world units, not a distance to move by.
        view_.center = p;
    } else if (op == "fit") {
        FitView();
    } else if (op == "view") {
        // The view by its middle and half height (scripts: a pointer's pixels then mean a known place).
        if (a.size() != 4 || !Number(a[1], p.x) || !Number(a[2], p.y) || !Number(a[3], f) ||
            f < kMinHalfHeight || f > kMaxHalfHeight)
            return error = "view needs X Y HALF_HEIGHT (1 to 20)", false;
        view_ = {p, f};
    } else if (op == "grid") {
        if (a.size() == 2 && a[1] == "off") {
            grid_ = 0;
        } else if (a.size() == 2 && Number(a[1], f) && f >= 0.01f && f <= 2) {
            grid_ = f;
        } else {
            return error = "grid needs a size of 0.01 to 2, or off", false;
        }
    } else {
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off"))
            return error = "preview on or preview off", false;
        SetPreview(a[1] == "on");
    }
    return true;
}

bool EditSession::FileCommand(const std::vector<std::string>& a, std::string& error) {
    LevelEditDoc& d = Doc();
    const std::string& op = a[0];
    std::string note;
    int i = 0;
    if (op == "save") {
        if (!d.Save(error, &note)) return false;
        Say(note);
    } else if (op == "saveas") {
        if (a.size() != 2 || !Whole(a[1], 1, LevelRules::kMaxLevel, i))
            return error = "saveas needs a level number", false;
        // docs_ keeps one document per level, and the emplace below would not replace an entry
        // that is there.
        if (docs_.count(i)) return error = "level " + a[1] + " is open in this run already", false;
        // Works on a copy, so the document it came from stays under its own number, and a failed
        // save changes neither docs_ nor level_.
        LevelEditDoc copy = d;
        if (!copy.SaveAs(i, error, &note)) return false;
        docs_.emplace(i, std::move(copy));
        level_ = i;
        Say(note);
    } else if (op == "open") {
        // Another level; the edit left behind stays, with its history, until saved.
        if (a.size() != 2 || !Whole(a[1], 1, LevelRules::kMaxLevel, i))
            return error = "open needs a level number", false;
        if (!OpenLevel(i, note)) return error = note, false;
        Say(note);
    } else if (op == "discard") {
        // The autosave of the level asked for (one that would not open, say), then the files under it.
        i = a.size() == 2 && Whole(a[1], 1, LevelRules::kMaxLevel, i) ? i : level_;
        if (!LevelEditDoc::DiscardAutosave(i, sources_.contentLevels, note)) return error = note, false;
        // Must go before OpenLevel, which would otherwise find the edit in docs_ and bring it back
        // as it was.
        docs_.erase(i);
        Say(note);
        // Discarding another level's autosave leaves the current level open as it is.
        if (i == level_ || docs_.empty()) {
            std::string opened;
            if (!OpenLevel(i, opened)) return error = opened, false;
            Say(note + "; " + opened);
        }
    } else if (op == "revert") {
        if (!d.Revert(note)) return error = note, false;
        Say(note);
    } else if (op == "track") {
        if (a.size() != 2) return error = "track needs a name", false;
        if (!d.KeepAsTrack(a[1], error)) return false;
        Say("level " + std::to_string(d.Level()) + ": the path is saved into track " + a[1]);
    } else {
        // The configuration as a row of the level table; in a window it is also on the clipboard.
        const std::string row = d.SheetRow();
        std::printf("level %d as a row of the level table:\n%s", d.Level(), row.c_str());
        std::fflush(stdout);
        lastRow_ = row;
        // The clipboard needs SDL's video part and a window; a run without them has the printed
        // row alone.
        if (SDL_WasInit(SDL_INIT_VIDEO) && mc::RenderSystem::Get().Window()) {
            SDL_SetClipboardText(row.c_str());
            Say("level " + std::to_string(d.Level()) +
                "'s row of the level table is on the clipboard: paste it into the sheet");
        } else {
            Say("level " + std::to_string(d.Level()) + "'s row of the level table is printed");
        }
    }
    return true;
}

bool EditSession::PathCommand(const std::vector<std::string>& a, std::string& error) {
    LevelEditDoc& d = Doc();
    const std::string& op = a[0];
    Vec2 p;
    int i = 0;
    if (op == "move" || op == "point") {
        if (!Index(a, 1, i, error)) return false;
        // Drops the operation and puts it back in place of the index, so Point finds X and Y at 1
        // and 2 and its error names the right operation: "move 3 1 2" becomes "move 1 2".
        std::vector<std::string> rest(a.begin() + 1, a.end());
        rest[0] = op;
        if (!Point(rest, 1, p, error) || !d.Move(i, p, error)) return false;
        Select(i);
    } else if (op == "insert") {
        if (!Point(a, 1, p, error) || !d.Insert(p, error, &i)) return false;
        // Insert hands back the index the new point got.
        Select(i);
    } else if (op == "delete") {
        if (!Index(a, 1, i, error) || !d.Delete(i, error)) return false;
        // Later points move down by one index, so the old selection would name other points.
        Select(-2);
    } else if (op == "start" || op == "end" || op == "shooter") {
        if (!Point(a, 1, p, error)) return false;
        return op == "start" ? d.MoveStart(p, error)
               : op == "end" ? d.MoveEnd(p, error)
                             : d.MoveShooter(p, error);
    } else if (op == "mode") {
        if (a.size() != 3 || !Index(a, 1, i, error)) return error = "mode needs I smooth|aligned|free", false;
        const Mode m = a[2] == "smooth" ? Mode::Smooth : a[2] == "aligned" ? Mode::Aligned : Mode::Free;
        // An unknown word has come out as Free above, and is told apart from a real free here.
        if (m == Mode::Free && a[2] != "free") return error = "mode is smooth, aligned or free", false;
        return d.SetMode(i, m, error);
    } else if (op == "extend") {
        float length = 1.5f;
        if (a.size() < 2 || (a[1] != "start" && a[1] != "end") || (a.size() == 3 && !Number(a[2], length)))
            return error = "extend start|end [LENGTH]", false;
        if (!d.Extend(a[1] == "end", length, error)) return false;
        Select(a[1] == "end" ? d.LastIndex() : 0);
    } else {
        if (!d.Reverse(error)) return false;
        // Reversing renumbers the points, so the selected indices no longer fit.
        Select(-2);
    }
    return true;
}

bool EditSession::RunCommand(const std::vector<std::string>& a, std::string& error) {
    if (a.empty()) return error = "edit needs an operation", false;
    LevelEditDoc& d = Doc();
    const std::string& op = a[0];
    bool ok = true;
    // Each command group takes its last operation as the remainder, untested: PathCommand would
    // run an unknown name as reverse and FileCommand as row. A name added to a list here therefore
    // needs its own branch there.
    if (op == "move" || op == "point" || op == "insert" || op == "delete" || op == "start" || op == "end" ||
        op == "shooter" || op == "mode" || op == "extend" || op == "reverse") {
        ok = PathCommand(a, error);
    } else if (op == "moveby" || op == "nudge" || op == "rotate" || op == "mirror") {
        ok = Transform(a, error);
    } else if (op == "select" || op == "selectadd" || op == "selectall" || op == "selectbox") {
        ok = SelectionCommand(a, error);
    } else if (op == "zoom" || op == "pan" || op == "fit" || op == "view" || op == "grid" ||
               op == "preview") {
        ok = ViewCommand(a, error);
    } else if (op == "save" || op == "saveas" || op == "open" || op == "discard" || op == "revert" ||
               op == "track" || op == "row") {
        ok = FileCommand(a, error);
    } else if (op == "undo" || op == "redo") {
        ok = op == "undo" ? d.Undo() : d.Redo();
        if (!ok) error = "nothing to " + op;
    } else if (op == "set") {
        if (a.size() < 2 || a.size() > 3) return error = "set needs FIELD [VALUE]", false;
        ok = d.SetField(a[1], a.size() == 3 ? a[2] : "", error);
    } else if (op == "check") {
        const LevelRules::Report r = d.Rules();
        const PathRules::Report marks = d.Check();
        // The answer is the printed text: the command itself succeeds even when the rules find
        // problems.
        std::printf("check level %d: %s\n", d.Level(), r.Ok() ? "ok" : "problems");
        std::printf("  view %.3f %.3f %.3f\n", view_.center.x, view_.center.y, view_.halfHeight);
        std::string picked;
        for (int i : selection_) picked += " " + std::to_string(i);
        std::printf("  selection%s%s\n", picked.c_str(), shooterSelected_ ? " shooter" : "");
        for (mc::Node* r : mc::World::Get().Roots())
            if (auto* pv = r->GetComponentInChildren<EditorPreview>())
                if (previewing_)
                    std::printf("  preview at %.2f s: %d balls, %d specials\n", pv->Time(), pv->ShownBalls(),
                                pv->ShownSpecials());
        if (mc::Node* bg = mc::World::Get().Find("Background"))
            if (auto* sr = bg->GetComponent<mc::SpriteRenderer>())
                std::printf("  background %s\n", sr->sprite.c_str());
        for (const LevelRules::Problem& p : r.problems)
            std::printf("  %s%s: %s\n", p.severity == LevelRules::Severity::Error ? "error, " : "",
                        p.field.c_str(), p.text.c_str());
        for (const PathRules::Mark& m : marks.marks)
            std::printf("  mark %s %.2f %.2f\n", m.rule.c_str(), m.at.x, m.at.y);
        std::fflush(stdout);
    } else if (op == "estimate") {
        int seeds = DifficultyEstimate::kDefaultSeeds;
        if (a.size() == 2 && a[1] == "wait") {
            // For scripts: the editor waits here for the runs (a designer's editor never does).
            while (estimate_.Running()) {
                // Update cannot run while this loop holds the thread, so the loop polls for
                // itself, at most 50 times a second.
                estimate_.Poll();
                usleep(20000);
            }
            Say(estimate_.HasResult() ? estimate_.Summary() : "no estimate");
            std::printf("%s\n", message_.c_str());
            std::fflush(stdout);
        } else {
            int frames = static_cast<int>(DifficultyEstimate::kFrames);
            if (a.size() >= 2 && !Whole(a[1], 1, DifficultyEstimate::kMaxSeeds, seeds))
                return error = "estimate needs 1 to 40 seeds", false;
            // A shorter run for each bot (scripts): frames of 1/120 s.
            if (a.size() == 3 && !Whole(a[2], 120, static_cast<long>(DifficultyEstimate::kFrames), frames))
                return error = "estimate SEEDS [FRAMES of 120 to 86400]", false;
            // Start gets the document's current texts, so unsaved edits are measured. "estimate 5
            // 1200" plays 5 seeds a skill for at most 1200 / 120 = 10 seconds of game time.
            ok = estimate_.Start(ThisProgram(), d.Level(), d.DataText(), d.PathText(), seeds, error, frames);
            if (ok) Say(estimate_.Summary());
        }
    } else if (op == "panel") {
        // The side panel shows that section (level, point, rules, configuration, difficulty).
        if (a.size() != 2) return error = "panel needs a section", false;
        panelSection_ = a[1];
    } else if (op == "playtest") {
        ok = PlayTest(a.size() > 1 && a[1] == "bot", error);
    } else if (op == "back") {
        BackToEditor();
    } else if (op == "help") {
        std::printf("edit operations: %s\n", kOperations);
        std::fflush(stdout);
    } else {
        error = "edit: unknown operation " + op + " (" + kOperations + ")";
        ok = false;
    }
    if (!ok && !error.empty()) message_ = error;
    ++stamp_;
    return ok;
}

bool EditSession::PlayTest(bool bot, std::string& error) {
    GameRoot* root = GameRoot::Existing();
    if (!root || !root->dataReady) return error = "the game root is not up", false;
    // The play-test reads the edit itself, saved or not, from files of its own; the level files of
    // the build stay as they are. The record it plays on is the editor run's scratch copy.
    const std::string folder = mc::Device::PersistentDataPath() + "/playtest";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const LevelEditDoc& d = Doc();
    const std::string dataFile = LevelEditDoc::DataFile(folder, d.Level());
    const std::string pathFile = LevelEditDoc::PathFile(folder, d.Level());
    // Both files are written before the first redirect, so a failed write leaves the level's names
    // reading what they read before.
    for (auto& [file, text] : {std::pair{dataFile, d.DataText()}, std::pair{pathFile, d.PathText()}})
        if (!FileTool::WriteFileAtomic(file, text, error)) return false;
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::DataName(d.Level()), dataFile);
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::PathName(d.Level()), pathFile);
    // The level number and the redirects must be in place before LoadScene below.
    root->LocalData().currentLevel = d.Level();
    PlayTestWatch::Install(*this, bot);
    playTesting_ = true;
    Say("play-testing level " + std::to_string(d.Level()) + (bot ? " with the bot" : ""));
    mc::World::Get().LoadScene("Game");
    return true;
}

void EditSession::BackToEditor(const std::string& why) {
    // Lets a second request to return pass without loading the scene again.
    if (!playTesting_) return;
    playTesting_ = false;
    PlayTestWatch::Remove();
    Say("back from the play-test of level " + std::to_string(Doc().Level()) +
        (why.empty() ? "" : ": " + why));
    // The session and its documents were never unloaded, so the editor scene meets the edit as it
    // was left.
    mc::World::Get().LoadScene("PathEditor");
}
