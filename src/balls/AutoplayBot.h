#pragma once
// AutoplayBot: plays a level unattended. Whenever the shooter may fire it aims at the best place for
// the current colour (the visible ball whose run the shot completes, nearest the hole first), swaps
// when the next ball has a better place, aims a light ball at the thickest part of the chain near
// the hole, and gives up at a revive offer so that every level ends. Deterministic: it draws nothing.
// It lives on a node that survives scene loads and acts whenever a level is loaded.
#include "engine/ComponentRegistry.h"
#include "engine/Component.h"
#include "engine/Math.h"

class BallBase;
class BezierPathController;
class BallShoot;

class AutoplayBot : public mc::Behaviour {
public:
    MC_COMPONENT(AutoplayBot)

    // Creates the bot on a persistent node (once); returns it.
    static AutoplayBot* Install();

    int shots = 0;
    int swaps = 0;
    int givenUp = 0;

    void Update() override;

    struct Choice {
        BallBase* target = nullptr;
        mc::Vec3 aim;
        float value = -1;
    };
    // The best place for colour number c (a light ball when light is set).
    Choice Best(BezierPathController& path, BallShoot& shooter, int c, bool light) const;

private:
    bool Visible(BezierPathController& path, mc::Vec3 from, const BallBase* target, mc::Vec3 at) const;
    mc::Vec3 Predict(BezierPathController& path, const BallBase* b, mc::Vec3 from) const;
    int revivesSeen_ = 0;
};
