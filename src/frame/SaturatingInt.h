#pragma once
// Counts of the save record (coins, hearts, props, quest steps, experience) are ints that a damaged or
// edited save may already hold near their limits. Sums are taken in 64 bits and stop at the ends of an
// int, so a reward never wraps a count round to a negative one.
#include <climits>
#include <cstdint>

inline int SaturateInt(int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

inline int AddSaturated(int a, int b) {
    return SaturateInt(static_cast<int64_t>(a) + b);
}
