#pragma once
// HudBackendUi: the level's HUD calls made for real, on the HUD (GameMainPanel), the revive and lose
// screens, the sound manager and the beginner guide. The game installs it once at start-up; it lives
// in its own small library (game_level_hud) because the screens themselves call into the level.
class HudBackendUi {
public:
    static void Install();
    static void Uninstall();
};
