#pragma once
// Applies one clip to a node tree: finds each curve's node (by path from the root) and property once,
// then writes the curves' values at a time. A weight below 1 blends from the values the properties
// hold now (cross-fades); properties that cannot be read switch at half weight.
#include <vector>

#include "engine/AnimClip.h"
#include "engine/AnimPropertyBinder.h"
#include "engine/Ref.h"

namespace mc {

class Node;

class AnimSampler {
public:
    void Bind(const AnimClip* clip, Node* root);
    void Clear() { Bind(nullptr, nullptr); }
    const AnimClip* Clip() const { return clip_; }

    // Writes the clip at time t (seconds; clamped to the keys).
    void Apply(float t, float weight = 1.0f);

private:
    struct Target {
        Ref<Node> node;
        const AnimProperty* property = nullptr;
        bool resolved = false;
    };
    void Resolve(size_t i);

    const AnimClip* clip_ = nullptr;
    Ref<Node> root_;
    std::vector<Target> targets_;
};

}  // namespace mc
