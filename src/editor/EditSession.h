#pragma once
// EditSession: the editing of levels, from --edit to the end of the run. It owns the documents being
// edited (LevelEditDoc, one a level, each with its undo history, so Page Up and Page Down lose
// nothing), the selection, the view (zoom and pan), the preview, the difficulty estimate, the
// play-test and the "LevelEditor" side panel, and lives on a node that survives scene loads, so a
// play-test returns to where it left off. The "PathEditor" scene's driver, the play-test's watch and
// the panel reach the documents through it; the app opens it and hands it the script's "edit"
// commands.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/DifficultyEstimate.h"
#include "editor/LevelEditDoc.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

struct SDL_Window;
struct SDL_Renderer;
class EditorPanel;

class EditSession : public mc::Behaviour {
public:
    MC_COMPONENT(EditSession)

    // The part of the field the editor shows: its middle and half its height, in world units.
    struct View {
        mc::Vec2 center{0, 0};
        float halfHeight = kDefaultHalfHeight;
        bool operator==(const View&) const = default;
    };
    static constexpr float kDefaultHalfHeight = 5.68f;  // the whole screen, as the game shows it
    static constexpr float kMinHalfHeight = 1.0f, kMaxHalfHeight = 20.0f;
    // What covers the view: the status lines along the top, the side panel in the bottom right corner
    // (shares of the screen's height and width).
    static constexpr float kStatusShare = 0.21f, kPanelTopShare = 0.3f, kPanelWidthShare = 0.35f;

    // Opens level (see LevelEditDoc::Open) in the run's one session, made on first use; nullptr with
    // note when the level does not read.
    static EditSession* Open(int level, const LevelEditDoc::Sources& sources, std::string& note);
    static EditSession* Existing();

    EditSession();
    ~EditSession() override;

    // The side panel, where the build has Dear ImGui; window may be nullptr (headless: drawn, no
    // input). False when the panel is there but could not start (the editor works without it).
    bool InstallPanel(SDL_Window* window, SDL_Renderer* renderer);

    LevelEditDoc& Doc() { return docs_.at(level_); }
    const LevelEditDoc& Doc() const { return docs_.at(level_); }
    // The selected control indices (in the order they were picked) and whether the shooter is one.
    const std::vector<int>& Selection() const { return selection_; }
    bool ShooterSelected() const { return shooterSelected_; }
    // The handle last picked: a control index, -1: the shooter, -2: nothing.
    int Selected() const;
    // handle alone (-2: nothing); add: shift-click, adds it or takes it out.
    void Select(int handle, bool add = false);
    // Every control with a point inside the box (and the shooter), added to the selection when add.
    void SelectBox(mc::Vec2 a, mc::Vec2 b, bool add);
    bool PlayTesting() const { return playTesting_; }
    // Bumps on every change the editor's view must show.
    int Stamp() const { return stamp_; }
    void Touch() { ++stamp_; }
    // The last thing the editor said (a saved note, a refusal), for the status line.
    const std::string& Message() const { return message_; }
    // The level's row of the level table that "row" made last ("" before).
    const std::string& LastRow() const { return lastRow_; }

    View& CurrentView() { return view_; }
    const View& CurrentView() const { return view_; }
    // The whole path, its entry off the screen included, and the shooter in view.
    void FitView();
    // Grid snapping: 0 is off.
    float Grid() const { return grid_; }
    mc::Vec2 Snap(mc::Vec2 p) const;
    bool Previewing() const { return previewing_; }
    void SetPreview(bool on);
    DifficultyEstimate& Estimate() { return estimate_; }
    // The panel's section a script asked to see ("" when none); asking takes it.
    std::string TakePanelSection() { return std::exchange(panelSection_, std::string()); }

    // "move I X Y", "insert X Y", "delete I", "undo", "redo", "save", "saveas N", "start X Y", "end X Y",
    // "shooter X Y", "set FIELD [VALUE]", "select I...", "selectadd I", "selectbox X0 Y0 X1 Y1",
    // "selectall", "moveby DX DY", "nudge DX DY", "rotate DEG", "mirror x|y", "mode I smooth|aligned|free",
    // "extend start|end [LEN]", "reverse", "grid SIZE|off", "zoom F", "pan X Y", "view X Y H", "fit",
    // "preview on|off", "estimate [SEEDS]", "track NAME", "row", "panel SECTION", "check", "open N",
    // "discard", "revert", "playtest [bot]", "back". World units.
    bool RunCommand(const std::vector<std::string>& args, std::string& error);
    // Plays the edited level in the "Game" scene from the edit's own files.
    bool PlayTest(bool bot, std::string& error);
    // From a play-test back into the editor; why (when given) is what ended it early.
    void BackToEditor(const std::string& why = "");

    void Update() override;
    void OnDestroy() override;

private:
    bool OpenLevel(int level, std::string& note);
    bool Transform(const std::vector<std::string>& a, std::string& error);
    bool SelectionCommand(const std::vector<std::string>& a, std::string& error);
    bool ViewCommand(const std::vector<std::string>& a, std::string& error);
    bool FileCommand(const std::vector<std::string>& a, std::string& error);
    bool PathCommand(const std::vector<std::string>& a, std::string& error);
    void Say(const std::string& message);

    std::map<int, LevelEditDoc> docs_;
    int level_ = 0;
    LevelEditDoc::Sources sources_;
    std::vector<int> selection_;
    bool shooterSelected_ = false;
    int picked_ = -2;
    View view_;
    float grid_ = 0;
    bool previewing_ = false;
    DifficultyEstimate estimate_;
    bool playTesting_ = false;
    int stamp_ = 0;
    std::string message_;
    std::string lastRow_;
    std::string panelSection_;
#if MC_HAVE_IMGUI
    std::unique_ptr<EditorPanel> panel_;
#endif
};
