// The names of a level's data files, and reading a level back from a configuration file's name.
#include <gtest/gtest.h>

#include "frame/LevelFiles.h"

TEST(LevelFiles, NamesOfALevelsFiles) {
    EXPECT_EQ(LevelFiles::DataName(4), "LevelData4");
    EXPECT_EQ(LevelFiles::PathName(4), "LevelPath4");
    EXPECT_EQ(LevelFiles::DataFile(9999), "LevelData9999.txt");
    EXPECT_EQ(LevelFiles::PathFile(9999), "LevelPath9999.txt");
}

TEST(LevelFiles, LevelOfADataFileNameIsTheInverseOfItsName) {
    for (int level : {1, 4, 100, 9999, 1234567})
        EXPECT_EQ(LevelFiles::LevelOfDataFile(LevelFiles::DataFile(level)), level);
    EXPECT_EQ(LevelFiles::LevelOfDataFile("LevelData07.txt"), 7);  // as a folder listing may spell it
    for (const char* name :
         {"LevelPath4.txt", "LevelData.txt", "LevelData4", "LevelData4.txt.bak", "LevelData-4.txt",
          "LevelData+4.txt", "LevelData 4.txt", "LevelData0.txt", "LevelData12345678.txt", "levelData4.txt",
          "LevelData4a.txt", "xLevelData4.txt", ""})
        EXPECT_FALSE(LevelFiles::LevelOfDataFile(name).has_value()) << name;
}
