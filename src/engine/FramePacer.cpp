/*
 * Keeps the due time of the next frame and, separately, collects the intervals between frame
 * starts for a report. Whichever of BeginFrame and EndFrame is called first sets the starting
 * times.
 */
#include "engine/FramePacer.h"

#include <algorithm>
#include <cstddef>

namespace mc {

void FramePacer::SetTargetRate(int framesPerSecond) {
    // A rate of zero or less counts as 1, avoiding a division by zero; 60 gives 16,666,666 ns.
    budget_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(1000000000LL / std::max(1, framesPerSecond)));
}

bool FramePacer::BeginFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        due_ = now;
        lastBegin_ = now;
        windowStart_ = now;
        intervalsMs_.reserve(256);
        return false;
    }
    intervalsMs_.push_back(std::chrono::duration<double, std::milli>(now - lastBegin_).count());
    lastBegin_ = now;
    const auto window = now - windowStart_;
    if (window < std::chrono::seconds(1)) return false;
    report_.frames = static_cast<int>(intervalsMs_.size());
    report_.fps = report_.frames / std::chrono::duration<double>(window).count();
    auto mid = intervalsMs_.begin() + static_cast<std::ptrdiff_t>(intervalsMs_.size() / 2);
    // Only the middle element needs its sorted place; of four intervals, index 2 is reported. The
    // reordering is harmless, as the list is cleared below.
    std::nth_element(intervalsMs_.begin(), mid, intervalsMs_.end());
    report_.medianMs = *mid;
    report_.slowestMs = *std::max_element(intervalsMs_.begin(), intervalsMs_.end());
    intervalsMs_.clear();
    windowStart_ = now;
    return true;
}

FramePacer::Clock::time_point FramePacer::EndFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        due_ = now;
        lastBegin_ = now;
        windowStart_ = now;
    }
    due_ += budget_;
    // More than a frame behind: a stall (loading, a dragged window). Start the schedule again.
    if (now - due_ > budget_) due_ = now;
    return due_;
}

}  // namespace mc
