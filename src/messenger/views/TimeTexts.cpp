/** @file TimeTexts.cpp Countdown texts of the energy screens. */
#include "messenger/views/TimeTexts.h"

#include <cstdint>

#include "ui/localization/LocalizationManager.h"

namespace UI {

namespace {

// Cuts a tick duration to whole seconds, splits them with division and remainder, and joins one
// localised piece per unit. A piece of 0 or less comes out empty, so 3605 s shows only hours and
// seconds in TimeParts.
std::string Part(int64_t number, const char* suffixKey, bool trailingSpace) {
    if (number <= 0) return {};
    std::string part = std::to_string(number) + Services::LocalizationManager::instance().Get(suffixKey);
    if (trailingSpace) part += ' ';
    return part;
}

// Truncates toward zero, so the last 0.9 s already counts as 0 and gives an empty text.
int64_t WholeSeconds(Data::DateTime::Duration remaining) {
    return remaining.count() / Data::DateTime::kTicksPerSecond;
}

}  // namespace

std::string TimeParts(Data::DateTime::Duration remaining) {
    const int64_t total = WholeSeconds(remaining);
    if (total <= 0) return {};
    return Part(total / 86400, "days_short", true) + Part(total / 3600 % 24, "hours_short", true) +
           Part(total / 60 % 60, "minutes_short", true) + Part(total % 60, "seconds_short", false);
}

std::string CooldownText(Data::DateTime::Duration remaining) {
    const int64_t total = WholeSeconds(remaining);
    const int64_t hours = total / 3600;
    // Seconds are dropped here: 7509 s gives 2 hours and 5 minutes, and exactly 7200 s the hours
    // alone.
    if (hours > 0) return Part(hours, "hours_short", true) + Part(total / 60 % 60, "minutes_short", true);
    return Part(total / 60, "minutes_short", true) + Part(total % 60, "seconds_short", true);
}

}  // namespace UI
