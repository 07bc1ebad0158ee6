#pragma once
// Runs every tween once per frame in the tween phase (after routines, before trigger physics).
// Tweens made before the tween phase of a frame first move in that frame; tweens made while the
// tweens run (in a completion callback) first move in the next frame. Callbacks may start and kill
// tweens freely: a killed tween is only flagged and dropped after the step.
#include <memory>
#include <vector>

#include "engine/TweenCore.h"

namespace mc {

class TweenManager {
public:
    static TweenManager& Get();

    void Add(std::shared_ptr<TweenCore> tween);
    // One frame: scaled tweens advance by scaledDt, unscaled ones by unscaledDt.
    void Step(float scaledDt, float unscaledDt);

    // Kills every tween (sequences included) that changes the node; returns how many.
    int Kill(const Node* target, bool complete = false);
    bool IsTweening(const Node* target) const;
    void KillAll(bool complete = false);
    // Tweens still running (not killed, not completed), sequence steps not counted.
    int ActiveCount() const;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made during a step
    bool stepping_ = false;
};

}  // namespace mc
