/*
 * Decides what a shot ball does on its first contact with the chain. OnTriggerEnter sorts the
 * cases: an ordinary ball is inserted through the path controller, lava takes the shot ball with
 * it, and a light ball goes to LightBallContact, which gathers the chain balls around it and
 * bursts them. isShoot must be set before a contact counts, and both branches clear it and set
 * isTrigger, so a later contact does not insert or burst again.
 */
#include "balls/ShootBall.h"

#include "balls/GameObjectGen.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/LevelEngine.h"

void ShootBall::Fields(mc::FieldVisitor& v) {
    v.Field("uvSpeed", uvSpeed);
    v.Field("jiaoCha", jiaoCha);
    v.Link("anim", anim);
    v.Link("animtion", animtion);
    v.Link("Trail", Trail);
}

void ShootBall::Awake() {
    BallBase::Awake();
    ballType = BallType::ShootBall;
    isTrigger = false;
    ColorBall = Part("ColorBall");
}

void ShootBall::SetLightBall() {
    BallBase::SetLightBall();
    ShowPart("lightball", true);
    ShowPart("Quad", false);
    ShowPart("Shadow", false);
    ShowPart("ColorSign", false);
    isLightBall = true;
}

void ShootBall::SetSkill_ThunderBall() {
    BallBase::SetSkill_ThunderBall();
    ShowPart("lightning_qiu", true);
    ShowPart("Quad", false);
    ShowPart("Shadow", false);
    ShowPart("ColorSign", false);
}

void ShootBall::LateUpdate() {
    if (colorSign_ && colorSign_->ActiveSelf()) colorSign_->SetRotationZ(0);
}

void ShootBall::OnTriggerEnter(mc::Collider& other) {
    mc::Node* on = other.node();
    BallBase* ob = on ? on->GetComponent<BallBase>() : nullptr;
    if (!isLightBall) {
        // Runs ahead of the checks below, so it also gets the contacts of a waiting ball, and a
        // null ob when the other object is no ball.
        ConnectContact(ob);
        // Only a fired ball takes the chain; one still waiting at the shooter never does.
        if (!isShoot || !ob || on->tag != "Ball" || isTrigger || ob->ballType != BallType::CommonBall) return;
        isShoot = false;
        // Routines the ball still has running end here, before InsertBall or the burst takes over.
        StopRoutines();
        isTrigger = true;
        node()->localEulerAngles = mc::Vec3();
        BezierPathController* path = bezierPathController;
        if (!path) return;
        if (ob->ballSpecialType != BallSpecialType::yanjiang) {
            path->InsertBall(this, ob);
            return;
        }
        // Lava bursts together with the shot ball instead of taking it in.
        if (mc::Node* fx = GameObjectGen::Instance()->CreateGameObject("rongyan_bomb", path->node()))
            fx->SetPosition(ob->Position());
        DestroyBalls({mc::Ref<BallBase>(ob)}, false, false);
        mc::World::Get().Destroy(node());
        return;
    }
    // A light ball bursts on the chain; the shooter's own waiting balls do not set it off.
    if (!isShoot || !ob || isTrigger || ob->ballType == BallType::ShootBall) return;
    LightBallContact();
}

void ShootBall::LightBallContact() {
    isShoot = false;
    isTrigger = true;
    Shakes();
    GameObjectGen::Instance()->CreateEffect(EffectType::LightBallBomb, Position(), 0);
    BezierPathController* path = bezierPathController;
    if (!path) return;
    BallList list;
    bool stoppedMain = false;
    for (mc::Node* n : LevelEngine::OverlapSphere(Position(), kLightRadius)) {
        if (n->name.find("Ball") == std::string::npos) continue;
        BallBase* b = n->GetComponent<BallBase>();
        // shitou balls are not collected, however close they are.
        if (!b || b->ballSpecialType == BallSpecialType::shitou) continue;
        BallList* holder = path->GetBallContainer(b);
        if (!holder) continue;
        bool dup = false;
        // The overlap may name a ball twice, and the list must hold it once.
        for (auto& r : list) dup = dup || r.get() == b;
        if (dup) continue;
        // A hit on the main chain halts it before the burst, and DestroyBalls is told so through
        // stoppedMain.
        if (path->IsMainChain(holder)) {
            path->StopMove(false);
            stoppedMain = true;
        }
        list.emplace_back(b);
    }
    DestroyBalls(list, true, stoppedMain);
    mc::World::Get().Destroy(node());
}

void ShootBall::Shakes() {
    // Three short shakes one after the other, each sign drawn from arr and halved.
    mc::Node* cam = LevelEngine::MainCameraNode();
    if (!cam) return;
    for (int i = 0; i < 3; ++i) {
        float sx = arr[static_cast<size_t>(mc::Random::Range(0, 2))] * 0.5f;
        float sy = arr[static_cast<size_t>(mc::Random::Range(0, 2))] * 0.5f;
        // A shake lasts 0.1 s and the delays are 0, 0.1 and 0.2 s, so the three follow without
        // overlap; a drawn 0.75 gives a strength of 0.375.
        mc::Tweens::ShakePosition(cam, 0.1f, mc::Vec3(sx, sy, 0), 10, 90, true)
            .SetDelay(0.1f * static_cast<float>(i));
    }
}
