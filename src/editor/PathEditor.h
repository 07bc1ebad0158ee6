#pragma once
// PathEditor: the driver of the "PathEditor" scene. It shows the level being edited (background, the
// track as the game draws it, handles, samples, markers, live rule checks through EditorGizmos, a
// status panel) and turns pointer and keys into LevelEditDoc edits: drag a handle to move it (the
// start, the end and the shooter too), click on the track to insert a point, Delete removes the
// selected one, Z / Y undo and redo, S saves, P plays the edit (B with the bot), Escape in the level
// comes back here, Page Up / Page Down open the level before or after. The edit session outlives the scene,
// so a play-test returns to where it left off. Scripts reach the same operations through RunCommand.
#include <string>
#include <vector>

#include "editor/LevelEditDoc.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

namespace mc {
class LineRenderer;
class Text;
}  // namespace mc

class PathEditor : public mc::Behaviour {
public:
    MC_COMPONENT(PathEditor)

    // Chosen before the scene loads: the level, the content folder saves go to, the built levels.
    static bool Configure(int level, const std::string& contentLevels, const std::string& builtLevels,
                          std::string& note);
    static LevelEditDoc& Doc();
    static bool Configured();
    static int Selected();
    // "move I X Y", "insert X Y", "delete I", "undo", "redo", "save", "start X Y", "end X Y",
    // "shooter X Y", "set FIELD VALUE", "select I", "check", "open N", "playtest [bot]", "back". World units.
    static bool RunCommand(const std::vector<std::string>& args, std::string& error);
    // Plays the edited level in the "Game" scene from the edit's own files.
    static bool PlayTest(bool bot, std::string& error);
    // From a play-test back into the editor.
    static void BackToEditor();
    static bool PlayTesting();

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    mc::LineRenderer* line = nullptr;  // the track, drawn as in play
    mc::Text* status = nullptr;        // level, selection and the problems found

private:
    void HandlePointer();
    void HandleKeys();
    void Refresh();
    std::vector<mc::Vec3> shown_;
    int shownStamp_ = -1;
};
