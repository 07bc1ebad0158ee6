/*
 * Derives a folder path from the running test and handles the folder on disk; FreshFolder throws
 * on failure, RemoveFolder ignores it.
 */
#include "TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace mc::test {

fs::path TestFolder(const std::string& prefix) {
    // gtest gives null here outside a running test, so call this from SetUp, a test body or
    // TearDown.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(tag.begin(), tag.end(), '/', '_');
    return fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + tag);
}

void FreshFolder(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void RemoveFolder(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace mc::test
