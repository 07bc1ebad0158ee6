#pragma once
// The mesh of a UI graphic in its node's local space: a triangle list in which every quad is six
// vertices, corners top-left, top-right, bottom-right, bottom-right, bottom-left, top-left (a text
// has one quad per visible glyph, in reading order). Mesh effects rewrite it after the graphic
// builds it; its vertex colours are 8-bit.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace mc {

class Texture;

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c) {
        auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

struct UIVertex {
    Vec2 position;  // node-local units
    Vec2 uv;        // texture coordinates, top-left origin
    Color32 color;
    uint16_t texture = 0;  // index into UIMesh::textures; 0 is "no texture"
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<Texture*> textures{nullptr};

    void Clear() {
        vertices.clear();
        textures.assign(1, nullptr);
    }
    uint16_t TextureIndex(Texture* t) {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == t) return static_cast<uint16_t>(i);
        textures.push_back(t);
        return static_cast<uint16_t>(textures.size() - 1);
    }
    // Adds one quad; p and uv are given top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const Vec2 p[4], const Vec2 uv[4], Color32 c, uint16_t tex) {
        static const int order[6] = {0, 1, 2, 2, 3, 0};
        for (int i : order) vertices.push_back({p[i], uv[i], c, tex});
    }
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color32 col, uint16_t tex) {
        vertices.push_back({a, ua, col, tex});
        vertices.push_back({b, ub, col, tex});
        vertices.push_back({c, uc, col, tex});
    }
};

}  // namespace mc
