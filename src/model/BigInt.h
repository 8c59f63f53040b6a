// Arbitrary-precision integer used for money, incomes, prices and goals.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Data {

using BigInt = boost::multiprecision::cpp_int;

/// Plain decimal text of the value: digits only, a leading '-' when negative, no separators.
inline std::string ToString(const BigInt& value) {
    return value.str();
}

/// Reads strict decimal text: an optional leading '-', then one or more digits and nothing else
/// (no blanks, no '+', no suffix). Returns nullopt for anything else.
inline std::optional<BigInt> ParseBigInt(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        pos = 1;
    }
    if (pos == text.size()) return std::nullopt;
    BigInt result = 0;
    // Consume up to 18 digits at a time so long texts need few big multiplications.
    while (pos < text.size()) {
        std::uint64_t chunk = 0;
        std::uint64_t scale = 1;
        for (int i = 0; i < 18 && pos < text.size(); ++i, ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9') return std::nullopt;
            chunk = chunk * 10 + static_cast<std::uint64_t>(c - '0');
            scale *= 10;
        }
        result *= scale;
        result += chunk;
    }
    if (negative) result = -result;
    return result;
}

}  // namespace Data
