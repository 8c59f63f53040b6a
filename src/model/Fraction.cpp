// Exact fractions: reduction, 128-bit arithmetic and conversions from doubles and texts.
#include "model/Fraction.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Quorin {
namespace {

// Holds a fraction as two 64-bit numbers and calculates in 128 bits, so large intermediate
// products can still give a result when the reduced fraction fits. Arithmetic and two-part
// construction end in Reduce, which divides out the common divisor and moves the sign to the
// numerator. Doubles and texts come in through ToFraction. Bad number texts throw standard
// exceptions; zero denominators, overflow and impossible conversions throw FractionException.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr const char* kZeroDenominator = "Denominator cannot be assigned a ZERO Value";
constexpr const char* kOverflow = "Overflow occurred while performing arithemetic operation";
constexpr const char* kReduceOverflow =
    "Cannot reduce Fraction: Overflow occurred while performing arithemetic operation";
constexpr const char* kConversionOverflow = "Conversion not possible due to overflow";
constexpr const char* kConversionFailed = "Conversion not possible";

// Negates in unsigned arithmetic, because the magnitude of the smallest Int128, 2^127, has no
// signed form.
UInt128 Magnitude(Int128 value) {
    return value < 0 ? UInt128(0) - static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

// Euclid's algorithm: 12 and 18 go to 18 and 12, then 12 and 6, then 6 and 0, which gives 6. With
// one argument 0 the other is returned.
UInt128 Gcd(UInt128 a, UInt128 b) {
    while (b != 0) {
        const UInt128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool FitsInt64(Int128 value) {
    return value >= std::numeric_limits<std::int64_t>::min() &&
           value <= std::numeric_limits<std::int64_t>::max();
}

struct Reduced {
    std::int64_t numerator;
    std::int64_t denominator;
};

// Reduces an exact numerator/denominator (denominator != 0) and makes the denominator positive.
// Throws FractionException `overflowMessage` when the reduced fraction does not fit in 64 bits.
Reduced Reduce(Int128 numerator, Int128 denominator, const char* overflowMessage) {
    // Zero has the single form 0/1, whatever the denominator was.
    if (numerator == 0) return {0, 1};
    // 6/-8 has divisor 2, so n = 3 and d = 4, and the differing signs give -3/4.
    const UInt128 g = Gcd(Magnitude(numerator), Magnitude(denominator));
    UInt128 n = Magnitude(numerator) / g;
    UInt128 d = Magnitude(denominator) / g;
    const bool negative = (numerator < 0) != (denominator < 0);
    // |n| may reach 2^63 only as a negative value; d must stay below 2^63.
    constexpr UInt128 kLimit = static_cast<UInt128>(std::numeric_limits<std::int64_t>::max());
    if (d > kLimit || n > kLimit + (negative ? 1 : 0)) throw FractionException(overflowMessage);
    // The sign is put back in 128 bits, since n may be 2^63, which only its negative form can
    // bring into 64 bits.
    const Int128 signedN = negative ? -static_cast<Int128>(n) : static_cast<Int128>(n);
    return {static_cast<std::int64_t>(signedN), static_cast<std::int64_t>(d)};
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::int64_t ReadWhole(std::string_view part) {
    std::string_view text = TrimBlanks(part);
    // std::from_chars reads a '-' but no '+', so a leading plus has to go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("Whole number outside 64 bits: '" + std::string(part) + "'");
    }
    // The whole text must be used up: "12a" stops at the 'a' and is refused.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("Not a whole number: '" + std::string(part) + "'");
    }
    return value;
}

// Also reads exponent notation and the words for infinity and NaN; ToFraction(double) then refuses
// those non-finite values.
double ReadDouble(std::string_view part) {
    std::string_view text = TrimBlanks(part);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("Number out of range: '" + std::string(part) + "'");
    }
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("Not a number: '" + std::string(part) + "'");
    }
    return value;
}

// The shape of a double's shortest round-trip text as the platform writes it: exponent notation
// for decimal exponents of 15 and more or -5 and less, else fixed notation with `decimals` digits
// after the point.
struct TextShape {
    bool exponentNotation;
    int decimals;
};

// Counts the digits of the shortest scientific text: 0.125 is "1.25e-01", so 3 digits and exponent
// -1 give 3 - 1 + 1 = 3 decimals.
TextShape ShapeOf(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    int significant = 0;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++significant;
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (exponent >= 15 || exponent <= -5) return {true, 0};
    const int decimals = significant - 1 - exponent;
    return {false, decimals > 0 ? decimals : 0};
}

std::int64_t TimesTenChecked(std::int64_t value) {
    std::int64_t result = 0;
    // The builtin returns true when the product does not fit in 64 bits.
    if (__builtin_mul_overflow(value, std::int64_t{10}, &result))
        throw FractionException(kConversionOverflow);
    return result;
}

// 2^63 as a double: a whole value at or above it has no 64-bit form.
constexpr double kTwoPow63 = 9223372036854775808.0;

}  // namespace

FractionException::FractionException() : std::runtime_error("Fraction error") {}

FractionException::FractionException(const std::string& message) : std::runtime_error(message) {}

FractionException::FractionException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), _inner(std::move(inner)) {}

Fraction::Fraction() = default;

Fraction::Fraction(std::int64_t whole) : m_iNumerator(whole), m_iDenominator(1) {}

// ToFraction builds its result through the whole-number or two-part constructor, so this
// delegation does not loop.
Fraction::Fraction(double value) : Fraction(ToFraction(value)) {}

Fraction::Fraction(std::string_view text) : Fraction(ToFraction(text)) {}

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) {
    Initialize(numerator, denominator);
}

// Refuses only 0. It neither reduces nor moves a sign, so ReduceFraction has to run afterwards to
// restore the normal form.
void Fraction::Denominator(std::int64_t value) {
    if (value == 0) throw FractionException(kZeroDenominator);
    m_iDenominator = value;
}

void Fraction::Value(std::int64_t value) {
    m_iNumerator = value;
    m_iDenominator = 1;
}

void Fraction::Initialize(std::int64_t numerator, std::int64_t denominator) {
    Numerator(numerator);
    // The zero test in this setter must run before ReduceFraction, because Reduce needs a
    // denominator other than 0.
    Denominator(denominator);
    ReduceFraction(*this);
}

Fraction Fraction::ToFraction(double value) {
    // The remainder of infinity or NaN is NaN, so both skip this branch and reach the finite test
    // below.
    if (std::fmod(value, 1.0) == 0.0) {
        // The limits differ by design of the type: -2^63 fits in 64 bits, 2^63 does not.
        if (value >= kTwoPow63 || value < -kTwoPow63) throw FractionException(kConversionOverflow);
        return Fraction(static_cast<std::int64_t>(value));
    }
    if (!std::isfinite(value)) throw FractionException(kConversionFailed);

    double scaled = value;
    std::int64_t denominator = 1;
    TextShape shape = ShapeOf(scaled);
    // Small values are scaled up until their exponent is -4: 1.5e-6 takes two rounds and gets
    // denominator 100. Values too small for a 64-bit power of ten, and values from 1e15 up with a
    // fraction, end in the overflow exception.
    while (shape.exponentNotation) {
        scaled *= 10;
        denominator = TimesTenChecked(denominator);
        shape = ShapeOf(scaled);
    }
    // Scaled up to a whole number no text without a point is left.
    if (shape.decimals == 0) throw FractionException(kConversionFailed);
    for (int i = 0; i < shape.decimals; ++i) {
        scaled *= 10;
        denominator = TimesTenChecked(denominator);
        // Stops once the denominator reaches 10,000, so longer fractions are approximated:
        // 0.123456 becomes 1235/10000 and reduces to 247/2000. A shorter one stays exact: 0.125
        // becomes 125/1000, then 1/8.
        if (denominator > 9999) break;
    }
    const double rounded = std::nearbyint(scaled);  // ties to even in the default rounding mode
    if (rounded >= kTwoPow63 || rounded < -kTwoPow63) throw FractionException(kConversionOverflow);
    return Fraction(static_cast<std::int64_t>(rounded), denominator);
}

Fraction Fraction::ToFraction(std::string_view text) {
    const std::size_t slash = text.find('/');
    // Text without a slash is read as a decimal, so "0.5" and "3/6" both give 1/2.
    if (slash == std::string_view::npos) return ToFraction(ReadDouble(text));
    const std::int64_t numerator = ReadWhole(text.substr(0, slash));
    // Everything after the first slash belongs to this part, so "1/2/3" fails here as not a whole
    // number.
    const std::int64_t denominator = ReadWhole(text.substr(slash + 1));
    return Fraction(numerator, denominator);
}

double Fraction::ToDouble() const {
    // Each part is rounded to a double before the division, so parts beyond 2^53 may lose their
    // last digits.
    return static_cast<double>(m_iNumerator) / static_cast<double>(m_iDenominator);
}

std::string Fraction::ToString() const {
    if (m_iDenominator == 1) return fmt::format("{}", m_iNumerator);
    return fmt::format("{}/{}", m_iNumerator, m_iDenominator);
}

// Copies both parts as they stand, without reducing them.
Fraction Fraction::Duplicate() const {
    Fraction copy;
    copy.m_iNumerator = m_iNumerator;
    copy.m_iDenominator = m_iDenominator;
    return copy;
}

Fraction Fraction::Inverse(const Fraction& f) {
    if (f.m_iNumerator == 0) {
        throw FractionException("Operation not possible (Denominator cannot be assigned a ZERO Value)");
    }
    // Swapping the parts can leave a negative denominator; Reduce moves the sign, so -2/3 turns
    // from 3/-2 into -3/2.
    const Reduced r = Reduce(f.m_iDenominator, f.m_iNumerator, kOverflow);
    return FromReduced(r.numerator, r.denominator);
}

Fraction Fraction::Negate(const Fraction& f) {
    // Widened before negating, because -(-2^63) does not fit in 64 bits; Reduce then throws if the
    // result still does not fit.
    const Reduced r = Reduce(-static_cast<Int128>(f.m_iNumerator), f.m_iDenominator, kOverflow);
    return FromReduced(r.numerator, r.denominator);
}

Fraction Fraction::Add(const Fraction& a, const Fraction& b) {
    // Each product is below 2^126 in magnitude; only the sum can leave 128 bits.
    const Int128 left = static_cast<Int128>(a.m_iNumerator) * b.m_iDenominator;
    const Int128 right = static_cast<Int128>(b.m_iNumerator) * a.m_iDenominator;
    Int128 numerator = 0;
    if (__builtin_add_overflow(left, right, &numerator)) throw FractionException(kOverflow);
    const Int128 denominator = static_cast<Int128>(a.m_iDenominator) * b.m_iDenominator;
    // 1/6 + 1/4 arrives as (4 + 6)/24 and leaves as 5/12.
    const Reduced r = Reduce(numerator, denominator, kOverflow);
    return FromReduced(r.numerator, r.denominator);
}

Fraction Fraction::Multiply(const Fraction& a, const Fraction& b) {
    // Two 64-bit factors give at most 2^126, so neither product can overflow; 2/3 times 3/4 is
    // 6/12 and reduces to 1/2.
    const Int128 numerator = static_cast<Int128>(a.m_iNumerator) * b.m_iNumerator;
    const Int128 denominator = static_cast<Int128>(a.m_iDenominator) * b.m_iDenominator;
    const Reduced r = Reduce(numerator, denominator, kOverflow);
    return FromReduced(r.numerator, r.denominator);
}

// Signs are ignored: GCD(-12, 18) is 6, and GCD(0, 0) is 0.
std::int64_t Fraction::GCD(std::int64_t a, std::int64_t b) {
    const UInt128 g = Gcd(Magnitude(a), Magnitude(b));
    // Only GCD(min, 0) and GCD(min, min) give 2^63, which has no 64-bit form.
    if (!FitsInt64(static_cast<Int128>(g))) throw FractionException(kOverflow);
    return static_cast<std::int64_t>(g);
}

void Fraction::ReduceFraction(Fraction& f) {
    const Reduced r = Reduce(f.m_iNumerator, f.m_iDenominator, kReduceOverflow);
    f.m_iNumerator = r.numerator;
    f.m_iDenominator = r.denominator;
}

int Fraction::GetHashCode() const {
    const auto low = [](std::int64_t v) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)); };
    // 1/2 hashes to 3 but 2/4 to 6, so equal values share a hash only when both are reduced.
    return static_cast<int>(low(m_iNumerator) ^ low(m_iDenominator));
}

// Cross-multiplies instead of dividing, so nothing is rounded: 1/3 against 2/5 compares 5 with 6
// and gives -1. The order holds only for positive denominators, which Reduce guarantees for its
// results.
int Fraction::Compare(const Fraction& a, const Fraction& b) {
    const Int128 left = static_cast<Int128>(a.m_iNumerator) * b.m_iDenominator;
    const Int128 right = static_cast<Int128>(b.m_iNumerator) * a.m_iDenominator;
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace Quorin
