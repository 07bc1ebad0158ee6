#pragma once
// Animation data: one JSON file per asset in res/anim/NAME.json (content/anim/), loaded by name
// and cached. The same file format serves the three players:
//
//   {
//     "clips": {                      // named clips (AnimClip.h); "animations" is accepted too
//       "Open": {"length": 0.3, "curves": [...]},
//       "appear": {"frames": {"fps": 12, "names": ["a0", "a1"]}, "loop": false}
//     },
//     // Animator controllers only:
//     "states": {                     // a state plays a named clip, or holds clip fields itself
//       "Closed": {"clip": "Close", "speed": 1},
//       "Open":   {"clip": "Open", "next": "Idle"},        // next: where a finished state goes
//       "Idle":   {"loop": true, "length": 1, "curves": [...]}
//     },
//     "defaultState": "Closed",       // else the first state by name
//     "parameters": {"Open": false, "Hit": "trigger"},   // bools (their start value) and triggers
//     "transitions": [                // tried in order each step; the first that matches is taken
//       {"from": "*", "to": "Open", "when": {"Open": true}},
//       {"from": "Open", "to": "Closed", "when": {"Open": false}, "duration": 0.1}
//     ]
//   }
//
// "from" "*" is any state other than "to". "duration" cross-fades into the new state. A state's
// "loop" overrides its clip's. LegacyAnimation plays "clips"; Skeleton plays them as its animations.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/AnimClip.h"

namespace mc {

class AnimAsset {
public:
    struct State {
        std::string name;
        AnimClip clip;
        float speed = 1;
        std::string next;
    };
    struct Parameter {
        bool value = false;
        bool trigger = false;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from;  // "*" = any
        std::string to;
        std::vector<Condition> when;
        float duration = 0;
    };

    std::string name;
    std::map<std::string, AnimClip> clips;
    std::map<std::string, State> states;
    std::string defaultState;
    std::map<std::string, Parameter> parameters;
    std::vector<Transition> transitions;

    const AnimClip* FindClip(const std::string& clipName) const;
    const State* FindState(const std::string& stateName) const;

    // Cached by name; nullptr (logged once) when the asset is missing or not valid JSON. Content
    // problems are logged with the file name and the asset keeps what is valid.
    static std::shared_ptr<const AnimAsset> Load(const std::string& name);
    static std::shared_ptr<AnimAsset> Parse(const nlohmann::json& j, const std::string& name,
                                            const std::string& source, std::vector<std::string>& errors);
};

}  // namespace mc
