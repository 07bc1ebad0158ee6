#pragma once
// Groups a UI subtree: its alpha multiplies every graphic below it; interactable false makes the
// buttons and sliders below act disabled; blocksRaycasts false lets pointer events pass through
// everything below. ignoreParentGroups stops the groups above from applying.
//
// Template fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
#include "engine/ComponentRegistry.h"

namespace mc {

class Node;

class CanvasGroup : public Component {
public:
    MC_COMPONENT(CanvasGroup)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups at and above a node.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const Node* n);

    void Fields(FieldVisitor& v) override;
};

}  // namespace mc
