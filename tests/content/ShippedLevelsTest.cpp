// Every level the build ships (1-100, the endless level 9999, and any new level whose files were made
// by hand) reads as the game reads it, keeps the level rules, and its path keeps the path rules: on
// screen and clear of the HUD, lanes apart, round turns, crossings on the crossing levels only, the end
// hole free, the shooter clear of the track.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "frame/GameLevelConfig.h"
#include "frame/LevelFiles.h"
#include "frame/LevelPosConfig.h"
#include "track/LevelRules.h"
#include "track/PathRules.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedLevels, EveryLevelReadsAndKeepsThePathRules) {
    const char* res = std::getenv("MC_RES_DIR");
    const std::string dir = std::string(res ? res : "res") + "/levels/";
    std::set<int> numbers;
    for (int l = 1; l <= 100; ++l) numbers.insert(l);
    numbers.insert(9999);
    // New levels: every configuration file the build holds, whatever its number.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (std::optional<int> l = LevelFiles::LevelOfDataFile(e.path().filename().string()))
            numbers.insert(*l);
    const std::vector<int> levels(numbers.begin(), numbers.end());
    int crossing = 0;
    for (int level : levels) {
        GameLevelConfig config;
        LevelPosConfig path;
        std::string error;
        ASSERT_TRUE(ParseGameLevelConfig(Read(dir + LevelFiles::DataFile(level)), LevelFiles::DataName(level),
                                         config, error))
            << error;
        ASSERT_TRUE(ParseLevelPosConfig(Read(dir + LevelFiles::PathFile(level)), LevelFiles::PathName(level),
                                        path, error))
            << error;
        EXPECT_EQ(config.level, level);
        EXPECT_TRUE(config.colorNum >= 1 && config.colorNum <= 4) << level;
        mc::Vec3 shooter;
        ASSERT_TRUE(ReadLevelPos(config.shootPos, shooter));
        for (const LevelRules::Problem& p : LevelRules::CheckConfig(config, level).problems)
            ADD_FAILURE() << "level " << level << ": " << p.field << ": " << p.text;
        PathRules::Report rep = PathRules::Check(LevelPathPoints(path), shooter, level);
        for (const std::string& p : rep.problems) ADD_FAILURE() << "level " << level << ": " << p;
        for (const std::string& p : rep.shooterProblems) ADD_FAILURE() << "level " << level << ": " << p;
        EXPECT_EQ(rep.crossings > 0, PathRules::IsCrossingLevel(level)) << level;
        crossing += rep.crossings > 0;
        if (level <= 3) {
            EXPECT_EQ(config.ballColor.size(), static_cast<size_t>(config.ballNum)) << level;
        }
    }
    EXPECT_EQ(crossing, static_cast<int>(PathRules::CrossingLevels().size()));
    // The endless level is a clear-all level that the top-up never lets end in a win.
    GameLevelConfig endless;
    std::string error;
    ASSERT_TRUE(ParseGameLevelConfig(Read(dir + "LevelData9999.txt"), "LevelData9999", endless, error));
    EXPECT_EQ(endless.completeType, 3);
}
