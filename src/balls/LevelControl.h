#pragma once
// LevelControl: the controls a headless run (script commands, tools, tests) uses on a running level,
// the same calls the HUD makes: aim at a screen point, aim at a world point, fire, tap (aim, then
// fire, as a tap on the HUD does), swap, dump the state; and starting a level directly.
#include <string>

class LevelControl {
public:
    // A point of the reference screen (640 x 1136 pixels, origin bottom left). False without a shooter.
    static bool Aim(float x, float y);
    static bool AimWorld(float x, float y);
    static bool Tap(float x, float y);
    static bool Shoot();
    // Swaps only when the HUD would allow it; false otherwise.
    static bool Swap();
    static bool Dump(const std::string& file);
    // Sets the current level and loads the "Game" scene (at the end of the frame).
    static void StartLevel(int level);
    // The level's result is known (won or lost).
    static bool Finished();
};
