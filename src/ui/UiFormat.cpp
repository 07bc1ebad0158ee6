/*
 * Turns a float into screen text, answering NaN, the infinities and negative zero itself.
 */
#include "ui/UiFormat.h"

#include <cmath>

#include "frame/TextNumber.h"

std::string UiFormat::Number(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // -0.0 == 0 holds, so only the sign bit tells the two zeros apart.
    if (v == 0 && std::signbit(v)) return "-0";
    return ShortestDecimal(v);
}
