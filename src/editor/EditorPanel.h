#pragma once
// EditorPanel: the "LevelEditor" side panel of the path editor, drawn with Dear ImGui over the
// editor scene (never over the game's own screens): the level's configuration fields with their valid
// ranges, the path rules' findings, and buttons for save, undo, redo, delete and play-test. In a window
// it takes the mouse and keys it is under; in a headless run it is only drawn, for screenshots. The
// editor works the same without it (scripts, keys, pointer). Owned by the EditSession whose document
// it shows; built only where the imgui package is.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "track/PathRules.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
class EditSession;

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
    void Command(std::initializer_list<std::string> args);
    bool MakeFontTexture(SDL_Renderer* renderer);
    void Shutdown();

    EditSession& session_;
    bool installed_ = false;
    bool imguiUp_ = false;                      // the context exists
    bool windowInput_ = false;                  // the SDL back end is up: the panel takes the window's input
    std::map<std::string, std::string> edits_;  // field name -> text being typed
    std::string message_;
    uint64_t lastTicks_ = 0;
    SDL_Texture* font_ = nullptr;
    // The path rules' findings, checked again only when the document has changed.
    PathRules::Report rules_;
    std::optional<uint64_t> rulesRevision_;
};
