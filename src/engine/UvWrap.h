#pragma once
// Texture wrapping by splitting: SDL_RenderGeometry clamps texture coordinates, so a scrolled or
// tiled texture is drawn as pieces that each lie inside one repeat of the texture.
#include <algorithm>
#include <cmath>

namespace mc {

class UvWrap {
public:
    // Splits t in [0, 1], along which the texture coordinate runs u = u0 + t * du, where u crosses a
    // whole number, and calls f(ta, tb, ua, ub) per piece with ua, ub inside [0, 1]. More repeats
    // than maxPieces are drawn stretched over one (nothing vanishes, nothing explodes).
    template <class F>
    static void Pieces(float u0, float du, int maxPieces, F f) {
        const float u1 = u0 + du;
        const float lo = std::min(u0, u1), hi = std::max(u0, u1);
        const float kLo = std::floor(lo);
        const int pieces = std::max(1, static_cast<int>(std::ceil(hi) - kLo));
        if (du == 0.0f || pieces == 1 || pieces > maxPieces) {
            const float ua = Clamp(u0 - kLo),
                        ub = pieces > maxPieces ? (du >= 0 ? 1.0f : 0.0f) : Clamp(u1 - kLo);
            f(0.0f, 1.0f, pieces > maxPieces ? (du >= 0 ? 0.0f : 1.0f) : ua, ub);
            return;
        }
        float ta = 0;
        for (int i = 1; i <= pieces; ++i) {
            // The next whole number crossed, in the direction of travel.
            float tb = 1;
            if (i < pieces) {
                const float k = du > 0 ? kLo + static_cast<float>(i) : kLo + static_cast<float>(pieces - i);
                tb = (k - u0) / du;
            }
            if (tb > ta) {
                const float mid = u0 + du * (ta + tb) * 0.5f;
                const float k = std::floor(mid);
                f(ta, tb, Clamp(u0 + du * ta - k), Clamp(u0 + du * tb - k));
            }
            ta = tb;
        }
    }

private:
    static float Clamp(float v) { return std::clamp(v, 0.0f, 1.0f); }
};

}  // namespace mc
