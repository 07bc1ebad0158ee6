/*
 * Keeps the steps of a sequence sorted by start time and plays them from one clock. The insert
 * methods and ExtendTo keep length_ and its float copy duration in agreement. OnLoopStart then
 * readies the steps for a pass, and Apply turns the sequence's progress into a time on the
 * timeline and moves each step to its local time.
 */
#include "engine/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace mc {

void SequenceCore::InsertTween(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    if (at < 0) at = 0;
    if (tween->loops < 0) {
        Log::Warning("Tween: a step of a sequence cannot loop without end; it plays once");
        tween->loops = 1;
    }
    tween->sequenced = true;
    Item item;
    item.at = at;
    // Read after the loop count is made finite, so the span covers one play, and before the move
    // below empties tween.
    double span = tween->Span();
    item.tween = std::move(tween);
    // Keep timeline order; equal starts stay in the order they were added.
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), at, [](double v, const Item& i) { return v < i.at; });
    items_.insert(pos, std::move(item));
    lastStart_ = at;
    // A step placed inside the timeline does not lengthen it: 0.3 seconds inserted at 0.2 leaves a
    // length of 1.0 as it is.
    length_ = std::max(length_, at + span);
    duration = static_cast<float>(length_);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (at < 0) at = 0;
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), at, [](double v, const Item& i) { return v < i.at; });
    items_.insert(pos, std::move(item));
    lastStart_ = at;
    length_ = std::max(length_, at);
    duration = static_cast<float>(length_);
}

void SequenceCore::ExtendTo(double length) {
    length_ = std::max(length_, length);
    duration = static_cast<float>(length_);
}

bool SequenceCore::Touches(const Node* n) const {
    if (TweenCore::Touches(n)) return true;
    for (auto& i : items_)
        if (i.tween && i.tween->Touches(n)) return true;
    return false;
}

void SequenceCore::OnLoopStart(int) {
    // A restart puts every step back to its start, the earliest last so its start value wins.
    if (loopType == LoopType::Restart)
        for (size_t k = items_.size(); k-- > 0;)
            if (auto& t = items_[k].tween; t && t->started && !t->killed) {
                // With steps scaling 1 to 1.1 and then 1.1 to 1, the second is rewound to 1.1
                // first and the first to 1 after it, so the node starts again at 1.
                t->completed = false;
                t->ResetLoops();
                t->Goto(0, false);
            }
    for (auto& i : items_) {
        // Lets callbacks and finished steps run again in the next forward pass.
        i.done = false;
        if (i.tween) {
            i.tween->completed = false;
            i.tween->position = 0;
            i.tween->ResetLoops();
        }
    }
}

void SequenceCore::Apply(float e, float linear, bool forward) {
    // Keep the sequence alive while its steps' callbacks run (they may kill it).
    const bool atEnd = forward && linear >= 1.0f;
    // At the end the exact length is used, since the eased value times the length could fall just
    // short of the last step.
    const double now = atEnd ? length_ : static_cast<double>(e) * length_;
    if (forward) {
        for (size_t k = 0; k < items_.size() && Active(); ++k) {
            Item& i = items_[k];
            if (i.done || now < i.at) continue;
            if (i.callback) {
                // Set before the call, so the callback cannot fire twice if it leads back here.
                i.done = true;
                i.callback();
                continue;
            }
            TweenCore& t = *i.tween;
            double local = now - i.at;
            // Subtracting i.at can round to slightly less than the span, which would leave the
            // step unfinished.
            if (atEnd) local = std::max(local, t.Span());
            t.Goto(local, true);
            if (!t.Active()) i.done = true;
        }
    } else {
        // Playing back (yoyo): steps whose span covers the time, last first, without callbacks.
        for (size_t k = items_.size(); k-- > 0 && Active();) {
            Item& i = items_[k];
            // A step at 0.5 lasting 0.3 is skipped while now is above 0.8, gets local time 0.1 at
            // 0.6, and is held at its start below 0.5.
            if (!i.tween || now > i.at + i.tween->Span() + 1e-9) continue;
            TweenCore& t = *i.tween;
            if (t.killed) continue;
            t.completed = false;
            t.Goto(std::max(0.0, now - i.at), false);
        }
    }
}

}  // namespace mc
