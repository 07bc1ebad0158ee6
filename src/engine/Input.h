#pragma once
// Pointer input (mouse = touch). Back ends and scripts push events; each frame takes the queued ones.
// Screen positions are pixels of the logical screen with the origin at the bottom left, y up.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace mc {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    Vec2 position;
};

// Keys the game reacts to; the back ends map their own key codes onto these (Escape and the phone's
// back key are both Back).
enum class Key { Back, Fullscreen };

class Input {
public:
    static void Push(const PointerEvent& e);
    static void PushKey(Key k);
    // Called by the frame loop at the start of a frame.
    static void BeginFrame();
    static const std::vector<PointerEvent>& FrameEvents();
    // Keys pressed before this frame began, in order.
    static const std::vector<Key>& FrameKeys();
    static bool GetKeyDown(Key k);
    // Every pointer event and key handed to Push / PushKey goes to the observer as well (recording).
    static void SetObserver(void (*pointer)(const PointerEvent&), void (*key)(Key));

    static Vec2 MousePosition();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static void Reset();

    // Keys pressed this frame by name ("Z", "Delete", "Ctrl+Z"), for authoring tools; the game itself
    // is played with the pointer only.
    static void PushKeyName(const std::string& name);
    static const std::vector<std::string>& FrameKeyNames();
};

}  // namespace mc
