#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine Cor_Blink(float t) { co_await Wait(t); Hide(); }
//   StartRoutine(Cor_Blink(0.5f));
//
// StartRoutine runs the body at once up to its first co_await. Wait(t) resumes in the first later frame
// whose accumulated scaled time since the wait began reaches t (Wait(0) = next frame); NextFrame() after
// the next frame's updates; EndOfFrame() after this frame's rendering. Stopping a routine (one, all of
// an owner, owner destroyed or deactivated) ends it where it waits; the rest of its body never runs.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/Coroutine.h"

namespace mc {

class Behaviour;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0;
        std::function<bool()> until;
        uint64_t waitRoutine = 0;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// Identifies a started routine; 0 is "none". Stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> until;
    uint64_t routine = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.waitKind = kind;
        p.waitSeconds = seconds;
        p.until = std::move(until);
        p.waitRoutine = routine;
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time.
inline WaitAwaiter Wait(float seconds) {
    return {WaitKind::Seconds, seconds, {}, 0};
}
// Seconds of real time (ignores the time scale).
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}, 0};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}, 0};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}, 0};
}
// Resumes in the first routine step (from the next frame on) at which pred() holds.
inline WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred), 0};
}
// Resumes once the other routine has ended (finished or stopped).
inline WaitAwaiter WaitFor(RoutineHandle other) {
    return {WaitKind::Routine, 0, {}, other.id};
}

// The frame loop's list of running routines, in start order.
class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const;

    // Frame loop steps.
    void StepAfterUpdate();
    void StepEndOfFrame();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        const Behaviour* owner;
        Routine::Handle h;
        uint64_t beganFrame;
        double elapsed;
        bool stopped;
        bool running;
    };
    void Resume(size_t index);
    void Compact();
    bool Ready(Entry& e, bool endOfFrame);
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int depth_ = 0;  // > 0 while resuming; compaction waits until the outermost resume is done
    bool dirty_ = false;
};

}  // namespace mc
