#include "ui/GuideManager.h"

#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "ui/RectGuidance.h"
#include "ui/UIManager.h"

void GuideManager::RegisterCalls() { UICalls::Register<GuideManager>("Guide1Action", &GuideManager::Guide1Action); }

void GuideManager::Fields(mc::FieldVisitor& v) {
    v.Link("content", content);
    v.Link("rectGuidance", rectGuidance);
}

void GuideManager::Awake() { GuideSwitch(false); }

void GuideManager::GuideSwitch(bool active) { CommonExtension::SetActive(content, active); }

bool GuideManager::IsShowing() const { return content && content->ActiveInHierarchy(); }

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
    }
    if (BezierPathController* pc = BezierPathController::Existing()) {
        pc->StopMove(false);
        pc->EndAllBallAnim();
    }
    if (GameManager* gm = GameManager::Existing()) gm->gameState = GameState::Ready;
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
    if (mc::Node* target = CommonExtension::FindAll(node(), "TargetImage1")) CommonExtension::SetActive(target->Parent(), false);
    GuideSwitch(false);
}
