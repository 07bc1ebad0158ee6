#pragma once
// Advances every enabled animation player once per frame (in the tween phase, after the tweens).
// Players enabled during the step first move in the next frame; players disabled or destroyed
// during the step are skipped.
namespace mc {

class AnimatedComponent;

class AnimationSystem {
public:
    static void Step(float scaledDt, float unscaledDt);
    static void Add(AnimatedComponent* c);
    static void Remove(AnimatedComponent* c);
    static int Count();
};

}  // namespace mc
