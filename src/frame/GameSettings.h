#pragma once
// GameSettings: the player's choices that are not part of the save record (colour-blind symbols, the
// aim guide, the desktop window's place and size). They live in their own small JSON file beside the
// save ("Settings.json" in the persistent data folder), so the save file keeps exactly its classes and
// members and an older save simply has no such choices yet: every value then keeps its default.
// Loaded on first use; Save() writes the whole file atomically. The file is untrusted: members of the
// wrong type or out of range keep their defaults.
#include <string>

#include "frame/Singleton.h"

class GameSettings : public Singleton<GameSettings> {
public:
    // Window geometry in screen pixels; w and h are 0 until a window has been seen.
    struct WindowPlace {
        int x = 0, y = 0, w = 0, h = 0;
        bool fullscreen = false;
    };
    // A window place brought onto a display area (x, y, w, h): a window larger than the area shrinks
    // to it keeping its shape, and one reaching past an edge moves inside.
    static WindowPlace FitInto(WindowPlace p, int ax, int ay, int aw, int ah);

    // Each colour also carries a symbol on the ball.
    bool colorBlind = false;
    // A dotted line along the aim while dragging.
    bool aimGuide = true;
    WindowPlace window;

    static std::string FilePath();
    // Reads the file once per persistent data folder (later calls do nothing until Reload or a change of
    // folder); a missing or unreadable file leaves the defaults, the latter with a log line.
    void EnsureLoaded();
    void Reload();
    // Parses text into this object's values, leaving the defaults where a member is missing or bad.
    void FromJson(const std::string& text);
    std::string ToJson() const;
    bool Save();

private:
    friend class Singleton<GameSettings>;
    GameSettings() = default;
    std::string loadedFrom_;  // the persistent data folder the values came from
    bool loaded_ = false;
};
