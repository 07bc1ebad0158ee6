/*
 * Reads a sphere's fields and carries its centre and radius from the node's space into the world.
 */
#include "engine/SphereCollider.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {

void SphereCollider::Fields(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("radius", radius);
    BaseFields(v);
}

Vec3 SphereCollider::WorldCenter() const {
    return node() ? node()->TransformPoint(center) : center;
}

// Radius 0.5 under scale (2, -3, 1) gives 1.5; absolute values keep a mirrored node's radius
// positive.
float SphereCollider::WorldRadius() const {
    if (!node()) return radius;
    Vec3 s = node()->LossyScale();
    float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::fabs(radius) * m;
}

}  // namespace mc
