/*
 * Adds players to the animation system on enable and removes them on disable and on destruction.
 */
#include "engine/AnimatedComponent.h"

#include "engine/AnimationSystem.h"

namespace mc {

AnimatedComponent::~AnimatedComponent() {
    AnimationSystem::Remove(this);
}
void AnimatedComponent::OnEnable() {
    AnimationSystem::Add(this);
}
void AnimatedComponent::OnDisable() {
    AnimationSystem::Remove(this);
}

}  // namespace mc
