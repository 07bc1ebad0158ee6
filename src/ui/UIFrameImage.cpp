/*
 * Shows one frame of a sprite strip, chosen from the time since the strip started. CurrentFrame
 * does the sum, SettingsChanged compares its result with what was last drawn, and PopulateMesh
 * records the drawn frame and sprite, so a new mesh is asked for only when the picture would
 * differ.
 */
#include "ui/UIFrameImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

void UIFrameImage::Fields(mc::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("frame", frame);
    v.Field("autoPlay", autoPlay);
    v.Field("loop", loop);
    v.Field("preserveAspect", preserveAspect);
    v.Field("unscaledTime", unscaledTime);
    mc::Graphic::Fields(v);
}

double UIFrameImage::Clock() const {
    return unscaledTime ? mc::Time::unscaledTime : mc::Time::time;
}

void UIFrameImage::OnEnable() {
    mc::Graphic::OnEnable();
    Restart();
}

void UIFrameImage::Restart() {
    start_ = Clock();
    clockSprite_ = sprite;
}

int UIFrameImage::CurrentFrame() {
    // A changed sprite name restarts the clock here, so callers can just assign the field.
    if (sprite != clockSprite_) Restart();
    mc::Sprite* s = ref_.Resolve(sprite);
    if (!s || s->frames <= 1) return 0;
    int f = frame;
    // With frame 2, 10 frames a second and 0.35 seconds gone, this is 2 + 3 = 5.
    if (autoPlay && s->fps > 0) f += static_cast<int>(std::floor((Clock() - start_) * s->fps));
    if (!loop) return std::clamp(f, 0, s->frames - 1);
    // The second remainder handles a negative start frame: -1 in a strip of 8 becomes 7.
    return ((f % s->frames) + s->frames) % s->frames;
}

bool UIFrameImage::SettingsChanged() {
    int f = CurrentFrame();
    if (f == lastFrame_ && sprite == lastSprite_) return false;
    return true;
}

void UIFrameImage::PopulateMesh(mc::UIMesh& mesh, const mc::MeshContext&) {
    lastFrame_ = CurrentFrame();
    lastSprite_ = sprite;
    mc::RectTransform* rt = rectTransform();
    mc::Sprite* s = ref_.Resolve(sprite);
    if (!rt || !s) return;
    mc::Rect r = rt->LocalRect();
    if (preserveAspect) r = mc::FitAspect(r, s->Width(), s->Height(), rt->pivot);
    float u0, v0, u1, v1;
    s->FrameUV(lastFrame_, u0, v0, u1, v1);
    const uint16_t tex = mesh.TextureIndex(s->GetTexture());
    const mc::Color32 c = mc::Color32::From(color);
    const mc::Vec2 p[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    const mc::Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    mesh.AddQuad(p, uv, c, tex);
}
