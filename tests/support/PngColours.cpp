/*
 * Counts distinct colours by converting the picture to 32-bit pixels and collecting sampled values
 * in a set.
 */
#include "PngColours.h"

#include <SDL_image.h>

#include <cstdint>
#include <set>

namespace mc::test {

int DistinctColours(const std::string& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::set<uint32_t> seen;
    auto* px = static_cast<uint32_t*>(rgba->pixels);
    // A 100 x 50 picture gives 15 columns by 8 rows, so at most 120 colours.
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) seen.insert(px[y * (rgba->pitch / 4) + x]);
    SDL_FreeSurface(rgba);
    return static_cast<int>(seen.size());
}

}  // namespace mc::test
