/*
 * Delays callbacks with one coroutine per request, so overlapping waits keep their own action and
 * time.
 */
#include "frame/CoroutineMgr.h"

void CoroutineMgr::Open(std::function<void()> action, float time) {
    StartRoutine(StartCor(std::move(action), time));
}

mc::Routine CoroutineMgr::StartCor(std::function<void()> action, float time) {
    waitForSeconds = time;
    co_await mc::Wait(time);
    // Calling an empty std::function would throw, so an empty action only waits.
    if (action) action();
}
