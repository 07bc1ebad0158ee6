/*
 * Plays the curtain in two parts: StartShow sets up the mask, bomb and animation at once, and the
 * routine Cor_Show times the burst and the opening. Both work on the same bomb pointers, so only
 * one routine may run at a time.
 */
#include "ui/LoadUIPanel.h"

#include "engine/Animator.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/World.h"
#include "frame/ResourceManager.h"

void LoadUIPanel::Fields(mc::FieldVisitor& v) {
    v.Link("animator", animator);
    v.Link("mask", mask);
    v.Link("bombEffect_Root", bombEffect_Root);
}

void LoadUIPanel::Awake() {
    SingletonAwake();
    if (mask) mask->SetActive(false);
}

void LoadUIPanel::StartShow() {
    // A second start while the curtain is down begins again with a fresh bomb.
    StopRoutine(show_);
    // The routine just stopped can no longer remove its bomb, so that is done here.
    if (bombEffect) mc::World::Get().Destroy(bombEffect);
    bombEffect = nullptr;
    skeletonGraphic = nullptr;
    if (mask) mask->SetActive(true);
    bombEffect =
        ResourceManager::Instance()->Instantiate("Bomb_Picture", bombEffect_Root ? bombEffect_Root : node());
    if (bombEffect) {
        bombEffect->name = "Bomb_Picture";
        skeletonGraphic = bombEffect->GetComponentInChildren<mc::Skeleton>(true);
        // Nothing should play on the bomb until Cor_Show starts "baozha".
        if (skeletonGraphic) skeletonGraphic->ClearTracks();
    }
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("Load");
    }
    show_ = StartRoutine(Cor_Show());
}

mc::Routine LoadUIPanel::Cor_Show() {
    co_await mc::Wait(kBurstDelay);
    if (skeletonGraphic) skeletonGraphic->SetAnimation(1, "baozha", false);
    // As a child of the mask, the bomb disappears together with the curtain.
    if (bombEffect && mask) bombEffect->SetParent(mask, true);
    co_await mc::Wait(kOpenDelay);
    if (mask) mask->SetActive(false);
    skeletonGraphic = nullptr;
    if (bombEffect) mc::World::Get().Destroy(bombEffect);
    // Cleared so that the next StartShow does not destroy the same node again.
    bombEffect = nullptr;
}
