#pragma once
// RewardItem: one entry of the reward panel (the "RewardItem" template): the item's picture and its
// name with the count. The panel fills it; the entry's list places it.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace mc {
class Image;
class Text;
}  // namespace mc

class RewardItem : public mc::Behaviour {
public:
    MC_COMPONENT(RewardItem)
    mc::Image* Icon = nullptr;
    mc::Text* RewardText = nullptr;

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
};
