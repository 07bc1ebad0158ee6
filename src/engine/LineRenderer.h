#pragma once
// A thick polyline in the world (the visible track): points, width and colour from start to end,
// mitred joins, and a texture repeated along the length that can scroll.
// Depth for sorting is the mean z of the drawn points.
//
// Template fields: positions ([[x,y,z],...]), useWorldSpace, loop, startWidth, endWidth,
// startColor, endColor, textureMode ("Tile" | "Stretch"), tileLength (world units per repeat;
// 0 = the texture's aspect times the width), scrollSpeed (texture offset per second), innerBand
// ([v0, v1] rows of the texture, 0 = top, drawn again over the whole line at that share of the width,
// so a line that crosses itself shows one surface; [0, 0] = none; the band should be opaque), sortingOrder,
// and the material fields of MaterialSlot (material, texture, color, mainTextureOffset, ...).
#include <memory>
#include <vector>

#include "engine/MaterialSlot.h"
#include "engine/Renderer.h"

namespace mc {

class LineRenderer : public Renderer {
public:
    MC_COMPONENT(LineRenderer)
    enum class TextureMode { Stretch, Tile };

    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
    TextureMode textureMode = TextureMode::Tile;
    float tileLength = 0;
    Vec2 scrollSpeed{0, 0};
    Vec2 innerBand{0, 0};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    Vec3 GetPosition(int i) const {
        return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{};
    }
    void SetPositions(const std::vector<Vec3>& pts) { positions = pts; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    Material* material() { return slot_.Instance(); }
    Material* sharedMaterial() const { return slot_.Shared(); }
    void SetMaterial(std::shared_ptr<Material> m) { slot_.SetShared(std::move(m)); }

    void Fields(FieldVisitor& v) override;
    float SortDepth(const Affine2D& world) const override;
    void Draw(GeometryBatch& batch, const ScreenMap& map, const Affine2D& world) override;

private:
    // Left and right edges of pts_ at widthScale times the width, mitred.
    void BuildEdges(float widthScale);

    MaterialSlot slot_;
    // Per-frame scratch, kept to avoid allocating.
    std::vector<Vec2> pts_, left_, right_;
    std::vector<float> dist_;
};

}  // namespace mc
