// Calendar date and time with its kind and UTC offset, written as round-trip ISO 8601 text.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Data {

/// What a date's wall-clock fields mean: local time (with an offset), UTC, or a date that was
/// never given a zone (the default date, texts read without a suffix).
enum class DateTimeKind { Unspecified, Utc, Local };

/// A point in time together with the wall-clock fields it was stamped with.
///
/// The instant is kept in 100-ns ticks since 0001-01-01T00:00:00Z, with the UTC offset of its
/// wall clock in seconds (0 for UTC). Comparisons and differences use the instant, so a change
/// of daylight-saving time between two stamps adds no hour. Unspecified dates take the offset the
/// process time zone (TZ) gives at that wall-clock time; they are written without a suffix.
/// A default-constructed DateTime is MinValue().
class DateTime {
public:
    /// Elapsed time between two instants, in 100-ns ticks.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// Wall-clock ticks of 9999-12-31T23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    /// Ticks of 1970-01-01T00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

    DateTime();

    /// Current local time from the installed engine clock, with its UTC offset.
    static DateTime Now();
    /// Current time from the installed engine clock, as UTC.
    static DateTime UtcNow();
    /// 0001-01-01T00:00:00 of unspecified kind: the date that was never set.
    static DateTime MinValue();
    /// 9999-12-31T23:59:59.9999999 of unspecified kind.
    static DateTime MaxValue();

    /// A UTC date from whole Unix seconds.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    /// The given instant as UTC, or as local time with the offset the time zone gives then.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant,
                                  DateTimeKind kind = DateTimeKind::Local);
    /// A local wall-clock time; the offset comes from the time zone rules (the earlier offset for
    /// a time that occurs twice). Throws std::out_of_range for fields outside the calendar.
    static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// A UTC time. Throws std::out_of_range for fields outside the calendar.
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Reads ISO 8601 "yyyy-MM-ddTHH:mm:ss" with 0 to 7 fraction digits and an optional suffix:
    /// "Z" gives UTC, "+hh:mm"/"-hh:mm" gives the same instant as local time, no suffix gives an
    /// unspecified date. Returns nullopt for any other text or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Round-trip text with 7 fraction digits: "2026-12-29T09:15:00.0000000+01:00" for local time,
    /// a trailing "Z" for UTC, no suffix for unspecified dates.
    std::string ToString() const;

    DateTimeKind Kind() const { return _kind; }
    /// Offset of the wall clock from UTC, in seconds (east positive).
    int UtcOffsetSeconds() const { return _offsetSeconds; }
    /// The instant, in 100-ns ticks since 0001-01-01T00:00:00Z.
    std::int64_t UtcTicks() const { return _utcTicks; }
    /// The wall-clock fields, in 100-ns ticks since 0001-01-01T00:00:00.
    std::int64_t Ticks() const { return _utcTicks + _offsetSeconds * kTicksPerSecond; }
    std::chrono::system_clock::time_point ToTimePoint() const;
    /// Whole seconds since the Unix epoch (UTC), rounded toward negative infinity.
    std::int64_t ToUnixSeconds() const;

    /// The same instant as local time of the process time zone.
    DateTime ToLocalTime() const;
    /// The same instant as UTC.
    DateTime ToUniversalTime() const;

    /// Moves the instant; local and unspecified dates take the zone's offset at the new instant.
    /// Fractions are rounded to the nearest tick. Throws std::out_of_range past the calendar.
    DateTime Add(Duration duration) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // Wall-clock fields.
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    /// Midnight of the same wall-clock day, same kind.
    DateTime Date() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a._utcTicks == b._utcTicks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._utcTicks <=> b._utcTicks;
    }
    friend Duration operator-(const DateTime& a, const DateTime& b) {
        return Duration(a._utcTicks - b._utcTicks);
    }
    friend DateTime operator+(const DateTime& a, Duration d) { return a.Add(d); }
    friend DateTime operator-(const DateTime& a, Duration d) { return a.Add(-d); }

private:
    DateTime(std::int64_t utcTicks, int offsetSeconds, DateTimeKind kind);
    static DateTime FromWallTicks(std::int64_t wallTicks, DateTimeKind kind);

    std::int64_t _utcTicks = 0;
    int _offsetSeconds = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// Length of a duration in seconds, with fractions.
double TotalSeconds(DateTime::Duration duration);
/// Length of a duration in milliseconds, with fractions.
double TotalMilliseconds(DateTime::Duration duration);

}  // namespace Data
