/*
 * Lets a test write files, index them as resources and drop the folder when the object goes out of
 * scope.
 */
#pragma once
// A throw-away res/ folder for tests: files written under a fresh temporary folder, then indexed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolder.h"
#include "engine/Resources.h"

namespace mc::test {

class TempResources {
public:
    explicit TempResources(const std::string& tag) {
        // The process id keeps test runs in parallel processes apart. Within one process the tag
        // has to differ.
        dir_ =
            std::filesystem::temp_directory_path() / ("mc_motion_" + tag + "_" + std::to_string(::getpid()));
        FreshFolder(dir_);
    }
    ~TempResources() { RemoveFolder(dir_); }
    void Write(const std::string& rel, const std::string& bytes) {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // Index runs.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void Index() { Resources::Init(dir_.string()); }
    std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace mc::test
