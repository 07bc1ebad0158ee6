/*
 * Turns calendar fields into ticks and back by way of a day number counted from 0001-01-01. The
 * two helpers work in years that start on 1 March, which puts the leap day last. FromCivil and
 * Parse go from fields to ticks; the getters and ToString divide the ticks into whole days and
 * split those again.
 */
#include "engine/DateTime.h"

#include <cstdio>

namespace mc {
namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Eras are 400-year blocks of 146097 days. The shift for negative years makes the division
    // round down, so yoe stays in 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month, counted from March: April gives (153 * 1 + 2) / 5 = 31 and January
    // (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom0000_03_01 = era * 146097 + doe;
    return daysFrom0000_03_01 - 306;  // 0001-01-01 is 306 days after 0000-03-01
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    int64_t days = DaysFromCivil(year, month, day);
    return {days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond, kind};
}

bool DateTime::Parse(const std::string& text, DateTime& out, DateTimeKind kind) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // A bare date fills 3 values and one with hours and minutes 6. "2024-05-01T10" stops at 5 and
    // is refused, with out left untouched.
    if (n < 3 || (n > 3 && n < 6) || (n >= 4 && sep != 'T' && sep != ' ')) return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    out = FromCivil(y, mo, d, h, mi, s, kind);
    return true;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace mc
