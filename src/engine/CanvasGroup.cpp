/*
 * Climbs from a node to the root, multiplying alphas and combining the flags with a logical and;
 * two nested groups of alpha 0.5 give 0.25. Without groups the result stays neutral.
 */
#include "engine/CanvasGroup.h"

#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {

CanvasGroup::Effect CanvasGroup::At(const Node* n) {
    Effect e;
    for (; n; n = n->Parent()) {
        bool stop = false;
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after all components of the node, so its other groups still count.
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace mc
