#pragma once
// EgyptianFox: the fennec fox, the game's in-level pet; it starts with an empty gauge.
#include "balls/PetBase.h"

class EgyptianFox : public PetBase {
public:
    MC_COMPONENT(EgyptianFox)
    void Awake() override;
};
