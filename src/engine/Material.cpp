/*
 * Builds materials from JSON text and caches them by name, so callers that load the same name
 * share one object. Parsing carries on past a bad field: it is logged, its default stays and the
 * rest is still read, while text that is not a JSON object gives null. The sprite is looked up on
 * first use and again once the texture name has changed. Named parameters live in maps, whose
 * getters return a fixed default for a missing key.
 */
#include "engine/Material.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace mc {
namespace {
// Elements past the array's end are left as they were, so the caller's prefilled values serve as
// defaults. On a non-number it returns false with earlier elements already written, so out is
// meaningful only after true.
bool ReadFloats(const nlohmann::json& j, float* out, size_t minN, size_t maxN) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

std::shared_ptr<Material> Material::Create(const std::string& textureName, Color c) {
    auto m = std::make_shared<Material>();
    m->mainTexture_ = textureName;
    m->color = c;
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& name) {
    auto& cache = Resources::Cache<Material>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Material> m;
    if (auto text = Resources::LoadText(name, true)) {
        m = FromJsonText(*text, name);
    } else {
        Log::Error("Material not found: " + name);
    }
    if (m) m->name = name;
    // A failed load is cached as null too, so later calls return null from the cache without
    // reading or logging again.
    cache[name] = m;
    return m;
}

std::shared_ptr<Material> Material::FromJsonText(const std::string& text, const std::string& source) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Material " + source + ": not valid JSON: " + e.what());
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error("Material " + source + ": must be an object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    auto bad = [&](const std::string& field, const char* what) {
        Log::Error("Material " + source + ": '" + field + "' must be " + what);
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = *it;
        // Starts at ones so that a three-number colour such as [1, 0, 0] comes out opaque.
        float f[4] = {1, 1, 1, 1};
        if (k == "texture") {
            if (v.is_string())
                m->mainTexture_ = v.get<std::string>();
            else
                bad(k, "a sprite name");
        } else if (k == "shader") {
            if (v.is_string())
                m->shader = v.get<std::string>();
            else
                bad(k, "a text");
        } else if (k == "color") {
            if (ReadFloats(v, f, 3, 4))
                m->color = {f[0], f[1], f[2], f[3]};
            else
                bad(k, "[r, g, b, a]");
        } else if (k == "offset" || k == "scale") {
            if (ReadFloats(v, f, 2, 2))
                (k == "offset" ? m->mainTextureOffset : m->mainTextureScale) = {f[0], f[1]};
            else
                bad(k, "[x, y]");
        } else if (k == "blend") {
            // A value that is not a string compares unequal to both names and ends in the error
            // branch.
            if (v == "Alpha")
                m->blend = BlendMode::Alpha;
            else if (v == "Additive")
                m->blend = BlendMode::Additive;
            else
                bad(k, "\"Alpha\" or \"Additive\"");
        } else if (k == "floats" || k == "colors" || k == "vectors") {
            if (!v.is_object()) {
                bad(k, "an object of named values");
                continue;
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                float g[4] = {0, 0, 0, 0};
                if (k == "floats") {
                    if (p->is_number())
                        m->floats_[p.key()] = p->get<float>();
                    else
                        bad(k + "." + p.key(), "a number");
                } else if (k == "colors") {
                    // Components left out of a vector stay 0, so [2, 3] gives (2, 3, 0, 0), but a
                    // colour needs alpha 1 to be opaque.
                    g[3] = 1;
                    // Goes through SetColor so that "_Color" in this table sets the main colour.
                    // The JSON object iterates its keys in sorted order, so "colors" comes after
                    // "color" and its "_Color" wins.
                    if (ReadFloats(*p, g, 3, 4))
                        m->SetColor(p.key(), {g[0], g[1], g[2], g[3]});
                    else
                        bad(k + "." + p.key(), "[r, g, b, a]");
                } else {
                    if (ReadFloats(*p, g, 2, 4))
                        m->vectors_[p.key()] = {g[0], g[1], g[2], g[3]};
                    else
                        bad(k + "." + p.key(), "[x, y, z, w]");
                }
            }
        } else {
            Log::Error("Material " + source + ": unknown field '" + k + "'");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    // Copies the parameter maps and the name, so later edits to either material do not reach the
    // other; the resolved sprite stays shared.
    auto m = std::make_shared<Material>(*this);
    return m;
}

void Material::SetMainTexture(const std::string& spriteName) {
    mainTexture_ = spriteName;
}

Sprite* Material::MainSprite() {
    // The flag is needed because both names start empty, and it lets a null result count as
    // resolved, so a missing sprite is not looked up on every call. Comparing the names picks up a
    // new texture without the setter having to reset anything.
    if (!resolved_ || resolvedName_ != mainTexture_) {
        resolved_ = true;
        resolvedName_ = mainTexture_;
        sprite_ = Sprite::Get(mainTexture_);
    }
    return sprite_.get();
}

float Material::GetFloat(const std::string& key) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& key, Color c) {
    // The main colour lives in the color field and never in the map, so code that reads the field
    // directly sees the same value.
    if (key == "_Color")
        color = c;
    else
        colors_[key] = c;
}

Color Material::GetColor(const std::string& key) const {
    if (key == "_Color") return color;
    auto it = colors_.find(key);
    // A missing colour reads as transparent black, not white; HasProperty tells it from one that
    // was set.
    return it == colors_.end() ? Color::Clear() : it->second;
}

Vec4 Material::GetVector(const std::string& key) const {
    auto it = vectors_.find(key);
    return it == vectors_.end() ? Vec4{} : it->second;
}

bool Material::HasProperty(const std::string& key) const {
    return key == "_Color" || key == "_MainTex" || floats_.count(key) || colors_.count(key) ||
           vectors_.count(key);
}

void Material::SetTextureOffset(const std::string& key, Vec2 offset) {
    // Offsets exist for the main texture alone: any other key is ignored here and reads back as
    // zero.
    if (key == "_MainTex" || key.empty()) mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(const std::string& key) const {
    return key == "_MainTex" || key.empty() ? mainTextureOffset : Vec2{};
}

}  // namespace mc
