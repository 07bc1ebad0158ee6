#pragma once
// The path of one level, the text resource "LevelPath" + level number: groups of control points that,
// read in order as one list, chain quadratic Bezier segments sharing their end points (points 0-1-2,
// 2-3-4, ...). The path controller parses it and builds the track from the points. Records of the
// same file: LevelPosList.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frame/LevelPos.h"

struct LevelPosList {
    std::vector<LevelPos> levelPos;

    bool operator==(const LevelPosList&) const = default;
};

struct LevelPosConfig {
    std::vector<LevelPosList> levelPosGroup;

    bool operator==(const LevelPosConfig&) const = default;
};

// The fewest points that make one segment.
constexpr size_t kMinPathPoints = 3;

// Parses a path file; false with "<fileName>: <member>: <reason>" in error when the text is not JSON, a
// member has the wrong JSON type, a coordinate is not a decimal number, or the groups hold fewer than
// three points together.
bool ParseLevelPosConfig(const std::string& text, const std::string& fileName, LevelPosConfig& out,
                         std::string& error);
// The record as JSON text, members in record order (for tools and tests).
std::string LevelPosConfigToJson(const LevelPosConfig& config);

// The points of all groups in order as numbers (a parsed record always converts).
std::vector<mc::Vec3> LevelPathPoints(const LevelPosConfig& config);
// How many of n points the segments use: an end point after the last complete segment is left out
// (6 -> 5, 7 -> 7); 0 when n is below three.
size_t UsablePathPointCount(size_t n);
