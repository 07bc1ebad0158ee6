#pragma once
// Easing curves for tweens and animation curves. Easing maps a tween's linear progress t in [0, 1] to
// eased progress; every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its
// end value. OutQuad is the tween default.
#include <string>

namespace mc {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
};

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;

    // Eased progress; t is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
    // By name as content writes it ("OutQuad", "Linear"); false for an unknown name.
    static bool Parse(const std::string& name, Ease& out);
    static const char* Name(Ease ease);
};

}  // namespace mc
