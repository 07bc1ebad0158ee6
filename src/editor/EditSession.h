#pragma once
// EditSession: the editing of one level, from --edit to the end of the run. It owns the document
// being edited (LevelEditDoc), the selected handle, the play-test and the "LevelEditor" side panel,
// and lives on a node that survives scene loads, so a play-test returns to where it left off. The
// "PathEditor" scene's driver, the play-test's watch and the panel reach the document through it;
// the app opens it and hands it the script's "edit" commands.
#include <memory>
#include <string>
#include <vector>

#include "editor/LevelEditDoc.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

struct SDL_Window;
struct SDL_Renderer;
class EditorPanel;

class EditSession : public mc::Behaviour {
public:
    MC_COMPONENT(EditSession)

    // Opens level (see LevelEditDoc::Open) in the run's one session, made on first use; nullptr with
    // note when the level does not read.
    static EditSession* Open(int level, const std::string& contentLevels, const std::string& builtLevels,
                             std::string& note);
    static EditSession* Existing();

    EditSession();
    ~EditSession() override;

    // The side panel, where the build has Dear ImGui; window may be nullptr (headless: drawn, no
    // input). False when the panel is there but could not start (the editor works without it).
    bool InstallPanel(SDL_Window* window, SDL_Renderer* renderer);

    LevelEditDoc& Doc() { return doc_; }
    const LevelEditDoc& Doc() const { return doc_; }
    int Selected() const { return selected_; }  // a control index, -1: the shooter, -2: nothing
    void Select(int handle);
    bool PlayTesting() const { return playTesting_; }
    // Bumps on every change the editor's view must show.
    int Stamp() const { return stamp_; }
    void Touch() { ++stamp_; }

    // "move I X Y", "insert X Y", "delete I", "undo", "redo", "save", "start X Y", "end X Y",
    // "shooter X Y", "set FIELD VALUE", "select I", "check", "open N", "playtest [bot]", "back". World units.
    bool RunCommand(const std::vector<std::string>& args, std::string& error);
    // Plays the edited level in the "Game" scene from the edit's own files.
    bool PlayTest(bool bot, std::string& error);
    // From a play-test back into the editor.
    void BackToEditor();

    void OnDestroy() override;

private:
    bool OpenLevel(int level, const std::string& contentLevels, std::string& note);

    LevelEditDoc doc_;
    std::string builtLevels_;
    int selected_ = -2;
    bool playTesting_ = false;
    int stamp_ = 0;
#if MC_HAVE_IMGUI
    std::unique_ptr<EditorPanel> panel_;
#endif
};
