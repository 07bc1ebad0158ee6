#pragma once
// LevelFiles: the names of a level's two data files, "LevelData<N>" (its configuration) and
// "LevelPath<N>" (its path). The game fetches them as text resources by these names; the level tool
// writes them, the editor saves them and the balance tool finds them as "<name>.txt". Every reader
// and writer builds the names here, so they cannot drift apart.
#include <optional>
#include <string>

class LevelFiles {
public:
    static constexpr const char* kDataStem = "LevelData";
    static constexpr const char* kPathStem = "LevelPath";
    static constexpr const char* kExtension = ".txt";

    // Resource names: "LevelData4", "LevelPath4".
    static std::string DataName(int level);
    static std::string PathName(int level);
    // File names: "LevelData4.txt", "LevelPath4.txt".
    static std::string DataFile(int level);
    static std::string PathFile(int level);
    // The level whose configuration file fileName is ("LevelData4.txt" -> 4): the stem, one to seven
    // decimal digits making a level of 1 or more, and the extension. Nothing for any other name.
    static std::optional<int> LevelOfDataFile(const std::string& fileName);
};
