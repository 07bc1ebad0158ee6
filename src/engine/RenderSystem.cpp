/*
 * Owns the SDL window or offscreen surface with its renderer, and draws the node tree into it. A
 * frame walks the tree once, gathering world items and overlay canvases; the world items are
 * sorted and drawn first, the overlays on top through the canvas walker, all by way of one
 * geometry batch. Drawing and presenting are separate steps, linked by frameDrawn_ and presented_,
 * so that a screenshot can read the back buffer in between. An init call has to succeed before
 * anything is drawn, and each one first shuts down the previous target.
 */
#include "engine/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"

namespace mc {
namespace {
// Moves on at every Shutdown and every successful init. SDL textures die with their renderer, so a
// cache that remembers the number it was filled under can tell that its textures are gone.
uint64_t& GenerationCounter() {
    static uint64_t g = 0;
    return g;
}

// Raster scales of world texts snap to quarter steps of a doubling, so a text that is scaled by an
// animation does not render new glyphs every frame.
float QuantizeScale(float s) {
    // The logarithm below needs a positive number; a collapsed or negative scale counts as 1.
    if (s <= 0) return 1;
    // A scale of 3 has a log2 of about 1.585, which rounds to 1.5 and gives about 2.83.
    // Neighbouring steps lie about 19% apart.
    return std::exp2(std::round(std::log2(s) * 4.0f) / 4.0f);
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem* r = new RenderSystem();  // never destroyed: textures may be freed after main
    return *r;
}

uint64_t RenderSystem::Generation() {
    return GenerationCounter();
}

namespace {
// True when the renderer is OpenGL on a CPU rasteriser (the GL_RENDERER string names it).
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six letters also accepts SDL's OpenGL ES renderers, whose names begin the same
    // way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Needs a current GL context, so this has to run right after the OpenGL renderer was created.
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* name = glGetString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const std::string r(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (r.find(soft) != std::string::npos) return true;
    // A failed query also ends in false, which keeps the accelerated renderer.
    return false;
}
}  // namespace

bool RenderSystem::InitWindow(const std::string& title, int lw, int lh) {
    // Makes the call repeatable: the members below start out null, and a failure leaves no half of
    // the old target behind.
    Shutdown();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No video device: ") + SDL_GetError());
        return false;
    }
    // Fit a portrait window into the desktop's usable area, never larger than the logical size.
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min(1.0f, std::min(usable.w * 0.95f / lw, usable.h * 0.92f / lh));
    // For 640 x 1136 on a usable area of 1920 x 1040 the height decides: 956.8 / 1136 is about
    // 0.842, which gives a window of 539 x 956. The lower bounds hold on tiny desktops.
    const int ww = std::max(160, static_cast<int>(lw * scale)),
              wh = std::max(284, static_cast<int>(lh * scale));
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && DrawsOnTheCpu(renderer_)) {
        // An OpenGL driver that rasterises on the CPU (Mesa's llvmpipe without a GPU, or under Xvfb):
        // SDL's own software renderer draws a frame as fast, and without the driver's compiler and
        // threads (about 90 MB of a 150 MB window). The window's pixels then go to X directly.
        Log::Info("The OpenGL driver draws in software; using SDL's software renderer instead");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // A new window without OpenGL, so the driver (and its compiler) is unloaded with the old one.
        SDL_DestroyWindow(window_);
        // Without this SDL may put the window's surface on the screen through an accelerated
        // renderer, which could load the OpenGL driver again. It must be set before the software
        // renderer asks for that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Warning(std::string("No GPU renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        // Leaves both pointers null, the state after Shutdown, so Step and Present do nothing.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // SDL scales and letterboxes the logical picture into the window, so width_ and height_ stay
    // logical when the player resizes it.
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
    width_ = lw;
    height_ = lh;
    ++GenerationCounter();
    Device::SetScreenSize(lw, lh);
    return true;
}

bool RenderSystem::InitOffscreen(int w, int h) {
    Shutdown();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Log::Error("Offscreen size " + std::to_string(w) + " x " + std::to_string(h) + " is not usable");
        return false;
    }
    // ReadPixel takes its pixels apart by this 32-bit ARGB layout; change the two together.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Shutdown left renderer_ null, so this catches a failed surface as well as a failed renderer.
    if (!renderer_) {
        Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    width_ = w;
    height_ = h;
    ++GenerationCounter();
    Device::SetScreenSize(w, h);
    return true;
}

bool RenderSystem::InitOffscreenWindow(int ww, int wh, int lw, int lh) {
    // The logical size is tested first, so a bad one leaves the current target alone, while a
    // failing InitOffscreen has already shut it down.
    if (lw <= 0 || lh <= 0 || !InitOffscreen(ww, wh)) return false;
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
    // Replaces the surface size that InitOffscreen stored. ReadPixel and screenshots still work in
    // the ww x wh pixels of the surface.
    width_ = lw;
    height_ = lh;
    Device::SetScreenSize(lw, lh);
    return true;
}

void RenderSystem::Shutdown() {
    // The renderer goes first because it draws into the window or surface released after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees its textures
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    // Keeps Present quiet until the next target has had a frame drawn.
    frameDrawn_ = false;
    ++GenerationCounter();
}

void RenderSystem::Step() {
    if (!renderer_ || !drawEveryFrame) return;
    RenderFrame();
}

void RenderSystem::Present() {
    // Once per drawn frame: presenting again would show an undefined back buffer.
    if (!window_ || !renderer_ || presented_ || !frameDrawn_) return;
    SDL_RenderPresent(renderer_);
    presented_ = true;
}

float RenderSystem::WorldPixelScale(const Affine2D& m) const {
    // Uses the horizontal scale alone. 100 pixels per unit at scale 0.5 is 50, which snaps to
    // about 53.8. cameraPpu_ has to be this frame's value, so RenderFrame sets it before
    // collecting.
    return QuantizeScale(cameraPpu_ * m.ScaleX());
}

// Walks the tree depth first, passing the parent's world transform down and numbering items in the
// order met. An inactive or dying node hides its whole subtree.
void RenderSystem::Collect(Node* n, const Affine2D& parent, bool cameraPresent) {
    if (!n->ActiveSelf() || n->IsDestroying()) return;
    if (auto* rt = n->GetComponent<RectTransform>()) rt->Sync();  // world texts laid out by rect
    // A canvas takes its whole tree.
    if (auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        // Layout runs before the transform is taken, so whatever it changes on this node counts in
        // the same frame.
        canvas->UpdateLayout();
        const Affine2D world = parent.Then(*n);
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
            if (!cameraPresent) return;
            WorldItem wi{WorldItem::Kind::WorldCanvas, canvas,        world, world.z,
                         canvas->sortingOrder,         treeCounter_++};
            // The canvas remembers its share of the walker's items as a half-open index range,
            // which stays right while later canvases add more.
            wi.itemBegin = walker_.items.size();
            wi.pixelScale = WorldPixelScale(world);
            walker_.AddCanvas(canvas, world, wi.pixelScale);
            wi.itemEnd = walker_.items.size();
            worldItems_.push_back(wi);
        } else {
            // Overlays wait until the world is drawn; only then are they handed to the walker.
            overlayRoots_.emplace_back(canvas, world);
        }
        // The walker covers the nodes below, so descending here as well would collect their
        // graphics twice.
        return;
    }
    const Affine2D world = parent.Then(*n);
    if (cameraPresent)
        for (auto& c : n->Components()) {
            Component* comp = c.get();
            if (!comp->IsActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<mc::Renderer*>(comp)) {
                worldItems_.push_back({WorldItem::Kind::Renderer, r, world, r->SortDepth(world),
                                       r->sortingOrder, treeCounter_++});
            } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
                // A graphic outside any canvas sorts by its world z with sorting order 0.
                WorldItem wi{WorldItem::Kind::Graphic, g, world, world.z, 0, treeCounter_++};
                wi.pixelScale = WorldPixelScale(world);
                worldItems_.push_back(wi);
            }
        }
    const auto& kids = n->Children();
    // Goes on even without a camera, since an overlay canvas may sit deeper in the tree.
    for (size_t i = 0; i < kids.size(); ++i) Collect(kids[i], world, cameraPresent);
}

void RenderSystem::SetClipFor(const CanvasItem& it, const ScreenMap& map) {
    if (!it.hasClip) {
        batch_.SetClip(nullptr);
        return;
    }
    // The y axis may flip on the way to pixels, so either corner can be the smaller one; the
    // minimum and maximum below sort that out.
    const SDL_FPoint a = map.ToPixel({it.clip.x, it.clip.y}),
                     b = map.ToPixel({it.clip.x + it.clip.w, it.clip.y + it.clip.h});
    // Rounds outward so that partly covered edge pixels stay visible: 10.3 to 20.2 becomes 10 to
    // 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
              x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))),
              y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    batch_.SetClip(&r);
}

void RenderSystem::DrawCanvasItem(const CanvasItem& it, const ScreenMap& map, float pixelScale) {
    if (!it.drawn || !it.graphic || it.alpha <= 0) return;
    // The outward rounding would otherwise open an empty clip: zero width at 10.5 becomes 10 to
    // 11, one visible pixel column.
    if (it.hasClip && (it.clip.w <= 0 || it.clip.h <= 0)) return;
    SetClipFor(it, map);
    MeshContext ctx;
    ctx.pixelScale = pixelScale;
    it.graphic->Draw(batch_, map, it.world, it.alpha, ctx);
}

void RenderSystem::RenderFrame() {
    if (!renderer_) return;
    Camera* cam = Camera::Main();
    Device::SetScreenSize(width_, height_);
    batch_.Begin(renderer_, Generation(), width_, height_);
    batch_.ResetStats();

    const Color bg = cam ? cam->backgroundColor : Color::Black();
    const SDL_Color c = GeometryBatch::ToSdl(bg);
    // The frame is cleared opaque whatever the background's alpha, and black when there is no
    // camera.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);

    // The lists hold raw pointers to components, which may be destroyed between frames, so they
    // are rebuilt for each one.
    walker_.Clear();
    worldItems_.clear();
    overlayRoots_.clear();
    treeCounter_ = 0;
    ScreenMap worldMap;
    if (cam) {
        cameraPpu_ = cam->PixelsPerUnit();
        const Vec3 cp = cam->node()->Position();
        // Puts the camera's position at the middle of the screen: at 100 pixels per unit and a
        // width of 640, a point one unit to its right lands at x 420.
        worldMap = {cameraPpu_, cp.x, cp.y, width_ * 0.5f, height_ * 0.5f};
    }
    for (Node* r : World::Get().Roots()) Collect(r, Affine2D{}, cam != nullptr);

    // World: far to near, then sorting order, then tree order.
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Tree numbers are unique within a frame, so no two items tie and the unstable sort cannot
        // make equal depths flicker.
        return a.tree < b.tree;
    });
    for (const WorldItem& wi : worldItems_) {
        switch (wi.kind) {
            case WorldItem::Kind::Renderer:
                // A world canvas drawn just before may have left its clip set.
                batch_.SetClip(nullptr);
                static_cast<mc::Renderer*>(wi.ptr)->Draw(batch_, worldMap, wi.world);
                break;
            case WorldItem::Kind::Graphic: {
                batch_.SetClip(nullptr);
                MeshContext ctx;
                ctx.pixelScale = wi.pixelScale;
                static_cast<Graphic*>(wi.ptr)->Draw(batch_, worldMap, wi.world, 1, ctx);
                break;
            }
            case WorldItem::Kind::WorldCanvas:
                for (size_t i = wi.itemBegin; i < wi.itemEnd; ++i)
                    DrawCanvasItem(walker_.items[i], worldMap, wi.pixelScale);
                break;
        }
    }

    // Overlay canvases: canvas units are screen pixels, origin bottom left.
    for (auto& [canvas, world] : overlayRoots_) walker_.AddCanvas(canvas, world, canvas->ScaleFactor());
    // Runs after all overlay canvases were added, so that they are ordered together. The scale of
    // each item then comes from its layer.
    walker_.Order(false, ordered_);
    // At scale 1 with centre on centre, canvas point (0, 0) falls on the bottom left corner of the
    // screen.
    const ScreenMap screenMap{1, width_ * 0.5f, height_ * 0.5f, width_ * 0.5f, height_ * 0.5f};
    for (const CanvasItem* it : ordered_)
        DrawCanvasItem(*it, screenMap, walker_.layers[static_cast<size_t>(it->layer)].pixelScale);
    // The hook below draws straight to the renderer, so batched geometry has to go out first to
    // end up beneath it, and the clip is lifted so it does not cut the hook's drawing.
    batch_.Flush();
    batch_.SetClip(nullptr);
    if (overlayHook) overlayHook(renderer_);
    // SDL queues render commands, and offscreen there is no present to carry them out; without
    // this the surface could still show old pixels.
    if (!window_) SDL_RenderFlush(renderer_);
    lastDrawCalls_ = batch_.DrawCalls();
    frameDrawn_ = true;
    // Arms Present for exactly one showing of this frame.
    presented_ = false;
    ++framesRendered_;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::Error("Screenshot " + path + ": nothing to draw into (no window or offscreen target)");
        return false;
    }
    // A presented window frame is gone from the back buffer: draw it again. Without per-frame drawing,
    // the first draw also fills the glyph caches, whose pages may grow under that draw: draw twice.
    if (!drawEveryFrame) RenderFrame();
    // With per-frame drawing an unpresented frame is reused, which offscreen means any frame
    // already drawn.
    if (!frameDrawn_ || presented_ || !drawEveryFrame) RenderFrame();
    SDL_Surface* shot = nullptr;
    bool owned = false;
    if (surface_) {
        // Saved at the surface's own size and still owned by the renderer's target, hence not
        // freed below; a window shot is scaled to the logical size.
        shot = surface_;
    } else {
        // Read the window's back buffer before it is presented; it may be larger than logical.
        SDL_Rect vp;
        SDL_RenderGetViewport(renderer_, &vp);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // The viewport is in logical units, so the scale turns it into real pixels: 640 x 1136 at
        // 1.5 reads 960 x 1704.
        const int rw = std::max(1, static_cast<int>(std::lround(vp.w * sx))),
                  rh = std::max(1, static_cast<int>(std::lround(vp.h * sy)));
        SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, rw, rh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (raw && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, raw->pixels,
                                        raw->pitch) == 0) {
            shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shot) SDL_BlitScaled(raw, nullptr, shot, nullptr);
            owned = true;
        }
        if (raw) SDL_FreeSurface(raw);
    }
    if (!shot) {
        Log::Error("Screenshot " + path + ": cannot read the frame: " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot " + path + ": cannot write: " + IMG_GetError());
    if (owned) SDL_FreeSurface(shot);
    return ok;
}

Color32 RenderSystem::ReadPixel(int x, int y) const {
    // Works offscreen only; a window target or a point outside the surface reads as transparent
    // black.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // y counts from the bottom while surface rows run from the top: at height 1136, y 0 is row
    // 1135.
    const int row = surface_->h - 1 - y;
    // The row step is in bytes because the pitch may be wider than the pixels of a row; x then
    // steps in whole pixels.
    const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                      row * surface_->pitch) +
                    x;
    const uint32_t v = *p;
    // 0xFF102030 comes apart as red 16, green 32, blue 48 and alpha 255.
    return {static_cast<uint8_t>((v >> 16) & 0xff), static_cast<uint8_t>((v >> 8) & 0xff),
            static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>(v >> 24)};
}

}  // namespace mc
