/*
 * Derives world position, rotation and scale by walking the parent chain on each call, and keeps
 * the tree, component lifecycle and updater counts in step as nodes change. Nothing world-space is
 * cached, so a changed local field counts at the next query. Edits that can alter activity compare
 * it before and after, then run Activate or Deactivate over the subtree, which lead to Awake,
 * OnEnable and OnDisable. Those callbacks may edit the tree again, so links and counts are settled
 * before they run.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace mc {
namespace {
// Counterclockwise for positive degrees, so (1, 0) turned by 90 becomes (0, 1); z passes through
// as depth.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// A zero divisor yields 0 instead of infinity, so an axis flattened by zero scale cannot be
// recovered but stays finite.
Vec3 Div(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Node* Node::Create(const std::string& name, Node* parent) {
    return World::Get().CreateNode(name, parent);
}

// Children go before this node's own components. The parent's list and the World's roots are not
// touched here, so whoever deletes a node has to unlink it.
Node::~Node() {
    for (Node* ch : children_) delete ch;
    children_.clear();
    components_.clear();
}

// Each level scales, then rotates, then translates. With position (10, 0), rotation 90 and scale
// 2, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Node::TransformPoint(Vec3 p) const {
    Vec3 v = p;
    for (const Node* n = this; n; n = n->parent_)
        v = n->localPosition + RotateZ(Mul(v, n->localScale), n->localEulerAngles.z);
    return v;
}

// Recursion undoes the outermost ancestor first, then each level reverses translate, rotate and
// scale: (10, 2) from the example above returns to (1, 0).
Vec3 Node::InverseTransformPoint(Vec3 w) const {
    Vec3 v = parent_ ? parent_->InverseTransformPoint(w) : w;
    return Div(RotateZ(v - localPosition, -localEulerAngles.z), localScale);
}

Vec3 Node::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Node::RotationZ() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->localEulerAngles.z;
    return r;
}

void Node::SetRotationZ(float degrees) {
    // Under a parent turned by 30, a world angle of 90 is stored as a local 60.
    localEulerAngles.z = degrees - (parent_ ? parent_->RotationZ() : 0.0f);
}

// A plain sum per axis without wrapping at 360; only z takes part in the point transforms.
Vec3 Node::EulerAngles() const {
    Vec3 e;
    for (const Node* n = this; n; n = n->parent_) e += n->localEulerAngles;
    return e;
}

// Multiplies axis by axis and ignores rotation, so it is approximate when a rotated node sits
// under a non-uniformly scaled one.
Vec3 Node::LossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->parent_) s = Mul(s, n->localScale);
    return s;
}

Vec3 Node::TransformDirection(Vec3 d) const {
    return RotateZ(d, RotationZ());
}
Vec3 Node::Right() const {
    return TransformDirection({1, 0, 0});
}
Vec3 Node::Up() const {
    return TransformDirection({0, 1, 0});
}

void Node::LookAlong2D(Vec3 dir) {
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    SetRotationZ(std::atan2(dir.y, dir.x) * kRad2Deg);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The old activity and world pose must be read before relinking, because these calls walk
    // parent_.
    const bool wasActive = ActiveInHierarchy();
    Vec3 wp = Position();
    float wr = RotationZ();
    Vec3 ws = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        // The whole subtree's count leaves the old ancestors here and joins the new ones below;
        // this node's own count is unchanged.
        parent_->CountUpdaters(-updatersBelow_);
    } else {
        World::Get().RemoveRoot(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->CountUpdaters(updatersBelow_);
        // Only roots may be persistent, so gaining a parent clears the flag.
        persistent = false;
    } else {
        World::Get().AddRoot(this);
    }
    // Otherwise the local values stay and the node jumps with its new parent. Only the z rotation
    // is preserved; a world scale of 2 under a parent of scale 4 becomes 0.5.
    if (worldPositionStays) {
        localPosition = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localEulerAngles.z = wr - (parent_ ? parent_->RotationZ() : 0.0f);
        localScale = parent_ ? Div(ws, parent_->LossyScale()) : ws;
    }
    World::Get().OnStructureChanged();
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) Deactivate();
    if (!wasActive && nowActive) Activate(true);
}

Node* Node::FindChild(const std::string& childName) const {
    for (Node* ch : children_)
        if (ch->name == childName && !ch->destroying_) return ch;
    return nullptr;
}

// Empty parts are skipped, so "a//b" and "a/b/" both find a/b, while "" or "/" gives nullptr, not
// this node. Among siblings of the same name only the first is followed.
Node* Node::FindPath(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

Node* Node::FindDeep(const std::string& nameOrPath) const {
    if (Node* n = FindPath(nameOrPath)) return n;
    for (Node* ch : children_)
        if (Node* n = ch->FindDeep(nameOrPath)) return n;
    return nullptr;
}

int Node::SiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : World::Get().Roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

// The index counts positions after this node is taken out: moving A to 1 in A, B, C gives B, A, C.
// Large values clamp to the end; roots are left alone.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    World::Get().OnStructureChanged();
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

// Under an inactive ancestor only the flag changes and no callbacks run.
void Node::SetActive(bool on) {
    if (active_ == on) return;
    const bool was = ActiveInHierarchy();
    active_ = on;
    const bool now = ActiveInHierarchy();
    World::Get().OnStructureChanged();
    if (was && !now) Deactivate();
    if (!was && now) Activate(true);
}

// Awake runs once, even for a disabled component.
void Node::AwakeAndEnable(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated the node;
    // enabledState_ prevents a second OnEnable.
    if (c->node_ != this || !c->enabled_ || c->enabledState_ || !ActiveInHierarchy()) return;
    c->enabledState_ = true;
    c->OnEnable();
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        World::Get().QueueStart(b);
    }
}

// A child whose own flag is off stops the walk for its subtree.
void Node::Activate(bool) {
    if (!active_ || destroying_) return;
    // Index loops: an Awake may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) AwakeAndEnable(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Activate(true);
}

void Node::Deactivate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledState_) {
            // Cleared before the callback, so a nested Deactivate cannot call OnDisable twice.
            c->enabledState_ = false;
            c->OnDisable();
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Deactivate();
}

void Node::CountUpdaters(int delta) {
    if (delta == 0) return;
    for (Node* n = this; n; n = n->parent_) n->updatersBelow_ += delta;
}

// The node pointer, ownership and count are set before Awake can run. On an inactive node Awake
// waits for Activate.
void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (raw->wantsUpdate_) CountUpdaters(1);
    World::Get().OnStructureChanged();
    if (ActiveInHierarchy()) AwakeAndEnable(raw);
}

Component* Node::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

}  // namespace mc
