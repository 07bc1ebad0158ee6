/*
 * Plays clips chosen by a state machine and writes them to the node through two samplers, one for
 * the current state and one for the state being faded out. Advance works in a fixed order: take a
 * transition, move the clocks, sample, then report a clip's end. Enter switches states and binds
 * the samplers; it needs the asset that EnsureAsset loads.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace mc {
namespace {
// Maps running time onto the clip: with length 2, time 5 gives 1 when looping and 2 when not.
// Negative time in a loop counts back from the end, so -0.5 gives 1.5.
float ClipTime(const AnimClip& clip, double t) {
    if (clip.length <= 0) return 0;
    if (clip.loop) {
        double r = std::fmod(t, static_cast<double>(clip.length));
        return static_cast<float>(r < 0 ? r + clip.length : r);
    }
    return static_cast<float>(std::min(std::max(t, 0.0), static_cast<double>(clip.length)));
}
}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("speed", speed);
    v.Field("unscaledTime", unscaledTime);
    // The visitor works on a copy, so SetEnabled runs only when the value really changed.
    bool on = enabled();
    v.Field("enabled", on);
    if (on != enabled()) SetEnabled(on);
}

void Animator::OnEnable() {
    AnimatedComponent::OnEnable();
    Rebind();
}

bool Animator::EnsureAsset() {
    if (controller.empty()) return false;
    // State pointers refer into the asset, so a reload clears them. After a failed load asset_ is
    // null and the next call tries again.
    if (!asset_ || loadedController_ != controller) {
        loadedController_ = controller;
        asset_ = AnimAsset::Load(controller);
        state_.clear();
        current_ = nullptr;
        fadeFrom_ = nullptr;
        params_.clear();
        if (asset_)
            for (auto& [n, p] : asset_->parameters) params_[n] = p.value;
    }
    return asset_ != nullptr;
}

void Animator::Rebind() {
    // Dropping the asset forces the reset in EnsureAsset even for the same controller, which
    // restores the parameters' start values.
    asset_.reset();
    loadedController_.clear();
    if (!EnsureAsset()) return;
    Enter(asset_->defaultState, 0, 0);
}

void Animator::SetController(const std::string& assetName) {
    controller = assetName;
    Rebind();
}

bool Animator::Enter(const std::string& state, float normalizedTime, float fade) {
    const AnimAsset::State* s = asset_ ? asset_->FindState(state) : nullptr;
    if (!s) return false;
    // The outgoing state and its time must be saved before they are overwritten below. A fade
    // begun during another starts from the state current now, not the earlier one.
    if (fade > 0 && current_) {
        fadeFrom_ = current_;
        fadeFromTime_ = time_;
        fadeSampler_.Bind(&current_->clip, node());
        fadeTime_ = 0;
        fadeDuration_ = fade;
    } else {
        fadeFrom_ = nullptr;
    }
    state_ = state;
    current_ = s;
    time_ = normalizedTime * s->clip.length;
    finished_ = false;
    // Lets Advance notice a handler that replays the same state, which comparing names would miss.
    ++entered_;
    sampler_.Bind(&s->clip, node());
    return true;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    return CrossFade(state, 0, normalizedTime);
}

bool Animator::CrossFade(const std::string& state, float seconds, float normalizedTime) {
    if (!EnsureAsset()) {
        Log::Warning("Animator on " + (node() ? node()->name : std::string("?")) +
                     " has no controller; cannot play " + state);
        return false;
    }
    if (!Enter(state, normalizedTime, seconds)) {
        Log::Warning("Animator " + controller + " has no state " + state);
        return false;
    }
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    // Load first: a later first load would clear params_ and lose this value.
    EnsureAsset();
    params_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetBool(name, false);
}

bool Animator::HasState(const std::string& state) const {
    return asset_ && asset_->FindState(state);
}

bool Animator::IsPlaying(const std::string& state) const {
    return current_ && state_ == state && (current_->clip.loop || !finished_);
}

float Animator::NormalizedTime() const {
    if (!current_ || current_->clip.length <= 0) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / current_->clip.length);
}

void Animator::Sample() {
    if (!current_) return;
    // The outgoing clip is written in full, then the current one is blended over it: 0.1 s into a
    // 0.4 s fade, w is 0.25.
    if (fadeFrom_) {
        fadeSampler_.Apply(ClipTime(fadeFrom_->clip, fadeFromTime_));
        float w = fadeDuration_ > 0 ? static_cast<float>(std::min(1.0, fadeTime_ / fadeDuration_)) : 1.0f;
        sampler_.Apply(ClipTime(current_->clip, time_), w);
        if (w >= 1.0f) fadeFrom_ = nullptr;
    } else {
        sampler_.Apply(ClipTime(current_->clip, time_));
    }
}

void Animator::Advance(float dt) {
    if (!EnsureAsset()) return;
    if (!current_ && !Enter(asset_->defaultState, 0, 0)) return;

    // The first transition whose conditions hold; triggers it uses are spent.
    for (const auto& t : asset_->transitions) {
        // Skipping transitions into the current state keeps a "*" transition whose condition stays
        // true from restarting its target every frame.
        if (t.to == state_ || (t.from != "*" && t.from != state_)) continue;
        bool match = true;
        for (const auto& c : t.when)
            if (GetBool(c.parameter) != c.value) {
                match = false;
                break;
            }
        if (!match) continue;
        for (const auto& c : t.when)
            if (auto p = asset_->parameters.find(c.parameter);
                p != asset_->parameters.end() && p->second.trigger)
                params_[c.parameter] = false;
        Enter(t.to, 0, t.duration);
        break;
    }

    const double step = static_cast<double>(dt) * speed * current_->speed;
    time_ += step;
    if (fadeFrom_) {
        fadeFromTime_ += static_cast<double>(dt) * speed * fadeFrom_->speed;
        // The fade counts plain dt, so speed alters the clips' pace but not the fade's duration.
        fadeTime_ += dt;
    }
    const bool ends = !current_->clip.loop && time_ >= current_->clip.length - kAnimTimeEpsilon;
    // Pinned before sampling, so the clip's last frame is what gets written.
    if (ends) time_ = current_->clip.length;
    Sample();
    if (ends && !finished_) {
        finished_ = true;
        // The handler may switch state, change the controller or destroy this component, so what
        // is needed is copied first and self is tested before members are used again.
        const std::string done = state_;
        const std::string next = current_->next;
        const unsigned entered = entered_;
        Ref<Component> self(this);
        if (onStateComplete) onStateComplete(done);
        if (!self || !IsActiveAndEnabled() || entered_ != entered) return;  // the handler moved on
        if (!next.empty()) Enter(next, 0, 0);
    }
}

}  // namespace mc
