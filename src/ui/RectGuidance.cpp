/*
 * Cuts a rectangular hole over a guide target and animates it from screen size down to the
 * target's size. Init measures the target in canvas units, stores its half width and half height,
 * and sets the starting size; Update then moves the current half sizes towards the stored ones and
 * hands them to the material. Awake has to run before Init, as it finds the material and the
 * EventPenetrate that Init fills in.
 */
#include "ui/RectGuidance.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/EventPenetrate.h"

void RectGuidance::Awake() {
    instance = this;
    eventPenetrate = node()->GetComponent<EventPenetrate>();
    if (auto* img = node()->GetComponent<mc::Image>()) material = img->material();
}

// Without a canvas the world x and y come back unchanged, so callers need no check of their own.
mc::Vec2 RectGuidance::WorldToCanvasPos(mc::Canvas* canvas, mc::Vec3 world) {
    if (!canvas) return world.xy();
    return canvas->node()->InverseTransformPoint(world).xy();
}

// A null target only stops Update; the material keeps the hole it last had. The bool is ignored.
void RectGuidance::Init(mc::RectTransform* t, bool) {
    target = t;
    if (!t) return;
    if (eventPenetrate) eventPenetrate->targetImage = t;
    mc::Node* panel = mc::World::Get().Find("GuidePanel");
    canvas_ = panel ? panel->GetComponent<mc::Canvas>() : nullptr;
    if (!canvas_) canvas_ = mc::Canvas::Of(node());

    t->GetWorldCorners(corners);
    mc::Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = WorldToCanvasPos(canvas_, corners[i]);
    // Half of an edge, measured after conversion so that canvas scaling is included: corners 0 and
    // 3 lying 200 units apart give 100.
    targetOffsetX = mc::Vec2::Distance(c[0], c[3]) * 0.5f;
    targetOffsetY = mc::Vec2::Distance(c[0], c[1]) * 0.5f;
    mc::Vec3 mid = (corners[0] + corners[2]) * 0.5f;
    center = WorldToCanvasPos(canvas_, mid);
    if (material) material->SetVector("_Center", {center.x, center.y, 0, 0});

    // The hole opens as large as the screen and shrinks from there.
    if (auto* crt = canvas_ ? mc::RectTransform::Of(canvas_->node()) : nullptr) {
        // Corners 0 and 2 feed the width, 1 and 3 the height. On a 720 by 1280 canvas with the
        // target in the middle, each corner is about 734 away, so both half sizes start beyond the
        // screen's edges. The max keeps a hole that is already larger.
        mc::Vec3 cc[4];
        crt->GetWorldCorners(cc);
        for (int i = 0; i < 4; ++i) {
            float d = mc::Vec2::Distance(WorldToCanvasPos(canvas_, cc[i]), center);
            if (i == 0 || i == 2)
                currentOffsetX = std::max(currentOffsetX, d);
            else
                currentOffsetY = std::max(currentOffsetY, d);
        }
    }
    if (material) {
        material->SetFloat("_SliderX", currentOffsetX);
        material->SetFloat("_SliderY", currentOffsetY);
    }
}

// The canvas argument is unused, since the other overload looks it up; a null image is passed on
// as a null target.
void RectGuidance::Init(mc::Image* t, mc::Canvas*, bool GuidePanel) {
    Init(t ? mc::RectTransform::Of(t->node()) : nullptr, GuidePanel);
}

float RectGuidance::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float deltaTime) {
    // The floor keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x. With current 100, target 0, velocity 0, smoothTime 0.1 and deltaTime
    // 0.02: omega is 20, x 0.4, exp about 0.67, temp 40, and the result about 93.8.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

void RectGuidance::Update() {
    if (!target) return;
    const float dt = mc::Time::deltaTime;
    float x = SmoothDamp(currentOffsetX, targetOffsetX, shrinkVelocityX, shrinkTime, dt);
    // Once an axis has settled, its material value is no longer written. The two axes settle
    // independently.
    if (x != currentOffsetX) {
        currentOffsetX = x;
        if (material) material->SetFloat("_SliderX", x);
    }
    float y = SmoothDamp(currentOffsetY, targetOffsetY, shrinkVelocityY, shrinkTime, dt);
    if (y != currentOffsetY) {
        currentOffsetY = y;
        if (material) material->SetFloat("_SliderY", y);
    }
}

void RectGuidance::OnDestroy() {
    if (material) {
        material->SetFloat("_SliderX", 0);
        material->SetFloat("_SliderY", 0);
    }
    // A newer cover may already have taken the slot, so only the own entry is cleared.
    if (instance == this) instance = nullptr;
}
