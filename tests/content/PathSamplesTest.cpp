// The Game scene samples the level path as finely as the path rules and the editor judge it: the path
// controller's "count" is the track's samples per piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "track/BezierCurves.h"

namespace {

// The "count" of every BezierPathController component under node, in scene order.
void CollectCounts(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "BezierPathController")
            out.push_back(node.value("count", nlohmann::json()));
        for (auto& [key, child] : node.items()) CollectCounts(child, out);
    } else if (node.is_array()) {
        for (auto& child : node) CollectCounts(child, out);
    }
}

}  // namespace

TEST(PathSamples, TheGameSceneSamplesEachPieceAsThePathRulesDo) {
    const char* res = std::getenv("MC_RES_DIR");
    const std::string file = std::string(res ? res : "res") + "/scenes/Game.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot open " << file;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(scene.is_discarded()) << file << " is not JSON";
    std::vector<nlohmann::json> counts;
    CollectCounts(scene, counts);
    ASSERT_EQ(counts.size(), 1u) << file << " should hold one path controller";
    EXPECT_EQ(counts[0], BezierCurves::kSamplesPerPiece) << file;
}
