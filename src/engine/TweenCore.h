#pragma once
// The running state of one tween: timing (delay, duration, loops), easing and callbacks. Concrete
// tweens (property, shake, sequence) say how progress becomes values. Owned by the TweenManager, or by
// the sequence it was added to; game code holds only weak Tween handles.
#include <functional>
#include <limits>
#include <memory>

#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace mc {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings (fixed once the tween has started).
    float duration = 0;
    float delay = 0;
    Ease ease = Easing::kDefault;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    bool relative = false;                 // the end value is an offset from the start value
    bool unscaled = false;                 // advances with real time (UI under pause)
    std::function<void()> onStart;         // once, when the delay has run out
    std::function<void()> onUpdate;        // after every change of the value
    std::function<void()> onStepComplete;  // at the end of each loop
    std::function<void()> onComplete;      // at the end of the last loop (never when killed)

    // State.
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool started = false;    // the delay has run out and start values were taken
    bool sequenced = false;  // owned by a sequence; the manager no longer steps it
    double position = 0;     // seconds since the tween began (its delay included)

    bool Active() const { return !killed && !completed; }
    // Delay plus all loops; infinite for endless loops.
    double Span() const;
    // The node the tween changes; a tween with a target ends silently once the target is gone.
    void SetTarget(Node* n) {
        target = n;
        hasTarget = n != nullptr;
    }
    Node* Target() const { return target.get(); }
    bool TargetLost() const { return hasTarget && (!target || target->IsDestroying()); }
    // Kill-by-target: this tween changes that node (sequences ask their steps too).
    virtual bool Touches(const Node* n) const { return hasTarget && target.get() == n; }

    // Moves to the given time since the tween began and applies the value there. Callbacks run
    // when fireCallbacks is set (a sequence playing backwards passes false). Returns true once
    // the tween has completed.
    bool Goto(double time, bool fireCallbacks = true);
    // Manager step.
    bool Advance(double dt) { return Goto(position + dt); }
    // Jumps to the end (callbacks run), then ends.
    void Complete();
    void Kill(bool complete);
    // Forgets the loops counted so far (a sequence replaying its steps).
    void ResetLoops() { loopsDone = 0; }

protected:
    // Takes start values (once, when the delay runs out).
    virtual void Begin() {}
    // Applies eased progress e of one loop; linear is the uneased progress (exactly 0 or 1 at the ends).
    // forward is false while a yoyo loop plays back.
    virtual void Apply(float e, float linear, bool forward) = 0;
    // A new loop begins (restart loops replay from the start).
    virtual void OnLoopStart(int loopIndex) {}

private:
    Ref<Node> target;
    bool hasTarget = false;
    int loopsDone = 0;  // loops completed so far
};

}  // namespace mc
