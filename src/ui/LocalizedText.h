#pragma once
// LocalizedText: a fixed label of a template in the player's language: sets the text of the node's
// Text to the text of `key` (a key of the text table) whenever the node is shown.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class LocalizedText : public mc::Behaviour {
public:
    MC_COMPONENT(LocalizedText)
    std::string key;
    std::string suffix;  // appended as is ("?", ":")

    void Fields(mc::FieldVisitor& v) override;
    void OnEnable() override;
};
