#pragma once
// Paces the window's frames on an absolute schedule: frame k is due at start + k x budget, so a sleep
// that wakes late is made up by the next frame's shorter sleep and the rate holds at the target (a
// sleep of "what is left of this frame" never makes up its overshoot and runs slow). After a stall of
// more than one frame the schedule starts again from now rather than rushing frames to catch up.
// Also measures the achieved rate, one report per second of frames. The window loop owns one; time
// is passed in, so it runs the same under tests.
#include <chrono>
#include <vector>

namespace mc {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    struct Report {
        int frames = 0;       // frames begun in the second
        double fps = 0;       // frames per second over it
        double medianMs = 0;  // median time from one frame's beginning to the next
        double slowestMs = 0;
    };

    // The target rate may change between frames (the game sets it at start-up).
    void SetTargetRate(int framesPerSecond);
    Clock::duration Budget() const { return budget_; }

    // At the beginning of each frame. True when a second's worth of frames is in; the figures are then
    // in LastReport().
    bool BeginFrame(Clock::time_point now);
    // At the end of each frame: the time the next frame is due; sleep until it when it lies ahead.
    Clock::time_point EndFrame(Clock::time_point now);
    const Report& LastReport() const { return report_; }

private:
    Clock::duration budget_ = std::chrono::nanoseconds(1000000000LL / 120);
    Clock::time_point due_{};
    bool started_ = false;
    Clock::time_point lastBegin_{};
    Clock::time_point windowStart_{};
    std::vector<double> intervalsMs_;  // of the current second; kept between seconds
    Report report_;
};

}  // namespace mc
