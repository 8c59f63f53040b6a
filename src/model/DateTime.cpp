// Calendar arithmetic, time-zone offsets and ISO 8601 text of DateTime.
#include "model/DateTime.h"

#include "platform/core/Clock.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace Data {
namespace {

// Converts between three forms of a date: the UTC instant in ticks, the wall clock it shows under
// its offset, and calendar fields or text. Fields become wall ticks first, then FromWallTicks
// finds the offset and subtracts it; the field getters add the offset back and split the sum.
// Offsets of non-UTC dates come from the process time zone, except in Now, which takes the engine
// clock's, and near the calendar's ends in Parse. Add and the wall-tick factories throw
// std::out_of_range for a wall clock outside the calendar, while Parse returns nullopt for text it
// cannot read.
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kUnixEpochSeconds = DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;

// Rounds down where plain division rounds toward zero. Times before 1970 and instants before year
// 1 are negative and need this: -1 second belongs to day -1, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil, shifted).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 2024-02-29 becomes year 2023, month index 11, day of year 365.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp counted from March: 0, 31, 61, 92
    // for March to June.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe - 719468 counts from 1970-01-01; 719162 more days reach back to 0001-01-01.
    return era * 146'097 + doe - 719'468 + 719'162;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146,097 days.
// Day 719,162 gives z = 719,468, era 4, doe 135,080, yoe 369, doy 306 and mp 10, which is
// 1970-01-01.
Civil CivilFromDays(std::int64_t daysSinceYearOne) {
    const std::int64_t z = daysSinceYearOne - 719'162 + 719'468;
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: doe 146,096 would otherwise give year 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month test has to stand before DaysInMonth, which uses the month as a table index. A second
// of 60 is refused.
bool ValidFields(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

// Expects fields that passed ValidFields; the result then lies between 0 and kMaxTicks.
std::int64_t WallTicksOf(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * DateTime::kTicksPerDay +
           (hour * 3600LL + minute * 60LL + second) * DateTime::kTicksPerSecond;
}

// Offset of the process time zone at a Unix second, from the TZ rules.
int LocalOffsetAtUnix(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // When the C library cannot convert the time, the offset falls back to 0, as for UTC.
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

int LocalOffsetAtUtcTicks(std::int64_t utcTicks) {
    return LocalOffsetAtUnix(FloorDiv(utcTicks, DateTime::kTicksPerSecond) - kUnixEpochSeconds);
}

// The offset under which a local wall-clock time occurs. A time that occurs twice (clocks put back)
// takes the earlier instant; a time that never occurs (clocks put forward) keeps the offset in force
// before the change.
int LocalOffsetForWallTicks(std::int64_t wallTicks) {
    // The wall clock is treated as if it were UTC, which is wrong by the unknown offset. Looking
    // one day to each side steps past that error and finds the offsets before and after a nearby
    // clock change.
    const std::int64_t wall = FloorDiv(wallTicks, DateTime::kTicksPerSecond) - kUnixEpochSeconds;
    const int before = LocalOffsetAtUnix(wall - kSecondsPerDay);
    const int after = LocalOffsetAtUnix(wall + kSecondsPerDay);
    // An offset fits when the instant it leads to really has that offset. With clocks going from
    // +1 h to +2 h at 02:00, 02:30 fits neither: 3600 leads to 01:30Z, where 7200 is in force, and
    // 7200 leads to 00:30Z, where 3600 is.
    const bool beforeFits = LocalOffsetAtUnix(wall - before) == before;
    const bool afterFits = LocalOffsetAtUnix(wall - after) == after;
    // UTC is wall clock minus offset, so the larger offset is the earlier instant. When clocks go
    // back from +2 h to +1 h at 03:00, 02:30 fits both and 7200 is taken, giving 00:30Z.
    if (beforeFits && afterFits) return before > after ? before : after;
    if (afterFits) return after;
    return before;
}

void CheckWallRange(std::int64_t wallTicks) {
    if (wallTicks < 0 || wallTicks > DateTime::kMaxTicks) {
        throw std::out_of_range("DateTime outside 0001-01-01 .. 9999-12-31");
    }
}

std::int64_t TicksFromDouble(double amount, double ticksPerUnit) {
    const double ticks = std::round(amount * ticksPerUnit);
    // Anything this large is far outside the calendar anyway.
    if (!std::isfinite(ticks) || std::fabs(ticks) > 9.0e18) {
        throw std::out_of_range("DateTime offset out of range");
    }
    // The limit of 9.0e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow; NaN and
    // infinity have already thrown.
    return static_cast<std::int64_t>(ticks);
}

// Leaves `out` untouched unless all `count` characters are digits. The count must stay small
// enough for an int; the callers here ask for 2 or 4.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

// Fills the buffer from the last digit backwards, which pads with zeros: 7 with width 2 gives
// "07". The value must not be negative, the width at most 20, and digits beyond the width are
// lost.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    char buffer[20];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

}  // namespace

// MinValue builds its date through the private three-argument constructor, so this delegation does
// not loop.
DateTime::DateTime() : DateTime(MinValue()) {}

DateTime::DateTime(std::int64_t utcTicks, int offsetSeconds, DateTimeKind kind)
    : _utcTicks(utcTicks), _offsetSeconds(offsetSeconds), _kind(kind) {}

DateTime DateTime::FromWallTicks(std::int64_t wallTicks, DateTimeKind kind) {
    CheckWallRange(wallTicks);
    const int offset = kind == DateTimeKind::Utc ? 0 : LocalOffsetForWallTicks(wallTicks);
    // A wall clock of 10:00 with offset 3600 is stored as 09:00Z. Only the wall clock is
    // range-checked: midnight of 0001-01-01 in a zone east of UTC has negative UTC ticks.
    return DateTime(wallTicks - offset * kTicksPerSecond, offset, kind);
}

DateTime DateTime::Now() {
    // Instant and offset come from one reading of the clock, so they belong together even around a
    // clock change.
    const Engine::WallTime now = Engine::Clock::Installed().LocalNow();
    const DateTime instant = FromTimePoint(now.utc, DateTimeKind::Utc);
    return DateTime(instant._utcTicks, static_cast<int>(now.utcOffset.count()), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(Engine::Clock::Installed().UtcNow(), DateTimeKind::Utc);
}

DateTime DateTime::MinValue() {
    // The zone's offset in year 1 never changes while the process runs; look it up once.
    static const DateTime kMin = FromWallTicks(0, DateTimeKind::Unspecified);
    return kMin;
}

DateTime DateTime::MaxValue() {
    // The offset found by the first call is kept for the rest of the process.
    static const DateTime kMax = FromWallTicks(kMaxTicks, DateTimeKind::Unspecified);
    return kMax;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The limits are compared in seconds, before the multiplication to ticks, so a huge input
    // throws instead of overflowing.
    if (seconds < -kUnixEpochSeconds || seconds > kMaxTicks / kTicksPerSecond - kUnixEpochSeconds) {
        throw std::out_of_range("DateTime outside 0001-01-01 .. 9999-12-31");
    }
    const std::int64_t ticks = (seconds + kUnixEpochSeconds) * kTicksPerSecond;
    return DateTime(ticks, 0, DateTimeKind::Utc);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point instant, DateTimeKind kind) {
    const auto sinceEpoch = instant.time_since_epoch();
    // Rounds down to a whole tick, also before 1970, so an instant never moves forward.
    const std::int64_t ticks = std::chrono::floor<Duration>(sinceEpoch).count() + kUnixEpochTicks;
    const int offset = kind == DateTimeKind::Utc ? 0 : LocalOffsetAtUtcTicks(ticks);
    // Tests the shifted wall clock, because an instant inside the calendar can still show a local
    // date outside it.
    CheckWallRange(ticks + offset * kTicksPerSecond);
    return DateTime(ticks, offset, kind);
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second) {
    if (!ValidFields(year, month, day, hour, minute, second))
        throw std::out_of_range("Invalid DateTime fields");
    return FromWallTicks(WallTicksOf(year, month, day, hour, minute, second), DateTimeKind::Local);
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
    if (!ValidFields(year, month, day, hour, minute, second))
        throw std::out_of_range("Invalid DateTime fields");
    return FromWallTicks(WallTicksOf(year, month, day, hour, minute, second), DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes first, so the fixed positions read after it lie inside the text.
    if (text.size() < 19 || !ReadDigits(text, 0, 4, year) || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) ||
        text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (!ValidFields(year, month, day, hour, minute, second)) return std::nullopt;
    std::int64_t wallTicks = WallTicksOf(year, month, day, hour, minute, second);

    std::size_t pos = 19;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::int64_t fraction = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth fraction digit makes the text invalid; it is not rounded away.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Fills the fraction up to seven places, the size of a tick: ".5" is read as 5 and becomes
        // 5,000,000 ticks.
        for (int i = digits; i < 7; ++i) fraction *= 10;
        wallTicks += fraction;
    }

    if (pos == text.size()) return FromWallTicks(wallTicks, DateTimeKind::Unspecified);
    // With "Z" the wall clock is already the instant, so no zone lookup is needed.
    if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(wallTicks, 0, DateTimeKind::Utc);
    // Exactly six characters must remain; this also keeps the index pos + 3 inside the text.
    if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos + 1, 2, offsetHours) || !ReadDigits(text, pos + 4, 2, offsetMinutes) ||
            offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        const int sign = text[pos] == '-' ? -1 : 1;
        const int offset = sign * (offsetHours * 3600 + offsetMinutes * 60);
        // 10:00 with "+05:30" has offset 19,800 and gives 04:30Z.
        const std::int64_t utcTicks = wallTicks - offset * kTicksPerSecond;
        // Shown as local time of this device, like every local stamp the game makes.
        const int localOffset = LocalOffsetAtUtcTicks(utcTicks);
        const std::int64_t localWall = utcTicks + localOffset * kTicksPerSecond;
        // ToString writes the offset cut to minutes: that wall clock must stay in the calendar too.
        const std::int64_t writtenWall = utcTicks + localOffset / 60 * 60 * kTicksPerSecond;
        // Near the ends of the calendar the device's offset can push the wall clock out of range.
        // The text's own offset is kept then, since its wall clock was read as a valid date.
        if (localWall < 0 || localWall > kMaxTicks || writtenWall < 0 || writtenWall > kMaxTicks) {
            return DateTime(utcTicks, offset, DateTimeKind::Local);
        }
        return DateTime(utcTicks, localOffset, DateTimeKind::Local);
    }
    return std::nullopt;
}

std::string DateTime::ToString() const {
    // The text's offset has whole minutes only, so an offset with seconds (a zone's local mean time before
    // standard time, +00:53:28 in Berlin) is written cut to its minutes, with the wall clock of that
    // written offset: reading the text back gives the same instant.
    const int writtenOffset = _kind == DateTimeKind::Local ? _offsetSeconds / 60 * 60 : 0;
    // Unspecified dates write the wall clock under their full offset, because without a suffix
    // Parse looks the offset up again from that wall clock.
    const std::int64_t wall =
        _kind == DateTimeKind::Local ? _utcTicks + writtenOffset * kTicksPerSecond : Ticks();
    const std::int64_t days = FloorDiv(wall, kTicksPerDay);
    const std::int64_t timeOfDay = wall - days * kTicksPerDay;
    const Civil civil = CivilFromDays(days);
    const std::int64_t seconds = timeOfDay / kTicksPerSecond;

    std::string out;
    // 19 characters of date and time, 8 for the point and fraction, and up to 6 for the offset.
    out.reserve(33);
    AppendDigits(out, civil.year, 4);
    out += '-';
    AppendDigits(out, civil.month, 2);
    out += '-';
    AppendDigits(out, civil.day, 2);
    out += 'T';
    AppendDigits(out, seconds / 3600, 2);
    out += ':';
    AppendDigits(out, seconds / 60 % 60, 2);
    out += ':';
    AppendDigits(out, seconds % 60, 2);
    out += '.';
    AppendDigits(out, timeOfDay % kTicksPerSecond, 7);
    switch (_kind) {
        case DateTimeKind::Utc:
            out += 'Z';
            break;
        case DateTimeKind::Local: {
            // The sign is written separately because AppendDigits takes no negative values:
            // -19,800 becomes "-05:30".
            const int absOffset = writtenOffset < 0 ? -writtenOffset : writtenOffset;
            out += writtenOffset < 0 ? '-' : '+';
            AppendDigits(out, absOffset / 3600, 2);
            out += ':';
            AppendDigits(out, absOffset / 60 % 60, 2);
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return out;
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Clock = std::chrono::system_clock;
    // system_clock counts nanoseconds in 64 bits (about +-292 years around 1970): clamp outside that.
    const std::int64_t ticks = _utcTicks - kUnixEpochTicks;
    // One tick is 100 ns, so beyond this count the conversion to nanoseconds would overflow.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    if (ticks > kLimit) return Clock::time_point::max();
    if (ticks < -kLimit) return Clock::time_point::min();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Duration(ticks)));
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Half a second before 1970 gives -1, where plain division would give 0.
    return FloorDiv(_utcTicks - kUnixEpochTicks, kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
    // A local date keeps the offset it was stamped with; the zone is not asked again.
    if (_kind == DateTimeKind::Local) return *this;
    const int offset = LocalOffsetAtUtcTicks(_utcTicks);
    CheckWallRange(_utcTicks + offset * kTicksPerSecond);
    return DateTime(_utcTicks, offset, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // A local or unspecified date can have an instant outside the calendar: MinValue in a zone
    // east of UTC throws here.
    CheckWallRange(_utcTicks);
    return DateTime(_utcTicks, 0, DateTimeKind::Utc);
}

DateTime DateTime::Add(Duration duration) const {
    const std::int64_t delta = duration.count();
    // Both bounds are far inside 64 bits, so a delta beyond them cannot land in range.
    if (delta > 2 * kMaxTicks || delta < -2 * kMaxTicks)
        throw std::out_of_range("DateTime offset out of range");
    const std::int64_t utcTicks = _utcTicks + delta;
    // The offset is looked up again at the new instant, so the wall clock may jump while the
    // elapsed time stays exact.
    const int offset = _kind == DateTimeKind::Utc ? 0 : LocalOffsetAtUtcTicks(utcTicks);
    CheckWallRange(utcTicks + offset * kTicksPerSecond);
    return DateTime(utcTicks, offset, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return Add(Duration(TicksFromDouble(seconds, 1e7)));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return Add(Duration(TicksFromDouble(milliseconds, 1e4)));
}

DateTime DateTime::AddMinutes(double minutes) const {
    return Add(Duration(TicksFromDouble(minutes, 60e7)));
}

DateTime DateTime::AddHours(double hours) const {
    return Add(Duration(TicksFromDouble(hours, 3600e7)));
}

DateTime DateTime::AddDays(double days) const {
    // A day is 24 elapsed hours, not the same time tomorrow: noon plus one day across a one-hour
    // spring change reads 13:00.
    return Add(Duration(TicksFromDouble(days, 86'400e7)));
}

int DateTime::Year() const {
    return CivilFromDays(FloorDiv(Ticks(), kTicksPerDay)).year;
}

int DateTime::Month() const {
    return CivilFromDays(FloorDiv(Ticks(), kTicksPerDay)).month;
}

int DateTime::Day() const {
    return CivilFromDays(FloorDiv(Ticks(), kTicksPerDay)).day;
}

int DateTime::Hour() const {
    return static_cast<int>(Ticks() % kTicksPerDay / (3600 * kTicksPerSecond));
}

int DateTime::Minute() const {
    // Drops whole hours first, then counts whole minutes: 09:15:42 leaves 942 s, which gives 15.
    return static_cast<int>(Ticks() % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}

int DateTime::Second() const {
    return static_cast<int>(Ticks() % (60 * kTicksPerSecond) / kTicksPerSecond);
}

int DateTime::Millisecond() const {
    return static_cast<int>(Ticks() % kTicksPerSecond / 10'000);
}

// Works on the wall-clock day, so the offset can change the weekday. Day 719,162 (1970-01-01)
// gives 719,163 % 7 = 4, a Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((FloorDiv(Ticks(), kTicksPerDay) + 1) % 7);
}

DateTime DateTime::Date() const {
    const std::int64_t midnight = FloorDiv(Ticks(), kTicksPerDay) * kTicksPerDay;
    // Midnight gets its own offset lookup, because on the day of a clock change it can differ from
    // the offset of this date.
    return FromWallTicks(midnight, _kind);
}

double TotalSeconds(DateTime::Duration duration) {
    // Beyond 2^53 ticks, about 28 years, a double no longer holds each tick exactly.
    return static_cast<double>(duration.count()) / DateTime::kTicksPerSecond;
}

double TotalMilliseconds(DateTime::Duration duration) {
    return static_cast<double>(duration.count()) / 10'000.0;
}

}  // namespace Data
