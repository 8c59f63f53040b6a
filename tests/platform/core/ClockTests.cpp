// Tests of the installed clock, ManualClock and the local offset rules.
#include "platform/core/Clock.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

using namespace std::chrono;
using Engine::Clock;
using Engine::ManualClock;
using Engine::ScopedClock;

namespace {
system_clock::time_point At(int64_t unixSeconds) {
    return system_clock::time_point(seconds(unixSeconds));
}

// The offset rules are pinned, whatever the runner's zone.
class BerlinTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied at once, because the pointer from `getenv` may no longer be valid after `setenv`
        // changes the variable.
        if (tz != nullptr) _saved = tz;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read TZ again; without it the earlier zone could stay in effect.
        tzset();
    }
    void TearDown() override {
        if (_saved.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", _saved.c_str(), 1);
        }
        // Needed after restoring as well, so that later tests in the same process do not run on
        // Berlin time.
        tzset();
    }

private:
    std::string _saved;
};
}  // namespace

TEST_F(BerlinTime, LocalOffsetFollowsDaylightSavingRules) {
    struct Case {
        const char* name;
        int64_t unixSeconds;
        int64_t offsetSeconds;
    };
    // The pairs lie one second apart around 01:00 UTC, when the zone changes. In March 01:00 UTC
    // is already 03:00 local time (+7200 s); in October it is 02:00 again (+3600 s).
    const Case cases[] = {
        {"winter", 1'704'067'200, 3600},                     // 2024-01-01T00:00:00Z
        {"summer", 1'719'792'000, 7200},                     // 2024-07-01T00:00:00Z
        {"just before spring change", 1'711'846'799, 3600},  // 2024-03-31T00:59:59Z
        {"spring change", 1'711'846'800, 7200},              // 2024-03-31T01:00:00Z
        {"just before autumn change", 1'729'990'799, 7200},  // 2024-10-27T00:59:59Z
        {"autumn change", 1'729'990'800, 3600},              // 2024-10-27T01:00:00Z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::LocalUtcOffset(At(c.unixSeconds)), seconds(c.offsetSeconds));
    }
}

TEST_F(BerlinTime, ManualClockOffsetFollowsTheRulesUnlessFixed) {
    ManualClock clock(At(1'711'846'799));  // one second before the spring change
    EXPECT_EQ(clock.LocalNow().utcOffset, hours(1));
    // One second forward reaches the change itself, so the offset is worked out anew from the
    // clock's time on each reading.
    clock.Advance(1);
    EXPECT_EQ(clock.LocalNow().utcOffset, hours(2));
    EXPECT_EQ(clock.LocalNow().utc, At(1'711'846'800));

    // A fixed offset of -5:30 replaces the zone rules until `std::nullopt` brings them back.
    clock.SetUtcOffset(minutes(-330));
    EXPECT_EQ(clock.LocalNow().utcOffset, minutes(-330));
    clock.SetUtcOffset(std::nullopt);
    EXPECT_EQ(clock.LocalNow().utcOffset, hours(2));
}

TEST(ManualClock, AdvanceMovesWallAndMonotonicSetMovesOnlyWall) {
    ManualClock clock;
    EXPECT_EQ(clock.UnixSeconds(), 1'704'067'200);
    EXPECT_EQ(clock.MonotonicMs(), 0);

    clock.Advance(1.5);
    EXPECT_EQ(clock.UtcNow(), At(1'704'067'200) + milliseconds(1500));
    EXPECT_EQ(clock.MonotonicMs(), 1500);
    EXPECT_EQ(clock.MonotonicNs(), 1'500'000'000);

    // Many small steps do not drift: the clock counts whole nanoseconds.
    for (int i = 0; i < 3600; ++i) clock.Advance(0.25);
    // 1500 ms from before plus 3600 steps of 250 ms, or 900000 ms, gives 901500.
    EXPECT_EQ(clock.MonotonicMs(), 901'500);

    clock.Set(At(0));  // a user moving the device clock back
    EXPECT_EQ(clock.UnixSeconds(), 0);
    EXPECT_EQ(clock.MonotonicMs(), 901'500);

    // The step is refused before anything changes, as the unchanged reading below shows; elapsed
    // time can only grow.
    EXPECT_THROW(clock.Advance(-0.001), std::invalid_argument);
    EXPECT_EQ(clock.MonotonicMs(), 901'500);
}

TEST(ManualClock, UnixSecondsFloorsBeforeTheEpoch) {
    ManualClock clock(system_clock::time_point(milliseconds(-1500)));
    // -1.5 s rounds down to -2. Plain integer division would cut it to -1.
    EXPECT_EQ(clock.UnixSeconds(), -2);
}

TEST(Clock, ScopedClockInstallsAndRestores) {
    Clock& system = Clock::Installed();
    EXPECT_NE(dynamic_cast<Engine::SystemClock*>(&system), nullptr);
    {
        ScopedClock outer;
        EXPECT_EQ(&Clock::Installed(), &outer.Manual());
        {
            ManualClock inner(At(42));
            // Declared after `inner`, so it is destroyed first and the outer clock is back in
            // place before `inner` goes away.
            ScopedClock scoped(inner);
            EXPECT_EQ(Clock::Installed().UnixSeconds(), 42);
        }
        EXPECT_EQ(&Clock::Installed(), &outer.Manual());
        outer->Advance(2);
        EXPECT_EQ(Clock::Installed().MonotonicMs(), 2000);
    }
    EXPECT_EQ(&Clock::Installed(), &system);

    ScopedClock onSystem(Engine::SystemClock::Instance());
    // `Manual()` works only when the scope holds a `ManualClock`; over the system clock it throws.
    EXPECT_THROW(onSystem.Manual(), std::logic_error);
}

TEST(Clock, InstallReturnsThePreviousClock) {
    ManualClock a;
    ManualClock b;
    // A null result means that no clock was installed and the system clock was serving as the
    // default.
    EXPECT_EQ(Clock::Install(&a), nullptr);
    EXPECT_EQ(Clock::Install(&b), &a);
    // Passing null returns to the system clock. It has to happen before the test ends, since both
    // manual clocks are local and would otherwise stay installed after their destruction.
    EXPECT_EQ(Clock::Install(nullptr), &b);
    EXPECT_NE(dynamic_cast<Engine::SystemClock*>(&Clock::Installed()), nullptr);
}

TEST(SystemClock, MonotonicNeverGoesBack) {
    auto& clock = Engine::SystemClock::Instance();
    int64_t last = clock.MonotonicNs();
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = clock.MonotonicNs();
        // Equal readings are allowed, because two calls can fall within one tick of the timer.
        ASSERT_GE(now, last);
        last = now;
    }
    const auto now = clock.LocalNow();
    // Uses the instant from the same reading, so a zone change between two readings cannot upset
    // the comparison.
    EXPECT_EQ(now.utcOffset, Engine::LocalUtcOffset(now.utc));
}
