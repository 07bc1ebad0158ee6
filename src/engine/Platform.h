#pragma once
// The SDL event pump of window mode: mouse presses, moves and releases become pointer events of
// the logical screen (origin bottom left; touches arrive as mouse events), closing the window asks
// the world to quit, Escape and the back key become Key::Back and F11 Key::Fullscreen, losing or regaining
// focus and minimising or restoring reach the components as application focus and pause. Call PumpEvents()
// once per frame before World::Step.
namespace mc {

class Platform {
public:
    static void PumpEvents();
    // False drops the player's input (pointer, keys, focus) while a replay drives the game; quitting
    // still works.
    static inline bool acceptInput = true;
    // Told of every focus change that reaches the game (recording).
    static inline void (*focusObserver)(bool focused) = nullptr;
    // An authoring overlay sees each SDL event (an SDL_Event*) first; true keeps it from the game.
    static void SetEventHook(bool (*hook)(const void* sdlEvent));
};

}  // namespace mc
