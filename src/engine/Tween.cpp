/*
 * Forwards calls on a tween handle to the core it points at, if that core still exists. Setters
 * and pause control go through With, which also skips tweens that have ended; the setters return
 * the handle so that calls can be chained. Queries lock the core themselves and fall back to false
 * or 0 once it is gone.
 */
#include "engine/Tween.h"

namespace mc {

namespace {
// The locked pointer keeps the core alive while f runs. For an ended tween f is not called, so a
// callback passed to a setter is simply dropped.
template <class F>
void With(const std::weak_ptr<TweenCore>& w, F f) {
    if (auto c = w.lock(); c && c->Active()) f(*c);
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    With(core_, [&](TweenCore& c) { c.ease = ease; });
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    With(core_, [&](TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    With(core_, [&](TweenCore& c) {
        // Any negative count means endless (-5 is stored as -1), and 0 still plays once.
        c.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c.loopType = type;
    });
    return *this;
}
Tween& Tween::SetRelative(bool on) {
    With(core_, [&](TweenCore& c) { c.relative = on; });
    return *this;
}
Tween& Tween::SetUnscaled(bool on) {
    With(core_, [&](TweenCore& c) { c.unscaled = on; });
    return *this;
}
Tween& Tween::SetTarget(Node* node) {
    With(core_, [&](TweenCore& c) { c.SetTarget(node); });
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    With(core_, [&](TweenCore& c) { c.onStart = std::move(f); });
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    With(core_, [&](TweenCore& c) { c.onUpdate = std::move(f); });
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    With(core_, [&](TweenCore& c) { c.onStepComplete = std::move(f); });
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    With(core_, [&](TweenCore& c) { c.onComplete = std::move(f); });
    return *this;
}

void Tween::Kill(bool complete) {
    // No With needed here: the core's Kill and Complete return early when it has ended.
    if (auto c = core_.lock()) c->Kill(complete);
}
void Tween::Complete() {
    if (auto c = core_.lock()) c->Complete();
}
void Tween::Pause() {
    With(core_, [](TweenCore& c) { c.paused = true; });
}
void Tween::Play() {
    With(core_, [](TweenCore& c) { c.paused = false; });
}

bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && c->Active();
}
bool Tween::IsPlaying() const {
    auto c = core_.lock();
    return c && c->Active() && !c->paused;
}
float Tween::Duration() const {
    auto c = core_.lock();
    return c ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->position) : 0.0f;
}

}  // namespace mc
