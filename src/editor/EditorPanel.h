#pragma once
// EditorPanel: the "LevelEditor" side panel of the path editor, drawn with Dear ImGui over the
// editor scene (never over the game's own screens), at first in the pet's corner where the track never
// runs: the level's files (save, save as, revert, discard, the track, the sheet row), the picked
// point's and the shooter's x / y, its tangent mode, the path's own edits, the view, every broken
// level rule, the configuration fields by their plain names with their ranges and their problems
// under them, and the difficulty estimate. A field is set by Enter or by leaving it changed. In a
// window it takes the mouse and keys it is under, and the wheel and the right or middle button move
// the view elsewhere; in a headless run it is only drawn, for screenshots. The editor works the same
// without it (scripts, keys, pointer). Owned by the EditSession whose document it shows; built only
// where the imgui package is.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "track/LevelRules.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
class EditSession;
class LevelEditDoc;

class EditorPanel {
public:
    explicit EditorPanel(EditSession& session) : session_(session) {}
    ~EditorPanel();
    EditorPanel(const EditorPanel&) = delete;
    EditorPanel& operator=(const EditorPanel&) = delete;

    // window may be nullptr (headless: drawn, no input). One panel at a time.
    bool Install(SDL_Window* window, SDL_Renderer* renderer);

private:
    static bool OnEvent(const void* sdlEvent);
    static void Draw(SDL_Renderer* renderer);
    bool InEditor() const;
    void Build();
    void LevelSection(LevelEditDoc& doc);
    void PointSection(LevelEditDoc& doc);
    void ConfigSection(LevelEditDoc& doc, const LevelRules::Report& rules);
    void EstimateSection(LevelEditDoc& doc);
    // A labelled text field; true with the new text in out when it was set (Enter or left changed).
    bool TextField(const std::string& id, const char* label, const std::string& value, std::string& out);
    // The wheel and the right or middle button on the field: zoom and pan.
    bool ViewEvent(const SDL_Event& e);
    void Command(std::initializer_list<std::string> args);
    bool MakeFontTexture(SDL_Renderer* renderer);
    void Shutdown();

    EditSession& session_;
    bool installed_ = false;
    bool imguiUp_ = false;                      // the context exists
    bool windowInput_ = false;                  // the SDL back end is up: the panel takes the window's input
    std::map<std::string, std::string> edits_;  // field name -> text being typed
    std::set<std::string> active_;              // the fields being typed in
    bool panning_ = false;
    bool scrollToProblem_ = false;  // the configuration shows its first broken field once
    std::string message_;
    uint64_t lastTicks_ = 0;
    SDL_Texture* font_ = nullptr;
    // The level rules' findings, checked again only when the document has changed.
    LevelRules::Report rules_;
    std::optional<uint64_t> rulesRevision_;
    int rulesLevel_ = 0;
};
