// A level in play drawn offscreen: the track, the balls, the shooter and the markers show up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SceneFixture.h"
#include "balls/AutoplayBot.h"
#include "engine/Random.h"
#include "engine/RenderComponents.h"
#include "engine/RenderSystem.h"
#include "path/BezierPathController.h"

TEST_F(SceneFixture, LevelInPlayDrawsItsParts) {
    auto& rs = mc::RenderSystem::Get();
    ASSERT_TRUE(rs.InitOffscreen(640, 1136));
    rs.drawEveryFrame = false;  // draw only for the screenshot
    mc::InstallRenderSystems();
    for (int level : {4, 6}) {
        mc::Random::Seed(3);
        ASSERT_TRUE(LoadLevel(level));
        AutoplayBot::Install();
        Seconds(level == 4 ? 6.0f : 4.5f);
        const char* dir = std::getenv("MC_BIN_DIR");
        std::string file = std::string(dir ? dir : ".") + "/level" + std::to_string(level) + "_in_play.png";
        rs.RenderFrame();
        ASSERT_TRUE(rs.SaveScreenshot(file));
        // A chain ball is drawn where a ball of the chain is.
        BallBase* ball = !path->balls.empty() ? path->balls.front().get() : nullptr;
        for (auto& g : path->forwardBalls)
            if (!ball && !g->empty()) ball = g->front().get();
        ASSERT_NE(ball, nullptr) << level;
        mc::Vec3 p = ball->Position();
        int px = static_cast<int>(320 + p.x * 100), py = static_cast<int>(568 + p.y * 100);
        auto c = rs.ReadPixel(px, py);
        auto bg = rs.ReadPixel(5, 5);
        EXPECT_FALSE(c.r == bg.r && c.g == bg.g && c.b == bg.b) << level;
    }
    mc::World::Get().SetFrameStep(mc::FramePhase::Render, nullptr);
    mc::World::Get().SetFrameStep(mc::FramePhase::Input, nullptr);
    rs.Shutdown();
}
