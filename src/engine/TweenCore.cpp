#include "engine/TweenCore.h"

#include <cmath>

namespace mc {
namespace {
// Float frame times summed over a tween's duration can fall a hair short of it; within this margin
// the tween counts as arrived, so it lands on its end value in the frame its duration is reached.
constexpr double kTimeEpsilon = 1e-5;
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * (loops < 1 ? 1 : loops);
}

bool TweenCore::Goto(double time, bool fire) {
    if (!Active()) return completed;
    if (TargetLost()) {
        killed = true;  // ends silently
        return false;
    }
    position = time;
    if (time < delay - kTimeEpsilon) return false;
    if (!started) {
        started = true;
        Begin();
        if (fire && onStart) onStart();
        if (!Active()) return completed;
    }
    const int totalLoops = loops < 0 ? -1 : (loops < 1 ? 1 : loops);
    const double p = std::max(0.0, time - delay);
    const double d = duration;

    // Which loop we are in and how far into it.
    int loopIndex;
    double within;
    bool finished = false;
    if (d <= 0.0) {
        // A tween without duration arrives at once (endless loops of nothing end too).
        loopIndex = totalLoops < 0 ? 0 : totalLoops - 1;
        within = 0;
        finished = true;
    } else if (totalLoops >= 0 && p >= d * totalLoops - kTimeEpsilon) {
        loopIndex = totalLoops - 1;
        within = d;
        finished = true;
    } else {
        double q = std::floor((p + kTimeEpsilon) / d);
        loopIndex = q > 1e9 ? 1000000000 : static_cast<int>(q);
        within = p - q * d;
        if (within < kTimeEpsilon) within = 0;  // on a loop boundary: the loop's exact start
    }

    // Loops that ended since the last step: each shows its end before the next begins. (Loops
    // far shorter than a frame are not all replayed; only the last thousand are.)
    if (loopIndex - loopsDone > kMaxLoopsPerStep) loopsDone = loopIndex - kMaxLoopsPerStep;
    while (loopsDone < loopIndex) {
        const bool endForward = loopType != LoopType::Yoyo || loopsDone % 2 == 0;
        Apply(endForward ? 1.0f : 0.0f, endForward ? 1.0f : 0.0f, endForward);
        if (!Active()) return completed;
        ++loopsDone;
        if (fire && onStepComplete) onStepComplete();
        if (!Active()) return completed;
        OnLoopStart(loopsDone);
    }

    const bool forward = loopType != LoopType::Yoyo || loopIndex % 2 == 0;
    float lin = d <= 0.0 || finished ? 1.0f : static_cast<float>(within / d);
    if (lin > 1.0f) lin = 1.0f;
    float t = forward ? lin : 1.0f - lin;
    float e = t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : Easing::Evaluate(ease, t);
    Apply(e, t, forward);
    if (fire && onUpdate) onUpdate();
    if (!Active()) return completed;

    if (finished) {
        completed = true;
        loopsDone = totalLoops;
        if (fire && onStepComplete) onStepComplete();
        if (fire && onComplete) onComplete();
    }
    return completed;
}

void TweenCore::Complete() {
    if (!Active()) return;
    if (loops < 0) {
        // Endless: finish the current loop's value and end.
        Apply(1.0f, 1.0f, true);
        completed = true;
        if (onComplete) onComplete();
        return;
    }
    Goto(Span() + 1.0);
}

void TweenCore::Kill(bool complete) {
    if (!Active()) return;
    if (complete) Complete();
    killed = true;
}

}  // namespace mc
