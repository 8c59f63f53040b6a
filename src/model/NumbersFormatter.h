// Short display form of large amounts ("12.34K", "1AA") and the reading of such texts.
#pragma once

#include "model/BigInt.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Data {

/// One row of the suffix table: numbers whose decimal exponent e (digits minus one) satisfies
/// lower <= e < upper are shown divided by 10^lower, followed by the suffix.
struct SuffixRow {
    int lower;
    int upper;
    std::string_view suffix;
};

/// Formats amounts as short texts with letter suffixes: "K", "M", "B", then "AA".."ZZ" and
/// "AAA".."ZZZ", one suffix per three decimal places up to numbers of 168 digits. The decimal
/// separator is always "." whatever the locale.
class NumbersFormatter {
public:
    /// Short text of a big integer: at most two decimals, cut off (not rounded), trailing zeros
    /// dropped; the suffix follows the exact digit count. 999999 gives "999.99K".
    static std::string Format(const BigInt& value);

    /// Short text of an unsigned amount: rounded at the second decimal, half away from zero; the
    /// suffix follows a single-precision logarithm. 999999 gives "1000K".
    static std::string Format(std::uint64_t value);

    /// The longest big-integer text read: a sign and the 168 digits of the largest amount that
    /// has a suffix. Longer texts are refused rather than converted (the conversion's cost grows
    /// with the square of the length).
    static constexpr std::size_t kMaxTextLength = 169;

    /// Reads a plain integer text (blanks around and a sign allowed) or an integer followed by
    /// one suffix ("5K" gives 5000, "3AA" gives 3 * 10^12). Unreadable text, and text longer
    /// than kMaxTextLength, gives 0.
    static BigInt Format(std::string_view text);

    /// The problem of a big-integer text longer than kMaxTextLength, for readers to report;
    /// none for a text short enough.
    static std::optional<std::string> TooLong(std::string_view text);

    /// The 55 rows of the suffix table, ordered by lower exponent ("K" first, "ZZZ" last).
    static std::span<const SuffixRow> associationDictionary();
};

}  // namespace Data
