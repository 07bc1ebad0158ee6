/*
 * Binds the panel's one UI call, close, to closing itself.
 */
#include "meta/PetPanel.h"

void PetPanel::RegisterCalls() {
    UICalls::Register<PetPanel>("close", &PetPanel::close);
}

void PetPanel::close() {
    Close();
}
