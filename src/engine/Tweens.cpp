/*
 * Builds tweens out of getter and setter lambdas and registers them with the TweenManager, which
 * moves them in its steps. Node factories answer a null node with an empty handle before
 * allocating anything; value factories set no target and skip an empty setter. The tween is
 * registered before its handle is returned, so settings chained on the handle reach an object the
 * manager already holds. The kill and query calls at the end forward to that same manager.
 */
#include "engine/Tweens.h"

#include "engine/Node.h"
#include "engine/PropertyTween.h"
#include "engine/SequenceCore.h"
#include "engine/ShakeTween.h"
#include "engine/TweenManager.h"

namespace mc {
namespace {

// A zero, negative or NaN duration fails the test and becomes 0. The caller still has to fill in
// the end value and the accessors it needs before calling Start.
template <class T>
std::shared_ptr<PropertyTween<T>> Make(float duration, Node* target) {
    auto t = std::make_shared<PropertyTween<T>>();
    t->duration = duration > 0 ? duration : 0;
    t->SetTarget(target);
    return t;
}

// The manager keeps a shared pointer, so the tween runs on even when the caller drops the returned
// handle.
template <class T>
Tween Start(const std::shared_ptr<T>& t) {
    TweenManager::Get().Add(t);
    return Tween(std::static_pointer_cast<TweenCore>(t));
}

// A node tween on a null node is a finished no-op, so chained settings stay harmless.
Tween Nothing() {
    return Tween();
}

// Relative wins over the mode: from 30 with 90 ends at 120. Otherwise Full ends on the given angle
// itself, while Shortest adds the signed short turn to the start, so 350 to 10 ends at 370 rather
// than running back through 340 degrees.
float RouteEnd(float from, float to, RotateMode mode, bool relative) {
    if (relative) return from + to;
    if (mode == RotateMode::Full) return to;
    return from + mathf::DeltaAngle(from, to);
}

}  // namespace

Tween Tweens::Move(Node* n, Vec3 to, float d) {
    if (!n) return Nothing();
    auto t = Make<Vec3>(d, n);
    // The lambdas hold the bare node pointer, so they depend on the target set in Make to end the
    // tween along with the node.
    t->get = [n] { return n->Position(); };
    t->set = [n](const Vec3& v) { n->SetPosition(v); };
    t->to = to;
    return Start(t);
}

Tween Tweens::MoveX(Node* n, float x, float d) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->Position().x; };
    t->set = [n](const float& v) {
        // The position is read afresh on each write, so y and z changes made meanwhile, for
        // example by a MoveY on the same node, are kept.
        Vec3 p = n->Position();
        p.x = v;
        n->SetPosition(p);
    };
    t->to = x;
    return Start(t);
}

Tween Tweens::MoveY(Node* n, float y, float d) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->Position().y; };
    t->set = [n](const float& v) {
        Vec3 p = n->Position();
        p.y = v;
        n->SetPosition(p);
    };
    t->to = y;
    return Start(t);
}

Tween Tweens::LocalMove(Node* n, Vec3 to, float d) {
    if (!n) return Nothing();
    auto t = Make<Vec3>(d, n);
    t->get = [n] { return n->localPosition; };
    t->set = [n](const Vec3& v) { n->localPosition = v; };
    t->to = to;
    return Start(t);
}

Tween Tweens::LocalMoveX(Node* n, float x, float d) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->localPosition.x; };
    // Writes one component only, so it can run beside LocalMoveY on the same node.
    t->set = [n](const float& v) { n->localPosition.x = v; };
    t->to = x;
    return Start(t);
}

Tween Tweens::LocalMoveY(Node* n, float y, float d) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->localPosition.y; };
    t->set = [n](const float& v) { n->localPosition.y = v; };
    t->to = y;
    return Start(t);
}

Tween Tweens::Scale(Node* n, Vec3 to, float d) {
    if (!n) return Nothing();
    auto t = Make<Vec3>(d, n);
    t->get = [n] { return n->localScale; };
    t->set = [n](const Vec3& v) { n->localScale = v; };
    t->to = to;
    return Start(t);
}

Tween Tweens::Scale(Node* n, float uniform, float d) {
    // The null check is left to the overload it calls.
    return Scale(n, Vec3{uniform, uniform, uniform}, d);
}

Tween Tweens::Rotate(Node* n, float z, float d, RotateMode mode) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->RotationZ(); };
    t->set = [n](const float& v) { n->SetRotationZ(v); };
    // A bare pointer, because a shared one stored inside the tween's own function would make the
    // tween own itself and never be freed. The function lives in the tween, so the pointer lasts
    // as long as it does.
    TweenCore* core = t.get();
    // The relative flag is read when the end is resolved, not here, so a setting chained after
    // Rotate returns can still count.
    t->resolveEnd = [core, z, mode](const float& from) { return RouteEnd(from, z, mode, core->relative); };
    t->to = z;
    return Start(t);
}

Tween Tweens::LocalRotate(Node* n, float z, float d, RotateMode mode) {
    if (!n) return Nothing();
    auto t = Make<float>(d, n);
    t->get = [n] { return n->localEulerAngles.z; };
    t->set = [n](const float& v) { n->localEulerAngles.z = v; };
    TweenCore* core = t.get();
    // Same late read of the relative flag as in Rotate, but the start is the stored local z angle.
    t->resolveEnd = [core, z, mode](const float& from) { return RouteEnd(from, z, mode, core->relative); };
    t->to = z;
    return Start(t);
}

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    auto t = Make<float>(d, nullptr);
    t->get = std::move(get);
    // Calling an empty std::function throws, so the wrapper tests it first. The getter is passed
    // on as it is.
    t->set = [s = std::move(set)](const float& v) {
        if (s) s(v);
    };
    t->to = to;
    return Start(t);
}

Tween Tweens::Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    auto t = Make<Vec3>(d, nullptr);
    t->get = std::move(get);
    t->set = [s = std::move(set)](const Vec3& v) {
        if (s) s(v);
    };
    t->to = to;
    return Start(t);
}

Tween Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    auto t = Make<Color>(d, nullptr);
    t->get = std::move(get);
    t->set = [s = std::move(set)](const Color& v) {
        if (s) s(v);
    };
    t->to = to;
    return Start(t);
}

Tween Tweens::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    auto t = Make<float>(d, nullptr);
    // The getter is copied, not moved, because the setter below needs it too. Without a getter the
    // start alpha is 1.
    t->get = [get] { return get ? get().a : 1.0f; };
    // Both callbacks are needed to write: the colour is read again each time and only its alpha
    // replaced, so red, green and blue changes made meanwhile survive.
    t->set = [get, set](const float& a) {
        if (!get || !set) return;
        Color c = get();
        c.a = a;
        set(c);
    };
    t->to = alpha;
    return Start(t);
}

Tween Tweens::FromTo(float from, float to, float d, std::function<void(float)> set) {
    auto t = Make<float>(d, nullptr);
    // The start is the captured constant, so nothing is read from the caller.
    t->get = [from] { return from; };
    t->set = [s = std::move(set)](const float& v) {
        if (s) s(v);
    };
    t->to = to;
    return Start(t);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // A zero-length tween that only carries the callback: the whole wait sits in the delay, and no
    // value is read or written. A negative wait becomes 0.
    auto t = Make<float>(0, nullptr);
    t->delay = seconds > 0 ? seconds : 0;
    t->onComplete = std::move(callback);
    return Start(t);
}

Tween Tweens::ShakePosition(Node* n, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!n) return Nothing();
    // ShakeTween is a type of its own, so Make cannot build it and its duration clamp is repeated
    // here.
    auto t = std::make_shared<ShakeTween>();
    t->duration = d > 0 ? d : 0;
    // Set before the handle is returned, so an ease chained by the caller replaces it.
    t->ease = Ease::Linear;
    t->SetTarget(n);
    t->node = n;
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->fadeOut = fadeOut;
    return Start(t);
}

Sequence Tweens::NewSequence() {
    auto s = std::make_shared<SequenceCore>();
    // A sequence is registered like a single tween. The manager passes over tweens flagged as
    // sequenced, so it does not advance those itself.
    TweenManager::Get().Add(s);
    return Sequence(s);
}

// A null target matches nothing and gives 0.
int Tweens::Kill(const Node* target, bool complete) {
    return TweenManager::Get().Kill(target, complete);
}
bool Tweens::IsTweening(const Node* target) {
    return TweenManager::Get().IsTweening(target);
}
// When called from a tween callback, the tweens are killed at once but stay in the manager's lists
// until its step ends.
void Tweens::KillAll(bool complete) {
    TweenManager::Get().KillAll(complete);
}
// Tweens made during the current step and still waiting to join are counted too.
int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace mc
