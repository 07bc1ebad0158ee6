/*
 * Empties the pet's gauge after the base class has woken.
 */
#include "balls/EgyptianFox.h"

void EgyptianFox::Awake() {
    PetBase::Awake();
    SetSlider_PowerContainer(0);
}
