#pragma once
// The orthographic world camera. It looks toward +z from its node's position: a smaller z is
// nearer and drawn later. orthographicSize is half the visible height in world units; the default
// 5.68 makes one world unit 100 pixels of the 640 x 1136 reference screen. Screen points are
// pixels of the logical screen, origin bottom left; their z is the distance in front of the camera.
//
// Template fields: orthographicSize, backgroundColor, depth.
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {

class Camera : public Component {
public:
    MC_COMPONENT(Camera)
    float orthographicSize = 5.68f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;  // among several cameras the lowest depth is Main() unless one is tagged "MainCamera"

    // The camera tagged "MainCamera", else the enabled camera with the lowest depth; nullptr if none.
    static Camera* Main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Pixels per world unit on the current screen.
    float PixelsPerUnit() const;
    // Visible world height and width.
    float ViewHeight() const { return orthographicSize * 2; }
    float ViewWidth() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mc
