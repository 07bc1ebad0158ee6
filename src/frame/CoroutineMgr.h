#pragma once
// Shared delayed callbacks: Open(action, seconds) calls action after that much scaled game time.
#include <functional>

#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

class CoroutineMgr : public MonoSingleton<CoroutineMgr> {
public:
    MC_COMPONENT(CoroutineMgr)
    float waitForSeconds = 0;  // the last wait started
    void Open(std::function<void()> action, float time);

private:
    mc::Routine StartCor(std::function<void()> action, float time);
};
