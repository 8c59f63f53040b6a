/** @file StoreTexts.h The time texts of the shop's cells and popups, built from localised unit suffixes. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Managers {

/** The text of a key ("hours_short", ...). */
using Localize = std::function<std::string(std::string_view key)>;

namespace StoreTexts {

/** The localiser of the running game (the key itself while no text service exists). */
Localize Default();

/** A special offer's countdown: "HHh MMm SSs", every part of at least two digits. */
std::string OfferCountdown(int64_t secondsLeft, const Localize& localize);
/**
 * A cooldown left: hours and minutes from one hour on, else minutes and seconds; each part is the number,
 * its suffix and a blank, left out when 0.
 */
std::string CooldownLeft(int64_t secondsLeft, const Localize& localize);
/** A booster's length: as CooldownLeft, trimmed of blanks. */
std::string BoosterDuration(int64_t seconds, const Localize& localize);
/** "{0:00}{1}": the number of at least two digits followed by the suffix. */
std::string StringFormat(int64_t number, std::string_view suffix);
/** The running boost's time left: minutes and seconds under an hour, hours and minutes under a day, else
 * days, hours and minutes. */
std::string BoostTimer(int64_t secondsLeft, const Localize& localize);
/** The time away: days, hours, minutes and seconds, each "{n}{suffix}" and left out when 0. */
std::string TimeAway(int64_t seconds, const Localize& localize);

}  // namespace StoreTexts
}  // namespace Managers
