// ISO 8601 texts, time-zone offsets and elapsed time across daylight-saving changes.
#include "model/DateTime.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Data {
namespace {

using namespace std::chrono;

// Berlin: clocks go forward on 2026-03-29 at 01:00Z and back on 2026-10-25 at 01:00Z.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected offsets below are Berlin's, so the zone is set before each test instead of
        // relying on the machine; tzset makes the C library take up the change.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }

    // For texts that must be valid. A failed parse is recorded and the default date returned, so
    // the test goes on without touching an empty optional. ASSERT_TRUE cannot be used here, as it
    // needs a function that returns void.
    static DateTime Read(std::string_view text) {
        const std::optional<DateTime> date = DateTime::Parse(text);
        EXPECT_TRUE(date.has_value()) << text;
        return date.value_or(DateTime());
    }
};

TEST_F(DateTimeTest, WrittenTextsReadBackUnchanged) {
    // The offsets fit Berlin at each date, +01:00 in winter and +02:00 in summer. A text with
    // another offset would be written back differently, as a later test shows.
    for (const std::string text : {
             "2026-12-29T09:15:00.0000000+01:00",
             "2026-07-01T12:00:00.1234567+02:00",
             "2026-07-01T12:00:00.1234567Z",
             "2024-02-29T23:59:59.9999999Z",
             "1969-12-31T23:59:59.0000001Z",
             "0001-01-01T00:00:00.0000000",
             "2026-05-04T03:02:01.0000000",
             "9999-12-31T23:59:59.9999999",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text).ToString(), text);
    }
}

TEST_F(DateTimeTest, DatesWithAnOffsetOfSecondsRoundTripExactly) {
    // Before 1893 Berlin kept local mean time, +00:53:28: the text can only say +00:53.
    for (const DateTime date :
         {DateTime::Local(1800, 6, 1, 12, 0, 0), DateTime::Local(1892, 12, 31, 23, 59, 59),
          DateTime::Local(2026, 6, 1, 12, 0, 0)}) {
        SCOPED_TRACE(date.UtcTicks());
        const std::string text = date.ToString();
        DateTime read = date;
        // Repeating matters: an error of 28 seconds per save would add up over the rounds instead
        // of passing as rounding.
        for (int round = 0; round < 10; ++round) read = Read(read.ToString());  // ten saves and loads
        EXPECT_EQ(read.UtcTicks(), date.UtcTicks());
        EXPECT_EQ(read.ToString(), text);
    }
    // At the calendar's first minutes the text keeps its own offset, which the calendar can write.
    EXPECT_EQ(Read("0001-01-01T00:08:40.0000000+01:02").ToString(), "0001-01-01T00:08:40.0000000+01:02");
    // 53 minutes and 28 seconds are 53 * 60 + 28 = 3208 seconds.
    EXPECT_EQ(DateTime::Local(1800, 6, 1, 12, 0, 0).UtcOffsetSeconds(), 3208);
    // Local noon is 11:06:32Z. Written with the whole-minute offset +00:53 it becomes 11:59:32, so
    // the clock time in the text shifts by 28 seconds and the instant stays exact.
    EXPECT_EQ(DateTime::Local(1800, 6, 1, 12, 0, 0).ToString(), "1800-06-01T11:59:32.0000000+00:53");
}

TEST_F(DateTimeTest, ReadsZeroToSevenFractionDigitsAndAnySuffix) {
    // Each pair holds the text read and the text written. 11:15 at +03:00 is 08:15Z, hence 09:15
    // at +01:00; 00:30 at +05:30 is 19:00Z of the day before, so the date goes back to the old
    // year.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-01-05T10:00:00Z", "2026-01-05T10:00:00.0000000Z"},
        {"2026-01-05T10:00:00.5Z", "2026-01-05T10:00:00.5000000Z"},
        {"2026-01-05T10:00:00.123Z", "2026-01-05T10:00:00.1230000Z"},
        {"2026-01-05T10:00:00.1234567Z", "2026-01-05T10:00:00.1234567Z"},
        {"2026-01-05T10:00:00", "2026-01-05T10:00:00.0000000"},
        // An offset gives the same instant as local time of this device.
        {"2026-12-29T11:15:00.0000000+03:00", "2026-12-29T09:15:00.0000000+01:00"},
        {"2026-07-01T00:30:00-04:00", "2026-07-01T06:30:00.0000000+02:00"},
        {"2026-01-01T00:30:00+05:30", "2025-12-31T20:00:00.0000000+01:00"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text).ToString(), written);
    }
}

TEST_F(DateTimeTest, KindFollowsTheSuffix) {
    EXPECT_EQ(Read("2026-07-01T12:00:00Z").Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Read("2026-07-01T12:00:00+02:00").Kind(), DateTimeKind::Local);
    const DateTime unspecified = Read("2026-07-01T12:00:00");
    EXPECT_EQ(unspecified.Kind(), DateTimeKind::Unspecified);
    // Without a suffix the wall clock is taken as local time for instants.
    EXPECT_EQ(unspecified, Read("2026-07-01T10:00:00Z"));
    // Equality compares instants and not kinds: a Local and a Utc value are equal here.
    EXPECT_EQ(Read("2026-07-01T12:00:00+02:00"), Read("2026-07-01T10:00:00Z"));
}

TEST_F(DateTimeTest, RejectsMalformedTexts) {
    // Field widths are fixed and nothing may follow the suffix. The calendar is checked as well:
    // 29 February is refused for 2026, though 2024 accepts it above. A fraction needs one to seven
    // digits after its point, and an offset needs its colon.
    for (const std::string text : {
             "",
             "2026-07-01",
             "2026-07-01 12:00:00",
             "2026-7-01T12:00:00",
             "0000-01-01T00:00:00",
             "2026-13-01T00:00:00",
             "2026-02-29T00:00:00",
             "2026-04-31T00:00:00",
             "2026-01-01T24:00:00",
             "2026-01-01T00:60:00",
             "2026-01-01T00:00:60",
             "2026-01-01T00:00:00.",
             "2026-01-01T00:00:00.12345678",
             "2026-01-01T00:00:00+0100",
             "2026-01-01T00:00:00+01",
             "2026-01-01T00:00:00+15:00",
             "2026-01-01T00:00:00+01:60",
             "2026-01-01T00:00:00 Z",
             "2026-01-01T00:00:00z",
             "2026-01-01T00:00:00Z ",
             "2026-01-01T00:00:00.5.5",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text).has_value());
    }
}

TEST_F(DateTimeTest, DefaultIsTheNeverSetDate) {
    const DateTime never;
    EXPECT_EQ(never, DateTime::MinValue());
    EXPECT_EQ(never.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(never.ToString(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(Read("0001-01-01T00:00:00.0000000"), never);
    // A date that was never set sorts before real ones, so an ordering test treats it as long
    // past.
    EXPECT_LT(never, DateTime::Utc(1970, 1, 1));
}

TEST_F(DateTimeTest, ElapsedTimeAcrossDaylightSavingChangesIsBetweenInstants) {
    const DateTime beforeSpring = DateTime::Local(2026, 3, 29, 1, 30);
    const DateTime afterSpring = DateTime::Local(2026, 3, 29, 3, 30);
    EXPECT_EQ(beforeSpring.ToString(), "2026-03-29T01:30:00.0000000+01:00");
    EXPECT_EQ(afterSpring.ToString(), "2026-03-29T03:30:00.0000000+02:00");
    // 01:30 at +01:00 is 00:30Z and 03:30 at +02:00 is 01:30Z: one hour passes while the wall
    // clock moves by two.
    EXPECT_EQ(afterSpring - beforeSpring, hours(1));

    const DateTime beforeAutumn = DateTime::Local(2026, 10, 25, 1, 30);
    const DateTime afterAutumn = DateTime::Local(2026, 10, 25, 3, 30);
    // 01:30 is still at +02:00, so 23:30Z the day before; 03:30 is at +01:00, so 02:30Z. That
    // makes three hours.
    EXPECT_EQ(afterAutumn - beforeAutumn, hours(3));
    EXPECT_DOUBLE_EQ(TotalSeconds(afterAutumn - beforeAutumn), 3 * 3600.0);

    // Adding a day of instants moves the wall clock by 23 hours over the spring change.
    const DateTime saturdayNoon = DateTime::Local(2026, 3, 28, 12, 0);
    // AddDays adds 24 hours to the instant: noon at +01:00 is 11:00Z, and 11:00Z on Sunday reads
    // 13:00 at +02:00.
    EXPECT_EQ(saturdayNoon.AddDays(1).ToString(), "2026-03-29T13:00:00.0000000+02:00");
    // Texts written in either offset read back as the same instants.
    EXPECT_EQ(Read(afterSpring.ToString()) - Read(beforeSpring.ToString()), hours(1));
}

TEST_F(DateTimeTest, LocalTimesThatOccurTwiceOrNever) {
    // 02:30 occurs twice on 2026-10-25: the earlier instant is taken.
    EXPECT_EQ(DateTime::Local(2026, 10, 25, 2, 30).ToString(), "2026-10-25T02:30:00.0000000+02:00");
    // 02:30 never occurs on 2026-03-29: the wall clock is kept with the offset before the change.
    const DateTime gap = DateTime::Local(2026, 3, 29, 2, 30);
    // The text is a wall-clock time that Berlin skips, yet it names a definite instant, 01:30Z,
    // which clocks there show as 03:30.
    EXPECT_EQ(gap.ToString(), "2026-03-29T02:30:00.0000000+01:00");
    EXPECT_EQ(gap, Read("2026-03-29T01:30:00Z"));
    // An unspecified text in the repeated hour round-trips its wall clock.
    EXPECT_EQ(Read("2026-10-25T02:30:00").ToString(), "2026-10-25T02:30:00.0000000");
}

TEST_F(DateTimeTest, NowComesFromTheInstalledClock) {
    // Replaces the installed clock while this object is in scope, so the test sets the time itself
    // and does not depend on the real one.
    Engine::ScopedClock clock;
    clock->Set(sys_days{2026y / June / 15} + 8h);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToString(), "2026-06-15T10:00:00.0000000+02:00");
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2026-06-15T08:00:00.0000000Z");
    EXPECT_EQ(now.ToUnixSeconds(), Engine::Clock::Installed().UnixSeconds());

    clock->Advance(1.5);
    EXPECT_DOUBLE_EQ(TotalSeconds(DateTime::Now() - now), 1.5);
    EXPECT_DOUBLE_EQ(TotalMilliseconds(DateTime::Now() - now), 1500.0);
    EXPECT_GT(DateTime::Now(), now);

    // The clock's own offset takes precedence over the TZ setting: 08:00:01.5Z now reads
    // 11:00:01.5.
    clock->SetUtcOffset(seconds(3 * 3600));
    EXPECT_EQ(DateTime::Now().ToString(), "2026-06-15T11:00:01.5000000+03:00");
}

TEST_F(DateTimeTest, WallClockFieldsAndArithmetic) {
    const DateTime date = Read("2026-06-15T10:20:30.4560000+02:00");
    EXPECT_EQ(date.Year(), 2026);
    EXPECT_EQ(date.Month(), 6);
    EXPECT_EQ(date.Day(), 15);
    EXPECT_EQ(date.Hour(), 10);
    EXPECT_EQ(date.Minute(), 20);
    EXPECT_EQ(date.Second(), 30);
    EXPECT_EQ(date.Millisecond(), 456);
    EXPECT_EQ(date.DayOfWeek(), 1);  // Monday
    EXPECT_EQ(date.Date().ToString(), "2026-06-15T00:00:00.0000000+02:00");
    // 0.05 ms is 500 ticks of 100 ns, so fractions of a millisecond are kept.
    EXPECT_EQ(date.AddMilliseconds(0.05).ToString(), "2026-06-15T10:20:30.4560500+02:00");
    EXPECT_EQ(date.AddSeconds(-30.456).ToString(), "2026-06-15T10:20:00.0000000+02:00");
    // 200 days later it is winter time: the instant is still at 08:20:30Z, which now reads
    // 09:20:30 instead of 10:20:30.
    EXPECT_EQ(date.AddDays(200).ToString(), "2027-01-01T09:20:30.4560000+01:00");
    EXPECT_EQ((date + minutes(40)).Hour(), 11);
    EXPECT_EQ(date.ToUniversalTime().ToString(), "2026-06-15T08:20:30.4560000Z");
    EXPECT_EQ(Read("2026-06-15T08:20:30.456Z").ToLocalTime().ToString(), date.ToString());

    // Leaving the calendar range throws instead of wrapping, and so does an amount too large to be
    // counted in ticks.
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-86400), std::out_of_range);
    EXPECT_THROW(date.AddSeconds(1e300), std::out_of_range);
    // Local throws for a day the month does not have, whereas Parse reports a bad date with an
    // empty optional.
    EXPECT_THROW(DateTime::Local(2026, 2, 30), std::out_of_range);
}

TEST_F(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToString(), "1970-01-01T00:00:00.0000000Z");
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToString(), "1969-12-31T23:59:59.0000000Z");
    EXPECT_EQ(DateTime::FromUnixSeconds(1'800'000'000).ToUnixSeconds(), 1'800'000'000);
    // Whole seconds round toward the past.
    EXPECT_EQ(Read("1969-12-31T23:59:59.5Z").ToUnixSeconds(), -1);
    // The fraction of 0.9 is dropped, not rounded up. Before 1970 the same rule leads to -1 for
    // half a second before the epoch, where plain truncation would give 0.
    EXPECT_EQ(Read("2026-06-15T10:00:00.9+02:00").ToUnixSeconds(),
              Read("2026-06-15T08:00:00Z").ToUnixSeconds());
    // The seconds have to be scaled to ticks, and a count this large lies far outside the
    // calendar.
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
    const auto instant = sys_days{2026y / June / 15} + 8h + 123456789ns;
    // 123456789 ns hold 1234567 whole ticks; the remaining 89 ns are lost, so a time point
    // survives the round trip only to 100 ns.
    EXPECT_EQ(DateTime::FromTimePoint(instant).ToTimePoint(), instant - 89ns);  // ticks are 100 ns
}

}  // namespace
}  // namespace Data
