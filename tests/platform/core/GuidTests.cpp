// Tests of GUID text.
#include "platform/core/Guid.h"

#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace {
// 8-4-4-4-12 lower-case hex, version 4, RFC 4122 variant. (No std::regex: g++ 12 warns inside it at -O2.)
bool IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The hyphens follow groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13, then 18 and
        // 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth, where
    // the variant fixes the top two bits to 10, leaving 8, 9, a or b.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}
}  // namespace

TEST(Guid, IsLowerHexEightFourFourFourTwelve) {
    // Both samples have 36 characters, so they get past the length test: this one fails for its
    // missing hyphens, the next for upper-case digits.
    EXPECT_FALSE(IsGuidText("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(IsGuidText("01234567-89AB-4def-8123-456789abcdef"));
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = Engine::Guid::New();
        ASSERT_EQ(guid.size(), 36u);
        ASSERT_TRUE(IsGuidText(guid)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, FollowsTheInstalledRandomSource) {
    std::string first;
    {
        Engine::ScopedRandom random(5);
        first = Engine::Guid::New();
    }
    // The first source was uninstalled when its block ended, so an equal seed starts the same
    // sequence again.
    Engine::ScopedRandom random(5);
    EXPECT_EQ(Engine::Guid::New(), first);
    EXPECT_NE(Engine::Guid::New(), first);
}
