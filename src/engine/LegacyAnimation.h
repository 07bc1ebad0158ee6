#pragma once
// A clip player in the old style: named clips from an animation asset ("clips"), Play and CrossFade
// by name. A clip that does not loop stops at its end holding its last frame (IsPlaying turns
// false, onClipComplete runs). When enabled it plays the default clip if playAutomatically.
// Template fields: asset, clip (default clip), playAutomatically (true), speed (1), unscaledTime,
// enabled.
#include <functional>
#include <memory>
#include <string>

#include "engine/AnimAsset.h"
#include "engine/AnimSampler.h"
#include "engine/AnimatedComponent.h"
#include "engine/ComponentRegistry.h"

namespace mc {

class LegacyAnimation : public AnimatedComponent {
public:
    MC_COMPONENT(LegacyAnimation)
    std::string asset;
    std::string clip;
    bool playAutomatically = true;
    float speed = 1;
    std::function<void(const std::string& clip)> onClipComplete;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Advance(float dt) override;

    // The default clip / a named clip from its start; false (logged) for an unknown clip.
    bool Play();
    bool Play(const std::string& name);
    // Fades the named clip in over the given seconds while the current one fades out.
    bool CrossFade(const std::string& name, float fadeSeconds = 0.3f);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ && current_->name == name; }
    bool HasClip(const std::string& name) const;
    // The clip playing or last played ("" when none).
    std::string CurrentClip() const { return current_ ? current_->name : std::string(); }
    float Time() const { return static_cast<float>(time_); }

private:
    bool EnsureAsset();
    bool StartClip(const std::string& name, float fade);

    std::shared_ptr<const AnimAsset> asset_;
    std::string loaded_;
    const AnimClip* current_ = nullptr;
    double time_ = 0;
    bool playing_ = false;
    AnimSampler sampler_;
    const AnimClip* fadeFrom_ = nullptr;
    double fadeFromTime_ = 0;
    double fadeTime_ = 0;
    float fadeDuration_ = 0;
    AnimSampler fadeSampler_;
};

}  // namespace mc
