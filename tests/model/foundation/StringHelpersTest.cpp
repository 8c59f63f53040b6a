// Resource paths, duration parts, query strings, camel case and colour texts.
#include "model/StringEx.h"
#include "model/StringUtils.h"

#include <gtest/gtest.h>

namespace Data {
namespace {

// Covers small text helpers whose results are compared as whole strings or colours. The query
// tests use two little records that list their own name and value pairs, and getStringQuery joins
// those in the listed order after a question mark, or gives an empty text when there are none. The
// colour tests separate digit texts that are read from texts that throw.
TEST(StringUtils, GetResPathGivesEmptyTextForNone) {
    EXPECT_EQ(StringUtils::GetResPath(std::nullopt), "");
    EXPECT_EQ(StringUtils::GetResPath(std::string()), "");
    EXPECT_EQ(StringUtils::GetResPath(std::string("Icons/season_1")), "Icons/season_1");
}

TEST(StringUtils, SuffixOnlyForPositiveNumbers) {
    EXPECT_EQ(StringUtils::Suffix(0, "h"), "");
    EXPECT_EQ(StringUtils::Suffix(-3, "h"), "");
    EXPECT_EQ(StringUtils::Suffix(5, "h"), "5h");
    EXPECT_EQ(StringUtils::Suffix(12, " min"), "12 min");
}

struct Pair {
    std::string a;
    std::optional<std::string> b;
    // The order of this list is the order in the query. The optional second value makes it
    // possible to test a parameter without a value.
    std::vector<QueryProperty> QueryProperties() const { return {{"a", a}, {"b", b}}; }
};

struct NoProperties {
    std::vector<QueryProperty> QueryProperties() const { return {}; }
};

TEST(StringUtils, QueryListsPropertiesInOrder) {
    const Pair pair{"1", "x"};
    const NoProperties none;
    EXPECT_EQ(StringUtils::getStringQuery(&pair), "?a=1&b=x");
    EXPECT_EQ(StringUtils::getStringQuery(&none), "");
    // The cast supplies the record type, which a bare nullptr would not. A null record gives no
    // query at all.
    EXPECT_EQ(StringUtils::getStringQuery(static_cast<const Pair*>(nullptr)), "");
    const Pair absent{"1", std::nullopt};
    // A missing value keeps its name and the equals sign, so the parameter is still sent.
    EXPECT_EQ(StringUtils::getStringQuery(&absent), "?a=1&b=");
}

TEST(StringUtils, QueryValuesCannotAddParameters) {
    // Letters, digits and - . _ ~ pass through; other bytes become % and two hexadecimal digits.
    // Encoding goes byte by byte, so the one letter in two UTF-8 bytes yields %D0%AF.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1&admin=true", "?a=1%26admin%3Dtrue&b=x"},
        {"a b", "?a=a%20b&b=x"},
        {"x#y?z", "?a=x%23y%3Fz&b=x"},
        {"100%", "?a=100%25&b=x"},
        {"-._~AZaz09", "?a=-._~AZaz09&b=x"},
        {"\xD0\xAF", "?a=%D0%AF&b=x"},  // UTF-8 bytes
        {"&", "?a=%26&b=x"},
    };
    for (const auto& [value, query] : cases) {
        SCOPED_TRACE(value);
        const Pair pair{value, "x"};
        EXPECT_EQ(StringUtils::getStringQuery(&pair), query);
    }
    const QueryProperty odd[] = {{"na&me", "v"}};
    // Names are encoded like values, and a plain array of properties works without a record.
    EXPECT_EQ(StringUtils::getStringQuery(odd), "?na%26me=v");
}

TEST(StringUtils, DisplayCamelCaseString) {
    // A capital after the first character becomes a space and its small letter. The first
    // character is left as it is, so MaxLevel keeps its M and gains no leading space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"maxLevelReached", "max level reached"}, {"MaxLevel", "Max level"}, {"a", "a"}, {"", ""},
        {"already spaced", "already spaced"},     {"level2Up", "level2 up"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringUtils::DisplayCamelCaseString(text), shown);
    }
}

TEST(StringEx, ToColorReadsSixOrEightDigits) {
    // The pairs are red, green, blue and then alpha, each divided by 255: 80 is 128, giving
    // 128/255. Without the fourth pair alpha is 1.
    const std::vector<std::pair<std::string, Color>> cases = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"00FF00", {0, 1, 0, 1}},
        {"#0000ff", {0, 0, 1, 1}},
        {"336699CC", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}},
        {"#FFFFFFFF", {1, 1, 1, 1}},
        {"FF", {0, 0, 0, 1}},  // neither six nor eight digits: read as one number
    };
    for (const auto& [text, color] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringEx::ToColor(text), color);
    }
}

TEST(StringEx, ToColorRejectsTextsThatAreNotHexadecimal) {
    // Ten digits and inner spaces are refused as well as letters outside A to F.
    for (const std::string text : {"", "#", "GG0000", "#12345678FF", "12 34 56"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StringEx::ToColor(text), std::invalid_argument);
    }
}

}  // namespace
}  // namespace Data
