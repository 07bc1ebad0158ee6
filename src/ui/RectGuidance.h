#pragma once
// RectGuidance: the beginner guide's cover, a dark picture with a rectangular hole around the target.
// The hole starts as large as the screen and shrinks onto the target with critically damped smoothing;
// the cover's material ("RectHole") takes the hole as "_Center", "_SliderX" and "_SliderY".
#include <memory>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {
class Canvas;
class Material;
class RectTransform;
class Image;
}  // namespace mc
class EventPenetrate;

class RectGuidance : public mc::Behaviour {
public:
    MC_COMPONENT(RectGuidance)
    static inline RectGuidance* instance = nullptr;  // the last one made

    mc::RectTransform* target = nullptr;
    mc::Vec3 corners[4];
    mc::Vec2 center;
    float targetOffsetX = 0, targetOffsetY = 0;
    float currentOffsetX = 0, currentOffsetY = 0;
    float shrinkVelocityX = 0, shrinkVelocityY = 0;
    float shrinkTime = 0.1f;
    mc::Material* material = nullptr;
    EventPenetrate* eventPenetrate = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(mc::RectTransform* target, bool GuidePanel);
    void Init(mc::Image* target, mc::Canvas* can, bool GuidePanel);
    // A world position as a point of the canvas rectangle (its own units, from its centre).
    static mc::Vec2 WorldToCanvasPos(mc::Canvas* canvas, mc::Vec3 world);

    // Critically damped approach of current to target (the platform's SmoothDamp).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

private:
    mc::Canvas* canvas_ = nullptr;
};
