// The time texts of the shop's cells and popups.
#include <gtest/gtest.h>

#include "store/StoreTexts.h"

namespace {

namespace Texts = Managers::StoreTexts;

// Stands in for the translations with one letter per unit. Any other key gives "?", so a formatter
// that asks for a wrong key shows it in the compared text.
std::string Units(std::string_view key) {
    if (key == "days_short") return "d";
    if (key == "hours_short") return "h";
    if (key == "minutes_short") return "m";
    if (key == "seconds_short") return "s";
    return "?";
}

TEST(StoreTexts, EveryFormatByItsCases) {
    // The formatters share one signature, so a plain function pointer lets a single table drive
    // them all.
    struct Case {
        const char* name;
        std::string (*format)(int64_t, const Managers::Localize&);
        int64_t seconds;
        std::string expected;
    };
    // The offer countdown has no days: 90061 = 25 x 3600 + 60 + 1 stays at 25 hours. The cooldown
    // drops zero parts and keeps a space after each part, also the last.
    const Case cases[] = {
        {"offer countdown", Texts::OfferCountdown, 3725, "01h 02m 05s"},
        {"offer countdown over a day", Texts::OfferCountdown, 90061, "25h 01m 01s"},
        {"cooldown from an hour", Texts::CooldownLeft, 3900, "1h 5m "},
        {"cooldown under an hour", Texts::CooldownLeft, 330, "5m 30s "},
        {"cooldown zero parts left out", Texts::CooldownLeft, 3600, "1h "},
        {"cooldown nothing left", Texts::CooldownLeft, 0, ""},
        {"booster half an hour", Texts::BoosterDuration, 1800, "30m"},
        {"booster four hours", Texts::BoosterDuration, 14400, "4h"},
        {"boost under an hour", Texts::BoostTimer, 45 * 60 + 7, "45m07s"},
        {"boost under a day", Texts::BoostTimer, 2 * 3600 + 5 * 60 + 30, "02h 05m"},
        {"boost over a day", Texts::BoostTimer, 86400 + 3 * 3600 + 5 * 60, "01d 03h 05m"},
        {"away days and seconds", Texts::TimeAway, 2 * 86400 + 30, "2d : 30s"},
        {"away nothing", Texts::TimeAway, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format(c.seconds, Units), c.expected);
    }
    // The number is padded to two digits before its unit.
    EXPECT_EQ(Texts::StringFormat(7, "m"), "07m");
}

}  // namespace
