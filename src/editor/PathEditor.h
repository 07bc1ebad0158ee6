#pragma once
// PathEditor: the driver of the "PathEditor" scene. It shows the level of the EditSession
// (background, the track as the game draws it, handles, samples, markers, live rule checks through
// EditorGizmos, a status panel) and turns pointer and keys into edits of its document: drag a handle
// to move it (the start, the end and the shooter too), click on the track to insert a point, Delete
// removes the selected one, Z / Y undo and redo, S saves, P plays the edit (B with the bot), Escape in
// the level comes back here, Page Up / Page Down open the level before or after. Scripts reach the
// same operations through EditSession::RunCommand.
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "track/PathRules.h"

namespace mc {
class LineRenderer;
class Text;
}  // namespace mc

class EditSession;
class LevelEditDoc;

class PathEditor : public mc::Behaviour {
public:
    MC_COMPONENT(PathEditor)

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    mc::LineRenderer* line = nullptr;  // the track, drawn as in play
    mc::Text* status = nullptr;        // level, selection and the problems found

private:
    void HandlePointer(EditSession& s);
    void HandleKeys(EditSession& s);
    void Refresh(EditSession& s);
    // The track and the status of d; returns the rules' findings.
    PathRules::Report Show(const LevelEditDoc& d, int selected);
    mc::Ref<EditSession> session_;
    int shownStamp_ = -1;
};
