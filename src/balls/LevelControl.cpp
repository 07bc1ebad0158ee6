/*
 * Forwards headless commands to the live shooter, the state dump and the scene loader. The shooter
 * is looked up anew on each call, so no pointer is held across a scene change. For aiming and
 * firing, true means that a shooter received the call, not that a ball flew.
 */
#include "balls/LevelControl.h"

#include "balls/BallShoot.h"
#include "engine/World.h"
#include "path/LevelStateDump.h"
#include "path/RootCalls.h"

bool LevelControl::Aim(float x, float y) {
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter) return false;
    shooter->Click(mc::Vec3(x, y, 0));
    return true;
}

bool LevelControl::AimWorld(float x, float y) {
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter) return false;
    shooter->AimWorld(mc::Vec3(x, y, 0));
    return true;
}

bool LevelControl::Tap(float x, float y) {
    // Aiming comes first because a shot flies along the shooter's facing; without a shooter the
    // shot is skipped.
    return Aim(x, y) && Shoot();
}

bool LevelControl::Shoot() {
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter) return false;
    shooter->Shoot();
    return true;
}

bool LevelControl::Swap() {
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter || !shooter->CanSwap()) return false;
    shooter->RefreshBallIndex();
    return true;
}

bool LevelControl::Dump(const std::string& file) {
    return LevelStateDump::Write(file);
}

void LevelControl::StartLevel(int level) {
    // The level is set before the load is requested, so the new scene starts with the right
    // number.
    RootCalls::SetCurrentLevel(level);
    mc::World::Get().LoadScene("Game");
}

bool LevelControl::Finished() {
    return LevelStateDump::Result() != "running";
}
