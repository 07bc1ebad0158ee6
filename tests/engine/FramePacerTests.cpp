// Frame pacing on simulated time: the schedule, the restart after a stall and the rate report.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/FramePacer.h"

using namespace mc;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

namespace {

// Runs `frames` frames that each work `work` and whose sleeps wake `late` after the time asked for;
// returns the beginning of every frame.
std::vector<Clock::time_point> RunFrames(FramePacer& pacer, int frames, Clock::duration work,
                                         Clock::duration late, Clock::time_point& t,
                                         std::vector<FramePacer::Report>* reports = nullptr) {
    std::vector<Clock::time_point> begins;
    for (int i = 0; i < frames; ++i) {
        begins.push_back(t);
        if (pacer.BeginFrame(t) && reports) reports->push_back(pacer.LastReport());
        t += work;
        Clock::time_point due = pacer.EndFrame(t);
        if (due > t) t = due + late;
    }
    return begins;
}

}  // namespace

TEST(FramePacerTest, LateWakingSleepsAreMadeUpSoTheRateHoldsAtTheTarget) {
    // A sleep that wakes 0.3 ms late, frames of 1 to 8 ms of work: frame k still begins at k x budget
    // (plus that one lateness), so 1,200 frames take 10 s, not 10.4.
    for (auto work : {1ms, 5ms, 8ms}) {
        FramePacer pacer;
        pacer.SetTargetRate(120);
        Clock::time_point t0 = Clock::time_point{} + 100s, t = t0;
        auto begins = RunFrames(pacer, 1201, work, 300us, t);
        for (size_t k = 1; k < begins.size(); ++k)
            ASSERT_EQ(begins[k] - t0, pacer.Budget() * static_cast<int>(k) + 300us) << k;
    }
}

TEST(FramePacerTest, AStallStartsTheScheduleAgainInsteadOfRushingFrames) {
    FramePacer pacer;
    pacer.SetTargetRate(120);
    Clock::time_point t = Clock::time_point{} + 100s;
    RunFrames(pacer, 10, 2ms, 0us, t);
    // One frame of 100 ms: the next is due a budget later, not at once, and the ones after keep the pace.
    pacer.BeginFrame(t);
    t += 100ms;
    Clock::time_point resumed = t;
    EXPECT_EQ(pacer.EndFrame(t), resumed);
    auto begins = RunFrames(pacer, 5, 2ms, 0us, t);
    for (size_t k = 1; k < begins.size(); ++k) EXPECT_EQ(begins[k] - begins[k - 1], pacer.Budget());
    // A frame a little over budget is made up by the next one.
    pacer.BeginFrame(t);
    Clock::time_point due = pacer.EndFrame(t + pacer.Budget() + 2ms);
    EXPECT_EQ(due, t + pacer.Budget());
}

TEST(FramePacerTest, ReportsTheAchievedRateOncePerSecond) {
    FramePacer pacer;
    pacer.SetTargetRate(120);
    Clock::time_point t = Clock::time_point{} + 100s;
    std::vector<FramePacer::Report> reports;
    RunFrames(pacer, 122, 2ms, 0us, t, &reports);  // the second is full at the 122nd frame's beginning
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].frames, 121);
    EXPECT_NEAR(reports[0].fps, 120, 0.01);
    EXPECT_NEAR(reports[0].medianMs, 8.333, 0.001);
    // A frame rate the machine cannot reach: 20 ms of work at 120 a second gives 50 a second.
    reports.clear();
    RunFrames(pacer, 120, 20ms, 0us, t, &reports);
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().fps, 50, 1);
    EXPECT_NEAR(reports.back().medianMs, 20, 0.01);
    EXPECT_NEAR(reports.back().slowestMs, 20, 0.01);
}
