#pragma once
// The renderer: owns the SDL window or offscreen surface and draws one frame as the frame loop's
// Render step. Order of a frame: clear to the main camera's background; world renderers, free
// world-space texts and world-space canvases sorted far to near (larger z first, then
// sortingOrder, then tree order) through the main camera; then the overlay canvases in
// sortingOrder. Without a target (a headless run without a screenshot) nothing is drawn at all.
// Renderers inside a canvas's tree are not drawn; a canvas draws only its graphics.
//
// Usage: RenderSystem::Get().InitWindow("Marble Chain") or InitOffscreen(640, 1136); install with
// World::Get().SetFrameStep(FramePhase::Render, &RenderSystem::Get()) (or InstallRenderSystems());
// in window mode call Present() after each World::Step (the step only draws, so a screenshot can
// still read the frame); SaveScreenshot(path) writes the last frame as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CanvasWalker.h"
#include "engine/GeometryBatch.h"
#include "engine/ReferenceScreen.h"
#include "engine/UIMesh.h"
#include "engine/World.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace mc {

class Canvas;
class Graphic;
class Renderer;

class RenderSystem : public FrameStep {
public:
    static RenderSystem& Get();
    // Changes whenever a new renderer is made (textures upload again).
    static uint64_t Generation();

    // A portrait window scaled to fit the desktop, drawing a logical screen of that size (mouse
    // positions arrive in logical pixels). GPU renderer without vsync, else software. False (logged)
    // when there is no video device.
    bool InitWindow(const std::string& title, int logicalWidth = kReferenceScreenWidth,
                    int logicalHeight = kReferenceScreenHeight);
    // No window: a software renderer on a surface. Needs no video driver; images are the same
    // byte for byte from run to run.
    bool InitOffscreen(int width, int height);
    // The same surface for a window of windowWidth x windowHeight pixels that shows the logical screen
    // the way InitWindow's window does: scaled to fit, centred, with bars where the shapes differ.
    // The game sees the logical size; a screenshot is the whole window.
    bool InitOffscreenWindow(int windowWidth, int windowHeight, int logicalWidth = kReferenceScreenWidth,
                             int logicalHeight = kReferenceScreenHeight);
    void Shutdown();

    bool HasTarget() const { return renderer_ != nullptr; }
    bool IsWindowed() const { return window_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Frame step: draws the frame (not presented). When drawEveryFrame is false the step draws
    // nothing and SaveScreenshot draws on demand (fast headless runs).
    void Step() override;
    bool drawEveryFrame = true;
    // Drawn over every frame after the canvases (an authoring tool's panels); nullptr for none.
    void (*overlayHook)(SDL_Renderer*) = nullptr;
    // Draws the current scene into the target now, without presenting.
    void RenderFrame();
    // Shows the drawn frame in the window; once per drawn frame (further calls do nothing).
    void Present();

    // Writes the last drawn frame as a PNG at the logical size; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // A pixel of the last offscreen frame, origin bottom left (tests).
    Color32 ReadPixel(int x, int y) const;

    int FramesRendered() const { return framesRendered_; }
    int LastDrawCalls() const { return lastDrawCalls_; }

private:
    RenderSystem() = default;
    struct WorldItem {
        enum class Kind { Renderer, Graphic, WorldCanvas } kind;
        void* ptr;
        Affine2D world;
        float depth;
        int sortingOrder;
        int tree;
        size_t itemBegin = 0, itemEnd = 0;  // world canvases: their range in the walker's items
        float pixelScale = 1;
    };
    void Collect(Node* n, const Affine2D& parent, bool cameraPresent);
    void DrawCanvasItem(const CanvasItem& it, const ScreenMap& map, float pixelScale);
    void SetClipFor(const CanvasItem& it, const ScreenMap& map);
    float WorldPixelScale(const Affine2D& m) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    int width_ = 0, height_ = 0;
    bool frameDrawn_ = false;
    bool presented_ = false;  // the window's back buffer no longer holds the frame
    int framesRendered_ = 0;
    int lastDrawCalls_ = 0;
    float cameraPpu_ = 100;

    GeometryBatch batch_;
    CanvasWalker walker_;
    std::vector<WorldItem> worldItems_;
    std::vector<std::pair<Canvas*, Affine2D>> overlayRoots_;
    std::vector<const CanvasItem*> ordered_;
    int treeCounter_ = 0;
};

}  // namespace mc
