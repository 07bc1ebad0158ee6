/*
 * Finds fonts by name and opens their file through SDL_ttf once for each pixel size and style
 * requested. Get resolves a name to a shared Font without opening the file; At opens it on first
 * need, and metrics, glyphs and kerning all go through At. Failures are remembered, both for names
 * and for files, so text drawn every frame does not retry or log again.
 */
#include "engine/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace mc {
namespace {
constexpr int kMaxPixelSize = 512;
// Where Debian installs the game font; used when res/ has no copy (tests, tools).
constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

Font::~Font() {
    // Once SDL_ttf has shut down its fonts can no longer be closed, so they are left alone.
    if (TTF_WasInit())
        for (auto& [k, f] : sizes_) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Register(const std::string& name, const std::string& path, int face) {
    auto f = std::make_shared<Font>();
    f->path_ = path;
    f->face_ = face;
    Resources::Cache<Font>()[name] = f;
    return f;
}

std::shared_ptr<Font> Font::Get(const std::string& name) {
    auto& cache = Resources::Cache<Font>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path;
    if (const ResourceEntry* e = Resources::Find(ResourceKind::Font, name, true)) path = e->path;
    std::error_code ec;
    if (path.empty() && name == kDefaultName && std::filesystem::exists(kSystemFontPath, ec))
        path = kSystemFontPath;
    if (path.empty()) {
        Log::Error("Font not found: " + name);
        // The null entry makes later lookups return at once; a later Register under this name
        // replaces it.
        cache[name] = nullptr;
        return nullptr;
    }
    return Register(name, path, 0);
}

TTF_Font* Font::At(int px, int style) {
    px = std::clamp(px, 1, kMaxPixelSize);
    // Two low bits hold the style, so keys cannot collide: size 24 in bold italic gives 24 * 4 + 3
    // = 99.
    const int key = px * 4 + (style & 3);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    // Tested after the lookup, so sizes opened before a failure keep working.
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), px, face_);
    if (!f) {
        Log::Error("Cannot open font " + path_ + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style & Bold) ttfStyle |= TTF_STYLE_BOLD;
    if (style & Italic) ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, ttfStyle);
    sizes_[key] = f;
    return f;
}

Font::Metrics Font::MetricsAt(int px, int style) {
    Metrics m;
    if (TTF_Font* f = At(px, style)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

const Glyph& Font::GetGlyph(uint32_t cp, int px, int style) {
    // Clamped as in At, so the cache key names the size actually opened.
    px = std::clamp(px, 1, kMaxPixelSize);
    return cache_.Get(At(px, style), px, style & 3, cp);
}

int Font::Kerning(int px, int style, uint32_t prev, uint32_t cp) {
    // A zero prev means there is no character before this one.
    if (!prev) return 0;
    TTF_Font* f = At(px, style);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, prev, cp) : 0;
}

}  // namespace mc
