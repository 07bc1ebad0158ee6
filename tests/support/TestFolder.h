#pragma once
// Folders of the running test's own: named after the test so that tests running side by side (ctest -j)
// never share one, made empty before the test and removed after it.
#include <filesystem>
#include <string>

namespace mc::test {

// <temporary folder>/<prefix>_<pid>_<suite>_<test>; the '/' of parameterised names becomes '_'.
std::filesystem::path TestFolder(const std::string& prefix);

// Makes `dir` empty: whatever an earlier run left there (a crash skips the removal) goes first.
void FreshFolder(const std::filesystem::path& dir);

// Removes `dir` with all it holds; one that is already gone is no fault.
void RemoveFolder(const std::filesystem::path& dir);

}  // namespace mc::test
