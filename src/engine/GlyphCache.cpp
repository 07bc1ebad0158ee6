/*
 * Renders each glyph once, trims it and packs it into shared texture pages. Get looks up the key
 * first; on a miss it measures and renders the glyph, asks Place for a spot, copies the pixels to
 * the last page and stores the result. Glyphs without pixels are stored too, with no page.
 */
#include "engine/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Texture.h"

namespace mc {
namespace {
constexpr int kPad = 1;  // transparent gap between glyphs so filtering does not bleed
}

// Both go together because glyphs hold raw pointers to pages; any Glyph copied out earlier must be
// dropped as well.
void GlyphCache::Clear() {
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

// Fills rows from left to right, each as tall as its tallest glyph. A full row starts another
// below it, and a full page starts a new one; earlier pages are not revisited.
bool GlyphCache::Place(int w, int h, int& x, int& y) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + kPad > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPad > kPageSize) {
        auto page = Texture::CreateBlank(kPageSize, kPageSize);
        if (!page) return false;
        pages_.push_back(std::move(page));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

const Glyph& GlyphCache::Get(TTF_Font* font, int pixelSize, int style, uint32_t cp) {
    // Style, size and code point occupy separate bit ranges; 24 bits are enough for any Unicode
    // code point.
    const uint64_t key = (static_cast<uint64_t>(style & 0xff) << 48) |
                         (static_cast<uint64_t>(pixelSize) << 24) | (cp & 0xffffff);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
    // Spaces and control characters are not rendered and keep only their advance.
    SDL_Surface* s =
        font && cp > ' ' ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            // Trim the transparent margin: glyph surfaces are a full line tall.
            int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
            SDL_LockSurface(argb);
            // Finds the box around pixels with non-zero alpha, which is the top byte in ARGB8888.
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    if (row[x] >> 24) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            }
            SDL_UnlockSurface(argb);
            int px = 0, py = 0;
            // With no visible pixel x1 stays -1, so no room is taken.
            if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, px, py)) {
                Texture* page = pages_.back().get();
                SDL_Rect src{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
                SDL_Rect dst{px, py, src.w, src.h};
                // Copies colour and alpha unchanged instead of blending them onto the page.
                SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(argb, &src, page->Surface(), &dst);
                page->MarkDirty(dst.x, dst.y, dst.w, dst.h);
                g.page = page;
                g.x = px, g.y = py, g.w = src.w, g.h = src.h;
                // The rendered glyph sits with its pen origin at max(0, -minx) from the surface's left.
                g.offsetX = x0 - std::max(0, -minx);
                g.offsetY = y0;
            }
            if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace mc
