/*
 * Gives each test an engine reset for rendering and a resource folder of its own that it fills as
 * it goes. The write helpers put files on disk and then re-index, so that a later lookup sees
 * them, while the node helpers build canvases and rects for Frame to step through the world. SetUp
 * has to run first, because it names the folder that the written paths are built on.
 */
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EngineReset.h"
#include "TestFolder.h"
#include "engine/Canvas.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"

namespace fs = std::filesystem;
using namespace mc;
using namespace mc::test;

namespace {
// Expected errors are checked through the capture, so they are not printed.
constexpr EngineParts kParts{.render = true, .templates = true, .log = LogCapture::Quiet};
}  // namespace

void RenderFixture::SetUp() {
    ResetEngine(kParts);
    resDir_ = TestFolder("mc_render").string();
    FreshFolder(resDir_);
    fs::create_directories(resDir_ + "/sprites");
    Reindex();
}

void RenderFixture::TearDown() {
    ClearEngine(kParts);
    RenderSystem::Get().Shutdown();
    // These settings sit on singletons that outlive the fixture, so a change made by one test
    // would otherwise reach the next.
    RenderSystem::Get().drawEveryFrame = true;
    World::Get().SetFrameStep(FramePhase::Render, nullptr);
    World::Get().SetFrameStep(FramePhase::Input, nullptr);
    RemoveFolder(resDir_);
}

void RenderFixture::Reindex() {
    Resources::Init(resDir_);
    // Sprites and materials loaded before a rewrite would otherwise still come from the caches
    // with their old contents.
    Sprite::ClearCache();
    Resources::Cache<Material>().clear();
}

void RenderFixture::WriteSprite(const std::string& name, int w, int h,
                                const std::function<Color32(int, int)>& f, const std::string& sidecar) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = f(x, y);
            // Rows are found by pitch, which counts bytes, since SDL may pad a row beyond w * 4.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            // ARGB8888 holds alpha in the top byte: opaque red (255, 0, 0) becomes 0xFFFF0000.
            row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    ASSERT_EQ(IMG_SavePNG(s, (resDir_ + "/sprites/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
    if (!sidecar.empty()) std::ofstream(resDir_ + "/sprites/" + name + ".sprite.json") << sidecar;
    // Comes after the sidecar is written, so that picture and sidecar are indexed together.
    Reindex();
}

void RenderFixture::WriteSolidSprite(const std::string& name, int w, int h, Color32 c,
                                     const std::string& sidecar) {
    WriteSprite(
        name, w, h, [c](int, int) { return c; }, sidecar);
}

void RenderFixture::WriteText(const std::string& relPath, const std::string& text) {
    // relPath may name folders that do not exist yet, and ofstream does not create them.
    fs::create_directories(fs::path(resDir_ + "/" + relPath).parent_path());
    std::ofstream(resDir_ + "/" + relPath) << text;
    Reindex();
}

Node* RenderFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    Node* n = Node::Create(name);
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return n;
}

Node* RenderFixture::MakeRect(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return n;
}

void RenderFixture::Frame(float dt) {
    World::Get().Step(dt);
}

std::string FindGameFont() {
    // With an error_code, a lookup that fails counts as not found instead of throwing.
    std::error_code ec;
    if (const char* res = std::getenv("MC_RES_DIR")) {
        std::string p = std::string(res) + "/fonts/wqy-microhei.ttc";
        if (fs::exists(p, ec)) return p;
    }
    const char* sys = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return fs::exists(sys, ec) ? sys : "";
}
