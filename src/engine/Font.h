#pragma once
// A font file (TrueType / collection face) opened at the pixel sizes texts ask for, with its glyph
// cache. Fonts are shared by name: a Font resource from res/fonts, or one registered by path.
// The game's font is "wqy-microhei" (WenQuanYi Micro Hei, face 0): Latin, Cyrillic, CJK, Hangul.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/GlyphCache.h"

typedef struct _TTF_Font TTF_Font;

namespace mc {

class Font {
public:
    static constexpr const char* kDefaultName = "wqy-microhei";
    enum Style { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    ~Font();
    // The font of that name; nullptr (logged once) when there is none.
    static std::shared_ptr<Font> Get(const std::string& name);
    // Makes a font file known under a name (tests, tools).
    static std::shared_ptr<Font> Register(const std::string& name, const std::string& path, int face = 0);

    struct Metrics {
        int ascent = 0, descent = 0, height = 0, lineSkip = 0;  // pixels; descent is negative
    };
    // nullptr when the file cannot be opened (logged once).
    TTF_Font* At(int pixelSize, int style);
    Metrics MetricsAt(int pixelSize, int style);
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int style);
    int Kerning(int pixelSize, int style, uint32_t prev, uint32_t cp);
    GlyphCache& Cache() { return cache_; }

private:
    std::string path_;
    int face_ = 0;
    bool failed_ = false;
    std::map<int, TTF_Font*> sizes_;  // key: pixelSize * 4 + style
    GlyphCache cache_;
};

}  // namespace mc
