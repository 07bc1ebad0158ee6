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

class Input {
public:
    static void Push(const PointerEvent& e);
    // Called by the frame loop at the start of a frame.
    static void BeginFrame();
    static const std::vector<PointerEvent>& FrameEvents();

    static Vec2 MousePosition();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static void Reset();

    // Keys pressed this frame by name ("Z", "Delete", "Ctrl+Z"), for authoring tools; the game itself
    // is played with the pointer only.
    static void PushKey(const std::string& name);
    static const std::vector<std::string>& FrameKeys();
};

}  // namespace mc
