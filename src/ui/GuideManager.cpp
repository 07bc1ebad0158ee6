#include "ui/GuideManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "ui/RectGuidance.h"
#include "ui/UIManager.h"

void GuideManager::RegisterCalls() {
    UICalls::Register<GuideManager>("Guide1Action", &GuideManager::Guide1Action);
}

void GuideManager::Fields(mc::FieldVisitor& v) {
    v.Link("content", content);
    v.Link("rectGuidance", rectGuidance);
}

void GuideManager::Awake() {
    GuideSwitch(false);
}

void GuideManager::GuideSwitch(bool active) {
    CommonExtension::SetActive(content, active);
}

bool GuideManager::IsShowing() const {
    return content && content->ActiveInHierarchy();
}

void GuideManager::TriggerGuide() {
    if (GameRoot::Instance()->LocalData().currentLevel != 1) return;
    GuideSwitch(true);
    mc::Node* target = CommonExtension::FindAll(node(), "TargetImage1");
    if (target) {
        // The highlight sits over the shooter, wherever the level puts it.
        mc::Node* highlight = target->Parent();
        BallShoot* shooter = BallShoot::Existing();
        if (highlight && shooter)
            if (mc::Camera* cam = mc::Camera::Main()) {
                mc::Vec3 s = cam->WorldToScreenPoint(shooter->node()->Position());
                UIManager::PlaceOnCanvas(highlight, {s.x, s.y, highlight->Position().z});
            }
        if (rectGuidance) rectGuidance->Init(mc::RectTransform::Of(target), false);
        CommonExtension::SetActive(highlight, true);
        if (highlight && shooter) ShowAimDemo(highlight, shooter);
    }
    if (BezierPathController* pc = BezierPathController::Existing()) {
        pc->StopMove(false);
        pc->EndAllBallAnim();
    }
    if (GameManager* gm = GameManager::Existing()) gm->gameState = GameState::Ready;
}

namespace {
// The chain ball nearest to the shooter, in screen pixels; false when the path holds none.
bool NearestBallOnScreen(mc::Vec2 from, mc::Vec2& out) {
    BezierPathController* pc = BezierPathController::Existing();
    mc::Camera* cam = mc::Camera::Main();
    if (!pc || !cam) return false;
    bool found = false;
    float best = 0;
    auto consider = [&](const BallList& list) {
        for (const auto& b : list) {
            if (!b) continue;
            mc::Vec3 s = cam->WorldToScreenPoint(b->Position());
            const float d = mc::Vec2::Distance(s.xy(), from);
            if (!found || d < best) found = true, best = d, out = s.xy();
        }
    };
    consider(pc->balls);
    for (const auto& g : pc->forwardBalls)
        if (g) consider(*g);
    return found;
}

const char* const kBallSprites[] = {"ball_red", "ball_green", "ball_yellow", "ball_violet"};
}  // namespace

void GuideManager::ShowAimDemo(mc::Node* highlight, BallShoot* shooter) {
    mc::Camera* cam = mc::Camera::Main();
    mc::RectTransform* frame = mc::RectTransform::Of(highlight);
    if (!cam || !frame || frame->Width() <= 0) return;
    // Lengths of the guide are canvas units, places on screen are pixels: k pixels to the unit.
    frame->SyncChain();
    mc::Vec3 corners[4];
    frame->GetWorldCorners(corners);
    const float k = std::max(0.01f, (corners[2].x - corners[0].x) / frame->Width());
    const mc::Vec2 at = cam->WorldToScreenPoint(shooter->node()->Position()).xy();

    // The hand drags from the shooter towards the nearest ball of the chain (straight up without one).
    // The shooter already faces that way, so a plain press of the button fires there too.
    mc::Vec2 dir{0, 1};
    mc::Vec2 ball;
    if (NearestBallOnScreen(at, ball) && mc::Vec2::Distance(ball, at) > 1) {
        dir = (ball - at) * (1 / mc::Vec2::Distance(ball, at));
        shooter->AimWorld(cam->ScreenToWorldPoint({ball.x, ball.y, 0}));
    }
    const float turn = std::atan2(dir.y, dir.x) * mc::kRad2Deg - 90;
    if (mc::Node* drag = CommonExtension::FindAll(highlight, "Drag")) {
        drag->SetActive(true);
        drag->localEulerAngles = {0, 0, turn};
        // The glove stays upright whichever way it drags.
        if (mc::Node* hand = CommonExtension::FindAll(drag, "Hand")) hand->localEulerAngles = {0, 0, -turn};
        // The demonstration's ball leaves from where the shooter holds its current ball, in its colour.
        if (auto* muzzle = mc::RectTransform::Of(CommonExtension::FindAll(drag, "Muzzle")))
            if (!shooter->ballPos.empty() && shooter->ballPos[0]) {
                const mc::Vec2 held = cam->WorldToScreenPoint(shooter->ballPos[0]->Position()).xy();
                muzzle->SetAnchoredPosition({0, mc::Vec2::Distance(held, at) / k});
            }
        if (mc::Node* shot = CommonExtension::FindAll(drag, "Shot"))
            if (auto* img = shot->GetComponent<mc::Image>()) {
                const int colour = shooter->BallIndex[0];
                if (colour >= 0 && colour < 4) img->SetSprite(kBallSprites[colour]);
            }
        // The parts take their laid-out places before the animation first moves them (a rect laid out
        // later would put its part back where the template has it).
        std::vector<mc::RectTransform*> rects;
        drag->GetComponentsInChildren(rects, true);
        for (mc::RectTransform* rt : rects) rt->SyncChain();
        if (auto* anim = drag->GetComponent<mc::Animator>()) anim->Play(kAimDemoState);
    }

    // The tip stands on the other side of the shooter, inside the screen and clear of the HUD's bars.
    if (mc::RectTransform* tip = mc::RectTransform::Of(CommonExtension::FindAll(highlight, "TipPlate"))) {
        const mc::Vec2 half{tip->Width() * k / 2, tip->Height() * k / 2};
        const float w = static_cast<float>(mc::Device::ScreenWidth()),
                    h = static_cast<float>(mc::Device::ScreenHeight());
        const float x0 = half.x + kTipMargin * k, y0 = half.y + kTipBottom * k;
        auto place = [&](mc::Vec2 p) {
            p.x = std::clamp(p.x, x0, std::max(x0, w - x0));
            p.y = std::clamp(p.y, y0, std::max(y0, h - half.y - kTipTop * k));
            return p;
        };
        mc::Vec2 p = place(at - dir * (kTipDistance * k));
        // Kept in the screen, the far side may land on the shooter (a shooter low on the screen): the
        // tip then goes beyond the end of the drag instead, clear of what it points at.
        const mc::Vec2 frameHalf{(corners[2].x - corners[0].x) / 2, (corners[2].y - corners[0].y) / 2};
        auto coversShooter = [&](mc::Vec2 q) {
            return std::fabs(q.x - at.x) < half.x + frameHalf.x &&
                   std::fabs(q.y - at.y) < half.y + frameHalf.y;
        };
        if (coversShooter(p)) p = place(at + dir * (kTipBeyondDrag * k));
        UIManager::PlaceOnCanvas(tip->node(), {p.x, p.y, tip->node()->Position().z});
    }
}

void GuideManager::Guide1Action() {
    mc::Log::Info("click");
    if (GameManager* gm = GameManager::Existing()) gm->gameState = GameState::Running;
    if (BezierPathController* pc = BezierPathController::Existing()) {
        pc->RemoveConnectTriggerAll();
        pc->AddConnectTriggerAll();
        pc->StartMove();
    }
    if (BallShoot* shooter = BallShoot::Existing()) shooter->Shoot();
    if (mc::Node* target = CommonExtension::FindAll(node(), "TargetImage1"))
        CommonExtension::SetActive(target->Parent(), false);
    GuideSwitch(false);
}
