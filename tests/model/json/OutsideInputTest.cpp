// Hostile texts from outside (a save, the server's copy, content, the older save) that every model reader
// refuses with a clear message instead of overflowing the stack or spending seconds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/NumbersFormatter.h"
#include "model/content/ContentFiles.h"
#include "model/json/Json.h"
#include "model/legacy/OlderSaveFile.h"
#include "model/state/QuestState.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"

namespace {

// Reduces each reader to one function from a text to its first error message, so the tests can
// send the same text through all of them and compare one wording. `file` is the prefix expected in
// front of the JSON pointer or the message.
struct Reader {
    const char* name;
    std::string file;  // as the reader names it in its messages
    std::function<std::string(const std::string& text)> errorOf;
};

std::vector<Reader> Readers() {
    return {
        {"save file", "nstate.json",
         [](const std::string& text) { return Data::SaveFile::Parse(text).error; }},
        {"older save", "state",
         [](const std::string& text) { return Data::Legacy::OlderSaveFile::Parse(text).error; }},
        {"content file", "seasons.json",
         [](const std::string& text) {
             // The loader asks for content by file name. Only seasons.json gets the tested text
             // and every other name gets an empty array, so an error can be traced to that one
             // text.
             const Data::ContentLoad load = Data::LoadContent([&](std::string_view name) {
                 if (name == "seasons.json")
                     return Data::ContentText{Data::ContentText::Status::Found, text, {}};
                 return Data::ContentText{Data::ContentText::Status::Found, "[]", {}};
             });
             // Calling front() on an empty vector is undefined, so a load without errors gives an
             // empty string, which then fails the expectation in the ordinary way.
             return load.errors.empty() ? std::string() : load.errors.front();
         }},
    };
}

}  // namespace

TEST(OutsideInput, NestingPastTheLimitIsRefusedWithItsPointer) {
    Engine::ScopedClock clock;
    // Opens 100,000 arrays and closes none, so the text is also unfinished JSON. Getting the
    // nesting message shows that the depth limit stops the reader before it reaches the end of the
    // text.
    const std::string deep = R"({"a": )" + std::string(100'000, '[');
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const std::string error = reader.errorOf(deep);
        // Each array level adds "/0" to the pointer, which makes it hundreds of characters long.
        // Only its start and end are compared, and a failure prints just the first 80 characters.
        EXPECT_TRUE(error.starts_with(reader.file + ":/a/0/0/0/")) << error.substr(0, 80);
        EXPECT_TRUE(error.ends_with("/0: nested deeper than 256 levels")) << error.substr(0, 80);
    }
}

TEST(OutsideInput, ANumberPastTheDoubleRangeIsRefusedAsInvalidJson) {
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // 1e400 is well-formed as JSON, but the largest double is about 1.8e308. The refusal comes
        // from the parsing step, so the message carries no pointer to /a/0.
        EXPECT_EQ(reader.errorOf(R"({"a": [1e400]})"),
                  reader.file + ": not valid JSON: number overflow parsing '1e400'");
    }
}

TEST(OutsideInput, AmountTextsLongerThanTheLargestFormAreRefusedQuickly) {
    Engine::ScopedClock clock;
    const std::string million(1'000'000, '7');
    const std::string problem =
        "a number text of 1000000 characters is longer than the largest amount (169 characters)";

    EXPECT_EQ(Data::SaveFile::Parse(R"({"hardCurrency": ")" + million + "\"}").error,
              "nstate.json:/hardCurrency: " + problem);
    const auto quest = Data::Json::ReadText<Data::QuestState>(R"({"counter": ")" + million + "\"}", "q.json");
    EXPECT_EQ(quest.ErrorText(), "q.json:/counter: " + problem);
    // The older save reads amounts two ways: strict decimals and short forms.
    EXPECT_EQ(Data::Legacy::OlderSaveFile::Parse(R"({"hardCurrency": ")" + million + "\"}").error,
              "state:/hardCurrency: " + problem);
    // The suffix counts towards the length: a million digits and the K make 1,000,001 characters.
    EXPECT_EQ(
        Data::Legacy::OlderSaveFile::Parse(R"({"seasonState": {"quests": [{"counter": ")" + million +
                                           "K\"}]}}")
            .error,
        "state:/seasonState/quests/0/counter: a number text of 1000001 characters is longer than the largest "
        "amount (169 characters)");
    // This call returns a plain number with no error beside it, so a text over the limit comes
    // back as 0.
    EXPECT_EQ(Data::NumbersFormatter::Format(std::string_view(million)), 0);

    // The longest accepted text: a sign and 168 digits.
    const std::string longest = "-" + std::string(168, '9');
    // Ties the 169 spelled out in the messages above to the constant: 1 sign + 168 digits = 169.
    // If the constant changes, this stops the test and the messages need the new number too.
    ASSERT_EQ(longest.size(), Data::NumbersFormatter::kMaxTextLength);
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(R"({"hardCurrency": ")" + longest + "\"}");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(Data::ToString(read.state->hardCurrency), longest);
}
