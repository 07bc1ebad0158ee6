#pragma once
// A canvas: the root of a UI tree. A screen-space overlay canvas covers the screen, is drawn after
// the world and is scaled from its reference resolution (640 x 1136) to the actual screen, matching
// width or height (0 = width, 1 = height, between = the logarithmic blend). Under it, UI world
// units are screen pixels. Overlay canvases draw in sortingOrder (then tree order); a canvas nested
// in another with overrideSorting draws as its own layer with its own sortingOrder.
// A world-space canvas is drawn in the world with the sprites, sorted by its node's depth.
//
// Template fields: renderMode ("ScreenSpaceOverlay" | "WorldSpace"), sortingOrder, overrideSorting,
// referenceResolution, matchWidthOrHeight, scaleWithScreenSize, receivesInput.
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/ReferenceScreen.h"

namespace mc {

class Node;

class Canvas : public Component {
public:
    MC_COMPONENT(Canvas)
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{kReferenceScreenWidth, kReferenceScreenHeight};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true;
    bool receivesInput = true;  // pointer events reach its graphics

    // The nearest canvas at or above a node.
    static Canvas* Of(const Node* n);
    // The outermost canvas at or above this one.
    Canvas* RootCanvas();
    bool IsRoot() const;
    // Reference units to screen pixels.
    float ScaleFactor() const;
    // Places a root overlay canvas over the whole screen (the UI passes call it each frame).
    void UpdateLayout();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace mc
