#pragma once
// Shared fixture of the motion tests: a clean world with the motion systems installed and the fixed
// step of 1/120 s.
#include <gtest/gtest.h>

#include "EngineReset.h"
#include "engine/MotionComponents.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace mc::test {

constexpr float kStep = kTestStep;

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine({.motion = true}); }
    void TearDown() override { ClearEngine({.motion = true}); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(kStep);
    }
    // Frames that make up the given seconds at the fixed step.
    static int Frames(float seconds) { return static_cast<int>(seconds * 120.0f + 0.5f); }
};

}  // namespace mc::test
