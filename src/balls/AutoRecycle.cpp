/*
 * Adds up frame time in Update and removes the node once the limit is reached. Start first looks
 * up a ShootBall on the same node, so that Update can hold the clock for it.
 */
#include "balls/AutoRecycle.h"

#include "balls/GameObjectGen.h"
#include "balls/ShootBall.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

void AutoRecycle::Fields(mc::FieldVisitor& v) {
    v.Field("time", time);
    v.Field("autoType", autoType);
}

void AutoRecycle::Start() {
    ball = node()->GetComponent<ShootBall>();
}

void AutoRecycle::Update() {
    if (autoType == AutoType::ManualRecycle) return;
    // A shot ball's clock runs only while it flies.
    if (ball && (ball->ballType == BallType::CommonBall || !ball->isShoot)) return;
    curTime += mc::Time::deltaTime;
    if (curTime < time) return;
    if (autoType == AutoType::Recycle) {
        node()->SetActive(false);
        // Zeroed before pooling, or the next use would end on its first counted frame.
        curTime = 0;
        GameObjectGen::Instance()->RecycleGameObject(node());
    } else {
        mc::World::Get().Destroy(node());
    }
}
