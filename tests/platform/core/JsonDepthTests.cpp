// Tests of the nesting check that runs before outside JSON is parsed.
#include "platform/core/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

using Engine::CheckJsonDepth;

namespace {
// Checks that CheckJsonDepth accepts text up to the nesting limit, reports where the first bracket
// beyond it stands, and ignores brackets inside strings. Nested builds balanced text of a chosen
// depth for the limit tests, while the table uses hand-written, mostly unclosed text to check the
// JSON pointer. The last tests cover the throwing form and the string decoding.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}
}  // namespace

TEST(JsonDepth, AcceptsTheLimitAndRefusesOneLevelMore) {
    EXPECT_FALSE(CheckJsonDepth(Nested(Engine::kMaxJsonDepth)));
    const auto tooDeep = CheckJsonDepth(Nested(Engine::kMaxJsonDepth + 1));
    ASSERT_TRUE(tooDeep);
    EXPECT_EQ(tooDeep->problem, "nested deeper than 256 levels");
    // The bracket one level too deep sits inside 256 open arrays, each adding two characters, so
    // the pointer has 512.
    EXPECT_EQ(tooDeep->pointer.size(), 2 * Engine::kMaxJsonDepth);  // "/0" per open level
    EXPECT_FALSE(CheckJsonDepth("{}"));
    EXPECT_FALSE(CheckJsonDepth(""));
    EXPECT_FALSE(CheckJsonDepth("12"));
}

TEST(JsonDepth, NamesWhereTheTextNestsTooDeep) {
    struct Case {
        std::string text;
        std::string pointer;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[0,{"c~/d":[[)", "/b/1/c~0~1d"},
        {R"({"auth_token":)" + std::string(100'000, '['), "/auth_token/0/0"},
        {R"({"a\u005fb":[[[)", "/a_b/0/0"},
        {R"(["[[[[", {"k":"]]]"}, [[[)", "/2/0/0"},  // brackets inside strings do not count
        {R"({"x\"y":[[[)", "/x\"y/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // With a limit of 3 the fourth open bracket is reported. In the first case the levels are
        // the root, /b, /b/1 and then the array under the key c~/d, where ~ is written ~0 and / is
        // written ~1.
        const auto tooDeep = CheckJsonDepth(c.text, 3);
        ASSERT_TRUE(tooDeep);
        EXPECT_EQ(tooDeep->pointer, c.pointer);
        EXPECT_EQ(tooDeep->Message("f.json"), "f.json:" + c.pointer + ": nested deeper than 3 levels");
    }
    EXPECT_FALSE(CheckJsonDepth(R"(["[[[[[[[[", "\"[[[[[["])", 3));
    // The string never closes, so its brackets stay text and the depth remains 1.
    EXPECT_FALSE(CheckJsonDepth(R"(["unterminated [[[[[[)", 3));
}

TEST(JsonDepth, RequireThrowsTheMessage) {
    EXPECT_NO_THROW(Engine::RequireJsonDepth("[[]]", "x"));
    try {
        Engine::RequireJsonDepth(R"({"params":)" + Nested(300), "view.prefab");
        FAIL() << "no throw";
    } catch (const Engine::JsonTooDeep& e) {
        const std::string message = e.what();
        // The object takes one level, so the arrays pass the limit of 256 sooner than they would
        // alone.
        EXPECT_TRUE(message.starts_with("view.prefab:/params/0/0/")) << message;
        EXPECT_TRUE(message.ends_with("/0: nested deeper than 256 levels")) << message;
    }
}

TEST(JsonDepth, DecodesEscapesAsTheParserReadsThem) {
    EXPECT_EQ(Engine::DecodeJsonString(R"(auth\u005ftoken)"), "auth_token");
    EXPECT_EQ(Engine::DecodeJsonString(R"(a\"b\\c\/d\n)"), "a\"b\\c/d\n");
    // The two halves of a surrogate pair must become one four-byte UTF-8 character, not two
    // separate ones.
    EXPECT_EQ(Engine::DecodeJsonString(R"(\u00e9\ud83d\ude00)"), "\xC3\xA9\xF0\x9F\x98\x80");
    // An escape with too few digits is kept as written.
    EXPECT_EQ(Engine::DecodeJsonString(R"(bad\u12)"), R"(bad\u12)");
}
