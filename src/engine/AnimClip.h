#pragma once
// One animation clip: key-framed curves on the node and its descendants, by path. Read from the
// animation data files (see AnimAsset.h for the format).
//
//   {"length": 0.3, "loop": false,
//    "curves": [
//      {"path": "", "property": "scale", "keys": [[0, [0.5, 0.5, 1]], [0.3, [1, 1, 1]]]},
//      {"path": "Bg", "property": "alpha", "keys": [[0, 0], [0.2, 1]], "interp": "OutQuad"},
//      {"path": "Star", "property": "active", "keys": [[0, false], [0.1, true]]}],
//    "frames": {"path": "Body", "property": "sprite", "fps": 12, "names": ["fox_0", "fox_1"]}}
//
// A key is [time, value]; value is a number, a list of 1 to 4 numbers, true/false or a text.
// Numbers interpolate ("interp": "linear" by default, "step", or an ease name such as "OutQuad");
// true/false and texts hold until the next key. "frames" is a sprite sequence: one text key per
// frame, 1/fps apart. length defaults to the last key (or the end of the last frame).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Ease.h"

namespace mc {

// Frame times summed in floating point fall a hair short of the key they add up to; within this many
// seconds a key (or a clip's end) counts as reached.
constexpr double kAnimTimeEpsilon = 1e-5;

struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    std::string text;
};

struct AnimCurve {
    std::string path;      // "" is the animated node itself
    std::string property;  // see AnimPropertyBinder
    int components = 1;    // numbers per key; 0 for text keys
    bool step = false;
    Ease ease = Ease::Linear;
    std::vector<AnimKey> keys;  // sorted by time
    mutable bool warned = false;

    // Value at a time (clamped to the first and last keys). Text curves give the key's text.
    void Sample(float t, float* out, const std::string** text) const;
};

class AnimClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimCurve> curves;

    // Reads a clip; problems are appended to errors as "where: what", and what is valid is kept.
    static AnimClip Parse(const nlohmann::json& j, const std::string& name, const std::string& where,
                          std::vector<std::string>& errors);
};

}  // namespace mc
