#pragma once
// Base of the animation players (Animator, LegacyAnimation, Skeleton): while enabled on an active
// node the animation system advances it once per frame, after the tweens, by scaled time or (with
// unscaledTime) by real time.
#include "engine/Component.h"

namespace mc {

class AnimatedComponent : public Component {
public:
    bool unscaledTime = false;

    ~AnimatedComponent() override;
    void OnEnable() override;
    void OnDisable() override;

    // One frame of dt seconds (already chosen scaled or real).
    virtual void Advance(float dt) = 0;

private:
    friend class AnimationSystem;
    int slot_ = -1;
};

}  // namespace mc
