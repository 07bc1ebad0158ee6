#pragma once
// Components live on nodes. Behaviour is the base of game logic: life-cycle steps, per-frame steps,
// trigger contacts and routines. Plain components (sprites, colliders) get the same life-cycle calls
// but no per-frame update.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace mc {

class Node;
class Collider;
class FieldVisitor;

class Component : public Object {
public:
    ~Component() override = default;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Registered type name (templates use it).
    virtual const char* TypeName() const { return "Component"; }
    // Public fields that templates and scenes may set; also used to copy a component.
    virtual void Fields(FieldVisitor&) {}

    // Life-cycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    template <class T>
    T* GetComponent() const;

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable has not since
    bool destroying_ = false;

protected:
    bool wantsUpdate_ = false;
    friend class Behaviour;
};

class Behaviour : public Component {
public:
    Behaviour() { wantsUpdate_ = true; }
    ~Behaviour() override;
    const char* TypeName() const override { return "Behaviour"; }

    virtual void Update() {}
    virtual void LateUpdate() {}

    // Runs the body at once up to its first co_await; the routine belongs to this behaviour.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

private:
    friend class World;
    friend class Node;
    friend class Component;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace mc
