/*
 * On touching a chain ball, books its score, effect and mission count, splits the chain at it,
 * checks for a win and fires special effects, and destroys the node last, since the steps before
 * still read the ball.
 */
#include "balls/Skill.h"

#include "balls/BallBase.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Collider.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"

void Skill::Fields(mc::FieldVisitor& v) {
    int kind = static_cast<int>(skillType);
    v.Field("skillType", kind);
    skillType = kind == 1 ? SkillType::Yunshi : SkillType::ThunderArrow;
}

void Skill::OnTriggerEnter(mc::Collider& other) {
    if (skillType != SkillType::ThunderArrow && skillType != SkillType::Yunshi) return;
    BallBase* ball = other.node() ? other.node()->GetComponent<BallBase>() : nullptr;
    // A ball already being destroyed is passed over, so a second touch does not score it again.
    if (!ball || ball->ballType != BallType::CommonBall || ball->node()->IsDestroying()) return;
    BezierPathController* pc = BezierPathController::Existing();
    if (!pc) return;
    const float delay = skillType == SkillType::ThunderArrow ? kThunderDelay : kYunshiDelay;
    const mc::Vec3 p = ball->Position();

    HudCalls::SetCurrentScore(kScore, p);
    GameObjectGen* gen = GameObjectGen::Instance();
    gen->CreateEffect(EffectType::BallBroken, p, ball->ballId);
    if (mc::Node* text = gen->CreateGameObjectRepeat("ScoreText", pc->node()))
        if (auto* st = text->GetComponent<ScoreText>()) st->Show(kScore, p);
    pc->AddMissionNums(ball->ballId);
    pc->SplitBallList(ball);
    if (!pc->JudgeGameWin(p)) pc->TriggerBallsIsNullForwardNotNull(false);
    if (!isTriggerSpecialBall) {
        BallList one{mc::Ref<BallBase>(ball)};
        pc->TriggerDestroyQingtingBalls(one, delay);
        // Stays false while the call reports nothing fired, so an ordinary ball does not use up
        // the one special effect.
        isTriggerSpecialBall = pc->TriggerDestroySpecialBalls(one, delay);
    }
    mc::World::Get().Destroy(ball->node());
}
