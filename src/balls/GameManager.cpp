/*
 * Opens a level scene with its music, the main HUD panel and a cleared win flag, but does none of
 * this in the two editor scenes.
 */
#include "balls/GameManager.h"

#include "engine/Fields.h"
#include "engine/World.h"
#include "path/HudCalls.h"

void GameManager::Fields(mc::FieldVisitor& v) {
    v.Field("gameState", gameState);
    v.Field("game_complete", game_complete);
}

void GameManager::Awake() {
    const std::string& scene = mc::World::Get().ActiveScene();
    if (scene == "LevelEditor" || scene == "PathEditor") return;
    HudCalls::PlayBgm(SoundClips::gamebgm1);
    HudCalls::OpenGameMainPanel();
    game_complete = false;
}
