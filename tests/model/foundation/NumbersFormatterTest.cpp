// Short number texts, the suffix table and the reading of number texts.
#include "model/NumbersFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

namespace Data {
namespace {

// Exercises the overloads of one Format name: big integers and unsigned amounts become short
// texts, and texts are read back into big integers. The two writers differ on purpose in these
// expectations: the big one cuts extra decimals while the unsigned one rounds, so 1059 is 1.05K in
// one and 1.06K in the other. All of them rest on the suffix table, whose shape is checked first.
// Powers of ten serve as inputs because suffixes change at every third one.
BigInt Pow10(unsigned exponent) {
    return boost::multiprecision::pow(BigInt(10), exponent);
}

TEST(NumbersFormatter, SuffixTableHas55ContiguousRows) {
    const auto rows = NumbersFormatter::associationDictionary();
    // Fatal on purpose: the named rows below index up to 54, which would run past a shorter table.
    ASSERT_EQ(rows.size(), 55u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        // Row k covers the exponents from 3k+3 up to, but not including, 3k+6. Row 3 therefore
        // starts at 10^12 with AA, and row 54 at 10^165 with ZZZ.
        EXPECT_EQ(rows[k].lower, static_cast<int>(3 * k + 3));
        EXPECT_EQ(rows[k].upper, rows[k].lower + 3);
    }
    const std::vector<std::pair<std::size_t, std::string_view>> named = {
        {0, "K"},  {1, "M"},   {2, "B"},    {3, "AA"},   {4, "BB"},
        {5, "CC"}, {28, "ZZ"}, {29, "AAA"}, {30, "BBB"}, {54, "ZZZ"}};
    for (const auto& [row, suffix] : named) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row].suffix, suffix);
    }
}

TEST(NumbersFormatter, BigIntegerCutsAfterTwoDecimals) {
    // Decimals past the second are dropped and trailing zeros removed: 12345 is 12.345 thousands
    // and shows as 12.34K, while 1100 shows as 1.1K. Cutting also means a value never spills into
    // the next suffix, so 999999 stays 999.99K.
    const std::vector<std::pair<BigInt, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1059, "1.05K"},
        {1100, "1.1K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {Pow10(12), "1AA"},
        {Pow10(15), "1BB"},
        {BigInt("18446744073709551615"), "18.44CC"},
        {BigInt("18446744073709551616"), "18.44CC"},  // first value past 64 bits
        {Pow10(38) * 3 + 1, "300II"},                 // near the top of 128 bits: still the native path
        {Pow10(39), "1JJ"},                           // past 128 bits
        {Pow10(87), "1ZZ"},
        {Pow10(90), "1AAA"},
        {Pow10(90) * 1234, "1.23BBB"},
        {Pow10(165), "1ZZZ"},
        {Pow10(167), "100ZZZ"},
        {Pow10(168) - 1, "999.99ZZZ"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value.str());
        EXPECT_EQ(NumbersFormatter::Format(value), text);
    }
}

TEST(NumbersFormatter, BigIntegerBeyondTheTableShowsTheNumberWithoutSuffix) {
    // 169 digits and more: the number as a double shows it, 15 significant digits then zeros.
    EXPECT_EQ(NumbersFormatter::Format(Pow10(168)), "1" + std::string(168, '0'));
    const BigInt value("123456789012345678" + std::string(160, '0'));
    // The sixteenth digit is 6, so the fifteenth rounds up from 5 to 6, and the remaining three
    // digits join the 160 zeros.
    EXPECT_EQ(NumbersFormatter::Format(value), "123456789012346" + std::string(163, '0'));
    // This value is beyond the range of a double, so a plain conversion would give infinity. The
    // expected text still rounds the nines up to a full 1 with 400 zeros.
    EXPECT_EQ(NumbersFormatter::Format(Pow10(400) - 1), "1" + std::string(400, '0'));
}

TEST(NumbersFormatter, NegativeBigIntegerKeepsTheSuffixOfItsDigits) {
    EXPECT_EQ(NumbersFormatter::Format(BigInt(-5)), "-5");
    EXPECT_EQ(NumbersFormatter::Format(BigInt(-999)), "-999");
    // The minus sign must not count as a digit when the suffix is chosen, and the cut goes towards
    // zero: -12.345 becomes -12.34.
    EXPECT_EQ(NumbersFormatter::Format(BigInt(-12345)), "-12.34K");
    EXPECT_EQ(NumbersFormatter::Format(-Pow10(90)), "-1AAA");
}

TEST(NumbersFormatter, UnsignedRoundsHalfAwayFromZero) {
    // The suffix is chosen before rounding, which explains the edges. 999999 keeps K and its
    // 999.999 rounds to 1000, while 999999999 becomes 10^9 in single precision, so it already
    // takes B and shows as 1B.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1005, "1.01K"},  // 1.005 is stored just below; its 15-digit text is a tie
        {1004, "1K"},
        {2675, "2.68K"},  // likewise 2.675
        {1234567, "1.23M"},
        {1059, "1.06K"},
        {1050, "1.05K"},
        {12345, "12.35K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {99999999, "100M"},  // its single-precision value is 10^8
        {999999999, "1B"},
        {1000000000000ULL, "1AA"},
        {std::numeric_limits<std::uint64_t>::max(), "18.45CC"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(NumbersFormatter::Format(value), text);
    }
}

// The unsigned form's suffix as first chosen: from the single-precision logarithm of the amount.
std::string FloatLogSuffix(std::uint64_t value) {
    // The logarithm of zero is minus infinity, which cannot be converted to int.
    if (value == 0) return "";
    // The cast to float selects the single-precision log10 and rounds the amount first, so
    // 999999999 has exponent 9 here although it has only nine digits.
    const int exponent =
        static_cast<int>(std::floor(std::log10(static_cast<float>(static_cast<double>(value)))));
    for (const SuffixRow& row : NumbersFormatter::associationDictionary()) {
        if (exponent >= row.lower && exponent < row.upper) return std::string(row.suffix);
    }
    return "";
}

// Strips capitals from the end until another character appears, and gives an empty text when the
// number has no suffix.
std::string SuffixOf(const std::string& text) {
    std::size_t letters = text.size();
    while (letters > 0 && text[letters - 1] >= 'A' && text[letters - 1] <= 'Z') --letters;
    return text.substr(letters);
}

TEST(NumbersFormatter, UnsignedSuffixMatchesTheSingleLogarithmEverywhere) {
    // Around every power of ten and every float step near it, plus a spread of other amounts.
    std::vector<std::uint64_t> values = {0, 1, std::numeric_limits<std::uint64_t>::max()};
    std::uint64_t power = 1;
    for (int k = 0; k < 20; ++k) {
        for (std::uint64_t delta = 0; delta < 64; ++delta) {
            // The smaller of the two is subtracted so the unsigned value stops at 0 instead of
            // wrapping round.
            values.push_back(power - std::min(power, delta));
            values.push_back(power + delta);
        }
        // The largest shift gives 2^39, half the gap between neighbouring floats near 10^19, so
        // the points where rounding to float changes are reached even at the top.
        for (int shift = 0; shift < 40; ++shift) {
            const std::uint64_t step = std::uint64_t{1} << shift;
            if (step < power) values.push_back(power - step);
            values.push_back(power + step);
        }
        // 10^19 is the last power of ten that fits in 64 unsigned bits.
        if (k < 19) power *= 10;
    }
    // A fixed, nonzero seed makes the amounts the same on each run. The shifts and xors below
    // would stay at zero for ever if started from it.
    std::uint64_t x = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The growing shift spreads the amounts over different bit lengths, since unshifted values
        // would nearly all be huge.
        values.push_back(x >> (i % 64));
    }
    for (std::uint64_t value : values) {
        ASSERT_EQ(SuffixOf(NumbersFormatter::Format(value)), FloatLogSuffix(value)) << value;
    }
}

TEST(NumbersFormatter, ReadsPlainAndSuffixedTexts) {
    // A long suffix has to be tried before the shorter one inside it: 5KK is 5 * 10^42, not 5000.
    // Texts that cannot be read give 0, the same as a real zero, and a decimal such as 1.5K is
    // among them, so a shortened text does not always read back.
    const std::vector<std::pair<std::string, BigInt>> cases = {
        {"12345", 12345},
        {"  42 ", 42},
        {"\t42\n", 42},
        {"-7", -7},
        {"+7", 7},
        {"5K", 5000},
        {"3AA", 3 * Pow10(12)},
        {"7AAA", 7 * Pow10(90)},
        {"5KK", 5 * Pow10(42)},
        {"2B", 2 * Pow10(9)},
        {"2BB", 2 * Pow10(15)},
        {"1ZZZ", Pow10(165)},
        {"K5", 5000},  // every occurrence of the suffix is removed, wherever it stands
        {"5K5", 55000},
        {" 5 K", 5000},
        {"-2M", -2 * Pow10(6)},
        {std::string(160, '9'), Pow10(160) - 1},
        {"1.5K", 0},
        {"10k", 0},
        {"K", 0},
        {"abc", 0},
        {"", 0},
        {"5MK", 0},  // M is found first and 5K is not an integer
        {"1 000", 0},
        {"1,000", 0},
        {"--5", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumbersFormatter::Format(std::string_view(text)), value);
    }
}

// A locale that writes "," for decimals must not change the texts.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumbersFormatter, TextsIgnoreTheLocale) {
    // The locale takes ownership of the facet, so it is not deleted here. The setting is global to
    // the process and has to be put back at the end, or later tests would run under it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(NumbersFormatter::Format(BigInt(12345)), "12.34K");
    EXPECT_EQ(NumbersFormatter::Format(std::uint64_t{1005}), "1.01K");
    EXPECT_EQ(NumbersFormatter::Format(std::string_view("1234567")), BigInt(1234567));
    std::locale::global(previous);
}

}  // namespace
}  // namespace Data
