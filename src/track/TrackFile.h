#pragma once
// TrackFile: a hand-made track kept apart from any level, content/tracks/<name>.json, in the form of a
// path file (LevelPosConfig). A row of the level table names it in its "track" column instead of a
// shape and parameters, so a track drawn in the editor stays a row of the one list of levels (and one
// track can serve several levels). The level tool reads it, the editor opens and saves it.
#include <string>
#include <vector>

#include "engine/Math.h"

class TrackFile {
public:
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxFileSize = size_t{1} << 20;  // a long track is a few kilobytes
    static constexpr const char* kExtension = ".json";

    // A track's name: 1 to 40 of a-z, 0-9, '_' and '-' (it becomes a file name, so nothing else).
    static bool IsName(const std::string& name);
    // folder + "/" + name + ".json".
    static std::string PathOf(const std::string& folder, const std::string& name);
    // The track's control points; false with "<file>: <reason>" when the name is no track name, the
    // file is missing, too large or not a path file.
    static bool Read(const std::string& folder, const std::string& name, std::vector<mc::Vec3>& controls,
                     std::string& error);
    // Writes the control points atomically (the folder is made when missing).
    static bool Write(const std::string& folder, const std::string& name,
                      const std::vector<mc::Vec3>& controls, std::string& error);
    // The file's text for a list of control points, one group, numbers as the level files write them.
    static std::string Text(const std::vector<mc::Vec3>& controls);
};
