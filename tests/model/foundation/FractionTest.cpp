// Exact fractions: reduction, conversions, arithmetic, comparisons and overflow.
#include "model/Fraction.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace Quorin {
namespace {

// Checks 64-bit fractions from construction through arithmetic to hashing, with most expectations
// going through two helpers: one compares the stored numerator and denominator, the other the
// exact exception text. Because the stored parts are compared, the tests also pin the normal form:
// lowest terms, the sign on the numerator, and 0/1 for zero. The two limits serve as the edge
// values throughout, since the negated smallest value is one more than the largest.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Compared character for character with what(), so any change of wording in the class has to be
// repeated here.
constexpr const char* kOverflow = "Overflow occurred while performing arithemetic operation";

void ExpectFraction(const Fraction& f, std::int64_t numerator, std::int64_t denominator) {
    EXPECT_EQ(f.Numerator(), numerator);
    EXPECT_EQ(f.Denominator(), denominator);
}

// Catches FractionException alone: another exception type escapes and fails the running test, and
// an operation that returns normally is reported by ADD_FAILURE, so neither can pass unnoticed.
template <class F>
void ExpectFractionError(F&& operation, const std::string& message) {
    try {
        operation();
        ADD_FAILURE() << "no FractionException, expected: " << message;
    } catch (const FractionException& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(Fraction, ConstructionReduces) {
    struct Case {
        std::int64_t n, d, rn, rd;
        const char* text;
    };
    // Expected parts are in lowest terms with a positive denominator: 6/-8 has divisor 2 and
    // becomes -3/4. The smallest value over -2 still works, because its half can be negated to
    // 2^62 even though the value itself cannot. Whole results print without a denominator.
    const std::vector<Case> cases = {
        {6, -8, -3, 4, "-3/4"},
        {0, -5, 0, 1, "0"},
        {4, 2, 2, 1, "2"},
        {-4, -6, 2, 3, "2/3"},
        {7, 1, 7, 1, "7"},
        {kMax, kMax, 1, 1, "1"},
        {kMin, 2, kMin / 2, 1, "-4611686018427387904"},
        {kMin, 1, kMin, 1, "-9223372036854775808"},
        {kMin, -2, -(kMin / 2), 1, "4611686018427387904"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.d);
        const Fraction f(c.n, c.d);
        ExpectFraction(f, c.rn, c.rd);
        EXPECT_EQ(f.ToString(), c.text);
    }
    ExpectFraction(Fraction(), 0, 1);
    ExpectFraction(Fraction(std::int64_t{-9}), -9, 1);
    ExpectFractionError([] { Fraction(1, 0); }, "Denominator cannot be assigned a ZERO Value");
    // The negated smallest value has no 64-bit form.
    ExpectFractionError([] { Fraction(kMin, -1); }, std::string("Cannot reduce Fraction: ") + kOverflow);
}

TEST(Fraction, FromDoubles) {
    struct Case {
        double value;
        std::int64_t n, d;
    };
    // Doubles are rounded to four decimals before reduction: 3.14159 becomes 31416/10000, and
    // dividing by 8 gives 3927/1250. For the same reason 0.333333 is 3333/10000 rather than 1/3,
    // and 1e-5 disappears to 0.
    const std::vector<Case> cases = {
        {0.5, 1, 2},
        {0.75, 3, 4},
        {1.25, 5, 4},
        {0.333333, 3333, 10000},
        {2.0, 2, 1},
        {-0.5, -1, 2},
        {0.1, 1, 10},
        {-2.375, -19, 8},
        {0.0, 0, 1},
        {3.14159, 3927, 1250},
        {1e-5, 0, 1},
        {0.00012, 1, 10000},
        {123456.7, 1234567, 10},
        {-1e15, -1000000000000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ExpectFraction(Fraction(c.value), c.n, c.d);
        ExpectFraction(Fraction::ToFraction(c.value), c.n, c.d);
    }
    // The largest 64-bit value is about 9.22e18, so 1e19 is already outside it. NaN and infinity,
    // further down, have a message of their own.
    ExpectFractionError([] { Fraction::ToFraction(1e19); }, "Conversion not possible due to overflow");
    ExpectFractionError([] { Fraction::ToFraction(-1e300); }, "Conversion not possible due to overflow");
    // Each exponent step multiplies the denominator by ten until it leaves 64 bits.
    ExpectFractionError([] { Fraction::ToFraction(1e-300); }, "Conversion not possible due to overflow");
    ExpectFractionError([] { Fraction::ToFraction(std::numeric_limits<double>::quiet_NaN()); },
                        "Conversion not possible");
    ExpectFractionError([] { Fraction::ToFraction(std::numeric_limits<double>::infinity()); },
                        "Conversion not possible");
}

TEST(Fraction, FromTexts) {
    ExpectFraction(Fraction(std::string_view("3/4")), 3, 4);
    ExpectFraction(Fraction(std::string_view("0.75")), 3, 4);
    // Text is reduced like the two-number constructor, so the sign moves up from the denominator.
    // Spaces around either part are accepted.
    ExpectFraction(Fraction::ToFraction("2/-4"), -1, 2);
    ExpectFraction(Fraction::ToFraction(" 6 / 8 "), 3, 4);
    ExpectFraction(Fraction::ToFraction("5"), 5, 1);
    ExpectFraction(Fraction::ToFraction("-1.5"), -3, 2);
    ExpectFractionError([] { Fraction::ToFraction("1/0"); }, "Denominator cannot be assigned a ZERO Value");
    // Malformed or oversized texts raise standard exceptions, while a zero denominator raises
    // FractionException, so a caller has to expect both kinds. A decimal is read only when there
    // is no slash: "0.75" works and "1.5/2" does not.
    EXPECT_THROW(Fraction::ToFraction("a/2"), std::invalid_argument);
    EXPECT_THROW(Fraction::ToFraction("1/2/3"), std::invalid_argument);
    EXPECT_THROW(Fraction::ToFraction("1.5/2"), std::invalid_argument);
    EXPECT_THROW(Fraction::ToFraction("1/99999999999999999999"), std::out_of_range);
    EXPECT_THROW(Fraction::ToFraction(""), std::invalid_argument);
    EXPECT_THROW(Fraction::ToFraction("1,5"), std::invalid_argument);
}

TEST(Fraction, Arithmetic) {
    const Fraction half(1, 2);
    const Fraction third(1, 3);
    ExpectFraction(half + third, 5, 6);
    EXPECT_EQ((half - half).ToString(), "0");
    ExpectFraction(half - half, 0, 1);
    ExpectFraction(Fraction(2, 3) * Fraction(3, 4), 1, 2);
    ExpectFraction(1 / half, 2, 1);
    ExpectFraction(half / Fraction(-3, 4), -2, 3);
    ExpectFraction(-half, -1, 2);
    ExpectFraction(Fraction::Negate(Fraction(-1, 2)), 1, 2);
    ExpectFraction(Fraction::Inverse(Fraction(-2, 3)), -3, 2);
    // Mixed operands: whole numbers become n/1, doubles go through ToFraction.
    ExpectFraction(half + 1, 3, 2);
    ExpectFraction(1 - half, 1, 2);
    ExpectFraction(3 * third, 1, 1);
    ExpectFraction(half * 0.5, 1, 4);
    ExpectFraction(0.25 + half, 3, 4);
    ExpectFraction(2 / Fraction(4, 3), 3, 2);
    // Fraction() is 0/1, so dividing by it would put zero in the denominator. The operator wraps
    // the constructor's message in its own text.
    ExpectFractionError([&] { half / Fraction(); },
                        "Operation not possible (Denominator cannot be assigned a ZERO Value)");
    EXPECT_DOUBLE_EQ(Fraction(-3, 4).ToDouble(), -0.75);
    EXPECT_DOUBLE_EQ(static_cast<double>(third), 1.0 / 3.0);
}

TEST(Fraction, ExactResultsBeyond64BitIntermediates) {
    // Cross products of 2^62 scale that cancel back into 64 bits are exact now.
    const Fraction big(kMax, 6);  // kMax is odd and not divisible by 3
    // The sum is 2 * kMax / 6, and only after dividing by 2 does it become kMax / 3. Adding the
    // numerators in 64 bits would overflow before that reduction.
    ExpectFraction(big + big, kMax, 3);
    const Fraction a(kMax - 1, kMax);
    const Fraction b(kMax, kMax - 1);
    // Neighbouring integers share no divisor, so both operands stay at full size and the product
    // passes through values near 2^126 before cancelling to 1.
    ExpectFraction(a * b, 1, 1);
    ExpectFraction(a - a, 0, 1);
}

TEST(Fraction, OverflowRaisesWhereTheResultDoesNotFit) {
    const Fraction tiny(1, std::int64_t{1} << 62);
    const Fraction other(1, (std::int64_t{1} << 62) - 1);
    // The denominators are neighbours and share no divisor, so the result needs one near 2^124 and
    // no reduction can bring it back into 64 bits.
    ExpectFractionError([&] { tiny + other; }, kOverflow);
    ExpectFractionError([&] { tiny* other; }, kOverflow);
    ExpectFractionError([] { Fraction(kMax) + Fraction(kMax); }, kOverflow);
    ExpectFractionError([] { Fraction(kMin) - Fraction(1); }, kOverflow);
    ExpectFractionError([] { Fraction(kMin) * Fraction(-1); }, kOverflow);
    ExpectFractionError([] { -Fraction(kMin); }, kOverflow);
    // The inverse is 1 over -2^63, and moving the sign up would need a denominator of 2^63, one
    // past the limit.
    ExpectFractionError([] { Fraction::Inverse(Fraction(kMin)); }, kOverflow);
    ExpectFraction(Fraction(kMin) + Fraction(kMax), -1, 1);
    ExpectFraction(Fraction(kMin) / Fraction(2), kMin / 2, 1);
}

TEST(Fraction, GreatestCommonDivisor) {
    EXPECT_EQ(Fraction::GCD(12, 18), 6);
    EXPECT_EQ(Fraction::GCD(-12, 18), 6);
    EXPECT_EQ(Fraction::GCD(7, 0), 7);
    // The divisor is never negative, and zero counts as divisible by anything: GCD(7, 0) is 7, and
    // two zeros give 0. A caller that divides by the result has to handle that last case.
    EXPECT_EQ(Fraction::GCD(0, 0), 0);
    EXPECT_EQ(Fraction::GCD(kMin, 6), 2);
    EXPECT_EQ(Fraction::GCD(kMin, kMax), 1);
    // The divisor here would be 2^63, which has no signed 64-bit form, whereas GCD(kMin, 6) is 2
    // and fits.
    ExpectFractionError([] { Fraction::GCD(kMin, 0); }, kOverflow);
    ExpectFractionError([] { Fraction::GCD(kMin, kMin); }, kOverflow);
}

TEST(Fraction, Comparisons) {
    EXPECT_TRUE(Fraction(1, 3) < Fraction(1, 2));
    EXPECT_TRUE(Fraction(-1, 2) < Fraction(1, 3));
    EXPECT_TRUE(Fraction(2, 4) == Fraction(1, 2));
    EXPECT_TRUE(Fraction(1, 2) != Fraction(1, 3));
    EXPECT_TRUE(Fraction(4, 2) == 2);
    EXPECT_TRUE(Fraction(1, 4) == 0.25);
    EXPECT_TRUE(Fraction(1, 2) >= Fraction(2, 4));
    EXPECT_TRUE(Fraction(1, 2) <= Fraction(2, 4));
    EXPECT_FALSE(Fraction(1, 2) > Fraction(2, 4));
    // Cross products near 2^126 are compared exactly.
    const Fraction a(kMax - 1, kMax);
    // Cross multiplying gives (kMax - 1)^2 against kMax * (kMax - 2), which differ by exactly 1.
    // As doubles both fractions would round to 1.0 and compare equal.
    const Fraction b(kMax - 2, kMax - 1);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(Fraction(kMin) < Fraction(kMax));
}

TEST(Fraction, SettersDuplicateAndHash) {
    Fraction f(1, 2);
    // The part setters store what they are given, so a fraction can stay at 4/8 until
    // ReduceFraction is called. Initialize reduces at once, as 10/-4 shows below.
    f.Numerator(4);
    f.Denominator(8);
    ExpectFraction(f, 4, 8);  // not reduced
    ExpectFraction(f.Duplicate(), 4, 8);
    Fraction::ReduceFraction(f);
    ExpectFraction(f, 1, 2);
    ExpectFractionError([&] { f.Denominator(0); }, "Denominator cannot be assigned a ZERO Value");
    f.Value(-7);
    ExpectFraction(f, -7, 1);
    f.Initialize(10, -4);
    ExpectFraction(f, -5, 2);

    EXPECT_EQ(Fraction(3, 4).GetHashCode(), 3 ^ 4);
    // Only the low 32 bits of the numerator enter the hash: 0x100000005 contributes 5, and 5 ^ 1
    // is 4.
    EXPECT_EQ(Fraction(std::int64_t{0x1'0000'0005}, 1).GetHashCode(), 5 ^ 1);
    // 2/4 is reduced on construction, so it equals 1/2 and hashes the same, which leaves two
    // elements.
    const std::unordered_set<Fraction> set = {Fraction(1, 2), Fraction(2, 4), Fraction(1, 3)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(FractionException, Constructions) {
    EXPECT_NE(std::string(FractionException().what()), "");
    EXPECT_EQ(std::string(FractionException("boom").what()), "boom");
    const FractionException wrapped("outer", std::make_exception_ptr(std::runtime_error("inner")));
    // Must stop the test here on failure, because rethrowing a null exception pointer is
    // undefined.
    ASSERT_TRUE(wrapped.Inner());
    EXPECT_THROW(std::rethrow_exception(wrapped.Inner()), std::runtime_error);
    EXPECT_EQ(FractionException("x").Inner(), nullptr);
}

}  // namespace
}  // namespace Quorin
