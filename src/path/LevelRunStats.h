#pragma once
// LevelRunStats: figures of one level run that no part of the game keeps: the game seconds played until
// the result was known, the closest the chain came to the hole (the path length left between the
// front ball and the point where the chain is stopped and the revive offer opens, least over the run)
// and the revives taken. Lives on a node that survives scene loads and starts again with each level;
// the state dump reports it. Costs one look at the front ball of each list per frame.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class BezierPathController;

class LevelRunStats : public mc::Behaviour {
public:
    MC_COMPONENT(LevelRunStats)

    // Creates it on a persistent node (once); returns it.
    static LevelRunStats* Install();
    static LevelRunStats* Existing();

    float secondsPlayed = 0;
    float closestApproach = -1;  // -1 until a ball is on the path
    float loseDistance = 0;      // path length from the entrance to the lose point
    int revives = 0;

    void Update() override;

private:
    const BezierPathController* level_ = nullptr;
    int offersSeen_ = 0;
    bool offerOpen_ = false;
};
