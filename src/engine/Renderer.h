#pragma once
// Base of the world renderers (sprites, textured quads, lines). RenderSystem collects the enabled
// renderers of active nodes each frame, sorts them far to near by depth (larger z first), then by
// sortingOrder, then by tree order, and asks each to draw.
#include "engine/Affine2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GeometryBatch.h"

namespace mc {

class Renderer : public Component {
public:
    int sortingOrder = 0;

    // World depth used for sorting; `world` is the node's world transform.
    virtual float SortDepth(const Affine2D& world) const { return world.z; }
    virtual void Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) = 0;
};

}  // namespace mc
