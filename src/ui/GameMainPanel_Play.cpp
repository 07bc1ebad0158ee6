// GameMainPanel: pointer input on the play field, the countdown, the clearing routine, the win sequence.
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/PointerEventData.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/PiggyBank.h"
#include "path/BezierPathController.h"
#include "ui/GameMainPanel.h"
#include "ui/GameWinPanel.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
void SetText(mc::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
bool Running() {
    GameManager* gm = GameManager::Existing();
    return gm && gm->gameState == GameState::Running;
}
// The piggy bank gets this much when the highest unlocked level is won.
constexpr int kWinDeposit = 50;
}  // namespace

// ---- pointer input --------------------------------------------------------------------------------

void GameMainPanel::OnBeginDrag(mc::PointerEventData&) {
    isDrag = true;
}

// A move only turns the aim; the shot waits for OnEndDrag. Setting isDrag again here keeps the
// flag up for the whole gesture.
void GameMainPanel::OnDrag(mc::PointerEventData& e) {
    isDrag = true;
    if (BallShoot* shooter = BallShoot::Existing()) shooter->Click({e.position.x, e.position.y, 0});
}

// Fires along the aim left by the last OnDrag, since the release position is not read here.
void GameMainPanel::OnEndDrag(mc::PointerEventData&) {
    if (BallShoot* shooter = BallShoot::Existing()) shooter->Shoot();
    isDrag = false;
}

void GameMainPanel::OnPointerClick(mc::PointerEventData& e) {
    if (isDrag) return;
    BallShoot* shooter = BallShoot::Existing();
    if (!shooter) return;
    bool onSwapArea = false;
    if (mc::Camera* cam = mc::Camera::Main()) {
        mc::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        if (mc::BoxCollider2D* hit = mc::Physics::Raycast2D(w.xy()))
            onSwapArea = hit->node()->name == "CutBall";
    }
    if (onSwapArea) {
        // A tap on the shooter swaps its balls, unless a light ball waits or a shot is still flying;
        // it never aims the shooter at itself.
        if (shooter->canshoot && !shooter->lightball && !shooter->ballIsFly && Running()) {
            shooter->RefreshBallIndex();
            GameLog::PrintError(std::string("切换子弹") + (shooter->ballIsFly ? "True" : "False"));
        }
        return;
    }
    shooter->Click({e.position.x, e.position.y, 0});
    shooter->Shoot();
}

// ---- countdown and clearing -----------------------------------------------------------------------

mc::Routine GameMainPanel::Cor_TimeStamp(int time) {
    if (slider) slider->value = 0;
    // A zero or negative time ends here: it would break the division below, and no clearing is
    // started for it.
    if (time <= 0) co_return;
    // The bar's share per second: a time of 4 gives 0.25. It is added as a second begins, so the
    // bar stands at 0.25 during the first second and at 1 during the last.
    const float step = 1.0f / static_cast<float>(time);
    while (time > 0) {
        if (Running()) {
            SetText(Target_Text_Text, T("坚持计时结束") + std::to_string(time) + T("秒"));
            if (slider) slider->value += step;
            co_await mc::Wait(1);
            time -= 1;
        } else {
            // Outside the running state the remaining time stands still and the state is polled
            // twice a second. A second already begun still counts in full.
            co_await mc::Wait(0.5f);
        }
    }
    SetText(Target_Text_Text, T("坚持计时结束") + std::to_string(0) + T("秒"));
    StartClearing(true);
}

void GameMainPanel::StopTimeStamp() {
    StopRoutine(cor_TimeStamp);
}

void GameMainPanel::StartClearing(bool timeOver) {
    // The goal is met once: a second trigger (a late dragonfly) starts nothing new.
    if (clearing_) return;
    // Raised before the routine starts, so IsClearing already holds during the routine's opening
    // one-second wait.
    clearing_ = true;
    StartRoutine(Cor_Clear(timeOver));
}

mc::Routine GameMainPanel::Cor_Clear(bool timeOver) {
    if (timeOver && TimeOver_Transform) TimeOver_Transform->SetActive(true);
    co_await mc::Wait(1);
    if (GameManager* gm = GameManager::Existing()) gm->gameState = GameState::GameComplete;
    BezierPathController* pc = pathController ? pathController : BezierPathController::Existing();
    if (pc) pc->StopMove(false);
    co_await mc::Wait(0.2f);
    if (TimeOver_Transform) TimeOver_Transform->SetActive(false);
    if (!pc) co_return;
    // The balls are gathered before the first one breaks, so changes to the path's own lists
    // during the waits cannot upset the loop. Groups in forwardBalls go first, then the main
    // chain.
    BallList order;
    for (auto& group : pc->forwardBalls)
        if (group)
            for (auto& b : *group) order.push_back(b);
    for (auto& b : pc->balls) order.push_back(b);
    for (auto& b : order) {
        // A ball may have gone since the list was made. Such an entry is skipped but still takes
        // its wait, so 20 entries last 1.5 seconds in any case.
        if (BallBase* ball = b.get(); ball && !ball->node()->IsDestroying()) {
            GameObjectGen::Instance()->CreateEffect(EffectType::BallBroken, ball->Position(), ball->ballId);
            mc::World::Get().Destroy(ball->node());
        }
        co_await mc::Wait(kClearStep);
    }
    // Looked up afresh, because the controller found earlier may not have outlived the waits.
    if ((pc = BezierPathController::Existing())) pc->GameWin({0, 0, 0}, true);
}

// Holds the node by Ref and tests it after the wait, since the node may be destroyed in the
// meantime.
mc::Routine GameMainPanel::Cor_HideLater(mc::Ref<mc::Node> target, float seconds) {
    co_await mc::Wait(seconds);
    if (target) target->SetActive(false);
}

// ---- win sequence ---------------------------------------------------------------------------------

void GameMainPanel::Win(float delaytime) {
    StartRoutine(Cor_Win(delaytime));
}

mc::Routine GameMainPanel::Cor_Win(float delaytime) {
    co_await mc::Wait(delaytime);
    if (LevelCompleteAnim_Transform) LevelCompleteAnim_Transform->SetActive(true);
    SoundManager::Instance()->PlayVoice(SoundType::levelcleared);
    co_await mc::Wait(0.5f);
    if (BallShoot* shooter = BallShoot::Existing()) shooter->HideShooter();
    if (lihua_Transform) lihua_Transform->SetActive(true);
    co_await mc::Wait(0.8f);
    if (hei_dong2_Transform) hei_dong2_Transform->SetActive(true);
    co_await mc::Wait(0.5f);
    if (LevelCompleteAnim_Transform) LevelCompleteAnim_Transform->SetActive(false);
    co_await mc::Wait(1.5f);
    // The stars of the final score: the end bonus has been added by now, and a star it reaches counts.
    const int stars = StarsForScore(currentScore, targetScore);
    for (int i = 0; i < 3; ++i)
        if (!target_List[static_cast<size_t>(i)] && targetScore[static_cast<size_t>(i)] <= currentScore) {
            target_List[static_cast<size_t>(i)] = true;
            SetStar(i);
        }
    SoundManager::Instance()->PlayVoice(SoundType::yanhua);
    if (GameWinPanel* win = UIManager::Instance()->OpenUI<GameWinPanel>())
        win->OpenWinPanel(currentScore, stars);
    GameObjectGen::Instance()->CreateEffect(EffectType::Yanhua, {0, 0, 0}, 0);
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // A first win pays into the piggy bank without opening it over the win screen; the hall shows the
    // bank's fill, and the bank itself once a day.
    if (d.currentLevel == d.maxLevel) PiggyBank::Deposit(GameRoot::Instance()->LocalData(), kWinDeposit);
}
