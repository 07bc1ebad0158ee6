#pragma once
// Templates (prefabs) and scenes from JSON.
//
// A node:   {"name": "Ball", "active": true, "tag": "", "layer": 0,
//            "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z],
//            "components": [{"type": "SpriteRenderer", "sprite": "ball_1"}, ...],
//            "children": [ node, ... ]}
// A node may instead instantiate another template and override parts of it:
//            {"template": "Ball", "name": "b1", "position": [...],
//             "fields": {"SpriteRenderer": {"color": [1,0,0,1]}}, "children": [...]}
// A scene:  {"name": "Game", "roots": [ node, ... ]}
// "type" names the component, so no component has a field of that name.
// Link fields name a node by name or path: first under the node whose component holds the link
// ("Fill" of a slider is its own child), then as a path from the template root (in a scene, from a root,
// which the path may start with), then by a name that stands for one node of the tree; "." is the root.
// A name that stands for several nodes outside the linking node is an error (file and field), linked
// to nothing.
// Errors name the file and the field; what is valid is still built.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace mc {

class Templates {
public:
    // nullptr (logged) when the template is missing or not valid JSON.
    static Node* Instantiate(const std::string& templateName, Node* parent = nullptr);
    static Node* InstantiateJson(const nlohmann::json& node, const std::string& source,
                                 Node* parent = nullptr, std::vector<std::string>* errors = nullptr);
    // Copies a live node with its components' fields; links inside the copied tree point into the copy.
    static Node* Clone(Node* original, Node* parent = nullptr);
    // Builds the roots of a scene resource; false (logged) when it cannot.
    static bool LoadScene(const std::string& sceneName, std::vector<std::string>* errors = nullptr);
    static bool LoadSceneJson(const nlohmann::json& scene, const std::string& source,
                              std::vector<std::string>* errors = nullptr);

    // The JSON of one component's fields, as templates write them (for tools and state dumps).
    static nlohmann::json FieldsToJson(Component& c);
};

}  // namespace mc
