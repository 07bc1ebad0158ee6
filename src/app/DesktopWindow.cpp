/*
 * Moves the window's geometry between SDL and the saved settings, and imitates full screen by
 * stretching a borderless window over the display. Entering full screen first copies the windowed
 * place into static fields; leaving it and saving both read that copy. The state is static, so it
 * serves one window at a time.
 */
#include "app/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>

#include "frame/GameSettings.h"

namespace {
// Smallest window the player can still use.
constexpr int kMinW = 160, kMinH = 284;

// The usable area of the display the window is on (the whole display when it has no such area).
SDL_Rect UsableArea(SDL_Window* window) {
    // SDL gives a negative index when it cannot tell the display, and the first display then
    // stands in.
    const int d = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(d, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(d, &r);
    return r;
}
}  // namespace

void DesktopWindow::Restore(SDL_Window* window) {
    if (!window) return;
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    const auto& p = s.window;
    // A stored size below the minimum, such as one never set, leaves the window as it was opened.
    if (p.w >= kMinW && p.h >= kMinH) {
        // A place from another display layout (or a stored full-screen size) is brought onto this one.
        const SDL_Rect a = UsableArea(window);
        const GameSettings::WindowPlace fit = GameSettings::FitInto(p, a.x, a.y, a.w, a.h);
        SDL_SetWindowSize(window, fit.w, fit.h);
        SDL_SetWindowPosition(window, fit.x, fit.y);
    }
    // This comes after the resize because EnterFullscreen captures the current place as the one to
    // return to.
    if (p.fullscreen) EnterFullscreen(window);
}

void DesktopWindow::Remember(SDL_Window* window) {
    if (!window) return;
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    s.window.fullscreen = fullscreen_;
    if (fullscreen_) {
        // While full screen is on, the live geometry is the display's, so the place captured on
        // entry is stored instead.
        if (windowedW_ > 0 && windowedH_ > 0)
            s.window = {windowedX_, windowedY_, windowedW_, windowedH_, true};
    } else {
        SDL_GetWindowPosition(window, &s.window.x, &s.window.y);
        SDL_GetWindowSize(window, &s.window.w, &s.window.h);
    }
    s.Save();
}

void DesktopWindow::ToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    if (fullscreen_)
        LeaveFullscreen(window);
    else
        EnterFullscreen(window);
}

void DesktopWindow::EnterFullscreen(SDL_Window* window) {
    if (fullscreen_) return;
    SDL_GetWindowPosition(window, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window, &windowedW_, &windowedH_);
    const int d = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect b;
    // Giving up here leaves the window and fullscreen_ unchanged, so the next toggle tries to
    // enter again.
    if (SDL_GetDisplayBounds(d, &b) != 0 || b.w <= 0 || b.h <= 0) return;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, b.x, b.y);
    SDL_SetWindowSize(window, b.w, b.h);
    SDL_RaiseWindow(window);
    fullscreen_ = true;
}

void DesktopWindow::LeaveFullscreen(SDL_Window* window) {
    if (!fullscreen_) return;
    SDL_SetWindowBordered(window, SDL_TRUE);
    if (windowedW_ >= kMinW && windowedH_ >= kMinH) {
        SDL_SetWindowSize(window, windowedW_, windowedH_);
        SDL_SetWindowPosition(window, windowedX_, windowedY_);
    }
    fullscreen_ = false;
}
