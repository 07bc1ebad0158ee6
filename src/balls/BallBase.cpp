/*
 * Runs one ball's look, timed effects, flight and contacts. SetMat and SetBallSpecial_Type set its
 * id and kind, switch the named child parts to match and end by refreshing the colour sign.
 * Delays, blinking and flight are routines on the ball itself, so StopRoutines ends them together.
 * A contact goes from OnTriggerEnter through ConnectContact to the path controller, while
 * DestroyBalls takes a whole list off the path, scores it and restarts the chain where needed.
 * Awake must come first, because it finds the parts that the other methods switch.
 */
#include "balls/BallBase.h"

#include <algorithm>

#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameSettings.h"
#include "frame/MathTool.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelEngine.h"
#include "path/RootCalls.h"

using mc::Vec3;

namespace {
constexpr float kFlightTime = 2.0f;    // a fired ball flies at most this long
constexpr float kFlightReach = 45.0f;  // target point distance along the shot
constexpr float kBoltDepth = -1.0f;    // the thunder-arrow bolt is drawn over the balls
constexpr float kFlightSpread = 2.5f;  // growth per second of the target's scale about the origin
// Twenty steps of 0.15 s make the blink last 3 s.
constexpr int kBlinkCount = 20;
constexpr float kBlinkInterval = 0.15f;
}  // namespace

// Gives null when there is no node or no part of that name. ShowPart then does nothing, so a ball
// may lack a part.
mc::Node* BallBase::Part(const char* name) const {
    return node() ? node()->FindDeep(name) : nullptr;
}

void BallBase::ShowPart(const char* name, bool on) const {
    if (mc::Node* n = Part(name)) n->SetActive(on);
}

Vec3 BallBase::Position() const {
    return node()->Position();
}

void BallBase::SetPosition(Vec3 p) {
    node()->SetPosition(p);
}

void BallBase::SetCanTriggerConnect(bool on) {
    canTriggerConnect = on;
    if (ConnectTrigger) ConnectTrigger->SetActive(on);
}

void BallBase::Awake() {
    snowProtect = 0;
    ballSpecialType = BallSpecialType::None;
    ConnectTrigger = Part("ConnectTrigger");
    quad_ = Part("Quad");
    colorSign_ = Part("ColorSign");
    // Needs quad_, so it comes after the lookup above.
    selfRender = LevelEngine::FindMesh(quad_);
    ShowPart("Buff", false);
    if (ConnectTrigger) ConnectTrigger->SetActive(false);
    UVAnim(true);
    JudgeJiaocha();
}

// The shift adds to each part's present depth, so a second call on the same ball would move the
// parts twice as far.
void BallBase::JudgeJiaocha() {
    const int level = RootCalls::CurrentLevel();
    if (std::find(jiaoCha.begin(), jiaoCha.end(), level) == jiaoCha.end()) return;
    // Crossing levels: the parts come nearer so a ball on the upper pass covers the track below.
    for (mc::Node* child : node()->Children()) {
        // The contact trigger keeps its place, since moving it in depth would take it away from
        // the triggers of other balls.
        if (child->name == "ConnectTrigger") continue;
        // The steps of 0.001 keep the drawing order: Shadow moves least, Quad a little nearer and
        // the other parts nearest.
        float d = child->name == "Quad" ? -0.554f : child->name == "Shadow" ? -0.553f : -0.555f;
        child->localPosition = Vec3(0, 0, child->localPosition.z + d);
    }
}

void BallBase::Update() {
    if (!playuv || !quad_ || !LevelEngine::HasMaterial(quad_)) return;
    // Without a controller this is false, and the texture scrolls the backward way.
    moveForward = bezierPathController && bezierPathController->moveState == MoveState::forward;
    float x = LevelEngine::TextureOffsetX(quad_);
    if (moveForward) {
        x -= mc::Time::deltaTime * uvSpeed;
        // The offset stays within -1 to 1: passing one end jumps to the other, two whole units
        // away, which looks the same on a repeating texture.
        if (x < -1) x = 1;
    } else {
        x += mc::Time::deltaTime * uvSpeed;
        if (x > 1) x = -1;
    }
    LevelEngine::SetTextureOffsetX(quad_, x);
}

void BallBase::UVAnim(bool play) {
    playuv = play;
}

void BallBase::SetMat(const std::string& material, BezierPathController* controller, int id) {
    bezierPathController = controller;
    LevelEngine::SetMaterial(quad_, material);
    // The id must be set before the refresh, which picks the sign from it.
    ballId = id;
    RefreshColorSign();
}

void BallBase::RefreshColorSign() {
    if (!colorSign_) return;
    GameSettings& settings = GameSettings::Instance();
    settings.EnsureLoaded();
    // Signs exist for ids 1 to 4. The quad check also keeps the sign off a ball whose quad is
    // hidden, as the qingting kind does.
    const bool show = settings.colorBlind && ballId >= 1 && ballId <= 4 && quad_ && quad_->ActiveSelf();
    if (show) LevelEngine::SetSprite(colorSign_, "ball_sign_" + std::to_string(ballId));
    colorSign_->SetActive(show);
}

void BallBase::StopRoutines() {
    // Hidden here because the delay that would hide the marker is stopped with the rest.
    ShowPart("Buff", false);
    StopAllRoutines();
}

void BallBase::SetBallSpecial_Type(BallSpecialType kind) {
    ballSpecialType = kind;
    // Switched on first, because an earlier qingting kind may have hidden it; the qingting case
    // below hides it again.
    if (quad_) quad_->SetActive(true);
    switch (kind) {
        case BallSpecialType::None:
            ShowPart("Special", false);
            break;
        case BallSpecialType::snow:
            ShowPart("Special", false);
            ShowPart("Snow", true);
            break;
        case BallSpecialType::qingting:
            ShowPart("qingting", true);
            if (quad_) quad_->SetActive(false);
            ShowPart("Special", false);
            // This overwrites the colour id, and a later change to None does not bring it back.
            ballId = kDragonflyId;
            break;
        case BallSpecialType::shitou:
            ballId = kStoneId;
            ShowPart("shitou", true);
            break;
        case BallSpecialType::thunder:
        case BallSpecialType::tengman:
        case BallSpecialType::wenhao:
        case BallSpecialType::yanjiang:
            ShowPart(BallSpecialTypeName(kind).c_str(), true);
            break;
        default:
            ShowPart("Special", true);
            LevelEngine::SetSprite(Part("Special/ItemIcon"), BallSpecialTypeName(kind));
            break;
    }
    setDebuff();
    // Comes last, as the cases above may have changed both the id and the quad's visibility that
    // the sign depends on.
    RefreshColorSign();
}

void BallBase::setDebuff() {
    // Hides the overlays of the other kinds, so that a change from tengman to None, for example,
    // removes the tengman part.
    for (BallSpecialType k : {BallSpecialType::shitou, BallSpecialType::tengman, BallSpecialType::wenhao,
                              BallSpecialType::yanjiang})
        if (k != ballSpecialType) ShowPart(BallSpecialTypeName(k).c_str(), false);
}

void BallBase::DeBuffBorken(BallSpecialType kind) {
    switch (kind) {
        case BallSpecialType::shitou:
            // The stone stops taking part in contacts.
            LevelEngine::SetColliderEnabled(node(), false);
            if (ConnectTrigger) ConnectTrigger->SetActive(false);
            break;
        case BallSpecialType::wenhao:
            LevelEngine::PlayAnimatorState(Part("wenhao"), "wenhao");
            // The kind stays wenhao for one second while the animation plays; only then is its
            // part hidden.
            RunDelay(1, [this] { SetBallSpecial_Type(BallSpecialType::None); });
            break;
        case BallSpecialType::tengman: {
            SetBallSpecial_Type(BallSpecialType::None);
            mc::Node* parent = bezierPathController ? bezierPathController->node() : nullptr;
            // The effect hangs on the path's node rather than on the ball, so it does not go away
            // with the ball.
            if (mc::Node* fx = GameObjectGen::Instance()->CreateGameObject("vines_bomb", parent))
                fx->SetPosition(Position());
            break;
        }
        default:
            break;
    }
}

// The kind counts from this call on, but its lasting icon appears only when the Buff marker goes.
// All three delays are measured from this call, not from one another, so their order rests on the
// three constants.
void BallBase::SetBuff(BallSpecialType kind) {
    ShowPart("Buff", true);
    ballSpecialType = kind;
    const std::string name = BallSpecialTypeName(kind);
    LevelEngine::SetSprite(Part("Buff/Anim"), name);
    // An earlier blink may have left the icon partly transparent.
    LevelEngine::SetSpriteAlpha(Part("Special/ItemIcon"), 1);
    RunDelay(kBuffMarkerTime, [this, kind] {
        ShowPart("Buff", false);
        SetBallSpecial_Type(kind);
    });
    RunDelay(kBuffBlinkStart, [this] {
        LevelEngine::SetAnimatorSpeed(Part("Special"), 2);
        StartRoutine(Cor_Blink());
    });
    RunDelay(kBuffTime, [this] {
        // The buff ends by itself here; the animator speed raised for the blink is then put back
        // to normal.
        SetBallSpecial_Type(BallSpecialType::None);
        LevelEngine::SetAnimatorSpeed(Part("Special"), 1);
    });
}

mc::Routine BallBase::Cor_Blink() {
    for (int i = 0; i < kBlinkCount; ++i) {
        mc::Node* icon = Part("Special/ItemIcon");
        float a = LevelEngine::SpriteAlpha(icon);
        // From 1 the alpha goes to 0.5, then 0.75, then 0.5 and so on; the twentieth step leaves
        // it at 0.75. These values are exact in a float, so comparing with == works.
        LevelEngine::SetSpriteAlpha(icon, a == 1.0f || a == 0.75f ? 0.5f : 0.75f);
        co_await mc::Wait(kBlinkInterval);
    }
}

void BallBase::RunDelay(float seconds, std::function<void()> callback) {
    StartRoutine(DelayRun(seconds, std::move(callback)));
}

mc::Routine BallBase::DelayRun(float seconds, std::function<void()> callback) {
    co_await mc::Wait(seconds);
    if (callback) callback();
}

void BallBase::Rotate(bool forward) {
    if (!quad_) return;
    // Forward, the quad faces nextPos; backward, it faces directly away from it.
    Vec3 d = forward ? nextPos - quad_->Position() : Position() - nextPos;
    quad_->SetRotationZ(MathTool::GetAngleForXAxis(d.Normalized()));
}

void BallBase::Rotate(bool forward, Vec3 direction) {
    if (!quad_) return;
    // The given direction counts only when not moving forward. Unlike the other overload, the
    // result is turned by half a circle.
    float a = forward ? MathTool::GetAngleForXAxis((nextPos - quad_->Position()).Normalized())
                      : MathTool::GetAngleForXAxis(direction.Normalized());
    quad_->SetRotationZ(a + 180);
}

void BallBase::ChangeBallType(BallType type) {
    ballType = type;
    ShowPart("Trail", false);
}

void BallBase::CloseTrigger() {
    canTriggerConnect = false;
    LevelEngine::SetColliderEnabled(node(), false);
    if (ConnectTrigger) ConnectTrigger->SetActive(false);
}

// Turns contacts off and clears the kind and its marks before the node is deactivated, so that
// none of them shows at the next activation.
void BallBase::ResetBall() {
    snowProtect = 0;
    moveForward = true;
    SetCanTriggerConnect(false);
    ballType = BallType::CommonBall;
    ballSpecialType = BallSpecialType::None;
    ShowPart("Snow", false);
    ShowPart("Special", false);
    node()->SetActive(false);
}

// Must be called before Shoot, which reads the flag once to choose the sound.
void BallBase::SetLightBall() {
    isLight = true;
}

// Must be called before Shoot, which then sends out a bolt and leaves the ball itself where it is.
void BallBase::SetSkill_ThunderBall() {
    isThunder = true;
}

// ---- firing ------------------------------------------------------------------------------------------

void BallBase::Shoot(Vec3 direction) {
    isShoot = true;
    if (BallGen* gen = BallGen::Existing()) node()->SetParent(gen->node(), true);
    if (isLight) HudCalls::PlayVoice(SoundClips::lightbomb);
    if (isThunder) {
        HudCalls::PlayVoice(SoundClips::thunderArrow);
        BezierPathController* path = bezierPathController;
        mc::Node* parent = path ? path->node() : nullptr;
        if (mc::Node* bolt = GameObjectGen::Instance()->CreateGameObject("skill_lightning", parent)) {
            Vec3 p = Position();
            bolt->SetPosition(Vec3(p.x, p.y, kBoltDepth));
            bolt->LookAlong2D(-direction);
            // The bolt is drawn over the field, but its triggers sweep the plane the balls roll in:
            // at the bolt's depth they would pass over every ball.
            std::vector<mc::SphereCollider*> sweeps;
            bolt->GetComponentsInChildren(sweeps, true);
            for (mc::SphereCollider* s : sweeps) {
                Vec3 c = s->WorldCenter();
                // The centre is stored in the node's own space, so the world point, with its depth
                // replaced by the ball's, is converted back.
                s->center = s->node()->InverseTransformPoint(Vec3(c.x, c.y, p.z));
            }
        }
        // Play stops for the two seconds of the bolt, and isPlaySkill marks that time on the path.
        GameManager::Instance()->gameState = GameState::Ready;
        ShowPart("lightning_qiu", false);
        if (path) path->isPlaySkill = true;
        // The ball hosts this delay, so calling StopRoutines on it before the two seconds are over
        // would cancel the resume.
        RunDelay(2, [this] {
            GameManager::Instance()->gameState = GameState::Running;
            if (BezierPathController* p = bezierPathController) {
                // Contact triggers are set up afresh before the chain moves, to fit the balls that
                // are left after the bolt.
                p->RemoveConnectTriggerAll();
                p->AddConnectTriggerAll();
                p->StartMove();
                p->isPlaySkill = false;
            }
            // Destroyed last, since the steps above still read this ball's controller.
            mc::World::Get().Destroy(node());
        });
        return;
    }
    StartRoutine(Cor_Fly(Position() + direction * kFlightReach));
}

mc::Routine BallBase::Cor_Fly(Vec3 target) {
    const Vec3 start = Position();
    float t = 0;
    float beishu = 1;
    while (t < kFlightTime) {
        t += mc::Time::deltaTime;
        // The fraction reaches 1 after 2 s while the target itself moves outward, so the ball
        // speeds up. From a start at the origin, after 1 s the fraction is 0.5 and the scale about
        // 3.5, which gives 45 * 3.5 * 0.5, or about 79 units.
        SetPosition(Vec3::Lerp(start, target * beishu, std::min(t * 0.5f, 1.0f)));
        // Grown after the move, so each frame uses the scale of the frame before and the first
        // uses 1.
        beishu += mc::Time::deltaTime * kFlightSpread;
        co_await mc::EndOfFrame();
    }
}

// ---- contacts ----------------------------------------------------------------------------------------

void BallBase::OnTriggerEnter(mc::Collider& other) {
    // Colliders on nodes without a BallBase give null, which ConnectContact drops.
    BallBase* ob = other.node() ? other.node()->GetComponent<BallBase>() : nullptr;
    ConnectContact(ob);
}

void BallBase::ConnectContact(BallBase* other) {
    // Both balls must have contacts switched on, and a ball still of type ShootBall is not joined
    // this way.
    if (!canTriggerConnect || !other || other->ballType == BallType::ShootBall || !other->canTriggerConnect)
        return;
    if (bezierPathController) bezierPathController->ConnectBallList(this, other);
}

void BallBase::DestroyBalls(const BallList& list, bool lightBall, bool stoppedMain) {
    BezierPathController* path =
        bezierPathController ? bezierPathController : BezierPathController::Existing();
    if (!path) return;
    // Every ball is split off the path before any is destroyed, so the special effects and the
    // removal below work on a list already cut out of the chain.
    for (auto& b : list)
        if (b) path->SplitBallList(b.get());
    // Called while the balls still exist, as it reads the list. Its result decides below whether
    // the chain is restarted here.
    const bool fired = path->TriggerDestroySpecialBallsAndLianxiao(list, false);
    Vec3 last;
    for (auto& r : list) {
        BallBase* b = r.get();
        if (!b) continue;
        const Vec3 pos = b->Position();
        HudCalls::SetCurrentScore(10, pos);
        if (lightBall) GameObjectGen::Instance()->CreateEffect(EffectType::BallBroken, pos, b->ballId);
        if (mc::Node* n = GameObjectGen::Instance()->CreateGameObjectRepeat("ScoreText", path->node()))
            if (auto* st = n->GetComponent<ScoreText>()) st->Show(10.0f, pos);
        // Ends as the nextPos of the last ball that is not null, which the win check receives.
        last = b->nextPos;
        path->AddMissionNums(b->ballId);
        mc::World::Get().Destroy(b->node());
    }
    if (lightBall) path->TriggerBoneBallCanDestroy();
    HudCalls::PlayVoice(SoundClips::lightbomb2);
    // A won level returns here, so the chain is not set moving again.
    if (path->JudgeGameWin(last)) return;
    const bool g = path->TriggerBallsIsNullForwardNotNull(true);
    // An ordinary match restarts the chain unless something fired. A light ball does so only if it
    // had stopped the main chain; otherwise the movement is left as it is.
    if (!fired && (!lightBall || stoppedMain)) {
        // A chain rolling back must go on rolling back, so it is resumed instead of being started
        // forward.
        if (path->moveState != MoveState::backward)
            path->StartMove();
        else
            path->ResumeBack();
    }
    // The removal changed where the lists end, so the contact triggers are rebuilt, except when
    // the call above returned true.
    if (!g) {
        path->RemoveConnectTriggerAll();
        path->AddConnectTriggerAll();
    }
}
