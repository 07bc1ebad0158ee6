/*
 * Runs the shooter: it aims at the touched point, fires the current ball and keeps a second one
 * waiting. Two parallel pairs hold the state, BallIndex with zero-based colour indices and
 * cuurentHaveBall with the ball objects; entry 0 is the current ball and entry 1 the next. Shoot
 * moves the indices up by one, draws a new colour from the balls still on the path and lets Init
 * build both objects anew. The flags canshoot, ballIsFly and lightball, reset partly by delayed
 * callbacks, decide when shooting and swapping are allowed.
 */
#include "balls/BallShoot.h"

#include <cmath>

#include "balls/AimGuide.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/ShootBall.h"
#include "engine/Animator.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "frame/TextNumber.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelEngine.h"
#include "path/RootCalls.h"

using mc::Vec3;

namespace {
// The appear sequence of a new current ball: scale tweens and rises of its local height, in turn.
struct AppearStep {
    // Selects which value counts: a rise uses height and ignores scale, any other step uses scale
    // and ignores height.
    bool rise;
    Vec3 scale;
    float height;
    float seconds;
};
// The steps add up to 0.25 s. The height overshoots to 1.23 before settling at 1.02, and the scale
// ends at exactly 1, the same size RefreshBallIndex grows a swapped ball to.
const AppearStep kAppear[] = {
    {false, {0.2f, 0.2f, 0.2f}, 0, 0.095f},
    {true, {}, 0.99f, 0.015f},
    {false, {0.2f, 0.4f, 0.2f}, 0, 0.045f},
    {true, {}, 0.78f, 0.015f},
    {false, {0.4f, 0.6f, 0.2f}, 0, 0.01f},
    {false, {0.5f, 0.7f, 0.2f}, 0, 0.005f},
    {true, {}, 0.99f, 0.005f},
    {false, {0.6f, 0.9f, 0.2f}, 0, 0.005f},
    {true, {}, 1.11f, 0.005f},
    {false, {0.7f, 1, 0.2f}, 0, 0.005f},
    {true, {}, 1.23f, 0.005f},
    {false, {0.85f, 1, 0.2f}, 0, 0.005f},
    {true, {}, 1.17f, 0.005f},
    {false, {1, 1, 1}, 0, 0.015f},
    {true, {}, 1.02f, 0.015f},
};
}  // namespace

void BallShoot::Fields(mc::FieldVisitor& v) {
    v.Field("shootSpacing", shootSpacing);
    v.Link("skeletonAnimation", skeletonAnimation);
    v.Link("ballPos", ballPos);
    v.Link("ballRoot", ballRoot);
}

void BallShoot::Awake() {
    SingletonAwake();
    animtor = node()->GetComponent<mc::Animator>();
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, "appear", false);
}

BallGen* BallShoot::Gen() const {
    return BallGen::Existing();
}

void BallShoot::Start() {
    pathController = BezierPathController::Existing();
    if (!node()->GetComponent<AimGuide>()) node()->AddComponent<AimGuide>();
    // The shooter stands on the level's shooting place.
    if (pathController && pathController->mapRoot)
        if (mc::Node* place = pathController->mapRoot->FindChild("Shoot")) {
            Vec3 p = place->Position();
            Vec3 own = node()->Position();
            // Only x and y come from the level; the shooter keeps its own z and with it its
            // drawing depth.
            node()->SetPosition(Vec3(p.x, p.y, own.z));
        }
    if (RootCalls::CurrentLevel() == 1) {
        // Level 1 opens with fixed colours: indices 2 and 1 become ball ids 3 and 2.
        BallIndex = {2, 1};
    } else {
        const int colours = Gen() ? Gen()->currentLevelColorNum : 3;
        BallIndex[0] = mc::Random::Range(0, colours);
        BallIndex[1] = mc::Random::Range(0, colours);
    }
    Init();
}

// Creates the current ball (i = 0) and the waiting one (i = 1) from BallIndex. It only appends to
// cuurentHaveBall and overwrites NextBall, so a caller must first empty the list and give the old
// waiting ball back, as Shoot does.
void BallShoot::Init() {
    for (int i = 0; i < 2; ++i) {
        mc::Node* obj = GameObjectGen::Instance()->CreateGameObjectRepeat("ShootBall", ballRoot);
        if (!obj) continue;
        obj->SetAsFirstSibling();
        obj->SetActive(true);
        if (i < static_cast<int>(ballPos.size()) && ballPos[static_cast<size_t>(i)])
            obj->SetPosition(ballPos[static_cast<size_t>(i)]->Position());
        if (i == 1) {
            obj->localScale = Vec3(0.5f, 0.5f, 0.5f);
            NextBall = obj;
        } else {
            obj->localEulerAngles = Vec3(0, 0, 180);
            obj->localScale = Vec3(0.25f, 0.25f, 0.25f);
            Appear(obj);
        }
        BallBase* ball = obj->GetComponent<BallBase>();
        if (!ball) continue;
        const int index = BallIndex[static_cast<size_t>(i)];
        // Materials are looked up by the zero-based index, while the ball id counts from 1, hence
        // index + 1.
        ball->SetMat(Gen() ? Gen()->GetMatCom(index) : std::string(), pathController, index + 1);
        ball->SetBallSpecial_Type(BallSpecialType::None);
        cuurentHaveBall.emplace_back(ball);
    }
}

// The steps are appended to one sequence and so play one after another, with scaling and rising
// never at the same time.
void BallShoot::Appear(mc::Node* ball) {
    mc::Sequence seq = mc::Tweens::NewSequence();
    for (const AppearStep& s : kAppear) {
        if (s.rise)
            seq.Append(mc::Tweens::LocalMoveY(ball, s.height, s.seconds));
        else
            seq.Append(mc::Tweens::Scale(ball, s.scale, s.seconds));
    }
}

Vec3 BallShoot::Facing() const {
    return node()->Up();
}

// Clicks outside the Running state change nothing, not even lastClickFrame.
void BallShoot::Click(Vec3 screenPoint) {
    if (GameManager::Instance()->gameState != GameState::Running) return;
    lastClickFrame = mc::Time::frameCount;
    AimWorld(LevelEngine::ScreenToWorldPoint(screenPoint));
}

void BallShoot::AimWorld(Vec3 w) {
    Vec3 own = node()->Position();
    Vec3 d = Vec3(w.x - own.x, w.y - own.y, 0).Normalized();
    // A touch exactly on the shooter has no direction, so the old rotation stays.
    if (d.x == 0 && d.y == 0) return;
    // The shooter's up axis points at the touched place.
    node()->SetRotationZ(std::atan2(d.y, d.x) * mc::kRad2Deg - 90);
}

// Fires the current ball and reloads. canshoot closes the gate first and reopens after
// shootSpacing; ballIsFly lasts kFlyGrace longer and holds back swapping through CanSwap.
void BallShoot::Shoot() {
    GameManager* gm = GameManager::Instance();
    if (gm->gameState != GameState::Running || gm->game_complete || !canshoot) return;
    if (cuurentHaveBall.empty() || !cuurentHaveBall[0]) return;
    canshoot = false;
    BallBase* B = cuurentHaveBall[0].get();
    ballIsFly = true;
    B->Shoot(Facing());
    HudCalls::PlayVoice(SoundClips::shootball2);
    lightball = false;
    if (auto* sb = dynamic_cast<ShootBall*>(B)) {
        if (sb->Trail)
            sb->Trail->SetActive(true);
        else if (mc::Node* t = sb->node()->FindDeep("Trail"))
            t->SetActive(true);
    }
    PlayDelayRun(shootSpacing, [this] { canshoot = true; });
    // The list is dropped without recycling the fired ball, which is still in flight. The waiting
    // object does go back to the pool: only its colour moves on, through BallIndex, to the new
    // current ball that Init makes.
    cuurentHaveBall.clear();
    if (NextBall) GameObjectGen::Instance()->RecycleGameObject(NextBall, "ShootBall");
    NextBall = nullptr;
    BallIndex[0] = BallIndex[1];
    BallIndex[1] = GetBallCurrentLive();
    Init();
    PlayDelayRun(shootSpacing + kFlyGrace, [this] { ballIsFly = false; });
    if (animtor) animtor->Play("Shoot");
    if (skeletonAnimation) skeletonAnimation->SetAnimation(1, "shot", false);
}

// Picks a colour index from those the path controller reports as live, so the new ball matches
// something on the path. A colour listed several times is more likely. With nothing left, it is
// any of the level's colours.
int BallShoot::GetBallCurrentLive() {
    std::vector<int> live = pathController ? pathController->GetBallCurrentLiveList() : std::vector<int>{};
    // The list holds colour indices (ball id - 1); dragonflies and stones give no colour.
    auto noColour = [](int index) {
        // For example, index -4 gives id -3, the dragonfly, and is removed.
        const int id = index + 1;
        return id == BallBase::kDragonflyId || id == BallBase::kStoneId;
    };
    live.erase(std::remove_if(live.begin(), live.end(), noColour), live.end());
    if (!live.empty()) return live[static_cast<size_t>(mc::Random::Range(0, static_cast<int>(live.size())))];
    return mc::Random::Range(0, Gen() ? Gen()->currentLevelColorNum : 3);
}

// A light ball, a ball in flight or a running reload blocks the swap, as does a missing second
// ball.
bool BallShoot::CanSwap() const {
    return canshoot && !lightball && !ballIsFly && GameManager::Instance()->gameState == GameState::Running &&
           cuurentHaveBall.size() >= 2;
}

// Swaps the current and the waiting ball. It checks only that both exist; the other conditions are
// in CanSwap.
void BallShoot::RefreshBallIndex() {
    if (cuurentHaveBall.size() < 2 || !cuurentHaveBall[0] || !cuurentHaveBall[1]) return;
    // Stops the grow tween of the previous swap; otherwise it would go on enlarging a ball that
    // now has to wait at half size.
    Tweens.Kill();
    std::swap(BallIndex[0], BallIndex[1]);
    std::swap(cuurentHaveBall[0], cuurentHaveBall[1]);
    mc::Node* cur = cuurentHaveBall[0]->node();
    cur->localScale = Vec3(0.1f, 0.1f, 0.1f);
    Tweens = mc::Tweens::Scale(cur, Vec3(1, 1, 1), kSwapGrowTime);
    if (!ballPos.empty() && ballPos[0]) cur->SetPosition(ballPos[0]->Position());
    mc::Node* next = cuurentHaveBall[1]->node();
    next->localScale = Vec3(0.5f, 0.5f, 0.5f);
    if (ballPos.size() > 1 && ballPos[1]) next->SetPosition(ballPos[1]->Position());
    // Shoot recycles whatever NextBall points to, so it must follow the swap, or the wrong ball
    // would be returned to the pool.
    NextBall = next;
}

// Takes a colour number from 1. Both indices are set as well, so the new colour also survives the
// next reload, which builds its current ball from BallIndex[1].
void BallShoot::ChangeBallColor(int color) {
    BallIndex[0] = BallIndex[1] = color - 1;
    for (auto& b : cuurentHaveBall)
        if (b) b->SetMat(Gen() ? Gen()->GetMatCom(color - 1) : std::string(), pathController, color);
}

// The lightball flag keeps the ball from being swapped away until Shoot clears it.
void BallShoot::GetLightBall() {
    if (cuurentHaveBall.empty()) return;
    lightball = true;
    if (cuurentHaveBall[0]) cuurentHaveBall[0]->SetLightBall();
}

void BallShoot::GetSkillThunderBall() {
    if (cuurentHaveBall.empty() || !cuurentHaveBall[0]) return;
    cuurentHaveBall[0]->SetSkill_ThunderBall();
}

// Blows every second ball off the path towards the shooter, then rejoins what is left. The Ready
// state blocks aiming and shooting while the balls fly.
void BallShoot::Skill_Wind() {
    HudCalls::PlayVoice(SoundClips::wind);
    GameManager::Instance()->gameState = GameState::Ready;
    if (mc::Node* wind = GameObjectGen::Instance()->CreateGameObject("skill_wind", node())) {
        Vec3 p = node()->Position();
        wind->SetPosition(Vec3(p.x, p.y, -2));
    }
    BezierPathController* path = pathController ? pathController : BezierPathController::Existing();
    if (!path) return;
    bool fired = false;
    const Vec3 target = node()->Position();
    // Works on a copy of the list, since SplitBallList changes the controller's lists. Starting at
    // index 1, a group of five loses its second and fourth ball, and a single ball stays.
    // Splitting waits until all the balls are picked, so the indices stay valid.
    auto blow = [&](const BallList& list) {
        BallList W;
        for (size_t i = 1; i < list.size(); i += 2) {
            BallBase* b = list[i].get();
            if (!b) continue;
            b->CloseTrigger();
            W.emplace_back(b);
            // The flag is shared by all calls of blow: once TriggerDestroySpecialBalls has
            // returned true, no later ball is passed to either of the two triggers.
            if (!fired) {
                BallList one{mc::Ref<BallBase>(b)};
                path->TriggerDestroyQingtingBalls(one, 2);
                fired = path->TriggerDestroySpecialBalls(one, 2);
            }
            // The reference reads as null if the ball's node is destroyed during the flight, so
            // the callback then does nothing.
            mc::Ref<mc::Node> ref(b->node());
            mc::Tweens::Move(b->node(), target, 1.5f).OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
        }
        for (auto& b : W)
            if (b) path->SplitBallList(b.get());
    };
    blow(BallList(path->balls));
    // The groups as they stand after the main chain was blown apart.
    std::vector<std::shared_ptr<BallList>> groups = path->forwardBalls;
    for (auto& g : groups)
        if (!g->empty()) blow(BallList(*g));
    // The 2 s outlast the 1.5 s flight, so the blown balls have arrived and are hidden. The
    // joining triggers are then removed and set up again for the new gaps before the chains start
    // to move.
    PlayDelayRun(2, [this] {
        GameManager::Instance()->gameState = GameState::Running;
        if (BezierPathController* p = pathController ? pathController : BezierPathController::Existing()) {
            p->RemoveConnectTriggerAll();
            p->AddConnectTriggerAll();
            p->StartMove();
        }
    });
}

void BallShoot::HideShooter() {
    node()->SetActive(false);
}

void BallShoot::PlayDelayRun(float delay, std::function<void()> callback) {
    StartRoutine(Cor_DelayRun(delay, std::move(callback)));
}

mc::Routine BallShoot::Cor_DelayRun(float delay, std::function<void()> callback) {
    co_await mc::Wait(delay);
    if (callback) callback();
}
