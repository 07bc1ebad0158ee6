#pragma once
// Frame time. Scaled time drives game logic, routines and tweens; a time scale of 0 freezes them.
#include <cstdint>

namespace mc {

class Time {
public:
    static inline float deltaTime = 0;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline float timeScale = 1;
    static inline double time = 0;  // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline uint64_t frameCount = 0;  // frames begun so far (the current frame's number)
    static inline int targetFrameRate = 120;
    // Fixed-step mode: every frame advances exactly fixedStep seconds regardless of wall time.
    static inline bool fixedStepMode = false;
    static inline float fixedStep = 1.0f / 120.0f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
    }
};

}  // namespace mc
