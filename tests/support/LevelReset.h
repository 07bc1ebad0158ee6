#pragma once
// The level's own state between tests, on top of the engine's (EngineReset.h): the level's component
// types, and the calls the level makes up to the game root and out to the HUD, which live in statics.
namespace mc::test {

// Before a test: the level's components registered; the root's calls back to their test stand-ins
// (level 1, no missions, no handlers) and the journal of the HUD's calls emptied.
void ResetLevel();
// After a test: the root's calls back to their stand-ins, so no handler outlives its fixture.
void ClearLevel();

}  // namespace mc::test
