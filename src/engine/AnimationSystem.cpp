/*
 * Holds the list of enabled players and advances them in the order they were added. Each player
 * stores its own index, so Remove can blank its entry at once without shifting the others, and
 * Step closes the gaps after its loop.
 */
#include "engine/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/AnimatedComponent.h"

namespace mc {
namespace {
struct State {
    std::vector<AnimatedComponent*> list;  // removed entries become null until compaction
    bool stepping = false;
    bool holes = false;
};
// Never freed, so a player destroyed during program exit can still call Remove.
State& S() {
    static State* s = new State();
    return *s;
}
}  // namespace

void AnimationSystem::Add(AnimatedComponent* c) {
    auto& s = S();
    if (c->slot_ >= 0) return;
    c->slot_ = static_cast<int>(s.list.size());
    s.list.push_back(c);
}

void AnimationSystem::Remove(AnimatedComponent* c) {
    auto& s = S();
    if (c->slot_ < 0) return;
    size_t i = static_cast<size_t>(c->slot_);
    if (i < s.list.size() && s.list[i] == c) s.list[i] = nullptr;
    s.holes = true;
    c->slot_ = -1;
}

void AnimationSystem::Step(float scaledDt, float unscaledDt) {
    auto& s = S();
    s.stepping = true;
    // The count is fixed up front, and the loop uses indexes because Add may reallocate the list
    // while a player advances.
    const size_t n = s.list.size();
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = s.list[i];
        if (!c || c->IsDestroying()) continue;
        c->Advance(c->unscaledTime ? unscaledDt : scaledDt);
    }
    s.stepping = false;
    if (s.holes) {
        s.list.erase(std::remove(s.list.begin(), s.list.end(), nullptr), s.list.end());
        // Indexes must follow the move: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
        for (size_t i = 0; i < s.list.size(); ++i) s.list[i]->slot_ = static_cast<int>(i);
        s.holes = false;
    }
}

int AnimationSystem::Count() {
    int n = 0;
    for (auto* c : S().list)
        if (c) ++n;
    return n;
}

}  // namespace mc
