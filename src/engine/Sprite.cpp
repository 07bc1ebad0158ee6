/*
 * Loads sprites by name, keeps them in a shared cache and answers their frame sizes and texture
 * coordinates. Get looks in the cache, then finds the picture, reads its texture and lets
 * ReadSettings lay the sidecar's values over the defaults, before frames and border are brought
 * into range. Create skips lookup, sidecar and cache, and builds directly on a given texture.
 * ClearCache empties both the cache and the set of names already reported as missing.
 */
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Texture.h"

namespace mc {
namespace {
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

// Sidecar settings; every member is checked, bad ones are reported and skipped.
void ReadSettings(Sprite& s, const std::string& path) {
    std::string text;
    if (!Resources::ReadFile(path, text)) return;  // no sidecar: defaults
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A broken sidecar costs only its settings; the sprite itself still loads with the
        // defaults.
        Log::Error(path + ": not valid JSON: " + e.what());
        return;
    }
    if (!j.is_object()) {
        Log::Error(path + ": sprite settings must be an object");
        return;
    }
    auto bad = [&](const char* field, const char* what) {
        Log::Error(path + ": '" + field + "' must be " + what);
    };
    auto nums = [&](const char* field, float* out, size_t n) {
        auto it = j.find(field);
        if (it == j.end()) return;
        if (!it->is_array() || it->size() != n)
            return bad(field, n == 2 ? "[x, y]" : "[left, bottom, right, top]");
        // Numbers are gathered here first, so a bad third element leaves the target untouched
        // instead of half written. Four slots cover the longest list asked for.
        float tmp[4];
        for (size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return bad(field, "a list of numbers");
            tmp[i] = (*it)[i].get<float>();
        }
        for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
    };
    // nums writes to a plain array, so the pivot goes through one that starts with the current
    // values; a missing or bad field then writes the same pivot back.
    float pv[2] = {s.pivot.x, s.pivot.y};
    nums("pivot", pv, 2);
    s.pivot = {pv[0], pv[1]};
    nums("border", s.border, 4);
    if (auto it = j.find("ppu"); it != j.end()) {
        if (it->is_number() && it->get<float>() > 0)
            s.pixelsPerUnit = it->get<float>();
        else
            bad("ppu", "a number above 0");
    }
    if (auto it = j.find("frames"); it != j.end()) {
        // The range is checked as long long, before narrowing to int could change a huge number.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 4096)
            s.frames = it->get<int>();
        else
            bad("frames", "a whole number from 1 to 4096");
    }
    if (auto it = j.find("fps"); it != j.end()) {
        if (it->is_number() && it->get<float>() >= 0)
            s.fps = it->get<float>();
        else
            bad("fps", "a number of 0 or more");
    }
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Get(const std::string& name, bool quiet) {
    if (name.empty()) return nullptr;
    auto& cache = Resources::Cache<Sprite>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (const ResourceEntry* e = Resources::Find(ResourceKind::Sprite, name, true)) {
        std::string err;
        if (auto tex = Texture::FromFile(e->path, &err)) {
            sprite = std::make_shared<Sprite>();
            sprite->name_ = name;
            sprite->texture_ = std::move(tex);
            std::string side = e->path;
            // Drops a four-character extension: "hero.png" leads to "hero.sprite.json".
            if (side.size() > 4) side = side.substr(0, side.size() - 4);
            ReadSettings(*sprite, side + ".sprite.json");
            // A frame must be at least one pixel wide; a strip claiming more frames than that is
            // treated as a single picture.
            if (sprite->frames > sprite->texture_->Width()) sprite->frames = 1;
            for (float& b : sprite->border) b = std::max(0.0f, b);
        } else {
            Log::Error("Sprite " + name + ": cannot read " + e->path + ": " + err);
        }
    } else if (!quiet && Logged().insert(name).second) {
        Log::Error("Sprite not found: " + name);
    }
    // Failures are stored as null too, so a missing name is not searched for again until
    // ClearCache.
    cache[name] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const std::string& name, Vec2 pivot,
                                       float ppu, int frames) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    s->texture_ = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs.
    s->frames = std::clamp(frames, 1, std::max(1, s->texture_->Width()));
    return s;
}

void Sprite::ClearCache() {
    // Sprites still held by others live on through their shared pointers.
    Resources::Cache<Sprite>().clear();
    Logged().clear();
}

float Sprite::Width() const {
    return texture_ ? static_cast<float>(texture_->Width()) / frames : 0;
}
float Sprite::Height() const {
    return texture_ ? static_cast<float>(texture_->Height()) : 0;
}

void Sprite::FrameUV(int frame, float& u0, float& v0, float& u1, float& v1) const {
    // The remainder of a negative number is negative in C++, so frames is added before the second
    // one: with 4 frames, -1 becomes 3.
    int f = frames > 1 ? ((frame % frames) + frames) % frames : 0;
    u0 = static_cast<float>(f) / frames;
    u1 = static_cast<float>(f + 1) / frames;
    v0 = 0;
    v1 = 1;
}

}  // namespace mc
