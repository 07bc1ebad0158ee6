#pragma once
// DesktopWindow: the game window's place and size kept across runs (in GameSettings), and F11 for full
// screen. Restore() after the window opens puts it back where the player left it when that place is
// still on a display; Remember() before it closes stores the current place.
struct SDL_Window;

class DesktopWindow {
public:
    static void Restore(SDL_Window* window);
    static void Remember(SDL_Window* window);
    static void ToggleFullscreen(SDL_Window* window);
};
