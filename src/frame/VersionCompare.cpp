/*
 * Reads dotted version texts into lists of ints and compares them part by part, with 0 also
 * standing for texts that cannot be compared.
 */
#include "frame/VersionCompare.h"

#include "engine/Log.h"

bool ParseVersion(const std::string& text, std::vector<int>& parts) {
    parts.clear();
    size_t i = 0;
    for (;;) {
        // Each part must begin with a digit, which refuses "", "1..2", "1." and signs.
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        long long value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i] - '0');
            // Tested after every digit, so value cannot overflow however long the part is.
            if (value > 2147483647LL) return false;
            ++i;
        }
        parts.push_back(static_cast<int>(value));
        if (parts.size() > 4) return false;
        if (i == text.size()) break;
        if (text[i] != '.') return false;
        ++i;
    }
    return parts.size() >= 2;
}

int CompareVersion(const std::string& newVersion, const std::string& oldVersion) {
    if (newVersion.empty() || oldVersion.empty()) return 0;
    std::vector<int> a, b;
    for (const std::string* t : {&newVersion, &oldVersion}) {
        if (!ParseVersion(*t, t == &newVersion ? a : b)) {
            mc::Log::Error("CompareVersion: \"" + *t +
                           "\" is not a version number (major.minor[.build[.revision]])");
            return 0;
        }
    }
    // Parts compare as numbers, so "1.10" is above "1.9"; "1.2" is below "1.2.0", because -1 is
    // less than 0.
    for (size_t i = 0; i < 4; ++i) {
        // A missing part counts as -1, below any present part.
        int x = i < a.size() ? a[i] : -1;
        int y = i < b.size() ? b[i] : -1;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}
