#include "engine/TweenManager.h"

#include <algorithm>

namespace mc {

TweenManager& TweenManager::Get() {
    static TweenManager* m = new TweenManager();  // never destroyed: callbacks may outlive statics
    return *m;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (stepping_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    stepping_ = true;
    // Index loop over the tweens present at the start; the vector does not change during the step.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Hold a reference: a callback may kill this tween, or all of them.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->Active() || t->sequenced || t->paused) continue;
        t->Advance(t->unscaled ? unscaledDt : scaledDt);
    }
    stepping_ = false;
    Compact();
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenManager::Compact() {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<TweenCore>& t) { return !t->Active() || t->sequenced; }),
        tweens_.end());
}

int TweenManager::Kill(const Node* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Copies: completing a tween runs callbacks that may add tweens.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all)
        if (t->Active() && !t->sequenced && t->Touches(target)) {
            t->Kill(complete);
            ++n;
        }
    if (!stepping_) Compact();
    return n;
}

bool TweenManager::IsTweening(const Node* target) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->Active() && !t->sequenced && t->Touches(target)) return true;
    return false;
}

void TweenManager::KillAll(bool complete) {
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all)
        if (!t->sequenced) t->Kill(complete);
    if (!stepping_) {
        tweens_.clear();
        added_.clear();
    }
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->Active() && !t->sequenced) ++n;
    return n;
}

}  // namespace mc
