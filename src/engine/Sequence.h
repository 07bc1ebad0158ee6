#pragma once
// A weak handle to a sequence: tweens and callbacks placed on one timeline.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(node, 1.1f, 0.1f)).Append(Tweens::Scale(node, 1.0f, 0.1f));
//   s.OnComplete([] { ... });
//
// A tween added to a sequence is run by the sequence from then on (its own delay counts as part
// of its step). Steps are added in the frame the sequence is made, before it starts. A sequence's
// own ease is Linear unless set. Kill-by-target kills a sequence when any step changes the node.
#include <functional>

#include "engine/Tween.h"

namespace mc {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At the start of the step added last (plays alongside it).
    Sequence& Join(const Tween& tween);
    // At a time on the timeline.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Length of the timeline so far.
    float Length() const;

private:
    std::shared_ptr<SequenceCore> Seq() const;
    bool Adopt(const Tween& tween, std::shared_ptr<TweenCore>& out) const;
};

}  // namespace mc
