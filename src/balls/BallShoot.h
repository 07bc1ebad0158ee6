#pragma once
// BallShoot: the shooter in the middle of the level. It holds two shot balls (the current one, fired
// next, and the smaller next one), turns toward the point the player touches, fires along its facing
// and reloads from the colours still on the path, swaps its two balls, turns the current ball into a
// light ball or a thunder arrow, recolours both balls when one colour is left, and blows the wind skill.
// Input reaches it through the HUD (or the headless controls). A scene singleton.
#include <array>
#include <vector>

#include "balls/BallBase.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tween.h"
#include "frame/MonoSingleton.h"

namespace mc {
class Skeleton;
class Animator;
}  // namespace mc

class BallGen;

class BallShoot : public MonoSingleton<BallShoot> {
public:
    MC_COMPONENT(BallShoot)

    mc::Skeleton* skeletonAnimation = nullptr;
    std::vector<mc::Node*> ballPos;  // [0] current ball's place, [1] next ball's place
    mc::Animator* animtor = nullptr;
    BallList cuurentHaveBall;  // [0] current, [1] next
    float shootSpacing = 1;    // seconds from a shot until the next is allowed
    BezierPathController* pathController = nullptr;
    bool canshoot = true;
    std::vector<int> ballList{0, 1, 2, 3};
    bool lightball = false;
    mc::Node* NextBall = nullptr;
    mc::Node* ballRoot = nullptr;
    std::array<int, 2> BallIndex{0, 0};  // colour indices (colour number - 1)
    bool ballIsFly = false;
    mc::Tween Tweens;  // the last swap's growth

    static constexpr float kSwapGrowTime = 0.3f;
    static constexpr float kFlyGrace = 0.3f;  // a swap waits this long beyond shootSpacing after a shot

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Aims at a screen point (reference pixels, origin bottom left).
    void Click(mc::Vec3 screenPoint);
    // Aims along a world direction from the shooter (headless controls).
    void AimWorld(mc::Vec3 worldPoint);
    void Shoot();
    void RefreshBallIndex();
    int GetBallCurrentLive();
    void ChangeBallColor(int color);
    void GetLightBall();
    void GetSkillThunderBall();
    void Skill_Wind();
    void HideShooter();
    void Init();
    void PlayDelayRun(float delay, std::function<void()> callback);

    // The frame of the last aim by a touch (Click); the aim guide shows for the press that aimed.
    uint64_t lastClickFrame = 0;

    // The way a shot would fly now (the shooter's up axis).
    mc::Vec3 Facing() const;
    // The swap the HUD allows now.
    bool CanSwap() const;

private:
    mc::Routine Cor_DelayRun(float delay, std::function<void()> callback);
    void Appear(mc::Node* ball);
    BallGen* Gen() const;
};
