#pragma once
// Walks a canvas's tree in drawing order and lists its graphics with what applies to them: world
// transform, canvas-group alpha and raycast blocking, mask clip and draw layer. RenderSystem draws
// the list front to back; EventSystem hit-tests it back to front, so both agree on what is on top.
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Math.h"

namespace mc {

class Canvas;
class Graphic;
class Node;

struct CanvasItem {
    Graphic* graphic = nullptr;
    Affine2D world;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool drawn = true;  // false: the picture of a Mask that hides its graphic
    bool hasClip = false;
    Rect clip;      // in the canvas's world units (screen pixels for an overlay canvas)
    int layer = 0;  // index into CanvasWalker::layers
};

struct CanvasLayer {
    Canvas* canvas = nullptr;  // the root canvas or an override-sorting nested canvas
    Canvas* root = nullptr;
    int sortingOrder = 0;
    int order = 0;  // discovery order, the tie-break
    float pixelScale = 1;
    bool world = false;  // a world-space canvas
    float depth = 0;     // world depth of a world-space canvas
};

class CanvasWalker {
public:
    void Clear();
    // Walks the tree of a root canvas whose node has the world transform `world`. pixelScale is
    // render pixels per canvas unit (texts rasterise at it).
    void AddCanvas(Canvas* canvas, const Affine2D& world, float pixelScale);
    // Items ordered for drawing: layers by sortingOrder, then discovery order; tree order inside.
    // Only the layers for which `wantWorld` matches are kept.
    void Order(bool wantWorld, std::vector<const CanvasItem*>& out) const;

    std::vector<CanvasItem> items;
    std::vector<CanvasLayer> layers;

    // Every root canvas under the loaded scenes, in tree order (for input without a renderer).
    static void FindRootCanvases(std::vector<Canvas*>& out);

private:
    struct State {
        float alpha = 1;
        bool blocks = true;
        bool hasClip = false;
        Rect clip;
        int layer = 0;
    };
    void Walk(Node* n, const Affine2D& world, State st, bool isRoot, float pixelScale);
    mutable std::vector<int> order_;
};

}  // namespace mc
