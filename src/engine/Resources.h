#pragma once
// Every resource under res/ by bare name (file name without extension), indexed once at start-up.
// The first file of a name wins (overlay folders are indexed first); duplicates are logged.
// Contents load on first use and stay cached.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mc {

enum class ResourceKind { Template, Scene, Sprite, Clip, Font, Anim, Text };

struct ResourceEntry {
    std::string name;  // bare name
    std::string path;  // full path on disk
    ResourceKind kind;
};

class Resources {
public:
    // Indexes overlay folders first (their names win), then resDir.
    static void Init(const std::string& resDir, const std::vector<std::string>& overlayDirs = {});
    static const std::string& ResDir();

    // nullptr when missing; logs "resource not found" unless quiet.
    static const ResourceEntry* Find(ResourceKind kind, const std::string& name, bool quiet = false);
    // Any kind, in kind order; the game's resource dictionary is built from this.
    static const ResourceEntry* FindAny(const std::string& name);
    static std::vector<const ResourceEntry*> All(ResourceKind kind);
    static std::vector<const ResourceEntry*> AllEntries();

    // Points the resource name of that kind at another file from now on (an authoring tool trying out
    // an edited file without rebuilding res/); cached JSON of the name is dropped.
    static void Redirect(ResourceKind kind, const std::string& name, const std::string& path);

    // Text content of a text resource (level files, tables); nullopt when missing.
    static std::optional<std::string> LoadText(const std::string& name, bool quiet = false);
    // Parsed template / scene / animation JSON; nullptr (logged once) when missing or not valid JSON.
    static const nlohmann::json* LoadJson(ResourceKind kind, const std::string& name);

    // Reads a whole file; false when it cannot be opened.
    static bool ReadFile(const std::string& path, std::string& out);

    // Per-type caches for other engine parts (textures, clips, fonts); Init empties them all.
    template <class T>
    static std::map<std::string, std::shared_ptr<T>>& Cache() {
        static std::map<std::string, std::shared_ptr<T>> cache;
        static bool registered = (AddCacheClearer([] { cache.clear(); }), true);
        (void)registered;
        return cache;
    }

private:
    static void AddCacheClearer(void (*clear)());
};

}  // namespace mc
