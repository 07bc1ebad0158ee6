/*
 * Turns the text of data files into numbers and numbers back into text. The readers strip outer
 * blanks, walk the syntax character by character and convert only what passed, so no partly read
 * number gets through. ReadIntList cuts its text at the separator and gives each piece to
 * ReadDecimalInt. On the writing side LevelFileNumber is built on ThreeDecimals, and
 * ShortestDecimal stands alone. The functions share no state.
 */
#include "frame/TextNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without surrounding blanks.
std::string Stripped(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool ReadDecimalInt(const std::string& text, int& out) {
    std::string s = Stripped(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        // One more than the largest int is let through here because "-2147483648" needs it before
        // the sign is applied. Checking after each digit also keeps v far from the 64-bit limit,
        // however long the text is.
        if (v > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadDecimalNumber(const std::string& text, float& out) {
    std::string s = Stripped(text);
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" fail.
    if (digits == 0) return false;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // The stream reader with the classic locale: strtod would follow the process locale's separator.
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail()) {
        // The syntax is checked, so only the range can fail: a tiny value reads as 0, a huge one is refused.
        if (!negativeExponent) return false;
        v = 0;
    }
    // The range is tested before the cast: "1e39" is a finite double but fits no float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadIntList(const std::string& text, char sep, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int v = 0;
        if (!ReadDecimalInt(piece, v)) {
            out.clear();
            return false;
        }
        out.push_back(v);
        // In "3/" the separator is found first, so one more round reads the empty piece after it
        // and the list fails.
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::string ShortestDecimal(float v) {
    char buf[48];
    // The size test comes first so that the cast to long long stays in range; nan and infinities
    // fail the condition and go on to the loop.
    if (std::fabs(v) < 1e9f && v == std::floor(v)) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    // Nine significant digits identify any float. For 0.1f the first round already gives "0.1";
    // nan equals nothing, so it runs through all rounds and keeps its last text.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string ThreeDecimals(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zeros stop at the point, so "100.000" becomes "100." and then "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string LevelFileNumber(double v) {
    std::string s = ThreeDecimals(v);
    return s == "-0" ? "0" : s;
}
