// Cooldown test against the installed clock.
#include "model/DateUtils.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <climits>

namespace Data {
namespace {

// Pins the cooldown comparison against a clock that the tests move by hand, so no real waiting is
// involved. Elapsed time is cut to whole seconds or milliseconds, clamped to 32 bits, and the
// cooldown runs while that count stays below its length.
TEST(DateUtils, CooldownRunsWhileWholeUnitsRemain) {
    Engine::ScopedClock clock;
    const DateTime stamped = DateTime::Now();
    struct Case {
        double elapsedSeconds;
        int cooldown;
        bool seconds;
        bool running;
    };
    const std::vector<Case> cases = {
        {0.0, 60, true, true},        {59.9, 60, true, true},  // 59 whole seconds
        {60.0, 60, true, false},      {3600.0, 60, true, false},
        {0.0, 0, true, false},        {0.5999, 600, false, true},  // 599 whole milliseconds
        {0.6, 600, false, false},     {5.0, -1, true, false},
        {1e7, INT_MAX, false, false},  // 10^10 ms clamp to INT_MAX
    };
    double advanced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsedSeconds << "s, cooldown " << c.cooldown);
        // Rows share one clock and only add the difference to the previous row, so a row with less
        // elapsed time must first go back to the stamp, as 0.0 does after 3600.0.
        if (c.elapsedSeconds < advanced) {
            clock->Set(stamped.ToTimePoint());
            advanced = 0;
        }
        clock->Advance(c.elapsedSeconds - advanced);
        advanced = c.elapsedSeconds;
        EXPECT_EQ(DateUtils::IsDateLessWithCooldown(stamped, c.cooldown, c.seconds), c.running);
    }
}

TEST(DateUtils, FutureDatesCountAsRunning) {
    Engine::ScopedClock clock;
    const DateTime now = DateTime::Now();
    // Minus ten elapsed seconds is below even a zero cooldown.
    EXPECT_TRUE(DateUtils::IsDateLessWithCooldown(now.AddSeconds(10), 0, true));
    // Far enough ahead to clamp the elapsed time to the smallest 32-bit value.
    EXPECT_TRUE(DateUtils::IsDateLessWithCooldown(now.AddDays(365 * 100), 60, true));
    EXPECT_TRUE(DateUtils::IsDateLessWithCooldown(now.AddDays(365 * 100), INT_MAX, false));
    // The oldest date clamps to INT_MAX, which is not below INT_MAX.
    EXPECT_FALSE(DateUtils::IsDateLessWithCooldown(DateTime::MinValue(), INT_MAX, true));
}

}  // namespace
}  // namespace Data
