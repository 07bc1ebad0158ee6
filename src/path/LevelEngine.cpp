/*
 * Thin static wrappers that look up one component on a node and act on it, so that level code need
 * not handle a missing component. Setters skip silently, while getters return a neutral value. The
 * screen conversions work without a main camera too, through a fixed scale that is the same in
 * both directions. No state is kept here; each call looks its component up afresh.
 */
#include "path/LevelEngine.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Skeleton.h"
#include "engine/SphereCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

// ---- track and pictures -------------------------------------------------------------------------------

mc::LineRenderer* LevelEngine::FindLine(mc::Node* node) {
    return node ? node->GetComponent<mc::LineRenderer>() : nullptr;
}

void LevelEngine::SetLine(mc::LineRenderer* line, const std::vector<mc::Vec3>& points) {
    // Accepting null lets LoadLevelPointForBezier pass its lineRenderer on unchecked when the
    // level has no line.
    if (line) line->SetPositions(points);
}

mc::MeshRenderer* LevelEngine::FindMesh(mc::Node* node) {
    return node ? node->GetComponent<mc::MeshRenderer>() : nullptr;
}

void LevelEngine::SetMaterial(mc::Node* quad, const std::string& material) {
    mc::MeshRenderer* mr = FindMesh(quad);
    if (!mr || material.empty()) return;
    // Keep the rolling position of the texture across colour changes.
    mc::Vec2 offset = mr->DrawnMaterial() ? mr->DrawnMaterial()->mainTextureOffset : mc::Vec2();
    // The offset was read above, before the swap, because afterwards the drawn material is the new
    // one. If loading fails, the old material and its offset stay as they are.
    if (auto m = mc::Material::Load(material)) {
        mr->SetMaterial(m);
        mr->material()->mainTextureOffset = offset;
    }
}

float LevelEngine::TextureOffsetX(mc::Node* quad) {
    mc::MeshRenderer* mr = FindMesh(quad);
    // The 0 for a missing mesh or material looks the same as a real offset of 0; HasMaterial tells
    // the two apart.
    return mr && mr->DrawnMaterial() ? mr->DrawnMaterial()->mainTextureOffset.x : 0;
}

void LevelEngine::SetTextureOffsetX(mc::Node* quad, float x) {
    mc::MeshRenderer* mr = FindMesh(quad);
    if (mr && mr->DrawnMaterial()) mr->material()->mainTextureOffset.x = x;
}

bool LevelEngine::HasMaterial(mc::Node* quad) {
    mc::MeshRenderer* mr = FindMesh(quad);
    return mr && mr->DrawnMaterial();
}

void LevelEngine::SetSprite(mc::Node* node, const std::string& sprite) {
    if (!node) return;
    if (auto* sr = node->GetComponent<mc::SpriteRenderer>()) sr->SetSprite(sprite);
}

float LevelEngine::SpriteAlpha(mc::Node* node) {
    auto* sr = node ? node->GetComponent<mc::SpriteRenderer>() : nullptr;
    // A node without a sprite counts as fully opaque.
    return sr ? sr->color.a : 1;
}

void LevelEngine::SetSpriteAlpha(mc::Node* node, float a) {
    if (auto* sr = node ? node->GetComponent<mc::SpriteRenderer>() : nullptr) sr->color.a = a;
}

void LevelEngine::SetText(mc::Node* node, const std::string& text) {
    if (auto* t = node ? node->GetComponent<mc::Text>() : nullptr) t->SetText(text);
}

std::string LevelEngine::GetText(mc::Node* node) {
    auto* t = node ? node->GetComponent<mc::Text>() : nullptr;
    return t ? t->text : std::string();
}

mc::Vec3 LevelEngine::ScreenToWorldPoint(mc::Vec3 p) {
    if (mc::Camera* cam = mc::Camera::Main()) return cam->ScreenToWorldPoint(p);
    // Without a camera, 100 pixels make one world unit and pixel (320, 568) is the world origin,
    // so (420, 568) becomes (1, 0, 0). The depth in p.z is dropped.
    return mc::Vec3((p.x - 320.0f) / 100.0f, (p.y - 568.0f) / 100.0f, 0);
}

mc::Vec3 LevelEngine::WorldToScreenPoint(mc::Vec3 w) {
    if (mc::Camera* cam = mc::Camera::Main()) return cam->WorldToScreenPoint(w);
    // Exact inverse of the fallback in ScreenToWorldPoint: (1, 0, 0) goes back to (420, 568).
    // Change the constants in both places together.
    return mc::Vec3(w.x * 100.0f + 320.0f, w.y * 100.0f + 568.0f, 0);
}

bool LevelEngine::UiCenterOnScreen(mc::Node* node, mc::Vec2& out) {
    mc::RectTransform* rt = mc::RectTransform::Of(node);
    // On false, out keeps whatever the caller had in it.
    if (!rt) return false;
    rt->SyncChain();
    // Corners 0 and 2 are used as the ends of a diagonal, so their average is the middle: (0, 0)
    // and (100, 40) give (50, 20).
    mc::Vec3 c[4];
    rt->GetWorldCorners(c);
    // Overlay canvases lay out in screen pixels.
    out = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    return true;
}

mc::Node* LevelEngine::MainCameraNode() {
    mc::Camera* cam = mc::Camera::Main();
    return cam ? cam->node() : nullptr;
}

// ---- animation ---------------------------------------------------------------------------------------

void LevelEngine::PlayAnimatorState(mc::Node* node, const std::string& state) {
    if (auto* a = node ? node->GetComponent<mc::Animator>() : nullptr) a->Play(state);
}

void LevelEngine::SetAnimatorSpeed(mc::Node* node, float speed) {
    if (auto* a = node ? node->GetComponent<mc::Animator>() : nullptr) a->speed = speed;
}

// ---- physics -----------------------------------------------------------------------------------------

void LevelEngine::SetColliderEnabled(mc::Node* node, bool on) {
    // Switches a SphereCollider only; a node with another collider shape is left alone.
    if (auto* c = node ? node->GetComponent<mc::SphereCollider>() : nullptr) c->SetEnabled(on);
}

std::vector<mc::Node*> LevelEngine::OverlapSphere(mc::Vec3 center, float radius) {
    std::vector<mc::Node*> out;
    // Nodes are listed in the order of the query and not deduplicated, so a node appears once for
    // each of its colliders that the query returns.
    for (mc::Collider* c : mc::Physics::OverlapSphere(center, radius))
        if (c && c->node()) out.push_back(c->node());
    return out;
}
