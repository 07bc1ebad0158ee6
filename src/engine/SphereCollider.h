#pragma once
// A sphere in world space: the node's world point of center, radius times the largest axis of the
// node's lossy scale. Template fields: center [x, y, z], radius (0.5), isTrigger, enabled.
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {

class SphereCollider : public Collider {
public:
    MC_COMPONENT(SphereCollider)
    Vec3 center;
    float radius = 0.5f;

    Shape GetShape() const override { return Shape::Sphere; }
    void Fields(FieldVisitor& v) override;

    Vec3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace mc
