#pragma once
// PetBase: the in-level pet on the HUD, a skeletal figure with a power gauge. The HUD fills the gauge
// as the score nears the next star and, when a star is reached, makes the pet charge ("xvneng") and
// send a light ball flying to the shooter. One per level scene; it does not register as a singleton.
// EgyptianFox is the pet of this game.
#include "engine/ComponentRegistry.h"
#include "engine/Skeleton.h"
#include "frame/MonoSingleton.h"

namespace mc {
class Image;
}

// The pet's animations; each member's name is the name of the skeletal animation played for it.
enum class PetBehavior : int { daiji = 0, hudong = 1, shengji = 2, weiyang = 3, xvneng = 4 };

class PetBase : public MonoSingleton<PetBase> {
public:
    MC_COMPONENT(PetBase)
    mc::Skeleton* petSkeleton = nullptr;
    mc::Image* slider_PowerContaier = nullptr;

    // Gauge length when full (UI units); it fills from left to right under the pet.
    static constexpr float kGaugeLength = 138;
    static constexpr float kGaugeDelay = 1;  // DelaySetSlider waits this long
    static constexpr float kLightBallFlight = 0.5f;
    static constexpr float kLightBallScale = 100;  // the light ball template is made in world units

    static const char* BehaviorName(PetBehavior b);

    void Fields(mc::FieldVisitor& v) override;
    // The creation step: takes the skeleton of the pet's own object.
    void Awake() override;
    virtual void SwitchPetAnim(PetBehavior petBehavior);
    virtual void FlyLightBallToShooter();
    virtual void SetSlider_PowerContainer(float value);
    virtual void DelaySetSlider(float value);
    // The end of a one-shot animation: back to idling.
    void Resume(mc::Skeleton::TrackEntry& trackEntry);

private:
    mc::Routine Cor_DelaySetSlider(float value);
};
