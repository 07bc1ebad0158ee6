/*
 * Plays named clips of one animation asset on a node, optionally blending from the clip before.
 * Play and CrossFade both go through StartClip, which loads the asset when needed and binds a
 * sampler; Advance then moves the clocks and applies the pose. The clip pointers come from the
 * loaded asset, so loading another one clears them.
 */
#include "engine/LegacyAnimation.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace mc {
namespace {
// Looping time folds back (length 2, t 5 gives 1), other time stops at the end (gives 2), and
// negative time reads as 0. A zero length returns early because fmod by zero is NaN.
float Wrap(const AnimClip& c, double t) {
    if (c.length <= 0) return 0;
    if (c.loop) return static_cast<float>(std::fmod(std::max(t, 0.0), static_cast<double>(c.length)));
    return static_cast<float>(std::min(std::max(t, 0.0), static_cast<double>(c.length)));
}
}  // namespace

void LegacyAnimation::Fields(FieldVisitor& v) {
    v.Field("asset", asset);
    v.Field("clip", clip);
    v.Field("playAutomatically", playAutomatically);
    v.Field("speed", speed);
    v.Field("unscaledTime", unscaledTime);
    bool on = enabled();
    v.Field("enabled", on);
    if (on != enabled()) SetEnabled(on);
}

bool LegacyAnimation::EnsureAsset() {
    if (asset.empty()) return false;
    if (!asset_ || loaded_ != asset) {
        loaded_ = asset;
        asset_ = AnimAsset::Load(asset);
        current_ = nullptr;
        fadeFrom_ = nullptr;
        playing_ = false;
    }
    return asset_ != nullptr;
}

void LegacyAnimation::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playAutomatically && !clip.empty()) Play();
}

bool LegacyAnimation::HasClip(const std::string& name) const {
    return asset_ && asset_->FindClip(name);
}

bool LegacyAnimation::StartClip(const std::string& name, float fade) {
    if (!EnsureAsset()) {
        Log::Warning("Animation on " + (node() ? node()->name : std::string("?")) +
                     " has no clips; cannot play " + name);
        return false;
    }
    const AnimClip* c = asset_->FindClip(name);
    if (!c) {
        Log::Warning("Animation " + asset + " has no clip " + name);
        return false;
    }
    // A fade needs a clip still playing; after Stop or a finished clip the new one starts at once.
    // The outgoing clip and its time are saved before current_ and time_ are overwritten below.
    if (fade > 0 && current_ && playing_) {
        fadeFrom_ = current_;
        fadeFromTime_ = time_;
        fadeSampler_.Bind(current_, node());
        fadeTime_ = 0;
        fadeDuration_ = fade;
    } else {
        fadeFrom_ = nullptr;
    }
    current_ = c;
    time_ = 0;
    playing_ = true;
    sampler_.Bind(c, node());
    return true;
}

bool LegacyAnimation::Play() {
    return Play(clip);
}
bool LegacyAnimation::Play(const std::string& name) {
    return StartClip(name, 0);
}
bool LegacyAnimation::CrossFade(const std::string& name, float fadeSeconds) {
    return StartClip(name, fadeSeconds);
}

void LegacyAnimation::Stop() {
    playing_ = false;
    fadeFrom_ = nullptr;
}

void LegacyAnimation::Advance(float dt) {
    if (!playing_ || !current_) return;
    time_ += dt * speed;
    const bool ends = !current_->loop && time_ >= current_->length - kAnimTimeEpsilon;
    if (ends) time_ = current_->length;
    if (fadeFrom_) {
        fadeFromTime_ += dt * speed;
        // Fade time ignores speed, so 0.15 s into a 0.3 s fade w is 0.5 at any speed. The outgoing
        // pose goes on first, as the new clip is blended over it by w.
        fadeTime_ += dt;
        fadeSampler_.Apply(Wrap(*fadeFrom_, fadeFromTime_));
        float w = fadeDuration_ > 0 ? static_cast<float>(std::min(1.0, fadeTime_ / fadeDuration_)) : 1.0f;
        sampler_.Apply(Wrap(*current_, time_), w);
        if (w >= 1.0f) fadeFrom_ = nullptr;
    } else {
        sampler_.Apply(Wrap(*current_, time_));
    }
    if (ends) {
        // Cleared before the callback, so a clip started inside it is not stopped again here.
        playing_ = false;
        fadeFrom_ = nullptr;
        if (onClipComplete) onClipComplete(current_->name);
    }
}

}  // namespace mc
