#pragma once
// Pointer handler interfaces. A Behaviour derives from the ones it wants; the event system sends
// each event to the first enabled component implementing that interface on the hit node or its
// ancestors (so a button inside a scroll view takes the click while the scroll view takes the drag).
// These are the handful of tiny interfaces of one concern, kept together on purpose.
#include "engine/PointerEventData.h"

namespace mc {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Sent to the node that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Press and release on the same handler without a drag in between.
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    // Sent at press time to the node that would take a drag (scroll views stop their glide).
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    // Sent to the node under the pointer where a drag ends.
    virtual void OnDrop(PointerEventData& e) = 0;
};

// Lets a component veto hits on its graphic or anything below it (a cover that lets touches through
// a hole). Checked on the hit node and its ancestors.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPosition) = 0;
};

}  // namespace mc
