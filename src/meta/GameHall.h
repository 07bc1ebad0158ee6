#pragma once
// GameHall: the start-up object of the "Hall" scene. When it is created it opens the hall panel through
// the panel manager, once the game root holds the save record (a panel built before would show a fresh
// record's counters). It does not register itself as the singleton (Instance() finds it by search) and
// goes with its scene.
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

class GameHall : public MonoSingleton<GameHall> {
public:
    MC_COMPONENT(GameHall)
    void Awake() override;

private:
    mc::Routine Cor_OpenWhenReady();
};
