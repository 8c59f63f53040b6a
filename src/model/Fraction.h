// Exact rational number over two signed 64-bit integers.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quorin {

/// Error of a fraction operation; the message says what failed, `Inner()` holds the cause if any.
class FractionException : public std::runtime_error {
public:
    FractionException();
    explicit FractionException(const std::string& message);
    FractionException(const std::string& message, std::exception_ptr inner);

    std::exception_ptr Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// Exact fraction. After every construction and operation it is reduced, its denominator is
/// positive and zero is 0/1. Products and sums are formed exactly in 128 bits; a result that
/// does not fit in 64 bits raises FractionException "Overflow occurred while performing
/// arithemetic operation" (also for negating the smallest 64-bit value).
class Fraction {
public:
    /// 0/1.
    Fraction();
    /// whole/1.
    Fraction(std::int64_t whole);
    Fraction(int whole) : Fraction(static_cast<std::int64_t>(whole)) {}
    /// The double's fraction (see ToFraction(double)).
    Fraction(double value);
    /// "n/d" or a decimal number (see ToFraction(std::string_view)).
    explicit Fraction(std::string_view text);
    /// numerator/denominator, reduced. Throws FractionException for a zero denominator.
    Fraction(std::int64_t numerator, std::int64_t denominator);

    std::int64_t Numerator() const { return m_iNumerator; }
    /// Sets the numerator as it stands (not reduced).
    void Numerator(std::int64_t value) { m_iNumerator = value; }
    std::int64_t Denominator() const { return m_iDenominator; }
    /// Sets the denominator as it stands (not reduced); 0 throws FractionException.
    void Denominator(std::int64_t value);
    /// Makes the fraction the whole number value/1.
    void Value(std::int64_t value);

    /// Sets both parts and reduces. Throws FractionException for a zero denominator.
    void Initialize(std::int64_t numerator, std::int64_t denominator);

    /// A double with no fractional part gives value/1; otherwise the value is scaled by 10 per
    /// decimal of its shortest text form until the denominator exceeds 9999 (at most four
    /// decimals), rounded half to even and reduced. 0.333333 gives 3333/10000.
    /// Throws FractionException "Conversion not possible due to overflow" or "Conversion not
    /// possible" (NaN, infinities).
    static Fraction ToFraction(double value);
    /// "n/d" (split at the first '/', each part a 64-bit integer) or a decimal number text.
    /// Throws FractionException for a zero denominator, std::invalid_argument for unreadable
    /// parts and std::out_of_range for parts outside 64 bits.
    static Fraction ToFraction(std::string_view text);

    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }
    /// "n" when the denominator is 1, else "n/d".
    std::string ToString() const;
    explicit operator std::string() const { return ToString(); }

    /// A copy with the same two fields, not reduced again.
    Fraction Duplicate() const;

    /// d/n; throws FractionException for a zero numerator.
    static Fraction Inverse(const Fraction& f);
    static Fraction Negate(const Fraction& f);
    static Fraction Add(const Fraction& a, const Fraction& b);
    static Fraction Multiply(const Fraction& a, const Fraction& b);
    /// Greatest common divisor of the absolute values (GCD(0, 0) is 0).
    static std::int64_t GCD(std::int64_t a, std::int64_t b);
    /// Reduces in place and makes the denominator positive.
    static void ReduceFraction(Fraction& f);

    /// The exclusive or of the low 32 bits of numerator and denominator.
    int GetHashCode() const;

    friend Fraction operator-(const Fraction& f) { return Negate(f); }
    friend Fraction operator+(const Fraction& a, const Fraction& b) { return Add(a, b); }
    friend Fraction operator-(const Fraction& a, const Fraction& b) { return Add(a, Negate(b)); }
    friend Fraction operator*(const Fraction& a, const Fraction& b) { return Multiply(a, b); }
    friend Fraction operator/(const Fraction& a, const Fraction& b) { return Multiply(a, Inverse(b)); }

    /// Field equality (value equality, since results are reduced).
    friend bool operator==(const Fraction& a, const Fraction& b) {
        return a.m_iNumerator == b.m_iNumerator && a.m_iDenominator == b.m_iDenominator;
    }
    /// Cross-product comparison, exact in 128 bits.
    friend bool operator<(const Fraction& a, const Fraction& b) { return Compare(a, b) < 0; }
    friend bool operator>(const Fraction& a, const Fraction& b) { return Compare(a, b) > 0; }
    friend bool operator<=(const Fraction& a, const Fraction& b) { return Compare(a, b) <= 0; }
    friend bool operator>=(const Fraction& a, const Fraction& b) { return Compare(a, b) >= 0; }

private:
    static int Compare(const Fraction& a, const Fraction& b);
    // A fraction from parts that are already reduced, with a positive denominator.
    static Fraction FromReduced(std::int64_t numerator, std::int64_t denominator) {
        Fraction result;
        result.m_iNumerator = numerator;
        result.m_iDenominator = denominator;
        return result;
    }

    std::int64_t m_iNumerator = 0;
    std::int64_t m_iDenominator = 1;
};

}  // namespace Quorin

template <>
struct std::hash<Quorin::Fraction> {
    std::size_t operator()(const Quorin::Fraction& f) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(f.GetHashCode()));
    }
};
