#pragma once
// UIFrameImage: a screen picture that shows one frame of a sprite strip and can play the strip at the
// sprite's rate (the pet, the bomb's burst, fireworks, the light ball). With loop off it stops on the
// last frame. The clock starts when the picture is shown and again whenever its sprite changes, so an
// animation that switches strips starts each one from its first frame.
//
// Template fields: sprite, frame, autoPlay (true), loop (true), preserveAspect, unscaledTime, and
// those of every graphic (color, raycastTarget, material).
#include <string>

#include "engine/Graphic.h"
#include "engine/SpriteRef.h"

class UIFrameImage : public mc::Graphic {
public:
    MC_COMPONENT(UIFrameImage)
    std::string sprite;
    int frame = 0;
    bool autoPlay = true;
    bool loop = true;
    bool preserveAspect = true;
    bool unscaledTime = false;

    void Fields(mc::FieldVisitor& v) override;
    void OnEnable() override;
    // The frame drawn now.
    int CurrentFrame();
    // Restarts the strip from `frame`.
    void Restart();

protected:
    void PopulateMesh(mc::UIMesh& mesh, const mc::MeshContext& ctx) override;
    bool SettingsChanged() override;

private:
    double Clock() const;
    mc::SpriteRef ref_;
    double start_ = 0;
    std::string clockSprite_;
    int lastFrame_ = -1;
    std::string lastSprite_;
};
