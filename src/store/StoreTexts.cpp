/*
 * Turns a number of seconds into the short time texts of the shop. Each function splits the
 * seconds by integer division and remainder, then joins the numbers with suffixes fetched through
 * the caller's `Localize`, so the arithmetic does not depend on the language. Two styles exist:
 * padded parts that stay at zero, and unpadded parts that vanish at zero.
 */
#include "store/StoreTexts.h"

#include <fmt/format.h>

#include "ui/localization/LocalizationManager.h"

namespace Managers::StoreTexts {

namespace {

/** The number, the suffix and a blank; empty for 0 or less. */
std::string Part(int64_t number, const std::string& suffix) {
    if (number <= 0) return {};
    return fmt::format("{}{} ", number, suffix);
}

/** "{0}{1}" of a positive number, else empty. */
std::string Positive(int64_t number, const std::string& suffix) {
    if (number <= 0) return {};
    return fmt::format("{}{}", number, suffix);
}

std::string Trim(std::string text) {
    // An all-blank text must leave here, since `substr` throws when its start lies past the end.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

Localize Default() {
    return [](std::string_view key) {
        // Checked at every lookup, so a localiser made before the service exists starts
        // translating once it does.
        if (Services::LocalizationManager::HasInstance())
            return Services::LocalizationManager::instance().Get(key);
        return std::string(key);
    };
}

std::string StringFormat(int64_t number, std::string_view suffix) {
    return fmt::format("{:02}{}", number, suffix);
}

std::string OfferCountdown(int64_t left, const Localize& localize) {
    // Hours are not wrapped into days: 90000 seconds starts with 25 hours.
    return fmt::format("{:02}{} {:02}{} {:02}{}", left / 3600, localize("hours_short"), (left % 3600) / 60,
                       localize("minutes_short"), left % 60, localize("seconds_short"));
}

std::string CooldownLeft(int64_t left, const Localize& localize) {
    const int64_t hours = left / 3600;
    // From one hour on the seconds are dropped: 3725 gives 1 hour and 2 minutes.
    if (hours > 0)
        return Part(hours, localize("hours_short")) + Part((left % 3600) / 60, localize("minutes_short"));
    return Part(left / 60, localize("minutes_short")) + Part(left % 60, localize("seconds_short"));
}

std::string BoosterDuration(int64_t seconds, const Localize& localize) {
    return Trim(CooldownLeft(seconds, localize));
}

std::string BoostTimer(int64_t left, const Localize& localize) {
    const int64_t days = left / 86400;
    const int64_t hours = (left % 86400) / 3600;
    const int64_t minutes = (left % 3600) / 60;
    const int64_t seconds = left % 60;
    // Only this short form has no blank between its parts: 125 gives "02m05s" with suffixes "m"
    // and "s".
    if (left < 3600) {
        return StringFormat(minutes, localize("minutes_short")) +
               StringFormat(seconds, localize("seconds_short"));
    }
    if (left < 86400) {
        return StringFormat(hours, localize("hours_short") + " ") +
               StringFormat(minutes, localize("minutes_short"));
    }
    // 90000 seconds gives 01 day, 01 hour, 00 minutes.
    return StringFormat(days, localize("days_short") + " ") +
           StringFormat(hours, localize("hours_short") + " ") +
           StringFormat(minutes, localize("minutes_short"));
}

std::string TimeAway(int64_t seconds, const Localize& localize) {
    // Negative input counts as no time, so the text is empty.
    if (seconds < 0) seconds = 0;
    return Positive(seconds / 86400, localize("days_short") + " : ") +
           Positive((seconds % 86400) / 3600, localize("hours_short") + " : ") +
           Positive((seconds % 3600) / 60, localize("minutes_short") + " : ") +
           Positive(seconds % 60, localize("seconds_short"));
}

}  // namespace Managers::StoreTexts
