#pragma once
// Trigger physics. Once per frame, after the tweens: every pair of registered sphere colliders
// (enabled, on active nodes not being destroyed) that overlaps now and did not at the previous step,
// at least one of them a trigger, raises OnTriggerEnter(other) on the behaviours of each collider's
// node and of that node's ancestors (disabled behaviours too, so a handler can switch its
// behaviour on).
//
// - Two colliders of one body never touch each other: pairs where one node is the other's node or
//   an ancestor of it are skipped (a ball and its own joining trigger).
// - Touching spheres (distance equal to the sum of radii) overlap.
// - A collider that is disabled, or whose node is deactivated, loses its contacts at once, so it
//   raises enter again when it comes back while still touching; a steady overlap raises it once.
// - New contacts are collected first and then delivered in collider-id order, lower id first within
//   a pair; a contact whose collider was destroyed or disabled by an earlier handler is dropped.
// - Under a time scale of 0 the step does not run (contacts wait until the game goes on).
// - A uniform grid (cells twice the mean collider width) keeps the pair search near linear.
#include <vector>

#include "engine/Math.h"

namespace mc {

class Collider;
class FrameStep;
class SphereCollider;
class BoxCollider2D;

class Physics {
public:
    // The frame step for FramePhase::Physics.
    static FrameStep* FrameStepInstance();
    static void Step();

    // Registered sphere colliders whose sphere meets the given one (triggers included), in id order.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius);
    // The registered 2D box under a world point (x, y; the world point of a screen point on the
    // camera plane): the one nearest the camera (smallest world z), among equals the one registered
    // last; nullptr when none.
    static BoxCollider2D* Raycast2D(Vec2 worldPoint);
    // Every 2D box under the point, nearest the camera first.
    static std::vector<BoxCollider2D*> Raycast2DAll(Vec2 worldPoint);

    // Forgets all contacts (tests, scene resets).
    static void ResetContacts();
    static size_t ContactCount();
    static size_t RegisteredCount();
    // Cell size the grid used in the last step.
    static float LastCellSize();

    // Called by colliders.
    static void Register(Collider* c);
    static void Unregister(Collider* c);
};

}  // namespace mc
