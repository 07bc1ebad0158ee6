#pragma once
// A weak handle to a running tween, with the settings chained after making it:
//
//   Tweens::LocalMoveY(node, 1.0f, 0.75f).SetEase(Ease::Linear).OnComplete([=] { ... });
//
// Settings apply only before the tween starts moving (in practice: in the frame it is made). The
// handle never keeps a tween alive: once the tween has completed or been killed every call is a
// harmless no-op and IsActive() is false.
#include <functional>
#include <memory>

#include "engine/TweenCore.h"

namespace mc {

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops without end; Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the start value.
    Tween& SetRelative(bool on = true);
    // Advances with real time, so it runs under a time scale of 0 (UI on a paused game).
    Tween& SetUnscaled(bool on = true);
    // Node for kill-by-target and for the silent end when the node is destroyed (value tweens).
    Tween& SetTarget(Node* node);
    Tween& OnStart(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);

    // Ends the tween where it stands; with complete, jumps to the end first (OnComplete runs).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    // Not yet completed or killed.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Duration of one loop, without the delay.
    float Duration() const;
    // Seconds since the tween began, delay included.
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<TweenCore> Core() const { return core_.lock(); }

protected:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace mc
