#pragma once
// BallBase: the ball record every part of a level reads and changes (colour number, special kind, the
// path point the ball heads for, the switch of its joining trigger) and the ball's own look, timed buff,
// flight and contacts. CommonBall is a chain ball, ShootBall a shooter ball; both are pooled objects of
// GameObjectGen. The path controller owns the chain balls in its lists.
//
// Parts found by child name: "Quad" (the coloured picture), "Shadow", "ConnectTrigger" (the joining
// trigger), "Special"/"ItemIcon" (icon overlay), the own overlays "Snow", "qingting", "shitou", "tengman",
// "wenhao", "yanjiang", "thunder", "Buff"/"Anim" (timed-buff marker), "Trail" (flight trail).
#include <functional>
#include <string>
#include <vector>

#include "balls/BallSpecialType.h"
#include "balls/BallType.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "track/PathRules.h"

namespace mc {
class MeshRenderer;
class Collider;
}  // namespace mc
class BezierPathController;
class BallBase;

// A list of balls front first; entries read as null once their ball is destroyed.
using BallList = std::vector<mc::Ref<BallBase>>;

class BallBase : public mc::Behaviour {
public:
    MC_COMPONENT(BallBase)

    // Ball ids that are not colours.
    static constexpr int kUncolouredId = -1;  // not coloured yet
    static constexpr int kDragonflyId = -3;
    static constexpr int kStoneId = -4;

    // Fields in declaration order.
    float uvSpeed = 0.21f;  // texture widths per second
    BallType ballType = BallType::CommonBall;
    BallSpecialType ballSpecialType = BallSpecialType::None;
    mc::MeshRenderer* selfRender = nullptr;
    mc::Node* ConnectTrigger = nullptr;
    bool playuv = false;
    float flyTime = 1;
    float flySpeed = 1;
    mc::Vec3 nextPos;  // always an exact copy of a path point
    BezierPathController* bezierPathController = nullptr;
    int ballId = kUncolouredId;  // a colour 1 to 4, or one of the ids below
    int snowProtect = 0;
    bool isShoot = false;
    bool canTriggerConnect = false;
    bool moveForward = true;
    // Levels whose path crosses itself: the ball's parts are drawn nearer so crossings layer cleanly.
    std::vector<int> jiaoCha{PathRules::CrossingLevels()};
    bool isLight = false;

    // Index of nextPos in the path, kept beside it and checked against it before use (-1: unknown).
    int nextPosIndex = -1;

    void SetCanTriggerConnect(bool on);
    void SetBallSpecial_Type(BallSpecialType kind);
    bool IsThunder() const { return isThunder; }

    mc::Vec3 Position() const;
    void SetPosition(mc::Vec3 p);

    // Virtual operations.
    virtual void DeBuffBorken(BallSpecialType kind);
    // material: the name of a colour material ("ball_red").
    virtual void SetMat(const std::string& material, BezierPathController* controller, int id);
    virtual void StopRoutines();
    void Awake() override;
    virtual void Shoot(mc::Vec3 direction);
    void OnTriggerEnter(mc::Collider& other) override;
    virtual void CloseTrigger();
    virtual void UVAnim(bool play);
    virtual void ChangeBallType(BallType type);
    virtual void Rotate(bool forward);
    virtual void Rotate(bool forward, mc::Vec3 direction);
    virtual void ResetBall();
    virtual void SetLightBall();
    virtual void SetSkill_ThunderBall();

    void Update() override;
    // Timed buff: the kind for 8 s with a marker, an icon and a blink.
    void SetBuff(BallSpecialType kind);
    void RunDelay(float seconds, std::function<void()> callback);
    void JudgeJiaocha();
    // Shows the colour's symbol on the ball when the colour-blind setting is on and the ball has one of
    // the four colours; hides it otherwise. Run whenever the colour or the kind changes.
    void RefreshColorSign();

    static constexpr float kBuffMarkerTime = 1;
    static constexpr float kBuffBlinkStart = 5;
    static constexpr float kBuffTime = 8;

protected:
    bool isThunder = false;
    mc::Node* quad_ = nullptr;
    mc::Node* colorSign_ = nullptr;
    mc::Node* Part(const char* name) const;
    void ShowPart(const char* name, bool on) const;
    void setDebuff();
    mc::Routine DelayRun(float seconds, std::function<void()> callback);
    mc::Routine Cor_Blink();
    mc::Routine Cor_Fly(mc::Vec3 target);
    // The destruction sequence of lava and light balls.
    void DestroyBalls(const BallList& list, bool lightBall, bool stoppedMain);
    // Joining contact, shared by every kind of ball.
    void ConnectContact(BallBase* other);
};
