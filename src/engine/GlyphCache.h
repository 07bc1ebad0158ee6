#pragma once
// Rasterised glyphs of one font, keyed by (pixel size, style, code point), packed into 1024 x 1024
// atlas pages in shelves. A glyph is rendered once, on first use; pages upload the changed part
// before they are drawn. Owned by its Font.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace mc {

class Texture;

struct Glyph {
    Texture* page = nullptr;         // nullptr for blank glyphs (spaces)
    int x = 0, y = 0, w = 0, h = 0;  // rectangle in the page
    int offsetX = 0;                 // bitmap left relative to the pen position, pixels
    int offsetY = 0;                 // bitmap top relative to the line top, pixels (down)
    int advance = 0;
};

class GlyphCache {
public:
    static constexpr int kPageSize = 1024;

    // The glyph; rendered with `font` (already at that size and style) when not cached yet.
    const Glyph& Get(TTF_Font* font, int pixelSize, int style, uint32_t codepoint);
    size_t GlyphCount() const { return glyphs_.size(); }
    size_t PageCount() const { return pages_.size(); }
    void Clear();

private:
    bool Place(int w, int h, int& x, int& y);

    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace mc
