#pragma once
// PathEditor: the driver of the "PathEditor" scene. It shows the level of the EditSession (its
// background, the track as the game draws it, handles, samples, markers, live rule checks through
// EditorGizmos, a status panel, the preview) through the session's view, and turns pointer and keys
// into edits of its document:
//   drag a handle to move it (the start, the end and the shooter too; a selected group moves whole),
//   click the track to insert a point, drag anywhere off the handles for a box selection (Shift adds),
//   Shift-click adds a handle to the selection or takes it out;
//   Delete removes the selection, Z / Y undo and redo, S saves, P plays the edit (B with the bot),
//   arrows nudge the selection by 0.01 (Shift: 0.1) or pan the view when nothing is selected,
//   + / - zoom, 0 the game's view, F fits the whole path, the wheel zooms and the right or middle button
//   pans (in a window), G the grid with snapping, Ctrl+A selects everything, [ and ] turn the selection
//   by 15 degrees, H and V mirror it, M cycles the picked point's tangent (free, aligned, smooth),
//   E adds a piece at the end (Shift+E at the start), Ctrl+R reverses the path, Space runs the preview,
//   Ctrl+C copies the level's row of the level table, Ctrl+E starts the difficulty estimate,
//   Page Up / Page Down open the level before or after.
// Scripts reach the same operations through EditSession::RunCommand.
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "track/PathRules.h"

namespace mc {
class LineRenderer;
class Text;
class SpriteRenderer;
}  // namespace mc

class EditSession;
class LevelEditDoc;
class EditorPreview;

class PathEditor : public mc::Behaviour {
public:
    MC_COMPONENT(PathEditor)

    static constexpr float kNudge = 0.01f, kBigNudge = 0.1f;
    static constexpr float kZoomStep = 1.25f;
    static constexpr float kTurnStep = 15;  // degrees
    static constexpr float kGridSize = 0.25f;
    static constexpr float kNewPiece = 1.5f;  // length of a piece added at an end

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    mc::LineRenderer* line = nullptr;          // the track, drawn as in play
    mc::Text* status = nullptr;                // level, selection and the problems found
    mc::SpriteRenderer* background = nullptr;  // the level's background, as the game picks it

    // The box being dragged out for a selection (for the gizmos); false when none.
    bool BoxSelecting(mc::Vec2& a, mc::Vec2& b) const;

private:
    void HandlePointer(EditSession& s);
    void HandleKeys(EditSession& s);
    bool ViewKey(EditSession& s, const std::string& k);
    bool SelectionKey(EditSession& s, const std::string& k, std::string& error);
    void ApplyView(EditSession& s);
    void Refresh(EditSession& s);
    // The track and the status of the session's level; returns the path rules' findings.
    PathRules::Report Show(EditSession& s);
    mc::Ref<EditSession> session_;
    mc::Ref<EditorPreview> preview_;
    int shownStamp_ = -1;
    enum class Gesture { None, Handle, Group, Box };
    Gesture gesture_ = Gesture::None;
    mc::Vec2 gestureFrom_, gestureTo_;
    bool gestureAdds_ = false;
};
