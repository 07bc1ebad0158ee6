/*
 * Keeps a collider's registration with Physics in step with its enabled state, and unregisters it
 * again on destruction. Ids start at 1, as the counter is incremented first.
 */
#include "engine/Collider.h"

#include "engine/Fields.h"
#include "engine/Physics.h"

namespace mc {
namespace {
uint32_t nextColliderId = 0;
}

Collider::Collider() : id_(++nextColliderId) {}

Collider::~Collider() {
    Physics::Unregister(this);
}

void Collider::OnEnable() {
    Physics::Register(this);
}

void Collider::OnDisable() {
    Physics::Unregister(this);
}

void Collider::BaseFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    bool on = enabled();
    v.Field("enabled", on);
    if (on != enabled()) SetEnabled(on);
}

}  // namespace mc
