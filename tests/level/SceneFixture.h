#pragma once
// The real "Game" scene headless: the built resources (MC_RES_DIR) with an overlay folder for custom
// level and path files, the level's components registered, a fixed step of 1/120 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

class BezierPathController;
class BallGen;
class BallShoot;
class GameManager;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A level file pair in the overlay folder: a straight path from `from` to `to` (control points
    // spread evenly) and a configuration with a fixed queue.
    void WriteStraightLevel(int level, mc::Vec3 from, mc::Vec3 to, const std::string& ballColor,
                            const std::string& speed = "1", const std::string& extra = "");
    void WriteOverlay(const std::string& name, const std::string& text);
    // Loads "Game" for a level; false when the scene could not be built.
    bool LoadLevel(int level);
    void Frames(int n);
    void Seconds(float s);
    // Waits (at most `limit` seconds) until the test holds.
    template <class F>
    bool WaitFor(F pred, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 120); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    std::filesystem::path overlay;
    BezierPathController* path = nullptr;
    BallGen* gen = nullptr;
    BallShoot* shooter = nullptr;
    GameManager* gm = nullptr;
    std::vector<std::string> failures;
};
