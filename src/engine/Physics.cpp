#include "engine/Physics.h"

#include <algorithm>

#include "engine/BoxCollider2D.h"
#include "engine/ColliderGrid.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace mc {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A contact found this step: its key and the two spheres' indices in the step's lists.
struct Hit {
    uint64_t key;
    uint32_t i, j;
};

struct PhysicsState {
    std::vector<Collider*> colliders;  // registered, both shapes
    std::vector<uint64_t> contacts;    // pair keys of the last step, sorted
    uint64_t registrations = 0;
    float lastCell = 0;
    // Scratch of the step, kept to avoid reallocating every frame.
    std::vector<SphereCollider*> spheres;
    std::vector<Vec3> centers;
    std::vector<float> radii;
    std::vector<uint8_t> triggers;
    std::vector<ColliderGrid::Box> boxes;
    std::vector<std::pair<uint32_t, uint32_t>> candidates;
    std::vector<Hit> now;
    // New contacts of the step. Plain pointers are safe: destruction waits for the end of the frame.
    std::vector<std::pair<Collider*, Collider*>> events;
    std::vector<Behaviour*> receivers;
    ColliderGrid grid;
};
PhysicsState& S() {
    static PhysicsState* s = new PhysicsState();  // colliders may unregister during static teardown
    return *s;
}

class PhysicsStep : public FrameStep {
public:
    void Step() override { Physics::Step(); }
};

bool SameBody(const Node* a, const Node* b) {
    return a->IsChildOf(b) || b->IsChildOf(a);
}

// Destroy marks only the top of a doomed tree until the end of the frame.
bool Doomed(const Node* n) {
    for (; n; n = n->Parent())
        if (n->IsDestroying()) return true;
    return false;
}

bool Gone(const Collider* c) {
    return !c || !c->IsRegistered() || c->IsDestroying() || !c->node() || Doomed(c->node());
}

// OnTriggerEnter(other) on the behaviours of the node and its ancestors. Destruction is deferred to
// the end of the frame, so the components seen here stay valid while handlers run; a snapshot per
// node guards against handlers adding components.
void Notify(Collider& self, Collider& other, std::vector<Behaviour*>& scratch) {
    for (Node* n = self.node(); n; n = n->Parent()) {
        if (n->IsDestroying()) break;
        scratch.clear();
        for (auto& c : n->Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroying()) scratch.push_back(b);
        for (Behaviour* b : scratch) {
            if (b->IsDestroying() || other.IsDestroying()) continue;
            b->OnTriggerEnter(other);
        }
    }
}

}  // namespace

FrameStep* Physics::FrameStepInstance() {
    static PhysicsStep step;
    return &step;
}

void Physics::Register(Collider* c) {
    auto& s = S();
    if (c->slot_ >= 0) return;
    c->slot_ = static_cast<int>(s.colliders.size());
    c->registeredOrder_ = ++s.registrations;
    c->partners_.clear();
    s.colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
    auto& s = S();
    if (c->slot_ < 0) return;
    for (uint32_t p : c->partners_) {
        auto it = std::lower_bound(s.contacts.begin(), s.contacts.end(), PairKey(c->id_, p));
        if (it != s.contacts.end() && *it == PairKey(c->id_, p)) s.contacts.erase(it);
    }
    c->partners_.clear();
    size_t i = static_cast<size_t>(c->slot_);
    if (i < s.colliders.size() && s.colliders[i] == c) {
        s.colliders[i] = s.colliders.back();
        s.colliders[i]->slot_ = static_cast<int>(i);
        s.colliders.pop_back();
    }
    c->slot_ = -1;
}

void Physics::Step() {
    if (Time::timeScale <= 0.0f) return;
    auto& s = S();

    // World spheres of the colliders that take part.
    s.spheres.clear();
    s.centers.clear();
    s.radii.clear();
    s.triggers.clear();
    s.boxes.clear();
    for (Collider* c : s.colliders) {
        if (c->GetShape() != Collider::Shape::Sphere) continue;
        if (!c->node() || c->IsDestroying() || Doomed(c->node())) continue;
        auto* sc = static_cast<SphereCollider*>(c);
        Vec3 p = sc->WorldCenter();
        float r = sc->WorldRadius();
        s.spheres.push_back(sc);
        s.centers.push_back(p);
        s.radii.push_back(r);
        s.triggers.push_back(sc->isTrigger ? 1 : 0);
        s.boxes.push_back({p.x - r, p.y - r, p.x + r, p.y + r});
    }
    s.grid.Build(s.boxes);
    s.lastCell = s.grid.CellSize();
    s.grid.Pairs(s.candidates);

    // Narrow phase.
    s.now.clear();
    for (auto [i, j] : s.candidates) {
        if (!s.triggers[i] && !s.triggers[j]) continue;
        Vec3 d = s.centers[i] - s.centers[j];
        float rr = s.radii[i] + s.radii[j];
        if (d.SqrLength() > rr * rr) continue;
        SphereCollider* a = s.spheres[i];
        SphereCollider* b = s.spheres[j];
        if (SameBody(a->node(), b->node())) continue;
        s.now.push_back({PairKey(a->id_, b->id_), i, j});
    }
    std::sort(s.now.begin(), s.now.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });

    // Contacts that are new this step, all collected before any handler runs; then the list
    // becomes this step's contacts.
    s.events.clear();
    auto old = s.contacts.begin();
    for (const Hit& h : s.now) {
        // Both lists are sorted: one merge pass finds the keys the last step did not have.
        while (old != s.contacts.end() && *old < h.key) ++old;
        if (old == s.contacts.end() || *old != h.key) {
            Collider* a = s.spheres[h.i];
            Collider* b = s.spheres[h.j];
            if (a->id_ > b->id_) std::swap(a, b);
            s.events.emplace_back(a, b);
        }
    }
    s.contacts.clear();
    for (SphereCollider* c : s.spheres) c->partners_.clear();
    for (const Hit& h : s.now) {
        s.contacts.push_back(h.key);
        s.spheres[h.i]->partners_.push_back(s.spheres[h.j]->id_);
        s.spheres[h.j]->partners_.push_back(s.spheres[h.i]->id_);
    }

    for (auto& [a, b] : s.events) {
        if (Gone(a) || Gone(b)) continue;
        Notify(*a, *b, s.receivers);
        if (!a->IsDestroying() && !b->IsDestroying()) Notify(*b, *a, s.receivers);
    }
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius) {
    std::vector<Collider*> out;
    for (Collider* c : S().colliders) {
        if (c->GetShape() != Collider::Shape::Sphere || !c->node() || Doomed(c->node())) continue;
        auto* sc = static_cast<SphereCollider*>(c);
        float rr = sc->WorldRadius() + radius;
        if ((sc->WorldCenter() - center).SqrLength() <= rr * rr) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->ColliderId() < b->ColliderId(); });
    return out;
}

std::vector<BoxCollider2D*> Physics::Raycast2DAll(Vec2 p) {
    std::vector<BoxCollider2D*> out;
    for (Collider* c : S().colliders) {
        if (c->GetShape() != Collider::Shape::Box2D || !c->node() || Doomed(c->node())) continue;
        auto* b = static_cast<BoxCollider2D*>(c);
        if (b->ContainsWorldPoint(p)) out.push_back(b);
    }
    std::sort(out.begin(), out.end(), [](BoxCollider2D* a, BoxCollider2D* b) {
        float za = a->node()->Position().z, zb = b->node()->Position().z;
        if (za != zb) return za < zb;
        return a->registeredOrder_ > b->registeredOrder_;
    });
    return out;
}

BoxCollider2D* Physics::Raycast2D(Vec2 p) {
    auto all = Raycast2DAll(p);
    return all.empty() ? nullptr : all.front();
}

void Physics::ResetContacts() {
    auto& s = S();
    s.contacts.clear();
    for (Collider* c : s.colliders) c->partners_.clear();
}

size_t Physics::ContactCount() {
    return S().contacts.size();
}
size_t Physics::RegisteredCount() {
    return S().colliders.size();
}
float Physics::LastCellSize() {
    return S().lastCell;
}

}  // namespace mc
