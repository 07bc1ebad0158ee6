#pragma once
// LevelEditDoc: one level as the editor holds it — the path's control points (a chain of quadratic
// pieces: even indices lie on the track, odd ones pull it), each track point's tangent mode, the
// shooter's place and the level's configuration — with every edit the editor offers, undo and redo,
// the live rule checks, and its files.
//
// A level has two halves, its configuration and its path, and each is found where it lives: a file
// made by hand in content/levels, a hand-made track of content/tracks that the level table's row
// names, the level table's own files in the build, or nothing yet (a new level). Each half says where
// it came from, and saving writes a half only to its own home: a hand-made file, the track, or a new
// hand-made file when it differs from the table (a half the table still makes is not copied over).
// Every edit also writes an autosave beside the hand-made files, so a crash mid-edit loses nothing.
// No rendering here: the PathEditor scene, scripts and tests all drive this class.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frame/GameLevelConfig.h"
#include "track/LevelRules.h"
#include "track/PathRules.h"

class LevelEditDoc {
public:
    // How a track point keeps the tangent between its two pulls: free (a corner may form), aligned
    // (it stays on the line between its pulls, where it is along it), smooth (at their middle: the
    // pieces meet without a kink in direction or pace). The ends have one pull and are free.
    enum class PointMode : uint8_t { Free, Aligned, Smooth };

    struct State {
        std::vector<mc::Vec3> controls;
        std::vector<PointMode> modes;  // one per control (pulls: Free, unused)
        mc::Vec3 shooter;
        GameLevelConfig config;
        bool operator==(const State&) const = default;
    };

    // Where the editor looks for a level's halves.
    struct Sources {
        std::string contentLevels;  // hand-made level files; the editor saves here
        std::string builtLevels;    // the build's level files, made from the level table
        std::string tracks;         // hand-made tracks that rows of the table name
        std::string workbook;       // the level table's workbook (which row names which track)
    };
    // Where a half came from.
    enum class Origin { Autosave, Content, Track, Table, New };
    static const char* OriginName(Origin o);

    static constexpr float kInsertReach = 0.45f;  // how far from the track a click still inserts
    static constexpr size_t kMaxUndo = 200;
    static constexpr float kFieldReach = 4;  // handles may lie this many screens' half-sizes out

    // The level files of level in folder.
    static std::string DataFile(const std::string& folder, int level);
    static std::string PathFile(const std::string& folder, int level);
    static std::string AutosaveOf(const std::string& file) { return file + ".autosave"; }

    // Opens level: each half from its autosave (an edit never saved), else its hand-made file, else
    // (the path) the track its table row names, else the table's file, else a starter. On failure
    // (a file there that does not read) the document is left exactly as it was, and note says which
    // file and why; a damaged autosave can be discarded (DiscardAutosave) to open the files under it.
    bool Open(int level, const Sources& sources, std::string& note);
    // The same with only the content and build folders (no tracks).
    bool Open(int level, const std::string& contentLevels, const std::string& builtLevels, std::string& note);
    // Removes the autosaves of level in the content folder (a damaged one, or an edit to throw away).
    static bool DiscardAutosave(int level, const std::string& contentLevels, std::string& note);
    // Back to the files as saved: the autosave is dropped and the level read again, as one undo step.
    bool Revert(std::string& note);

    int Level() const { return level_; }
    const State& Current() const { return state_; }
    // "configuration: level table, path: track hook": where each half came from.
    std::string Source() const;
    Origin DataOrigin() const { return dataOrigin_; }
    Origin PathOrigin() const { return pathOrigin_; }
    // The hand-made track the path is saved into ("" when none).
    const std::string& Track() const { return track_; }
    bool Dirty() const { return dirty_; }
    // Whether the level's files exist anywhere yet (false for a new level until it is saved).
    bool Written() const { return written_; }
    // Counts the changes of what is edited (the level, its controls, shooter and configuration), so a
    // view can keep what it derived from the document until the count moves on.
    uint64_t Revision() const { return revision_; }
    // The sampled track, as the game builds it from the controls.
    std::vector<mc::Vec3> Samples() const;
    // The path rules on the current state.
    PathRules::Report Check() const;
    // Every level rule the current state breaks: configuration, path and the path rules.
    LevelRules::Report Rules() const;

    // ---- edits: each is one undo step and writes the autosave ----
    // Moves a point: a track point carries its pulls, a pull bends its pieces; the track points
    // next to what moved keep their tangent mode.
    bool Move(int index, mc::Vec2 to, std::string& error);
    // Splits the piece nearest to near at its nearest point: the track keeps its shape and gains a
    // handle there. newIndex receives the handle's index.
    bool Insert(mc::Vec2 near, std::string& error, int* newIndex = nullptr);
    // Removes a track point (an odd index removes the track point after its pull, or before it at the
    // end) and joins its two pieces into one that still passes near it. The path keeps one piece.
    bool Delete(int index, std::string& error);
    // Adds a piece after the end (atEnd) or before the start, continuing the track's direction there,
    // length long.
    bool Extend(bool atEnd, float length, std::string& error);
    // The path runs the other way: the start becomes the end hole.
    bool Reverse(std::string& error);
    bool SetMode(int index, PointMode mode, std::string& error);
    bool MoveShooter(mc::Vec2 to, std::string& error);
    bool MoveStart(mc::Vec2 to, std::string& error) { return Move(0, to, error); }
    bool MoveEnd(mc::Vec2 to, std::string& error) { return Move(LastIndex(), to, error); }
    // A selection of control indices (and the shooter, when withShooter) moved, turned about its
    // middle by degrees, or mirrored across its middle (horizontal: left and right swap).
    bool MoveSelection(const std::vector<int>& indices, bool withShooter, mc::Vec2 by, std::string& error);
    bool RotateSelection(const std::vector<int>& indices, bool withShooter, float degrees,
                         std::string& error);
    bool MirrorSelection(const std::vector<int>& indices, bool withShooter, bool horizontal,
                         std::string& error);
    // Sets a configuration field by name (a field of LevelRules::Ranges()) after checking it against
    // its range; rules across fields are listed by Rules(), not refused. Setting a field to the value
    // it has is no edit.
    bool SetField(const std::string& name, const std::string& value, std::string& error);
    // The field's current value as text ("" for an unknown name).
    std::string FieldValue(const std::string& name) const;
    // From now on the path is saved into the hand-made track name (content/tracks/<name>.json).
    bool KeepAsTrack(const std::string& name, std::string& error);

    // A drag: Begin once, DragTo as often as the pointer moves, End makes it one undo step (none, and
    // the redo history kept, when nothing moved).
    bool BeginDrag(int index);
    void DragTo(mc::Vec2 to);
    // A selection dragged together: DragBy moves it by the pointer's way from where the drag began.
    bool BeginGroupDrag(const std::vector<int>& indices, bool withShooter);
    void DragBy(mc::Vec2 by);
    // A control's place when the drag began.
    mc::Vec3 DragStartPoint(int index) const;
    void EndDrag();
    bool Dragging() const { return dragging_; }
    int DragIndex() const { return drag_; }  // -1: the shooter

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Writes each half to its home (see above) atomically and removes the autosaves. note lists what
    // was written where, and every level rule the saved level breaks.
    bool Save(std::string& error, std::string* note = nullptr);
    // Saves the level under another number as a new hand-made level (both halves) and continues
    // editing that one.
    bool SaveAs(int level, std::string& error, std::string* note = nullptr);
    bool Autosave(std::string& error);
    const std::string& SaveFolder() const { return sources_.contentLevels; }
    const Sources& SourcesUsed() const { return sources_; }

    // The handle nearest to p within reach (-1: the shooter, -2: none).
    int HandleAt(mc::Vec2 p, float reach) const;
    int LastIndex() const { return static_cast<int>(state_.controls.size()) - 1; }

    // A starter path for a new level: a gentle serpentine that passes the rules.
    static std::vector<mc::Vec3> StarterPath();
    // The files' texts of a state (for saving and for play-testing from the edit).
    std::string DataText() const;
    std::string PathText() const;
    // The level's configuration as a row of the level table, its heading first, tab-separated.
    std::string SheetRow() const;
    // The tangent modes a set of controls has: each track point's as its pulls and it lie.
    static std::vector<PointMode> InferModes(const std::vector<mc::Vec3>& controls);

private:
    void Push();     // records the current state for undo (and drops the redo history)
    void Changed();  // after an edit: a new revision, dirty, autosave
    static bool OnField(mc::Vec2 p);
    // The track point k of s keeps its mode after its pulls moved.
    static void KeepMode(State& s, int k);
    // After the controls `moved` (sorted) moved together: the track points outside them keep their modes.
    static void KeepOutsiders(State& s, const std::vector<int>& moved);
    // Makes next the state as one undo step (none when nothing changed); false, and nothing changed,
    // when a point would lie too far off the field.
    bool Commit(State next, std::string& error);
    bool TransformSelection(const std::vector<int>& indices, bool withShooter,
                            const std::function<mc::Vec2(mc::Vec2)>& f, std::string& error);
    // The middle of the box around a selection's points.
    mc::Vec2 Middle(const std::vector<int>& indices, bool withShooter) const;
    // What the table makes of this level (its built files), kept to tell a changed half from one
    // the table still makes.
    void ReadTable();

    int level_ = 0;
    Sources sources_;
    Origin dataOrigin_ = Origin::New, pathOrigin_ = Origin::New;
    Origin dataHome_ = Origin::New, pathHome_ = Origin::New;  // where each half is saved to
    std::string dataFrom_, pathFrom_;
    std::string track_;  // the track the path is saved into
    std::optional<GameLevelConfig> tableData_;
    std::optional<std::vector<mc::Vec3>> tablePath_;
    State state_;
    std::vector<State> undo_, redo_;
    std::optional<State> dragStart_;
    std::vector<int> dragGroup_;
    bool dragShooter_ = false;
    uint64_t revision_ = 0;
    bool dirty_ = false;
    bool written_ = false;
    bool dragging_ = false;
    int drag_ = -2;
};
