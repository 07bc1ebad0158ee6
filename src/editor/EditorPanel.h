#pragma once
// EditorPanel: the "LevelEditor" side panel of the path editor, drawn with Dear ImGui over the
// editor scene (never over the game's own screens): the level's configuration fields with their valid
// ranges, the path rules' findings, and buttons for save, undo, redo, delete and play-test. In a window
// it takes the mouse and keys it is under; in a headless run it is only drawn, for screenshots. The
// editor works the same without it (scripts, keys, pointer). Built only where the imgui package is.
struct SDL_Window;
struct SDL_Renderer;

class EditorPanel {
public:
    // window may be nullptr (headless: drawn, no input).
    static bool Install(SDL_Window* window, SDL_Renderer* renderer);
    static void Shutdown();
};
