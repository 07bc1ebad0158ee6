#pragma once
// The level's calls into the engine's rendering, animation, audio and physics parts, gathered in one
// place: ball materials and their scrolling texture, sprites and their alpha, the track line, texts,
// animator states and skeleton animations, collider switches, the sphere overlap query and the camera.
// Each call does nothing when the node lacks the part it needs.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace mc {
class Node;
class LineRenderer;
class MeshRenderer;
}  // namespace mc

class LevelEngine {
public:
    // Track.
    static mc::LineRenderer* FindLine(mc::Node* node);
    static void SetLine(mc::LineRenderer* line, const std::vector<mc::Vec3>& points);

    // Pictures.
    static mc::MeshRenderer* FindMesh(mc::Node* node);
    static void SetMaterial(mc::Node* quad, const std::string& material);
    static float TextureOffsetX(mc::Node* quad);
    static void SetTextureOffsetX(mc::Node* quad, float x);
    static bool HasMaterial(mc::Node* quad);
    static void SetSprite(mc::Node* node, const std::string& sprite);
    static float SpriteAlpha(mc::Node* node);
    static void SetSpriteAlpha(mc::Node* node, float a);
    static void SetText(mc::Node* node, const std::string& text);
    // The text a node shows ("" without a text).
    static std::string GetText(mc::Node* node);

    // Animation.
    static void PlayAnimatorState(mc::Node* node, const std::string& state);
    static void SetAnimatorSpeed(mc::Node* node, float speed);

    // Physics.
    static void SetColliderEnabled(mc::Node* node, bool on);
    // Nodes of the colliders within radius of center.
    static std::vector<mc::Node*> OverlapSphere(mc::Vec3 center, float radius);

    // Camera: a screen point (pixels, origin bottom left, z = depth) in world units.
    static mc::Vec3 ScreenToWorldPoint(mc::Vec3 screenPoint);
    static mc::Vec3 WorldToScreenPoint(mc::Vec3 worldPoint);
    // The screen point at the middle of a UI node's rectangle; false for a node without one.
    static bool UiCenterOnScreen(mc::Node* node, mc::Vec2& out);
    // The camera's own node (for shakes).
    static mc::Node* MainCameraNode();
};
