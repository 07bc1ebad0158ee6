#pragma once
// A state-machine animator driven by a controller asset (AnimAsset.h: states, bool and trigger
// parameters, transitions). Each frame it takes the first matching transition, advances the state's
// clip by dt × speed × the state's speed and writes it to the node and its descendants.
//
// Enabling the animator (or activating its node) starts over: default state, parameters at their
// start values. Play restarts a state from the given normalized time. A state that does not loop
// holds its last frame when it ends, raises onStateComplete once and then moves to its "next" state
// if it has one. Template fields: controller, speed (1), unscaledTime (false), enabled.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/AnimAsset.h"
#include "engine/AnimSampler.h"
#include "engine/AnimatedComponent.h"
#include "engine/ComponentRegistry.h"

namespace mc {

class Animator : public AnimatedComponent {
public:
    MC_COMPONENT(Animator)
    std::string controller;  // animation asset name
    float speed = 1;
    // Called when a state that does not loop reaches its end (with the state's name).
    std::function<void(const std::string& state)> onStateComplete;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Advance(float dt) override;

    // Switches to a state at once (false, with a log line, when the controller has no such state).
    bool Play(const std::string& state, float normalizedTime = 0);
    // Switches with a cross-fade of the given seconds.
    bool CrossFade(const std::string& state, float seconds, float normalizedTime = 0);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Restarts from the default state with the parameters' start values.
    void Rebind();
    // Loads another controller (and rebinds).
    void SetController(const std::string& assetName);

    bool HasState(const std::string& state) const;
    const std::string& CurrentState() const { return state_; }
    bool IsInState(const std::string& state) const { return state_ == state; }
    // In that state and not yet at its end (a looping state always plays).
    bool IsPlaying(const std::string& state) const;
    // Time in the state over its clip length (past 1 for a looping state in its later rounds).
    float NormalizedTime() const;
    const AnimAsset* Asset() const { return asset_.get(); }

private:
    bool EnsureAsset();
    bool Enter(const std::string& state, float normalizedTime, float fade);
    void Sample();

    std::shared_ptr<const AnimAsset> asset_;
    std::string loadedController_;
    std::map<std::string, bool> params_;
    std::string state_;
    const AnimAsset::State* current_ = nullptr;
    double time_ = 0;  // seconds in the state
    bool finished_ = false;
    unsigned entered_ = 0;  // counts state entries (handlers that switch state are noticed)
    AnimSampler sampler_;
    // Cross-fade from the previous state.
    AnimSampler fadeSampler_;
    const AnimAsset::State* fadeFrom_ = nullptr;
    double fadeFromTime_ = 0;
    double fadeTime_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace mc
