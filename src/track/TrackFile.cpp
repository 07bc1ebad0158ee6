/*
 * Stores a track as JSON text in one file per name and turns it back into control points. Read and
 * Write both check the name before it becomes part of a path. Read then goes from text through
 * LevelPosConfig to points, and Write takes the reverse way through Text.
 */
#include "track/TrackFile.h"

#include <filesystem>

#include "frame/FileTool.h"
#include "frame/LevelPosConfig.h"
#include "frame/TextNumber.h"

bool TrackFile::IsName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // With no '.' or '/' allowed, a name cannot lead out of the folder: "loop-2" passes, "Loop"
    // and "../a" do not.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

std::string TrackFile::PathOf(const std::string& folder, const std::string& name) {
    return folder + "/" + name + kExtension;
}

bool TrackFile::Read(const std::string& folder, const std::string& name, std::vector<mc::Vec3>& controls,
                     std::string& error) {
    if (!IsName(name))
        return error = "'" + name.substr(0, kMaxNameLength) +
                       "' is no track name (a-z, 0-9, '_' and '-', at most 40)",
               false;
    const std::string file = PathOf(folder, name);
    std::string text;
    if (!FileTool::ReadFile(file, text, error, kMaxFileSize))
        return error = "track " + name + ": " + error, false;
    LevelPosConfig path;
    if (!ParseLevelPosConfig(text, file, path, error)) return false;
    // Assigned only after the parse succeeds, so a failed Read leaves the caller's points as they
    // were.
    controls = LevelPathPoints(path);
    return true;
}

std::string TrackFile::Text(const std::vector<mc::Vec3>& controls) {
    LevelPosConfig path;
    path.levelPosGroup.emplace_back();
    for (const mc::Vec3& v : controls)
        path.levelPosGroup.back().levelPos.push_back(
            {LevelFileNumber(v.x), LevelFileNumber(v.y), LevelFileNumber(v.z)});
    return LevelPosConfigToJson(path) + "\n";
}

bool TrackFile::Write(const std::string& folder, const std::string& name,
                      const std::vector<mc::Vec3>& controls, std::string& error) {
    if (!IsName(name)) return error = "'" + name.substr(0, kMaxNameLength) + "' is no track name", false;
    // The error_code overload reports failure through ec instead of throwing; ec is not read.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return FileTool::WriteFileAtomic(PathOf(folder, name), Text(controls), error);
}
