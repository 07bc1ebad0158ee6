#pragma once
// LevelEditDoc: one level as the editor holds it — the path's control points (a chain of quadratic
// pieces: even indices lie on the track, odd ones pull it), the shooter's place and the level's
// configuration — with every edit the editor offers, undo and redo, the live path checks, and saving.
// Saving writes LevelData<N>.txt and LevelPath<N>.txt atomically into the content folder; every edit
// also writes an autosave beside them, so a crash mid-edit loses nothing. No rendering here: the
// PathEditor scene, scripts and tests all drive this class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frame/GameLevelConfig.h"
#include "track/LevelRules.h"
#include "track/PathRules.h"

class LevelEditDoc {
public:
    struct State {
        std::vector<mc::Vec3> controls;
        mc::Vec3 shooter;
        GameLevelConfig config;
        bool operator==(const State&) const = default;
    };
    static constexpr float kInsertReach = 0.45f;  // how far from the track a click still inserts
    static constexpr size_t kMaxUndo = 200;

    // The level files of level in folder.
    static std::string DataFile(const std::string& folder, int level);
    static std::string PathFile(const std::string& folder, int level);
    static std::string AutosaveOf(const std::string& file) { return file + ".autosave"; }

    // Opens level: its autosave in contentLevels when one is there (an edit that was never saved), else
    // its files in contentLevels (written by hand or by this editor), else those in builtLevels (made
    // from the level table), else a new level with a starter path. note says which; false with a reason
    // when a file exists but does not read.
    bool Open(int level, const std::string& contentLevels, const std::string& builtLevels, std::string& note);

    int Level() const { return level_; }
    const State& Current() const { return state_; }
    const std::string& Source() const { return source_; }  // where the level was read from
    bool Dirty() const { return dirty_; }
    // Counts the changes of what is edited (the level, its controls, shooter and configuration), so a
    // view can keep what it derived from the document until the count moves on.
    uint64_t Revision() const { return revision_; }
    // The sampled track, as the game builds it from the controls.
    std::vector<mc::Vec3> Samples() const;
    // The path rules on the current state.
    PathRules::Report Check() const;

    // ---- edits: each is one undo step and writes the autosave ----
    bool Move(int index, mc::Vec2 to, std::string& error);
    // Splits the piece nearest to near at its nearest point: the track keeps its shape and gains a
    // handle there. newIndex receives the handle's index.
    bool Insert(mc::Vec2 near, std::string& error, int* newIndex = nullptr);
    // Removes a track point (an odd index removes the track point after its pull, or before it at the
    // end) and joins its two pieces into one that still passes near it. The path keeps one piece.
    bool Delete(int index, std::string& error);
    bool MoveShooter(mc::Vec2 to, std::string& error);
    bool MoveStart(mc::Vec2 to, std::string& error) { return Move(0, to, error); }
    bool MoveEnd(mc::Vec2 to, std::string& error) { return Move(LastIndex(), to, error); }
    // Sets a configuration field by name (a field of LevelRules::Ranges()) after checking it against
    // its range; rules across fields are listed by Rules(), not refused. Setting a field to the value
    // it has is no edit.
    bool SetField(const std::string& name, const std::string& value, std::string& error);
    // The field's current value as text ("" for an unknown name).
    std::string FieldValue(const std::string& name) const;
    // Every level rule the current state breaks: configuration, path and the path rules.
    LevelRules::Report Rules() const;

    // A drag: Begin once (one undo step), DragTo as often as the pointer moves, End to autosave.
    bool BeginDrag(int index);
    void DragTo(mc::Vec2 to);
    void EndDrag();
    bool Dragging() const { return dragging_; }
    int DragIndex() const { return drag_; }  // -1: the shooter

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Writes both files atomically into the content folder and removes the autosaves.
    bool Save(std::string& error);
    bool Autosave(std::string& error);
    const std::string& SaveFolder() const { return folder_; }

    // The handle nearest to p within reach (-1: the shooter, -2: none).
    int HandleAt(mc::Vec2 p, float reach) const;
    int LastIndex() const { return static_cast<int>(state_.controls.size()) - 1; }

    // A starter path for a new level: a gentle serpentine that passes the rules.
    static std::vector<mc::Vec3> StarterPath();
    // The files' texts of a state (for saving and for play-testing from the edit).
    std::string DataText() const;
    std::string PathText() const;

private:
    void Push();     // records the current state for undo
    void Changed();  // after an edit: a new revision, dirty, autosave
    static bool OnField(mc::Vec2 p);

    int level_ = 0;
    std::string folder_;
    std::string source_;
    State state_;
    std::vector<State> undo_, redo_;
    uint64_t revision_ = 0;
    bool dirty_ = false;
    bool dragging_ = false;
    int drag_ = -2;
};
