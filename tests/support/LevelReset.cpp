/*
 * Restores the level's static call state around a test; ClearLevel leaves the HUD journal alone
 * until the next ResetLevel.
 */
#include "LevelReset.h"

#include "balls/LevelComponents.h"
#include "path/HudCalls.h"
#include "path/RootCalls.h"

namespace mc::test {

void ResetLevel() {
    LevelComponents::Register();
    RootCalls::ResetForTests();
    HudCalls::Reset();
}

void ClearLevel() {
    RootCalls::ResetForTests();
}

}  // namespace mc::test
