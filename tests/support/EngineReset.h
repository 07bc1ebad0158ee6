#pragma once
// The engine's state between tests, cleared in one place. The engine keeps a good deal in statics (the
// world and its frame steps, time, the component registry, the event system and input queue, the
// device's screen and clock, the log); a test that leaves any of it set changes the next test in the
// same executable. A fixture calls ResetEngine in SetUp and ClearEngine in TearDown with the same parts.
#include "LogCapture.h"

namespace mc::test {

// The step every engine test runs at: 1/120 s of game time a frame.
constexpr float kTestStep = 1.0f / 120.0f;

// What a fixture uses beyond a clean world (no nodes, routines or time) at the fixed test step.
struct EngineParts {
    bool motion = false;     // tweens, triggers and animators: cleared, and installed in the frame
    bool render = false;     // rendering, UI events and input: cleared, and installed, on a 640 x 1136 screen
    bool templates = false;  // the motion and render component types registered, for templates naming them
    bool scenes = false;     // World::LoadScene builds scenes from res/scenes
    bool clock = false;      // the device's clock starts at 2026-12-22 10:00 local time
    LogCapture log = LogCapture::Off;
};

// Before a test: the world cleared, then the parts set up.
void ResetEngine(const EngineParts& parts = {});
// After a test: the world cleared and what the parts changed for the test put back (the system clock,
// the log printing and no longer captured).
void ClearEngine(const EngineParts& parts = {});

}  // namespace mc::test
