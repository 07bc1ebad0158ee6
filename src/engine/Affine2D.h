#pragma once
// A 2D affine transform (x' = a·x + c·y + tx, y' = b·x + d·y + ty) with the depth of its origin.
// Renderers and the UI walk the node tree carrying one of these down, so a node's world matrix
// costs one multiply instead of a walk to the root per vertex.
#include "engine/Math.h"

namespace mc {

class Node;

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float z = 0;   // world depth of the origin
    float zs = 1;  // world scale of depth

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Parent * local transform of one node (translate, rotate about z, scale).
    Affine2D Then(const Node& child) const;
    // The inverse; false when the transform is degenerate (a zero scale).
    bool Invert(Affine2D& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        out.z = z;
        out.zs = zs;
        return true;
    }
    // Length of the transformed unit x axis (for picking a raster size).
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }

    // The full world transform of a node (walks to the root).
    static Affine2D Of(const Node* node);
};

}  // namespace mc
