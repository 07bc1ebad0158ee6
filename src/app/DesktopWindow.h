#pragma once
// DesktopWindow: the game window's place and size kept across runs (in GameSettings), and F11 for full
// screen. Restore() after the window opens puts it back where the player left it, fitted onto the
// display; Remember() before it closes stores the windowed place (never the full-screen size).
//
// Full screen is a borderless window over the whole display, made and undone by the game itself, so it
// behaves the same with a window manager and without one (where the system's full-screen mode leaves
// the window as it was while the renderer draws for the whole display, and never comes back).
struct SDL_Window;

class DesktopWindow {
public:
    static void Restore(SDL_Window* window);
    static void Remember(SDL_Window* window);
    static void ToggleFullscreen(SDL_Window* window);
    static bool IsFullscreen() { return fullscreen_; }

private:
    static void EnterFullscreen(SDL_Window* window);
    static void LeaveFullscreen(SDL_Window* window);
    static inline bool fullscreen_ = false;
    // The place to come back to from full screen.
    static inline int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};
