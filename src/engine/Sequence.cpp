/*
 * Turns chained builder calls into edits of the shared SequenceCore, which the handle reaches only
 * through a weak pointer. Each call locks it anew and changes nothing once the core is inactive or
 * has started, yet still returns *this so a chain carries on. Tweens must pass Adopt before
 * InsertTween takes them over.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"
#include "engine/SequenceCore.h"

namespace mc {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core)
    : Tween(std::static_pointer_cast<TweenCore>(core)) {}

std::shared_ptr<SequenceCore> Sequence::Seq() const {
    auto c = core_.lock();
    if (!c || !c->Active()) return nullptr;
    return std::static_pointer_cast<SequenceCore>(c);
}

// out is filled even when the result is false, so callers use it only on true. Inactive handles
// are refused silently, the other cases with a warning.
bool Sequence::Adopt(const Tween& tween, std::shared_ptr<TweenCore>& out) const {
    auto seq = Seq();
    out = tween.Core();
    if (!seq || !out || !out->Active()) return false;
    if (seq->started) {
        Log::Warning("Tween: steps cannot be added to a sequence that has already started");
        return false;
    }
    // A sequence added to itself would hold a shared pointer to itself and never be freed.
    if (out->started || out->sequenced || out.get() == seq.get()) {
        Log::Warning("Tween: a tween that has started or belongs to a sequence cannot be added to one");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    std::shared_ptr<TweenCore> t;
    if (Adopt(tween, t)) Seq()->InsertTween(Seq()->Length(), t);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    std::shared_ptr<TweenCore> t;
    // Appending steps of 0.5 and 0.3 seconds and joining one of 0.6 starts the last two at 0.5,
    // for a length of 1.1. Callbacks move the last start too.
    if (Adopt(tween, t)) Seq()->InsertTween(Seq()->LastStart(), t);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    std::shared_ptr<TweenCore> t;
    if (Adopt(tween, t)) Seq()->InsertTween(at, t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Leaves the last start alone, so a Join after an interval still lines up with the step before
    // it.
    if (auto s = Seq(); s && !s->started && seconds > 0) s->ExtendTo(s->Length() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto s = Seq(); s && !s->started) s->InsertCallback(s->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto s = Seq(); s && !s->started) s->InsertCallback(at, std::move(callback));
    return *this;
}

float Sequence::Length() const {
    auto s = Seq();
    return s ? static_cast<float>(s->Length()) : 0.0f;
}

}  // namespace mc
