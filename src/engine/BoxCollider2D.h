#pragma once
// A rectangle in the node's own x-y plane (it turns and scales with the node): a hit area for
// Physics::Raycast2D, such as the shooter's ball-swap area. 2D boxes answer queries only; they take
// no part in trigger contacts, which are between spheres. Template fields: size [w, h] (1, 1),
// offset [x, y], isTrigger, enabled.
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {

class BoxCollider2D : public Collider {
public:
    MC_COMPONENT(BoxCollider2D)
    Vec2 size{1, 1};
    Vec2 offset;

    Shape GetShape() const override { return Shape::Box2D; }
    void Fields(FieldVisitor& v) override;

    // Whether a world point (x, y; z ignored) lies inside the box, edges included.
    bool ContainsWorldPoint(Vec2 p) const;
};

}  // namespace mc
