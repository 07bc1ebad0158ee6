#include "frame/ResourceManager.h"

#include <chrono>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "frame/GameLog.h"

void ResourceManager::Awake() {
    SingletonAwake();
    auto t0 = std::chrono::steady_clock::now();
    LoadAllRes();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", secs);
    mc::Log::Info(std::string("ResourceManager use time ") + buf + "...");
}

void ResourceManager::LoadAllRes() {
    if (load) return;
    load = true;
    // Load order is kind by kind (templates, scenes, sprites, clips, fonts, animations, texts); within a
    // kind, by path. The first object of a name wins across kinds as well.
    for (const mc::ResourceEntry* e : mc::Resources::AllEntries()) {
        auto [it, inserted] = resDictContainer.emplace(e->name, e);
        if (!inserted)
            mc::Log::Warning("Resource name " + e->name + " is used twice: " + e->path + " is not reachable");
    }
}

const mc::ResourceEntry* ResourceManager::LoadByResName(const std::string& name) {
    LoadAllRes();
    auto it = resDictContainer.find(name);
    if (it == resDictContainer.end()) {
        // A name the index learnt after the dictionary was built (the editor's play-test of a new
        // level points one at its files) joins it now.
        if (const mc::ResourceEntry* late = mc::Resources::FindAny(name)) {
            resDictContainer.emplace(name, late);
            return late;
        }
        GameLog::PrintError("资源:" + name + "不存在...");
        return nullptr;
    }
    return it->second;
}

const mc::ResourceEntry* ResourceManager::LoadByResName(const std::string& name, mc::ResourceKind kind) {
    const mc::ResourceEntry* e = LoadByResName(name);
    if (e && e->kind != kind) {
        GameLog::PrintError("资源:" + name + " is " + e->path + ", not the kind asked for");
        return nullptr;
    }
    return e;
}

std::optional<std::string> ResourceManager::LoadText(const std::string& name) {
    const mc::ResourceEntry* e = LoadByResName(name, mc::ResourceKind::Text);
    if (!e) return std::nullopt;
    std::string text;
    if (!mc::Resources::ReadFile(e->path, text)) {
        GameLog::PrintError("Cannot read " + e->path);
        return std::nullopt;
    }
    return text;
}

mc::Node* ResourceManager::Instantiate(const std::string& templateName, mc::Node* parent) {
    if (!LoadByResName(templateName, mc::ResourceKind::Template)) return nullptr;
    return mc::Templates::Instantiate(templateName, parent);
}
