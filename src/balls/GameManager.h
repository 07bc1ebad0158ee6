#pragma once
// GameManager: the level's game state, the switch that blocks and releases aiming, firing and skills,
// and whether the level has been won. Its creation starts the level music and opens the HUD. One per
// level scene; it does not register as a singleton.
#include "balls/GameState.h"
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

class GameManager : public MonoSingleton<GameManager> {
public:
    MC_COMPONENT(GameManager)

    GameState gameState = GameState::Ready;
    bool game_complete = false;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
};
