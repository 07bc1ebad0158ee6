#include "app/DesktopWindow.h"

#include <SDL.h>

#include "frame/GameSettings.h"

namespace {
// Smallest window the player can still use.
constexpr int kMinW = 160, kMinH = 284;

// True when at least a corner strip of the rectangle lies on one of the displays.
bool OnSomeDisplay(int x, int y, int w, int h) {
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayBounds(i, &d) != 0) continue;
        SDL_Rect r{x, y, w, h}, cut;
        if (SDL_IntersectRect(&r, &d, &cut) && cut.w >= 64 && cut.h >= 64) return true;
    }
    return false;
}
}  // namespace

void DesktopWindow::Restore(SDL_Window* window) {
    if (!window) return;
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    const auto& p = s.window;
    if (p.w >= kMinW && p.h >= kMinH && OnSomeDisplay(p.x, p.y, p.w, p.h)) {
        SDL_SetWindowSize(window, p.w, p.h);
        SDL_SetWindowPosition(window, p.x, p.y);
    }
    if (p.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::Remember(SDL_Window* window) {
    if (!window) return;
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    s.window.fullscreen = full;
    // A full-screen window keeps the windowed place it came from.
    if (!full) {
        SDL_GetWindowPosition(window, &s.window.x, &s.window.y);
        SDL_GetWindowSize(window, &s.window.w, &s.window.h);
    }
    s.Save();
}

void DesktopWindow::ToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        // Keep the windowed place for coming back and for the next run.
        GameSettings& s = GameSettings::Instance();
        s.EnsureLoaded();
        SDL_GetWindowPosition(window, &s.window.x, &s.window.y);
        SDL_GetWindowSize(window, &s.window.w, &s.window.h);
    }
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
