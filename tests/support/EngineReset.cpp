#include "EngineReset.h"

#include <string>

#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/MotionComponents.h"
#include "engine/RenderComponents.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace mc::test {

void ResetEngine(const EngineParts& parts) {
    World::Get().Reset();
    if (parts.motion) ResetMotionSystems();
    if (parts.render) {
        // Neither is part of the world: a press or a queued pointer event would reach the next test.
        EventSystem::Get().Reset();
        Input::Reset();
    }
    if (parts.templates) {
        RegisterMotionComponents();
        RegisterRenderComponents();
    }
    if (parts.motion) InstallMotionSystems();
    if (parts.render) {
        InstallRenderSystems();
        Device::SetScreenSize(640, 1136);  // the layout's reference size: canvases scale by 1
    }
    if (parts.scenes)
        World::Get().SetSceneLoader([](const std::string& name) { return Templates::LoadScene(name); });
    Time::fixedStepMode = true;
    Time::fixedStep = kTestStep;
    if (parts.clock) Device::SetNow(DateTime::FromCivil(2026, 12, 22, 10, 0, 0));
    CaptureLog(parts.log);
}

void ClearEngine(const EngineParts& parts) {
    World::Get().Reset();
    if (parts.motion) ResetMotionSystems();
    if (parts.render) {
        EventSystem::Get().Reset();
        Input::Reset();
    }
    if (parts.clock) Device::UseSystemClock();
    ReleaseLog(parts.log);
}

}  // namespace mc::test
