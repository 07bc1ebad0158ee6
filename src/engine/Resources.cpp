/*
 * Walks the resource folders, gives each file a kind from its extension and top folder, and keeps
 * one map from bare name to path per kind. The lookups read those maps; LoadJson also keeps the
 * parsed document, while LoadText reads the disk on each call. All of it lives in one static index
 * without a lock, filled by Init, so Init has to run before the lookups. Returned entry and JSON
 * pointers point into the maps: adding other names leaves them valid, another Init makes them
 * dangle.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace mc {
namespace {
struct ResourceIndex {
    std::string resDir;
    // Both arrays are indexed by the ResourceKind value, so their size has to follow the enum.
    std::map<std::string, ResourceEntry> byKind[7];
    // An empty optional records a load that failed, so the name is not read and logged again.
    std::map<std::string, std::optional<nlohmann::json>> json[7];
};
ResourceIndex& Idx() {
    static ResourceIndex idx;
    return idx;
}

// The first matching rule wins, and kind is left unset on false. Only the first folder counts:
// templates/ui/Shop.json is a Template, while levels/Shop.json falls through to Text.
bool KindOf(const fs::path& rel, ResourceKind& kind) {
    std::string top = rel.begin() != rel.end() ? rel.begin()->string() : "";
    std::string ext = rel.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (top == "StreamingAssets") return false;
    if (ext == ".png") {
        kind = ResourceKind::Sprite;
        return true;
    }
    if (ext == ".ogg" || ext == ".wav") {
        kind = ResourceKind::Clip;
        return true;
    }
    if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
        kind = ResourceKind::Font;
        return true;
    }
    // Has to precede the .json rules, or coin.sprite.json in an ordinary folder would be indexed
    // as Text under the name coin.sprite.
    if (rel.filename().string().find(".sprite.json") != std::string::npos) return false;  // sprite settings
    if (ext == ".json" && top == "templates") {
        kind = ResourceKind::Template;
        return true;
    }
    if (ext == ".json" && top == "scenes") {
        kind = ResourceKind::Scene;
        return true;
    }
    if (ext == ".json" && top == "anim") {
        kind = ResourceKind::Anim;
        return true;
    }
    if (ext == ".txt" || ext == ".json" || ext == ".bytes") {
        kind = ResourceKind::Text;
        return true;
    }
    return false;
}

// The part below dir of a path the folder walk found under it. The walk's paths start with dir as it
// was given, so taking off its elements is enough: fs::relative would resolve links on disk for every file.
fs::path Below(const fs::path& file, const fs::path& dir) {
    auto f = file.begin();
    // For dir "res/" and file "res/anim/walk.json", dir has the elements "res" and an empty one;
    // only the first moves f on, which leaves "anim/walk.json".
    for (auto d = dir.begin(); d != dir.end() && f != file.end(); ++d)
        if (!d->empty()) ++f;  // a trailing separator is an empty element
    fs::path rel;
    for (; f != file.end(); ++f) rel /= *f;
    return rel;
}

void IndexDir(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Error("Resource folder missing: " + dir);
        return;
    }
    std::vector<fs::path> files;
    // The error_code overloads report a file system failure instead of throwing; a failed step
    // ends the walk, and the files found so far are still indexed.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());  // deterministic "first wins"
    for (auto& p : files) {
        fs::path rel = Below(p, dir);
        ResourceKind kind;
        if (!KindOf(rel, kind)) continue;
        // Folders are not part of the name: a/coin.png and b/coin.png collide, and after the sort
        // a/coin.png wins. A sprite and a clip may share a name, since each kind has its own map.
        std::string name = p.stem().string();
        auto& map = Idx().byKind[static_cast<int>(kind)];
        // emplace leaves an existing entry alone, which is how overlays, indexed earlier, override
        // resDir. Such an override is logged as a duplicate too.
        auto [it, inserted] = map.emplace(name, ResourceEntry{name, p.string(), kind});
        if (!inserted)
            Log::Warning("Duplicate resource name " + name + ": " + p.string() + " ignored, " +
                         it->second.path + " wins");
    }
}
}  // namespace

namespace {
// A local static is built on the first call, so Cache<T>() can register itself even from another
// file's static initializer.
std::vector<void (*)()>& CacheClearers() {
    static std::vector<void (*)()> clearers;
    return clearers;
}
}  // namespace

void Resources::AddCacheClearer(void (*clear)()) {
    CacheClearers().push_back(clear);
}

void Resources::Init(const std::string& resDir, const std::vector<std::string>& overlayDirs) {
    for (auto clear : CacheClearers()) clear();
    auto& idx = Idx();
    idx.resDir = resDir;
    for (auto& m : idx.byKind) m.clear();
    for (auto& m : idx.json) m.clear();
    for (auto& o : overlayDirs) IndexDir(o);
    IndexDir(resDir);
}

const std::string& Resources::ResDir() {
    return Idx().resDir;
}

const ResourceEntry* Resources::Find(ResourceKind kind, const std::string& name, bool quiet) {
    auto& map = Idx().byKind[static_cast<int>(kind)];
    auto it = map.find(name);
    if (it == map.end()) {
        if (!quiet) Log::Error("Resource not found: " + name);
        return nullptr;
    }
    return &it->second;
}

const ResourceEntry* Resources::FindAny(const std::string& name) {
    for (auto& map : Idx().byKind) {
        auto it = map.find(name);
        if (it != map.end()) return &it->second;
    }
    return nullptr;
}

std::vector<const ResourceEntry*> Resources::All(ResourceKind kind) {
    std::vector<const ResourceEntry*> out;
    for (auto& [k, e] : Idx().byKind[static_cast<int>(kind)]) out.push_back(&e);
    return out;
}

std::vector<const ResourceEntry*> Resources::AllEntries() {
    std::vector<const ResourceEntry*> out;
    for (auto& map : Idx().byKind)
        for (auto& [k, e] : map) out.push_back(&e);
    return out;
}

// Binary mode keeps line endings as they are on disk. An empty file gives an empty string and
// true; out is untouched when the file cannot be opened.
bool Resources::ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Adds the name if it was not indexed, and does not check that the file exists. An existing entry
// is overwritten in place, so pointers from Find see the new path, but a pointer from LoadJson for
// this name dangles. Cache<T>() contents are not dropped.
void Resources::Redirect(ResourceKind kind, const std::string& name, const std::string& path) {
    auto& idx = Idx();
    idx.byKind[static_cast<int>(kind)][name] = ResourceEntry{name, path, kind};
    idx.json[static_cast<int>(kind)].erase(name);
}

// quiet silences only the missing name; a file that is indexed but cannot be opened is still
// logged.
std::optional<std::string> Resources::LoadText(const std::string& name, bool quiet) {
    const ResourceEntry* e = Find(ResourceKind::Text, name, quiet);
    if (!e) return std::nullopt;
    std::string text;
    if (!ReadFile(e->path, text)) {
        Log::Error("Cannot read " + e->path);
        return std::nullopt;
    }
    return text;
}

const nlohmann::json* Resources::LoadJson(ResourceKind kind, const std::string& name) {
    auto& cache = Idx().json[static_cast<int>(kind)];
    if (auto it = cache.find(name); it != cache.end()) return it->second ? &*it->second : nullptr;
    const ResourceEntry* e = Find(kind, name);
    std::optional<nlohmann::json> parsed;
    if (e) {
        std::string text;
        if (!ReadFile(e->path, text)) {
            Log::Error("Cannot read " + e->path);
        } else {
            try {
                parsed = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception& ex) {
                Log::Error(e->path + ": not valid JSON: " + ex.what());
            }
        }
    }
    // Reached with an empty optional after a missing name, a failed read or a parse error, so each
    // of these is cached as well. Only Redirect of the name or Init allows another try.
    auto [it, ok] = cache.emplace(name, std::move(parsed));
    return it->second ? &*it->second : nullptr;
}

}  // namespace mc
