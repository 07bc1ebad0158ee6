#pragma once
// The one seedable random source of the game (so a seed replays a level exactly).
#include <cstdint>
#include <random>

namespace mc {

class Random {
public:
    static void Seed(uint32_t seed) { Engine().seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(Engine());
    }
    // Number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    // Number in [0, 1].
    static float Value() { return static_cast<float>(Engine()() & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }
    static std::mt19937& Engine() {
        static std::mt19937 e(12345u);
        return e;
    }
};

}  // namespace mc
