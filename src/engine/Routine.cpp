/*
 * Runs coroutines from a list kept in start order, resuming each one when the wait stored in its
 * promise is over. Start runs a body to its first suspension, and the two step functions then poll
 * the waiting entries, one after the updates and one at the end of the frame. The scheduler owns
 * the coroutine frames and destroys them on stop or completion. Finished entries stay in the list
 * with a null handle until no resume or step is in progress, so indices hold meanwhile.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Time.h"

namespace mc {

namespace {
// Accumulated float frame times can fall a hair short of the wait they add up to.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Ids start at 1, which keeps 0 free for "none"; an empty routine returns that without an
    // entry.
    uint64_t id = ++nextId_;
    entries_.push_back(Entry{id, owner, h, Time::frameCount, 0.0, false, false});
    Resume(entries_.size() - 1);
    return RoutineHandle{id};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    // Ids grow with the index, so a binary search finds the entry.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->FindEntry(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e || e->stopped || !e->h) return;
    // A coroutine that stops itself, directly or through code it calls, is still executing, so its
    // frame cannot be destroyed here. The flag makes Resume destroy it at its next suspension.
    e->stopped = true;
    if (!e->running) {
        e->h.destroy();
        e->h = nullptr;
        dirty_ = true;
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.owner != owner || e.stopped || !e.h) continue;
        e.stopped = true;
        if (!e.running) {
            e.h.destroy();
            e.h = nullptr;
            dirty_ = true;
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Entry* e = FindEntry(h.id);
    return e && e->h && !e->stopped;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.h && !e.stopped) ++n;
    return n;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].h;
    uint64_t id = entries_[index].id;
    entries_[index].running = true;
    ++depth_;
    // If the body suspends without setting a wait, None remains and Ready resumes it in a later
    // frame.
    h.promise().waitKind = WaitKind::None;
    h.resume();
    --depth_;
    // The body may have started routines (the vector may have moved): look the entry up again.
    Entry* e = FindEntry(id);
    e->running = false;
    e->beganFrame = Time::frameCount;
    e->elapsed = 0;
    if (e->stopped || h.done()) {
        h.destroy();
        e->h = nullptr;
        e->stopped = true;
        dirty_ = true;
    }
    if (depth_ == 0) Compact();
}

// Polling has a side effect: timed waits add the frame's delta here, so StepAfterUpdate must run
// once per frame. Wait(0.5) begun in frame 10 with deltas of 0.2 reaches 0.2, 0.4 and 0.6, and
// resumes in frame 13.
bool RoutineScheduler::Ready(Entry& e, bool endOfFrame) {
    auto& p = e.h.promise();
    const bool laterFrame = Time::frameCount > e.beganFrame;
    if (endOfFrame) return p.waitKind == WaitKind::EndOfFrame;
    switch (p.waitKind) {
        case WaitKind::Seconds:
            if (!laterFrame) return false;
            e.elapsed += Time::deltaTime;
            return e.elapsed + kWaitEpsilon >= p.waitSeconds;
        case WaitKind::RealSeconds:
            if (!laterFrame) return false;
            e.elapsed += Time::unscaledDeltaTime;
            return e.elapsed + kWaitEpsilon >= p.waitSeconds;
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Until:
            return laterFrame && (!p.until || p.until());
        case WaitKind::Routine:
            // No later frame is needed: if the awaited routine sits earlier in the list and ends
            // in this pass, the waiter resumes in the same pass. An unknown or zero id counts as
            // ended.
            return !IsRunning(RoutineHandle{p.waitRoutine});
        case WaitKind::None:
            return laterFrame;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::StepAfterUpdate() {
    // Routines started during this step first resume in a later frame.
    const size_t count = entries_.size();
    // Holding depth_ above zero keeps the nested Resume calls from compacting the list while this
    // loop walks it by index.
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.h || e.stopped || e.running) continue;
        if (Ready(e, false)) Resume(i);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    const size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.h || e.stopped || e.running) continue;
        if (Ready(e, true)) Resume(i);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_ || depth_ > 0) return;
    // remove_if keeps the order of the survivors, which the binary search in FindEntry relies on.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; }),
                   entries_.end());
    dirty_ = false;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.h && !e.running) e.h.destroy();
    // nextId_ is not reset, so a handle from before cannot match a routine started afterwards.
    entries_.clear();
    dirty_ = false;
}

}  // namespace mc
