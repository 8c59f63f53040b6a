/** @file TimeTexts.h Countdown texts of the energy screens, from the localised unit suffixes. */
#pragma once

#include <string>

#include "model/DateTime.h"

namespace UI {

/**
 * Days, hours, minutes and seconds of `remaining`, each "<n><suffix>" and left out when 0 or less; the day,
 * hour and minute parts end with a space ("18m 20s"). A remaining time of 0 or less gives the empty text.
 */
std::string TimeParts(Data::DateTime::Duration remaining);

/**
 * An offer's cooldown: with whole hours left, the hours and the minutes ("2h 5m "); otherwise the whole
 * minutes and the seconds ("59m 30s "); parts of 0 or less are left out.
 */
std::string CooldownText(Data::DateTime::Duration remaining);

}  // namespace UI
