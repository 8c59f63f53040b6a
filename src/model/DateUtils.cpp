// Cooldown test on a stored date.
#include "model/DateUtils.h"

#include <cstdint>
#include <limits>

namespace Data {

bool DateUtils::IsDateLessWithCooldown(const DateTime& date, int cooldown, bool seconds) {
    const std::int64_t ticksPerUnit = seconds ? DateTime::kTicksPerSecond : DateTime::kTicksPerSecond / 1000;
    // Integer division truncates toward zero, so 59.9 s count as 59.
    std::int64_t elapsed = (DateTime::Now() - date).count() / ticksPerUnit;
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    elapsed = elapsed < kMin ? kMin : (elapsed > kMax ? kMax : elapsed);
    // In 64 bits, so a date far in the future still counts as a running cooldown.
    return static_cast<std::int64_t>(cooldown) - elapsed > 0;
}

}  // namespace Data
