/*
 * Feeds each pointer position of a drag to the shooter as a world point, from the first touch to
 * the release, and then hands over to the guide, which fires.
 */
#include "ui/GuideAim.h"

#include "balls/BallShoot.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/PointerEventData.h"
#include "path/LevelEngine.h"
#include "ui/GuideManager.h"

void GuideAim::Fields(mc::FieldVisitor& v) {
    v.Link("demo", demo);
}

void GuideAim::Aim(mc::Vec2 screenPoint) {
    // The guide holds the game in its ready state, where the shooter's own aiming is off.
    if (BallShoot* shooter = BallShoot::Existing())
        shooter->AimWorld(LevelEngine::ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}));
}

void GuideAim::OnBeginDrag(mc::PointerEventData& e) {
    if (demo) demo->SetActive(false);
    Aim(e.position);
}

void GuideAim::OnDrag(mc::PointerEventData& e) {
    Aim(e.position);
}

void GuideAim::OnEndDrag(mc::PointerEventData& e) {
    // The release point is aimed at first because Guide1Action shoots at once, with the aim it
    // finds.
    Aim(e.position);
    if (GuideManager* guide = GuideManager::Existing(); guide && guide->IsShowing()) guide->Guide1Action();
}
