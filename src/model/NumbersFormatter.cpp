// Suffix table, short number texts and the reading of number texts.
#include "model/NumbersFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Data {
namespace {

constexpr int kRowCount = 55;
constexpr int kMaxExponent = 3 * kRowCount + 3;  // 168: numbers of more digits get no suffix

using SuffixTexts = std::array<std::array<char, 4>, kRowCount>;

constexpr SuffixTexts MakeSuffixTexts() {
    SuffixTexts texts{};
    texts[0] = {'K', 0, 0, 0};
    texts[1] = {'M', 0, 0, 0};
    texts[2] = {'B', 0, 0, 0};
    for (int k = 3; k < kRowCount; ++k) {
        const bool tripled = k >= 29;
        const char letter = static_cast<char>('A' + (tripled ? k - 29 : k - 3));
        texts[k] = {letter, letter, tripled ? letter : '\0', '\0'};
    }
    return texts;
}

constexpr SuffixTexts kSuffixTexts = MakeSuffixTexts();

constexpr std::array<SuffixRow, kRowCount> MakeRows() {
    std::array<SuffixRow, kRowCount> rows{};
    for (int k = 0; k < kRowCount; ++k) {
        const std::size_t length = k < 3 ? 1 : (k < 29 ? 2 : 3);
        rows[k] = SuffixRow{3 * k + 3, 3 * k + 6, std::string_view(kSuffixTexts[k].data(), length)};
    }
    return rows;
}

constexpr std::array<SuffixRow, kRowCount> kRows = MakeRows();

// Row of a decimal exponent: rows are three exponents wide from 3, so no search is needed.
const SuffixRow* RowForExponent(int exponent) {
    if (exponent < 3 || exponent >= kMaxExponent) return nullptr;
    return &kRows[static_cast<std::size_t>((exponent - 3) / 3)];
}

__extension__ typedef unsigned __int128 UInt128;

const std::array<UInt128, 39>& Pow10Small() {
    static const std::array<UInt128, 39> table = [] {
        std::array<UInt128, 39> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

// 10^0 .. 10^(kMaxExponent + 2), shared by formatting and reading.
const std::vector<BigInt>& Pow10Big() {
    static const std::vector<BigInt> table = [] {
        std::vector<BigInt> t(kMaxExponent + 3);
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

int BitLength(UInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    return 64 - __builtin_clzll(static_cast<std::uint64_t>(value));
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
    char buffer[20];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "{0:0.##}" of a count of hundredths: trailing zeros and a bare decimal point dropped.
void AppendHundredths(std::string& out, std::uint64_t hundredths) {
    AppendUnsigned(out, hundredths / 100);
    const unsigned cents = static_cast<unsigned>(hundredths % 100);
    if (cents == 0) return;
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
}

constexpr std::uint64_t kPow10Integer[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL,
                                               10000000000000000ULL,
                                               100000000000000000ULL,
                                               1000000000000000000ULL,
                                               10000000000000000000ULL};
constexpr std::uint64_t kExactBelow = 100000000000000ULL;  // 10^14: amounts of at most 14 digits

// Decimal digits of an amount from its bit length, no division.
int DigitCount(std::uint64_t value) {
    const int bits = 64 - __builtin_clzll(value | 1);
    const int guess = (bits * 1233) >> 12;  // floor(bits * log10(2)): the digit count or one less
    return value == 0 ? 1 : guess + 1 - (value < kPow10Integer[guess] ? 1 : 0);
}

// Hundredths of a non-negative double, rounded half away from zero the way a "0.##" format does:
// the value is first taken to 15 significant digits, then rounded at the second decimal. So 1.005,
// stored just below, shows as 1.01.
std::uint64_t RoundToHundredths(double value) {
    double below = std::floor(value * 100.0);
    // value * 100 - (below + 0.5) with a single rounding, so the side of the tie is exact.
    double offTie = std::fma(value, 100.0, -(below + 0.5));
    if (offTie < -0.5) {
        below -= 1;
        offTie += 1;
    } else if (offTie >= 0.5) {
        below += 1;
        offTie -= 1;
    }
    const auto hundredths = static_cast<std::uint64_t>(below);
    // The tie (below + 0.5) / 100 has the decimal exponent e; 15 significant digits round every
    // value within half a unit of the 15th digit (0.5 * 10^(e - 14), in hundredths 10^(e - 12))
    // onto the tie itself.
    static constexpr double kHalfUnits[] = {0.5e-15, 0.5e-14, 0.5e-13, 0.5e-12, 0.5e-11,
                                            0.5e-10, 0.5e-9,  0.5e-8,  0.5e-7,  0.5e-6};
    const int exponent = hundredths == 0 ? -3 : DigitCount(hundredths) - 3;
    const double halfUnit = kHalfUnits[std::min(exponent + 3, 9)];
    if (std::fabs(offTie) < halfUnit) return hundredths + 1;
    return offTie > 0 ? hundredths + 1 : hundredths;
}

// Powers of ten up to the largest exponent of an unsigned 64-bit amount; each literal is exact.
constexpr double kPow10Double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// The exponent the unsigned form shows: floor(log10) of the amount taken to double, then to single
// precision. Computed once as thresholds, the smallest amount of each exponent, so formatting only
// compares integers; the texts stay those of the single-precision logarithm (99999999 shows as "100M").
int FloatLogExponent(std::uint64_t value) {
    return static_cast<int>(std::floor(std::log10(static_cast<float>(static_cast<double>(value)))));
}

const std::array<std::uint64_t, 20>& ExponentThresholds() {
    static const std::array<std::uint64_t, 20> table = [] {
        std::array<std::uint64_t, 20> t{};
        t[0] = 1;
        for (std::size_t k = 1; k < t.size(); ++k) {
            // Monotonic in the amount: the smallest amount reaching exponent k, by bisection.
            std::uint64_t low = t[k - 1];
            std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
            while (low < high) {
                const std::uint64_t mid = low + (high - low) / 2;
                if (FloatLogExponent(mid) >= static_cast<int>(k)) {
                    high = mid;
                } else {
                    low = mid + 1;
                }
            }
            t[k] = low;
        }
        return t;
    }();
    return table;
}

int SinglePrecisionExponent(std::uint64_t value) {
    const auto& thresholds = ExponentThresholds();
    // The single-precision exponent is the decimal one or one more; the thresholds settle which.
    int exponent = DigitCount(value) - 1;
    while (exponent + 1 < static_cast<int>(thresholds.size()) &&
           value >= thresholds[static_cast<std::size_t>(exponent + 1)])
        ++exponent;
    while (exponent > 0 && value < thresholds[static_cast<std::size_t>(exponent)]) --exponent;
    return exponent;
}

// Numbers beyond the table: the number as a double would show, 15 significant digits then zeros.
std::string FormatWithoutSuffix(const BigInt& magnitude, bool negative) {
    std::string digits = magnitude.str();
    if (digits.size() > 15) {
        const bool roundUp = digits[15] >= '5';
        std::fill(digits.begin() + 15, digits.end(), '0');
        if (roundUp) {
            int i = 14;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
            }
        }
    }
    return negative ? "-" + digits : digits;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Integer text as the platform reads it: blanks around, an optional sign, one or more digits.
std::optional<BigInt> ParsePlainInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::optional<BigInt> value = ParseBigInt(text);
    if (value && negative) *value = -*value;
    return value;
}

}  // namespace

std::span<const SuffixRow> NumbersFormatter::associationDictionary() {
    return kRows;
}

std::string NumbersFormatter::Format(const BigInt& value) {
    // Callers pass amounts of 0 or more; a negative amount is shown as its magnitude with a sign,
    // so its suffix is chosen by its digits alone.
    const bool negative = value.sign() < 0;
    std::string out;
    const auto& backend = value.backend();
    if (backend.size() <= 2) {
        // Up to 128 bits: native arithmetic, no big division and no digit text.
        UInt128 magnitude = backend.limbs()[0];
        if (backend.size() == 2) magnitude |= static_cast<UInt128>(backend.limbs()[1]) << 64;
        const auto& pow10 = Pow10Small();
        const int bits = magnitude == 0 ? 1 : BitLength(magnitude);
        // floor((bits - 1) * log10(2)) is the digit count minus one, or one less.
        int exponent = (bits - 1) * 1233 >> 12;
        if (exponent + 1 < static_cast<int>(pow10.size()) && magnitude >= pow10[exponent + 1]) ++exponent;
        if (negative) out += '-';
        const SuffixRow* row = RowForExponent(exponent);
        if (row == nullptr) {
            AppendUnsigned(out, static_cast<std::uint64_t>(magnitude));
            return out;
        }
        AppendHundredths(out, static_cast<std::uint64_t>(magnitude / pow10[row->lower - 2]));
        out += row->suffix;
        return out;
    }

    const BigInt magnitude = negative ? BigInt(-value) : value;
    const auto& pow10 = Pow10Big();
    // The bit length gives the digit count to within one.
    const auto bits = boost::multiprecision::msb(magnitude) + 1;
    int exponent = static_cast<int>(static_cast<double>(bits - 1) * 0.30102999566398120);
    if (exponent + 1 < static_cast<int>(pow10.size()) && magnitude >= pow10[exponent + 1]) ++exponent;
    const SuffixRow* row = RowForExponent(exponent);
    if (row == nullptr) return FormatWithoutSuffix(magnitude, negative);
    if (negative) out += '-';
    const BigInt hundredths = magnitude / pow10[row->lower - 2];
    AppendHundredths(out, hundredths.convert_to<std::uint64_t>());
    out += row->suffix;
    return out;
}

std::string NumbersFormatter::Format(std::uint64_t value) {
    std::string out;
    const SuffixRow* row = value == 0 ? nullptr : RowForExponent(SinglePrecisionExponent(value));
    const int lower = row != nullptr ? row->lower : 0;
    // The shown number is the double quotient taken to 15 digits and rounded at the second decimal. Up to 14
    // digits that quotient is exact, so the rounding is integer work; beyond, only a remainder close to half
    // a hundredth can round differently from the exact one, and takes the double path.
    std::uint64_t hundredths;
    if (lower == 0) {
        hundredths = value * 100;
    } else {
        const std::uint64_t unit = kPow10Integer[static_cast<std::size_t>(lower - 2)];
        const std::uint64_t rest = value % unit;
        const std::uint64_t twiceRest = 2 * rest;
        const std::uint64_t offHalf = twiceRest > unit ? twiceRest - unit : unit - twiceRest;
        if (value < kExactBelow || offHalf > unit / 1'000'000'000) {
            hundredths = value / unit + (twiceRest >= unit ? 1 : 0);
        } else {
            hundredths =
                RoundToHundredths(static_cast<double>(value) / kPow10Double[static_cast<std::size_t>(lower)]);
        }
    }
    AppendHundredths(out, hundredths);
    if (row != nullptr) out += row->suffix;
    return out;
}

std::optional<std::string> NumbersFormatter::TooLong(std::string_view text) {
    if (text.size() <= kMaxTextLength) return std::nullopt;
    return "a number text of " + std::to_string(text.size()) +
           " characters is longer than the largest amount (" + std::to_string(kMaxTextLength) +
           " characters)";
}

BigInt NumbersFormatter::Format(std::string_view text) {
    if (text.size() > kMaxTextLength) return 0;
    if (std::optional<BigInt> plain = ParsePlainInteger(text)) return std::move(*plain);
    // Walking the table backwards, the first suffix found wins: "AAA" before "AA", "BB" before "B".
    // A suffix is one letter repeated, so it occurs exactly when that letter occurs in a run at
    // least as long; the longest runs tell which row the backward walk would stop at.
    int longestRun[26] = {};
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t j = i + 1;
        if (c >= 'A' && c <= 'Z') {
            while (j < text.size() && text[j] == c) ++j;
            int& run = longestRun[c - 'A'];
            run = std::max(run, static_cast<int>(j - i));
        }
        i = j;
    }
    const SuffixRow* found = nullptr;
    for (auto row = kRows.rbegin(); row != kRows.rend() && found == nullptr; ++row) {
        if (longestRun[row->suffix.front() - 'A'] >= static_cast<int>(row->suffix.size())) found = &*row;
    }
    if (found == nullptr) return 0;
    std::string rest;
    rest.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(found->suffix); hit != std::string_view::npos;
         hit = text.find(found->suffix, pos)) {
        rest.append(text.substr(pos, hit - pos));
        pos = hit + found->suffix.size();
    }
    rest.append(text.substr(pos));
    std::optional<BigInt> number = ParsePlainInteger(rest);
    if (!number) return 0;
    return *number * Pow10Big()[static_cast<std::size_t>(found->lower)];
}

}  // namespace Data
