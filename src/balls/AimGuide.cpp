/*
 * Shows a row of dots from the shooter along its facing up to the first ball in the way. Start
 * creates all the dots once, and LateUpdate then decides each frame whether the player is aiming,
 * asks FirstHit for the free length, and places, fades or switches off the dots. Hide undoes the
 * display whenever a condition fails.
 */
#include "balls/AimGuide.h"

#include <cmath>

#include "balls/BallBase.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "frame/GameSettings.h"
#include "path/BezierPathController.h"
#include "path/LevelEngine.h"

using mc::Vec3;

namespace {
constexpr float kMaxLength = 16.0f;  // longer than the field's diagonal
constexpr float kFarAlpha = 0.35f;   // the last dots fade to this
}  // namespace

void AimGuide::Start() {
    shooter_ = node()->GetComponent<BallShoot>();
    // The dots stand in world space, beside the shooter rather than under it, so its turning does not move
    // them.
    root_ = mc::Node::Create("AimGuide", node()->Parent());
    dots_.reserve(kDots);
    for (int i = 0; i < kDots; ++i) {
        mc::Node* dot = mc::Node::Create("Dot", root_);
        dot->AddComponent<mc::SpriteRenderer>()->SetSprite("aim_dot");
        dots_.push_back(dot);
    }
    // The root starts inactive to match showing_, which LateUpdate and Hide use to switch it only
    // on a change.
    root_->SetActive(false);
}

// Finds how far a ball's centre can travel from origin along dir before it comes within touch of
// another centre. It works in x and y, and dir must have unit length. Without a hit it returns
// maxLength and sets hit to null.
float AimGuide::FirstHit(Vec3 origin, Vec3 dir, float touch, float maxLength, const BallBase** hit) const {
    float best = maxLength;
    const BallBase* bestBall = nullptr;
    const BezierPathController* path = shooter_ ? shooter_->pathController : nullptr;
    if (!path) path = BezierPathController::Existing();
    auto consider = [&](const BallList& list) {
        for (const auto& ref : list) {
            const BallBase* b = ref.get();
            if (!b || !b->node() || !b->node()->ActiveInHierarchy()) continue;
            const Vec3 c = b->node()->Position();
            const float ox = c.x - origin.x, oy = c.y - origin.y;
            const float along = ox * dir.x + oy * dir.y;
            // Balls behind the origin or exactly beside it cannot be hit.
            if (along <= 0) continue;
            const float side2 = ox * ox + oy * oy - along * along;
            if (side2 >= touch * touch) continue;
            // Steps back from the closest point to the moment of contact. With touch 0.5, a ball 5
            // ahead and 0.3 aside has side2 = 0.09, so t = 5 - 0.4 = 4.6.
            const float t = along - std::sqrt(touch * touch - side2);
            if (t < best) {
                // A ball already overlapping the origin gives a negative t, which becomes a length
                // of 0.
                best = std::max(0.0f, t);
                bestBall = b;
            }
        }
    };
    if (path) {
        consider(path->balls);
        for (const auto& group : path->forwardBalls)
            if (group) consider(*group);
    }
    if (hit) *hit = bestBall;
    return best;
}

void AimGuide::Hide() {
    if (!showing_) return;
    showing_ = false;
    if (root_) root_->SetActive(false);
}

void AimGuide::LateUpdate() {
    // Remembers when the current press began. The shooter's lastClickFrame must be at least this
    // recent, so a press the shooter did not register shows no guide.
    if (mc::Input::GetMouseButtonDown()) pressFrame_ = mc::Time::frameCount;
    GameSettings& settings = GameSettings::Instance();
    settings.EnsureLoaded();
    GameManager* gm = GameManager::Existing();
    const bool aiming = shooter_ && root_ && settings.aimGuide && mc::Input::GetMouseButton() &&
                        shooter_->lastClickFrame >= pressFrame_ && pressFrame_ > 0 && gm &&
                        gm->gameState == GameState::Running && !gm->game_complete;
    if (!aiming) return Hide();

    const Vec3 dir = shooter_->Facing();
    if (dir.x == 0 && dir.y == 0) return Hide();
    Vec3 origin = shooter_->node()->Position();
    // The line starts at the ball in hand when there is one, since that may sit away from the
    // shooter's own centre.
    if (!shooter_->cuurentHaveBall.empty() && shooter_->cuurentHaveBall[0] &&
        shooter_->cuurentHaveBall[0]->node())
        origin = shooter_->cuurentHaveBall[0]->node()->Position();
    BallGen* gen = BallGen::Existing();
    const float touch = gen ? gen->ball_Distance / gen->ball_DistanceMul : 0.55f;
    const float length = FirstHit(origin, dir, touch, kMaxLength, nullptr);

    if (!showing_) {
        showing_ = true;
        root_->SetActive(true);
    }
    // The first dot sits a spacing out so it does not cover the ball in the shooter's hand.
    for (int i = 0; i < kDots; ++i) {
        mc::Node* dot = dots_[static_cast<size_t>(i)];
        const float at = kDotSpacing * static_cast<float>(i + 1);
        // Dots beyond the contact distance are switched off, not destroyed, and return when the
        // way is longer.
        const bool on = at <= length;
        if (dot->ActiveSelf() != on) dot->SetActive(on);
        if (!on) continue;
        dot->SetPosition(Vec3(origin.x + dir.x * at, origin.y + dir.y * at, kDotZ));
        if (auto* sr = dot->GetComponent<mc::SpriteRenderer>()) {
            // The fade is complete at half of kMaxLength: alpha is 0.675 at distance 4 and stays
            // at 0.35 from 8 onwards.
            const float k = std::min(1.0f, at / kMaxLength * 2.0f);
            sr->color.a = 1.0f - (1.0f - kFarAlpha) * k;
        }
    }
}
