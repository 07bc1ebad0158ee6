/*
 * Drives the pet's animations, its power gauge and the light ball it sends to the shooter. One-off
 * animations return to the looping "daiji" through a completion callback. Callbacks that may run
 * later hold weak references and check them, because the pet or the ball can be gone by then.
 * Awake must have found the skeleton before an animation can play; without one the switch does
 * nothing.
 */
#include "balls/PetBase.h"

#include <algorithm>

#include "balls/BallShoot.h"
#include "balls/GameObjectGen.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

const char* PetBase::BehaviorName(PetBehavior b) {
    switch (b) {
        case PetBehavior::daiji:
            return "daiji";
        case PetBehavior::hudong:
            return "hudong";
        case PetBehavior::shengji:
            return "shengji";
        case PetBehavior::weiyang:
            return "weiyang";
        case PetBehavior::xvneng:
            return "xvneng";
    }
    // Reached only by a value outside the enum, which then gets the looping animation's name.
    return "daiji";
}

void PetBase::Fields(mc::FieldVisitor& v) {
    v.Link("slider_PowerContaier", slider_PowerContaier);
}

void PetBase::Awake() {
    petSkeleton = node()->GetComponentInChildren<mc::Skeleton>(true);
}

void PetBase::SwitchPetAnim(PetBehavior petBehavior) {
    if (!petSkeleton) return;
    petSkeleton->ClearTracks();
    // "daiji" loops and never needs a follow-up, so it returns before the completion hook is set.
    if (petBehavior == PetBehavior::daiji) {
        petSkeleton->SetAnimation(1, "daiji", true);
        return;
    }
    if (auto entry = petSkeleton->SetAnimation(1, BehaviorName(petBehavior), false)) {
        mc::Ref<PetBase> self(this);
        entry->complete = [self](mc::Skeleton::TrackEntry& e) {
            if (PetBase* p = self.get()) p->Resume(e);
        };
    }
}

void PetBase::Resume(mc::Skeleton::TrackEntry&) {
    if (petSkeleton) petSkeleton->SetAnimation(1, "daiji", true);
}

void PetBase::FlyLightBallToShooter() {
    mc::Node* ball = GameObjectGen::Instance()->CreateGameObject("lightball", node());
    if (!ball) return;
    ball->localScale = {kLightBallScale, kLightBallScale, kLightBallScale};
    mc::RectTransform::PlaceAt(ball, node()->Position());
    // The pet lives on the screen canvas (whose units are screen pixels); the shooter's ball place is in
    // the world, so its target is that place seen on screen.
    BallShoot* shooter = BallShoot::Existing();
    // The ball already exists at this point, so with no place to fly to it is hidden rather than
    // left lying on the pet.
    if (!shooter || shooter->ballPos.empty() || !shooter->ballPos[0]) {
        ball->SetActive(false);
        return;
    }
    mc::Vec3 target = shooter->ballPos[0]->Position();
    if (mc::Camera* cam = mc::Camera::Main()) {
        mc::Vec3 s = cam->WorldToScreenPoint(target);
        // Only x and y come from the projection; keeping the ball's own z stops it from changing
        // depth on the canvas during the flight.
        target = {s.x, s.y, ball->Position().z};
    }
    mc::Ref<mc::Node> ref(ball);
    mc::Tweens::Move(ball, target, kLightBallFlight).OnComplete([ref] {
        if (mc::Node* n = ref.get()) n->SetActive(false);
    });
}

void PetBase::SetSlider_PowerContainer(float value) {
    // Clamps to the range 0 to 1: 1.4 fills the gauge, -0.2 empties it and 0.5 gives half of
    // kGaugeLength. A NaN fails the comparison and also gives 0.
    float v = value > 0 ? std::min(value, 1.0f) : 0.0f;
    if (!slider_PowerContaier) return;
    if (auto* rt = mc::RectTransform::Of(slider_PowerContaier->node()))
        rt->SetSizeWithCurrentAnchors(0, v * kGaugeLength);
}

void PetBase::DelaySetSlider(float value) {
    StartRoutine(Cor_DelaySetSlider(value));
}

mc::Routine PetBase::Cor_DelaySetSlider(float value) {
    // The value is the one passed when the wait began, so a change during the delay is not picked
    // up.
    co_await mc::Wait(kGaugeDelay);
    SetSlider_PowerContainer(value);
}
