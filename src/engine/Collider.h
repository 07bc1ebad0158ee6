#pragma once
// Base of the trigger-physics colliders. An enabled collider on an active node takes part in the
// physics step; disabling it (or deactivating its node) drops its contacts, so enabling it again while
// it touches something raises OnTriggerEnter again.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace mc {

class FieldVisitor;

class Collider : public Component {
public:
    enum class Shape { Sphere, Box2D };

    bool isTrigger = false;

    Collider();
    ~Collider() override;
    const char* TypeName() const override { return "Collider"; }
    virtual Shape GetShape() const = 0;
    // Stable number, in creation order; contacts are reported in the order of these numbers.
    uint32_t ColliderId() const { return id_; }
    // Taking part in physics now (enabled, on an active node).
    bool IsRegistered() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fields shared by every collider: isTrigger and enabled.
    void BaseFields(FieldVisitor& v);

private:
    friend class Physics;
    uint32_t id_;
    int slot_ = -1;                   // index in the physics list while registered
    uint64_t registeredOrder_ = 0;    // when it last joined (2D ray casts prefer the newest)
    std::vector<uint32_t> partners_;  // contacts of the last step
};

}  // namespace mc
