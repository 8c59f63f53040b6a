// The integer values of backend records: 32-bit like the backend's fields, saturating instead of wrapping.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "model/BigInt.h"

namespace Network {

/// Any integer (or big integer) a caller has, narrowed to the record's 32 bits: amounts beyond the range are
/// written as its nearest end, never wrapped and never thrown on. Implicit, so callers pass what they hold.
class RecordInt {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr RecordInt(T v)
        : value(Clamp(v)) {}               // NOLINT(google-explicit-constructor)
    RecordInt(const Data::BigInt& amount)  // NOLINT(google-explicit-constructor)
        : value(amount > kMax   ? kMax
                : amount < kMin ? kMin
                                : static_cast<int32_t>(amount)) {}

    int32_t value;

private:
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

    template <class T>
    static constexpr int32_t Clamp(T v) {
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<std::intmax_t>(kMin)) return kMin;
        }
        if (static_cast<std::uintmax_t>(v) > static_cast<std::uintmax_t>(kMax) && v > 0) return kMax;
        return static_cast<int32_t>(v);
    }
};

}  // namespace Network
