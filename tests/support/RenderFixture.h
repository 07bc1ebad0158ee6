#pragma once
// Shared set-up for the rendering and UI tests: a clean world, generated sprites in a temporary
// res/ folder, and helpers to build canvases and UI nodes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/UIMesh.h"
#include "engine/World.h"

namespace mc {
class Canvas;
class RectTransform;
}  // namespace mc

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes res/sprites/NAME.png (w x h, colour per pixel from f(x, y), y from the top) and, when
    // given, its NAME.sprite.json; then re-indexes the resources.
    void WriteSprite(const std::string& name, int w, int h, const std::function<mc::Color32(int, int)>& f,
                     const std::string& sidecar = "");
    void WriteSolidSprite(const std::string& name, int w, int h, mc::Color32 c,
                          const std::string& sidecar = "");
    void WriteText(const std::string& relPath, const std::string& text);
    void Reindex();

    // A root overlay canvas on the current screen size.
    mc::Node* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    // A UI node with a rect: anchors and pivot at the centre unless changed later.
    mc::Node* MakeRect(const std::string& name, mc::Node* parent, mc::Vec2 anchoredPosition, mc::Vec2 size);
    // Runs one frame of the world.
    void Frame(float dt = 1.0f / 60);

    std::string resDir_;
};

// Test-side font lookup: res/fonts under MC_RES_DIR, else the Debian font; empty when neither.
std::string FindGameFont();
