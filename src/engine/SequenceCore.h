#pragma once
// A timeline of tweens and callbacks: each step starts at its place on the timeline and plays with
// the sequence's time. Steps are run in timeline order (insertion order among equal starts), so steps
// shorter than a frame still run one after the other and each lands on its end value.
#include <memory>
#include <vector>

#include "engine/TweenCore.h"

namespace mc {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Adds a step at a time on the timeline (seconds from the sequence's start).
    void InsertTween(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    // End of the timeline so far (the place Append uses).
    double Length() const { return length_; }
    void ExtendTo(double length);
    // Where the last added step starts (the place Join uses).
    double LastStart() const { return lastStart_; }
    bool Touches(const Node* n) const override;
    size_t StepCount() const { return items_.size(); }

protected:
    void Begin() override {}
    void Apply(float e, float linear, bool forward) override;
    void OnLoopStart(int) override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items_;
    double length_ = 0;
    double lastStart_ = 0;
};

}  // namespace mc
