// Cooldown test on a stored date.
#pragma once

#include "model/DateTime.h"

namespace Data {

class DateUtils {
public:
    /// True while `cooldown` (seconds when `seconds`, else milliseconds) counted from `date` has
    /// not run out on the installed clock: cooldown - elapsed > 0, where elapsed is truncated
    /// toward zero and clamped to 32 bits. A date in the future counts as a running cooldown.
    static bool IsDateLessWithCooldown(const DateTime& date, int cooldown, bool seconds);
};

}  // namespace Data
