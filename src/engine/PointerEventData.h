#pragma once
// What the event system tells pointer handlers: where the pointer is and was pressed, what it
// pressed and drags, whether a drag is under way. Positions are screen pixels, origin bottom left.
#include "engine/Math.h"

namespace mc {

class Node;

struct PointerEventData {
    Vec2 position;                          // now
    Vec2 delta;                             // since the previous event of this press
    Vec2 pressPosition;                     // where the press began
    Node* pointerPress = nullptr;           // the node that took the press (down handler)
    Node* pointerDrag = nullptr;            // the node that takes the drag
    Node* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer now
    Node* pointerPressRaycast = nullptr;    // topmost raycast target when the press began
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
    bool used = false;  // a handler may mark the event as used
    void Use() { used = true; }
};

}  // namespace mc
