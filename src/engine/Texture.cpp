/*
 * Makes pictures whose size is known at once and whose pixels reach the GPU only on first draw.
 * The factories prepare either a file path with its size or an ARGB surface in memory; Bind then
 * creates the SDL texture by decoding the file or uploading the surface. Edits collect in one
 * dirty rectangle, which MarkDirty grows and Bind uploads and empties. When the generation number
 * changes, Bind drops its old pointer and builds the texture again.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace mc {
namespace {
// Reads the size from a PNG header (signature, then the IHDR chunk) without decoding the picture.
bool PngSize(const std::string& path, int& w, int& h) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char hdr[24];
    size_t got = std::fread(hdr, 1, sizeof hdr, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof hdr || !std::equal(sig, sig + 8, hdr) || hdr[12] != 'I' || hdr[13] != 'H' ||
        hdr[14] != 'D' || hdr[15] != 'R')
        return false;
    auto be32 = [&](int o) {
        // The cast comes before the shift because a byte of 0x80 or more, promoted to int, would
        // overflow when shifted by 24. The high byte is first: 00 00 01 00 gives 256.
        return (uint32_t(hdr[o]) << 24) | (uint32_t(hdr[o + 1]) << 16) | (uint32_t(hdr[o + 2]) << 8) |
               hdr[o + 3];
    };
    uint32_t uw = be32(16), uh = be32(20);
    // Outside 1 to 16384, w and h stay untouched and FromFile falls back to a full decode.
    if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

// The caller must free the returned surface; nullptr means that decoding or conversion failed.
SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return conv;
}
}  // namespace

Texture::~Texture() {
    // The SDL texture is left to its renderer, which frees all of its textures when it goes:
    // textures die at exit, possibly after SDL itself has shut down.
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->path_ = path;
    if (!PngSize(path, t->width_, t->height_)) {
        // Not a PNG we can size from its header: decode it once to learn the size.
        SDL_Surface* s = LoadArgb(path);
        if (!s) {
            if (error) *error = IMG_GetError();
            return nullptr;
        }
        t->width_ = s->w;
        t->height_ = s->h;
        SDL_FreeSurface(s);
    }
    return t;
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->editable_ = true;
    t->width_ = width;
    t->height_ = height;
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!t->surface_) return nullptr;
    SDL_FillRect(t->surface_, nullptr, 0);
    t->MarkDirty(0, 0, width, height);
    return t;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->editable_ = true;
    t->surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!t->surface_) return nullptr;
    t->width_ = t->surface_->w;
    t->height_ = t->surface_->h;
    t->MarkDirty(0, 0, t->width_, t->height_);
    return t;
}

// Keeps one bounding box: columns 0-10 plus 20-25 become 0-25, gap included. The rectangle is not
// clamped and must lie inside the surface, since Bind turns it straight into a pixel address.
void Texture::MarkDirty(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x);
        dirtyY0_ = std::min(dirtyY0_, y);
        dirtyX1_ = std::max(dirtyX1_, x + w);
        dirtyY1_ = std::max(dirtyY1_, y + h);
    }
}

SDL_Texture* Texture::Bind(SDL_Renderer* renderer, uint64_t generation) {
    if (broken_ || !renderer) return nullptr;
    if (texture_ && generation_ != generation) texture_ = nullptr;  // freed with its renderer
    if (!texture_) {
        generation_ = generation;
        if (editable_) {
            texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_,
                                         height_);
            // A new GPU texture holds none of the surface's pixels, so the whole picture must go
            // up, however small the pending region.
            MarkDirty(0, 0, width_, height_);
        } else {
            SDL_Surface* s = LoadArgb(path_);
            if (s) {
                texture_ = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
            }
        }
        if (!texture_) {
            // Stays set, so later calls return nullptr without another attempt or log line, even
            // for a new renderer.
            broken_ = true;
            Log::Error("Cannot load picture " + (path_.empty() ? std::string("(generated)") : path_) + ": " +
                       SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    if (editable_ && dirtyX1_ > dirtyX0_ && surface_) {
        SDL_Rect r{dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_};
        // Rows lie pitch bytes apart and a pixel takes 4 bytes: x 3, y 2 and pitch 64 start at
        // byte 140.
        const auto* px = static_cast<const uint8_t*>(surface_->pixels) + r.y * surface_->pitch + r.x * 4;
        SDL_UpdateTexture(texture_, &r, px, surface_->pitch);
        // Emptiness is tested on x alone, so the old y values can stay until the next region
        // overwrites them.
        dirtyX0_ = dirtyX1_ = 0;
    }
    return texture_;
}

}  // namespace mc
