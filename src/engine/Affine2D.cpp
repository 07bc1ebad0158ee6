/*
 * Builds world transforms from parent to child: Of recurses up to the root, then applies Then once
 * per node on the way back down.
 */
#include "engine/Affine2D.h"

#include "engine/Node.h"

namespace mc {

Affine2D Affine2D::Then(const Node& n) const {
    const float r = n.localEulerAngles.z * kDeg2Rad;
    const float cs = r == 0.0f ? 1.0f : std::cos(r), sn = r == 0.0f ? 0.0f : std::sin(r);
    const float sx = n.localScale.x, sy = n.localScale.y;
    // Local matrix: rotation * scale, then the local position.
    const float la = cs * sx, lb = sn * sx, lc = -sn * sy, ld = cs * sy;
    // With a 90 degree turn and scale (2, 1), la = 0, lb = 2, lc = -1 and ld = 0, so local x
    // becomes y at double length.
    Affine2D o;
    o.a = a * la + c * lb;
    o.b = b * la + d * lb;
    o.c = a * lc + c * ld;
    o.d = b * lc + d * ld;
    o.tx = a * n.localPosition.x + c * n.localPosition.y + tx;
    o.ty = b * n.localPosition.x + d * n.localPosition.y + ty;
    o.z = z + zs * n.localPosition.z;
    o.zs = zs * n.localScale.z;
    return o;
}

Affine2D Affine2D::Of(const Node* node) {
    if (!node) return {};
    if (!node->Parent()) return Affine2D{}.Then(*node);
    return Of(node->Parent()).Then(*node);
}

}  // namespace mc
