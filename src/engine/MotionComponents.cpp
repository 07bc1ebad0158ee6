/*
 * Connects tweens, animation, audio and trigger physics to the component registry and the world's
 * frame loop. Installing sets the steps for two phases and hooks the reset that drops tweens and
 * contacts.
 */
#include "engine/MotionComponents.h"

#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/LegacyAnimation.h"
#include "engine/Physics.h"
#include "engine/Skeleton.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace mc {
namespace {
class MotionStep : public FrameStep {
public:
    void Step() override {
        // Tweens and animation receive both clocks, while audio receives only unscaled time, so
        // the time scale does not affect its timing.
        TweenManager::Get().Step(Time::deltaTime, Time::unscaledDeltaTime);
        AnimationSystem::Step(Time::deltaTime, Time::unscaledDeltaTime);
        AudioSource::StepAll(Time::unscaledDeltaTime);
    }
};
}  // namespace

void RegisterMotionComponents() {
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<LegacyAnimation>("LegacyAnimation");
    ComponentRegistry::Register<Skeleton>("Skeleton");
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

FrameStep* MotionFrameStep() {
    // A function static, so the pointer handed to the world stays valid between frames.
    static MotionStep step;
    return &step;
}

void InstallMotionSystems() {
    World::Get().SetFrameStep(FramePhase::Tweens, MotionFrameStep());
    World::Get().SetFrameStep(FramePhase::Physics, Physics::FrameStepInstance());
    // Repeated installs set the frame steps again but add the reset hook only once.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::Get().AddResetHook(ResetMotionSystems);
    }
}

void ResetMotionSystems() {
    TweenManager::Get().KillAll();
    Physics::ResetContacts();
}

}  // namespace mc
