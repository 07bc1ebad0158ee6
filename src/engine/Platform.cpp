/*
 * Drains SDL's event queue, turning mouse and key events into Input entries and window or app
 * events into quit, focus and pause calls on the World. An event passes the installed hook first,
 * then the acceptInput filter, and only then the switch that dispatches it. Pause state is
 * remembered between calls so that the World hears only changes.
 */
#include "engine/Platform.h"

#include <SDL.h>

#include <string>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace mc {
namespace {
// With a logical render size, SDL already reports mouse positions in logical pixels (top down).
Vec2 ToScreen(int x, int y) {
    // Flips y to count upwards: on a screen 720 high, SDL's y of 100 becomes 620.
    return {static_cast<float>(x), static_cast<float>(Device::ScreenHeight() - y)};
}
bool paused = false;  // restoring a window that was only maximised is not a resume
// Several events can report the same change, such as minimising and entering the background;
// repeats stop here.
void Pause(bool on) {
    if (paused == on) return;
    paused = on;
    World::Get().SendApplicationPause(on);
}
}  // namespace

namespace {
bool (*eventHook)(const void*) = nullptr;
}  // namespace

// Holds one hook at a time; a new one replaces the last and nullptr removes it. The hook receives
// a pointer to PumpEvents' local SDL_Event, which the next poll overwrites, so it must not keep
// it.
void Platform::SetEventHook(bool (*hook)(const void*)) {
    eventHook = hook;
}

void Platform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A hook returning true consumes the event, except that SDL_QUIT still goes through.
        if (eventHook && eventHook(&e) && e.type != SDL_QUIT) continue;
        // With input refused, mouse, key-down and focus events are dropped, though the hook has
        // already seen them. Quit, close and pause events still work.
        if (!acceptInput && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                             e.type == SDL_MOUSEMOTION || e.type == SDL_KEYDOWN ||
                             (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                            e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))))
            continue;
        switch (e.type) {
            case SDL_QUIT:
                World::Get().RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Push({PointerEvent::Type::Down, ToScreen(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Push({PointerEvent::Type::Up, ToScreen(e.button.x, e.button.y)});
                break;
            case SDL_KEYDOWN: {
                // A held key counts once.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    Input::PushKey(Key::Back);
                else if (e.key.keysym.sym == SDLK_F11)
                    Input::PushKey(Key::Fullscreen);
                // Authoring tools read keys by name.
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                if (name.empty()) break;
                // Shift is prefixed first, so both modifiers give "Ctrl+Shift+S"; code matching
                // names must use that order.
                if (e.key.keysym.mod & KMOD_SHIFT) name = "Shift+" + name;
                if (e.key.keysym.mod & KMOD_CTRL) name = "Ctrl+" + name;
                Input::PushKeyName(name);
                break;
            }
            case SDL_MOUSEMOTION:
                // Moves are pushed whether or not a button is held.
                Input::Push({PointerEvent::Type::Move, ToScreen(e.motion.x, e.motion.y)});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The observer hears of a focus change before the World does, for both
                        // loss and gain.
                        if (focusObserver) focusObserver(false);
                        World::Get().SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (focusObserver) focusObserver(true);
                        World::Get().SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Pause(false);
                        break;
#ifdef __EMSCRIPTEN__
                    // A page in a hidden tab is what a phone app in the background is: it may be
                    // closed without another word.
                    case SDL_WINDOWEVENT_HIDDEN:
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        Pause(false);
                        break;
#endif
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL normally follows the closing of the last window with SDL_QUIT, so
                        // RequestQuit may be called twice.
                        World::Get().RequestQuit();
                        break;
                    default:
                        break;
                }
                break;
            // These app events share the pause flag with minimise and restore, so overlapping
            // reports still give one pause and one resume.
            case SDL_APP_WILLENTERBACKGROUND:
                Pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Pause(false);
                break;
            default:
                break;
        }
    }
}

}  // namespace mc
