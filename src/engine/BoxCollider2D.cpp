/*
 * Tests whether a world point lies in the box by moving the point into the node's local space,
 * where the box stays axis-aligned however the node is turned.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {

void BoxCollider2D::Fields(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("offset", offset);
    BaseFields(v);
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 p) const {
    if (!node()) return false;
    Vec3 s = node()->LossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false;  // a flattened box covers nothing
    Vec3 local = node()->InverseTransformPoint(Vec3{p.x, p.y, node()->Position().z});
    return std::fabs(local.x - offset.x) <= std::fabs(size.x) * 0.5f &&
           std::fabs(local.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

}  // namespace mc
