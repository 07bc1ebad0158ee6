#pragma once
// LoadUIPanel: the loading curtain shown before a level. StartShow() closes the curtain, and 2.1 s
// later a bomb bursts on it ("Bomb_Picture" playing "baozha"); 1 s after that the curtain opens on the
// level. It sits at the top of the title scene with a canvas of its own, so it survives the scene load
// it covers.
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

namespace mc {
class Animator;
class Skeleton;
}  // namespace mc

class LoadUIPanel : public MonoSingleton<LoadUIPanel> {
public:
    MC_COMPONENT(LoadUIPanel)
    mc::Animator* animator = nullptr;
    mc::Node* mask = nullptr;
    mc::Skeleton* skeletonGraphic = nullptr;
    mc::Node* bombEffect_Root = nullptr;
    mc::Node* bombEffect = nullptr;

    static constexpr float kBurstDelay = 2.1f;  // curtain closed -> bomb bursts
    static constexpr float kOpenDelay = 1.0f;   // bomb bursts -> curtain opens

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void StartShow();

private:
    mc::Routine Cor_Show();
    mc::RoutineHandle show_;
};
