/*
 * Plays the curves of one clip onto the nodes under a root. Bind only sets up an empty target per
 * curve; the first Apply looks up node and property and keeps them until the next Bind, even when
 * the lookup failed.
 */
#include "engine/AnimSampler.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace mc {

void AnimSampler::Bind(const AnimClip* clip, Node* root) {
    clip_ = clip;
    root_ = root;
    targets_.assign(clip ? clip->curves.size() : 0, Target{});
}

void AnimSampler::Resolve(size_t i) {
    Target& t = targets_[i];
    const AnimCurve& c = clip_->curves[i];
    t.resolved = true;
    Node* root = root_.get();
    if (!root) return;
    Node* n = c.path.empty() ? root : root->FindPath(c.path);
    t.property = AnimPropertyBinder::Find(c.property);
    // The warned flag sits on the clip's curve, so samplers that share the clip log a bad curve
    // once between them.
    if ((!n || !t.property) && !c.warned) {
        c.warned = true;
        Log::Warning("Animation " + clip_->name + " on " + root->name + ": " +
                     (!n ? "no node at path '" + c.path + "'" : "unknown property '" + c.property + "'"));
    }
    t.node = n;
}

void AnimSampler::Apply(float time, float weight) {
    if (!clip_ || !root_) return;
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (!targets_[i].resolved) Resolve(i);
        Node* n = targets_[i].node.get();
        const AnimProperty* p = targets_[i].property;
        if (!n || !p) continue;
        const AnimCurve& c = clip_->curves[i];
        if (c.components == 0) {
            const std::string* text = nullptr;
            c.Sample(time, nullptr, &text);
            // Text cannot be blended, so it changes only from half weight on.
            if (text && p->setText && weight >= 0.5f) p->setText(*n, *text);
            continue;
        }
        float v[4] = {0, 0, 0, 0};
        c.Sample(time, v, nullptr);
        if (weight < 1.0f) {
            float cur[4] = {0, 0, 0, 0};
            if (p->get && p->get(*n, cur, c.components)) {
                // From a current 2 towards a key of 10, weight 0.25 writes 4.
                for (int k = 0; k < c.components; ++k) v[k] = cur[k] + (v[k] - cur[k]) * weight;
            } else if (weight < 0.5f) {
                continue;
            }
        }
        if (p->set) p->set(*n, v, c.components);
    }
}

}  // namespace mc
