// Decimal text in and out of big integers.
#include "model/BigInt.h"

#include <gtest/gtest.h>

namespace Data {
namespace {

TEST(BigInt, DecimalTextRoundTrips) {
    const std::string digits160(160, '9');
    // The long positive text is 2 to the power 64, one more than uint64_t can hold.
    for (const std::string text :
         {"0", "7", "-7", "12500", "18446744073709551616", "-123456789012345678901"}) {
        SCOPED_TRACE(text);
        const std::optional<BigInt> value = ParseBigInt(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(ToString(*value), text);
    }
    const std::optional<BigInt> big = ParseBigInt(digits160);
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(ToString(*big), digits160);
    // Adding 1 to 160 nines carries through all the digits, which checks the value and not only
    // its text.
    EXPECT_EQ(*big + 1, BigInt(1) * boost::multiprecision::pow(BigInt(10), 160));
}

TEST(BigInt, ParseIsStrict) {
    // The whole text has to be digits with at most one leading minus.
    for (const std::string text : {"", "-", "+5", " 5", "5 ", "5K", "1.5", "--5", "0x10", "1e3", "5-"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseBigInt(text).has_value());
    }
}

}  // namespace
}  // namespace Data
