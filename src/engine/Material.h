#pragma once
// A material: main texture (a sprite by name), colour, main-texture offset and scale, a blend mode,
// a shader name and named float / colour / vector parameters. Materials are shared objects:
// Material::Load(name) gives the one material of that name (a JSON text resource), and renderers
// make their own copy when a caller asks for their private material.
//
// Material file (any JSON text resource, e.g. content/data/materials/ball_red.json):
//   {"texture": "ball_red", "color": [1,1,1,1], "offset": [0,0], "scale": [1,1],
//    "blend": "Alpha" | "Additive", "shader": "", "floats": {"_SliderX": 0},
//    "colors": {"_TintColor": [1,1,1,1]}, "vectors": {"_Center": [0,0,0,0]}}
// Shaders the renderer knows: "" (textured, tinted) and "RectHole" (UI images: draws the picture
// with a rectangular hole; "_Center" x, y in canvas units from the canvas centre, "_SliderX" and
// "_SliderY" the hole's half-sizes).
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace mc {

class Sprite;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

enum class BlendMode { Alpha, Additive };

class Material {
public:
    std::string name;
    std::string shader;
    Color color;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    BlendMode blend = BlendMode::Alpha;

    // The shared material of that name; nullptr (logged once) when missing or not valid.
    static std::shared_ptr<Material> Load(const std::string& name);
    static std::shared_ptr<Material> Create(const std::string& textureName = "",
                                            Color color = Color::White());
    // Parses a material description; errors name `source` and the field.
    static std::shared_ptr<Material> FromJsonText(const std::string& text, const std::string& source);
    std::shared_ptr<Material> Clone() const;

    // The main texture by sprite name ("" for none).
    const std::string& MainTexture() const { return mainTexture_; }
    void SetMainTexture(const std::string& spriteName);
    // The resolved sprite (nullptr when none or missing).
    Sprite* MainSprite();

    // Named parameters. "_Color" is the main colour and "_MainTex_ST" offset/scale, as shaders name them.
    void SetFloat(const std::string& key, float v) { floats_[key] = v; }
    float GetFloat(const std::string& key) const;
    void SetColor(const std::string& key, Color c);
    Color GetColor(const std::string& key) const;
    void SetVector(const std::string& key, Vec4 v) { vectors_[key] = v; }
    Vec4 GetVector(const std::string& key) const;
    bool HasProperty(const std::string& key) const;
    void SetTextureOffset(const std::string& key, Vec2 offset);  // "_MainTex" is the main texture
    Vec2 GetTextureOffset(const std::string& key) const;

private:
    std::string mainTexture_;
    std::string resolvedName_;
    bool resolved_ = false;
    std::shared_ptr<Sprite> sprite_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
};

}  // namespace mc
