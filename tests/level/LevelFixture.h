#pragma once
// A headless level for tests: a temporary resource folder with the level's templates and files, the
// engine's motion systems, and helpers to build a chain on a programmatic path and to step frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "balls/BallBase.h"
#include "engine/Math.h"

class BezierPathController;
class ShootBall;
class BallGen;
class GameManager;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a resource (templates/NAME.json, levels/NAME.txt ...) into the temporary res folder.
    void WriteRes(const std::string& relPath, const std::string& text);
    // Indexes the resources written so far.
    void InitResources();
    // A controller that waits to be driven, a generator and a game manager on a given polyline; no
    // balls. The level file "LevelData<level>" must exist (WriteLevel).
    void MakeChainScene(const std::vector<mc::Vec3>& path, float spacing);
    // A level configuration file with the fields tests care about.
    void WriteLevel(int level, const std::string& ballColor, int colorNum = 3, const std::string& speed = "2",
                    const std::string& extra = "");
    // Appends a chain ball of colour id (and kind) to a list at a path length.
    BallBase* AddBall(BallList& list, int id, float pathLength, BallSpecialType kind = BallSpecialType::None);
    // A main chain (or group) from colour ids, front first, front ball at frontLength, one spacing apart.
    void FillList(BallList& list, const std::vector<int>& ids, float frontLength);
    std::shared_ptr<BallList> AddGroup(const std::vector<int>& ids, float frontLength);
    // A shot ball that has just had its contact (so the physics does not insert it a second time).
    ShootBall* MakeShot(int id, mc::Vec3 position);
    // The world position at a path length.
    mc::Vec3 At(float pathLength) const;
    void Frames(int n);
    void Seconds(float s);
    float Len(const BallBase* b) const;
    std::vector<int> Ids(const BallList& list) const;

    std::filesystem::path dir;
    BezierPathController* path = nullptr;
    BallGen* gen = nullptr;
    GameManager* gm = nullptr;
    float D = 1;
};

// A straight path along x with points `step` apart.
std::vector<mc::Vec3> StraightPath(int points, float step, mc::Vec3 start = {-3, 0, 0});
