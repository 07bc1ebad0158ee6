/*
 * Reads a level's path file into groups of text points, writes it back, and flattens the groups
 * into one list of vectors. The parser tests each coordinate as a number but keeps its text, so
 * LevelPathPoints converts it again later. UsablePathPointCount then tells how much of that list
 * forms whole segments.
 */
#include "frame/LevelPosConfig.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "frame/JsonFieldReader.h"
#include "frame/TextNumber.h"

bool ParseLevelPosConfig(const std::string& text, const std::string& fileName, LevelPosConfig& out,
                         std::string& error) {
    JsonFieldReader r(fileName, error);
    nlohmann::json doc;
    if (!r.ParseObject(text, doc)) return false;
    LevelPosConfig config;
    const nlohmann::json* groups = nullptr;
    if (!r.Array(doc, "", "levelPosGroup", groups)) return false;
    size_t count = 0;
    for (size_t g = 0; groups && g < groups->size(); ++g) {
        const std::string gpath = JsonFieldReader::Index("levelPosGroup", g);
        const nlohmann::json& group = (*groups)[g];
        const nlohmann::json* points = nullptr;
        if (!r.IsObject(group, gpath) || !r.Array(group, gpath, "levelPos", points)) return false;
        LevelPosList list;
        for (size_t i = 0; points && i < points->size(); ++i) {
            const std::string ppath = JsonFieldReader::Index(gpath + ".levelPos", i);
            const nlohmann::json& p = (*points)[i];
            LevelPos pos;
            if (!r.IsObject(p, ppath) || !r.Text(p, ppath, "x", pos.x) || !r.Text(p, ppath, "y", pos.y) ||
                !r.Text(p, ppath, "z", pos.z))
                return false;
            // Pairs each text with its member name, so a refusal names the exact coordinate, such
            // as levelPosGroup[0].levelPos[2].y.
            const std::pair<const char*, const std::string*> axes[] = {
                {"x", &pos.x}, {"y", &pos.y}, {"z", &pos.z}};
            for (auto& [axis, value] : axes) {
                float f = 0;
                if (!ReadDecimalNumber(*value, f))
                    return r.Fail(JsonFieldReader::Join(ppath, axis),
                                  "'" + JsonFieldReader::Shown(*value) + "' is not a decimal number");
            }
            list.levelPos.push_back(std::move(pos));
        }
        // Summed over the groups because segments run across group borders: groups of one and two
        // points together make the three that are needed.
        count += list.levelPos.size();
        config.levelPosGroup.push_back(std::move(list));
    }
    if (count < kMinPathPoints)
        return r.Fail("levelPosGroup", "the path has " + std::to_string(count) +
                                           " points; it needs at least " + std::to_string(kMinPathPoints));
    // Reached only when every check has passed, so a refusal leaves the caller's config unchanged.
    out = std::move(config);
    return true;
}

std::string LevelPosConfigToJson(const LevelPosConfig& config) {
    using J = nlohmann::ordered_json;
    J groups = J::array();
    for (auto& g : config.levelPosGroup) {
        J points = J::array();
        for (auto& p : g.levelPos) points.push_back(J{{"x", p.x}, {"y", p.y}, {"z", p.z}});
        groups.push_back(J{{"levelPos", points}});
    }
    J j;
    j["levelPosGroup"] = groups;
    return j.dump(-1, ' ', false, J::error_handler_t::replace);
}

// The result of ReadLevelPos is not looked at, so config should come from ParseLevelPosConfig,
// which has already put each coordinate through the same number reader.
std::vector<mc::Vec3> LevelPathPoints(const LevelPosConfig& config) {
    std::vector<mc::Vec3> points;
    for (auto& g : config.levelPosGroup)
        for (auto& p : g.levelPos) {
            mc::Vec3 v;
            ReadLevelPos(p, v);
            points.push_back(v);
        }
    return points;
}

size_t UsablePathPointCount(size_t n) {
    if (n < kMinPathPoints) return 0;
    // Segments share end points, so k of them take 2k + 1 points, which is odd: 7 points make
    // three segments, and 6 make two with the last point left over.
    return n % 2 == 1 ? n : n - 1;
}
