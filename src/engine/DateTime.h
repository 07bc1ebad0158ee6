#pragma once
// A calendar time in 100-nanosecond ticks since 0001-01-01 00:00 with a kind, the form the save file
// stores. Civil-date arithmetic only; the device clock (Device::Now) decides what "now" is.
#include <cstdint>
#include <string>

namespace mc {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Local);
    // Parses "YYYY-MM-DD[THH:MM[:SS]]"; false on anything else.
    static bool Parse(const std::string& text, DateTime& out, DateTimeKind kind = DateTimeKind::Local);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / (3600 * kTicksPerSecond)) % 24); }
    int Minute() const { return static_cast<int>((ticks / (60 * kTicksPerSecond)) % 60); }
    int Second() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    int DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }  // 0 = Sunday
    DateTime Date() const { return {ticks - ticks % kTicksPerDay, kind}; }

    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond), kind}; }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from other to this (positive when this is later).
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks - other.ticks) / kTicksPerSecond;
    }
    bool operator<(const DateTime& o) const { return ticks < o.ticks; }
    bool operator<=(const DateTime& o) const { return ticks <= o.ticks; }
    bool operator>(const DateTime& o) const { return ticks > o.ticks; }
    bool operator>=(const DateTime& o) const { return ticks >= o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }

    // "YYYY/MM/DD HH:MM:SS"
    std::string ToString() const;
};

}  // namespace mc
