/*
 * Tries one to nine significant digits until the text reads back as the same float; nine are
 * enough for any finite one.
 */
#include "ui/UiFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string UiFormat::Number(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // Whole numbers up to the float's exact range print without an exponent.
    if (s.find('e') != std::string::npos && std::fabs(v) < 1e9f && v == std::floor(v)) {
        // 250 stops at two digits as "2.5e+02", so it is printed again as "250".
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        s = buf;
    }
    return s;
}
