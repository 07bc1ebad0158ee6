#pragma once
// Every template, picture, clip and text file of the game by bare name, loaded once into one dictionary
// (the first of a name wins). Everything else in the game asks it by name.
#include <map>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "frame/MonoSingleton.h"

class ResourceManager : public MonoSingleton<ResourceManager> {
public:
    MC_COMPONENT(ResourceManager)
    std::map<std::string, const mc::ResourceEntry*> resDictContainer;
    bool load = false;

    void Awake() override;
    void LoadAllRes();
    // The stored resource of that name, or nullptr with "资源:" + name + "不存在..." in the error log.
    const mc::ResourceEntry* LoadByResName(const std::string& name);
    // The same, and the stored object must be of that kind (another kind is logged as a caller error).
    const mc::ResourceEntry* LoadByResName(const std::string& name, mc::ResourceKind kind);

    // Typed conveniences over LoadByResName.
    std::optional<std::string> LoadText(const std::string& name);
    mc::Node* Instantiate(const std::string& templateName, mc::Node* parent = nullptr);
};
