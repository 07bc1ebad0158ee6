/*
 * Turns enabled changes into life-cycle calls and ties routines to their behaviour. Awake runs
 * once, before the first OnEnable, and a behaviour's Start is queued with the World after that.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace mc {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive node only the flag changes; no callbacks run.
    if (!node_ || destroying_ || !node_->ActiveInHierarchy()) return;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Checked again because Awake may itself have disabled or enabled this component.
        if (!enabledState_ && enabled_) {
            // Set before the callback, so IsActiveAndEnabled is already true inside OnEnable.
            enabledState_ = true;
            OnEnable();
            if (auto* b = dynamic_cast<Behaviour*>(this); b && !b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                World::Get().QueueStart(b);
            }
        }
    } else if (enabledState_) {
        enabledState_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabledState_ && !destroying_;
}

Behaviour::~Behaviour() {
    // Stops the routines this behaviour owns so that none outlives it.
    World::Get().Routines().StopAll(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!node() || !node()->ActiveInHierarchy() || IsDestroying()) {
        Log::Warning("Routine not started: " + std::string(node() ? node()->name : "?") + " is inactive");
        return {};
    }
    return World::Get().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    World::Get().Routines().Stop(handle);
    handle = {};
}

void Behaviour::StopAllRoutines() {
    World::Get().Routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return World::Get().Routines().IsRunning(handle);
}

}  // namespace mc
