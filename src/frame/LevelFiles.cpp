/*
 * Builds the names of a level's data files from a stem, the number and an extension, and reads the
 * level back out of a configuration file name.
 */
#include "frame/LevelFiles.h"

#include <cstring>

namespace {
// Seven digits reach at most 9999999, so the sum in LevelOfDataFile cannot overflow an int.
constexpr size_t kMaxLevelDigits = 7;
}  // namespace

std::string LevelFiles::DataName(int level) {
    return kDataStem + std::to_string(level);
}

std::string LevelFiles::PathName(int level) {
    return kPathStem + std::to_string(level);
}

std::string LevelFiles::DataFile(int level) {
    return DataName(level) + kExtension;
}

std::string LevelFiles::PathFile(int level) {
    return PathName(level) + kExtension;
}

std::optional<int> LevelFiles::LevelOfDataFile(const std::string& fileName) {
    const size_t stem = std::strlen(kDataStem), extension = std::strlen(kExtension);
    // The length test comes first: it guarantees at least one character between stem and extension
    // and keeps the suffix offset from wrapping below zero.
    if (fileName.size() <= stem + extension || fileName.compare(0, stem, kDataStem) != 0 ||
        fileName.compare(fileName.size() - extension, extension, kExtension) != 0)
        return std::nullopt;
    const std::string digits = fileName.substr(stem, fileName.size() - stem - extension);
    if (digits.size() > kMaxLevelDigits) return std::nullopt;
    int level = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        level = level * 10 + (c - '0');
    }
    // Zero passes the digit loop but is no level.
    if (level < 1) return std::nullopt;
    return level;
}
