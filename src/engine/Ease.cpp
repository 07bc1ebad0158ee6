/*
 * Computes easing curves and maps them to and from their names. Evaluate settles both ends of the
 * range first, then picks a formula for progress strictly between 0 and 1. Parse and Name search
 * the same table in opposite directions, so a new curve needs an enum value, a case in Evaluate
 * and a table row.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace mc {
namespace {
// Overshoot of the back curves (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
// The elastic curves swing three times per unit of progress.
constexpr float kElasticPeriod = (2.0f * kPi) / 3.0f;

// Four parabolas of equal steepness, with low points at 0, 0.75, 0.9375 and 0.984375. Neighbours
// meet at 1: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct NamedEase {
    const char* name;
    Ease ease;
};
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
    {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
};
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // The ends are returned directly because some formulas miss them slightly: OutElastic at t = 1
    // would give about 1.0005.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two half-size curves that meet at 0.5; the second is the first turned around, so
            // 0.75 gives 1 - 2 * 0.0625 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InBack:
            // Negative until t reaches about 0.63, so the value first pulls back: t = 0.5 gives
            // about -0.088. Callers must accept results outside 0 to 1.
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also shrink the overshoot, so the constant
            // is enlarged here.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InBounce:
            // Runs the out curve backwards in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    }
    // Reached only by a number outside the enum, which then behaves as Linear.
    return t;
}

// Matches the exact spelling, including case, and leaves out unchanged when nothing matches.
bool Easing::Parse(const std::string& name, Ease& out) {
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

const char* Easing::Name(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

}  // namespace mc
