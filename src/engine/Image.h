#pragma once
// A UI picture: a sprite (or a plain rectangle when no sprite is named) drawn in the node's rect.
// Types: Simple (stretched, optionally keeping the sprite's aspect), Sliced (9-slice by the
// sprite's border), Filled (part of the picture by fillAmount 0..1: Horizontal, Vertical,
// Radial90, Radial180, Radial360, from fillOrigin, clockwise or not). A sprite named but missing
// draws nothing. Sprite sizes map to UI units at 100 pixels per unit (a ppu-100 sprite's native
// size is its pixel size).
// With a material whose shader is "RectHole" the picture is drawn with a rectangular hole (see
// Material).
//
// Template fields: sprite, color, raycastTarget, material, imageType ("Simple" | "Sliced" | "Filled"),
// preserveAspect, fillMethod ("Horizontal" | "Vertical" | "Radial90" | "Radial180" | "Radial360"),
// fillOrigin (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial90: 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 / Radial360: 0 bottom, 1 left, 2 top, 3 right),
// fillAmount, fillClockwise, fillCenter, pixelsPerUnitMultiplier.
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/SpriteRef.h"

namespace mc {

class Image : public Graphic {
public:
    MC_COMPONENT(Image)
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1;

    void SetSprite(std::shared_ptr<Sprite> s) { ref_.Set(std::move(s), sprite); }
    void SetSprite(const std::string& name) { sprite = name; }
    Sprite* GetSprite() { return ref_.Resolve(sprite); }
    // Sizes the rect to the sprite's pixel size at 100 pixels per unit.
    void SetNativeSize();

    void Fields(FieldVisitor& v) override;

protected:
    void PopulateMesh(UIMesh& mesh, const MeshContext& ctx) override;
    bool SettingsChanged() override;

private:
    struct State {
        Sprite* sprite = nullptr;
        Type type = Type::Simple;
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        float amount = 1, ppuMul = 1;
        bool aspect = false, clockwise = true, center = true;
        float holeX = 0, holeY = 0, holeW = 0, holeH = 0;
        bool operator==(const State&) const = default;
    };
    State Current();
    bool HoleRect(Rect& out);
    void AddSliced(UIMesh& mesh, Sprite* s, Rect r, Color32 c, uint16_t tex);
    void AddFilled(UIMesh& mesh, Rect r, float u0, float v0, float u1, float v1, Color32 c, uint16_t tex);

    SpriteRef ref_;
    State last_;
    std::string lastName_;  // a missing sprite and no sprite both resolve to null
};

}  // namespace mc
