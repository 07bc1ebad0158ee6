#pragma once
// Entry points of the motion library (tweens, trigger physics, animation, audio).
//
// RegisterMotionComponents() registers the template component types: SphereCollider,
// BoxCollider2D, Animator, LegacyAnimation, Skeleton, AudioSource.
// InstallMotionSystems() puts the library's frame steps into the world's frame loop:
//   FramePhase::Tweens  -> tweens, then animation players, then audio source timing;
//   FramePhase::Physics -> trigger contacts.
// ResetMotionSystems() kills every tween and forgets trigger contacts (tests call it with
// World::Reset; colliders and players of destroyed nodes leave by themselves).
namespace mc {

class FrameStep;

void RegisterMotionComponents();
void InstallMotionSystems();
void ResetMotionSystems();

// The Tweens-phase step (tweens, animation, audio timing), for hosts that drive phases themselves.
FrameStep* MotionFrameStep();

}  // namespace mc
