// The text service: dictionaries, formatting, plural forms and language changes.
#include "ui/localization/LocalizationManager.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "ui/resources/AppResources.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace Services {
namespace {

using Language = LocalizationManager::Language;

// Checks text lookup against in-memory English and Russian dictionaries and a settings file in a
// temporary folder. Most tests build a manager on the shared resources and settings, optionally
// hand it a downloaded dictionary, and then read texts back through Get or Plural. Lookup goes
// from the downloaded dictionary of the current language to the built-in one and ends with the key
// itself. Changing the language swaps the built-in dictionary, drops the downloaded one from use
// and writes the choice to the settings.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : settings(folder.Path() / "settings.json") {
        resources.SetText("Locales/English", R"({
            "hello": "Hello", "greet": "Hi, {0}! You have {1}.", "raw": "x{0}", "both": "built-in english",
            "broken": "Value {0", "apples_1": "apple", "apples_2": "apples", "apples_5": "apples"})");
        resources.SetText("Locales/Russian", R"({
            "hello": "Привет", "both": "встроенный", "apples_1": "яблоко", "apples_2": "яблока",
            "apples_5": "яблок"})");
    }

    // Must stay declared before settings: members are constructed in declaration order, and the
    // settings path is taken from this folder.
    TestSupport::TempFolder folder;
    Engine::Settings settings;
    MemoryAppResources resources;
};

TEST_F(LocalizationTest, StartsInEnglishAndStoresTheLanguage) {
    LocalizationManager texts(resources, &settings);
    EXPECT_EQ(texts.GetCurrentLanguage(), Language::English);
    EXPECT_EQ(texts.Get("hello"), "Hello");
    EXPECT_EQ(settings.GetString("current_language"), "English");
    // The manager built last in the test is the one the static accessor returns, compared here by
    // address.
    EXPECT_EQ(&LocalizationManager::instance(), &texts);
}

TEST_F(LocalizationTest, FormatsPositionalArgumentsOnlyWhenGiven) {
    LocalizationManager texts(resources, &settings);
    EXPECT_EQ(texts.Get("greet", "Ann", 3), "Hi, Ann! You have 3.");
    // The number has 30 digits, more than 64 bits can hold, so it has to reach the text through
    // BigInt's own decimal form.
    EXPECT_EQ(texts.Get("greet", Data::BigInt("123456789012345678901234567890"), "x"),
              "Hi, 123456789012345678901234567890! You have x.");
    // With no arguments the text is not treated as a format, so its braces come through unchanged.
    EXPECT_EQ(texts.Get("raw"), "x{0}");
    EXPECT_EQ(texts.Get(""), "");
}

TEST_F(LocalizationTest, MalformedTextIsLoggedAndShownRaw) {
    LocalizationManager texts(resources, &settings);
    // Three ways to fail: "broken" from the built-in dictionary has an unclosed brace, "remote"
    // has a placeholder that is not a number, and "missing_arg" asks for a second argument when
    // one is given. Each failed Get logs one line and returns the unformatted text.
    texts.SetDictionary({{"remote", "Bad {x} text"}, {"missing_arg", "{0} and {1}"}});
    Engine::LogCapture log;
    EXPECT_EQ(texts.Get("broken", "1"), "Value {0");
    EXPECT_EQ(texts.Get("remote", "1"), "Bad {x} text");
    EXPECT_EQ(texts.Get("missing_arg", "1"), "{0} and {1}");
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
}

TEST_F(LocalizationTest, DictionaryNestedTooDeepIsNoDictionary) {
    // A hundred thousand opening brackets must come back as an empty result and not exhaust the
    // call stack.
    EXPECT_FALSE(LocalizationManager::ParseDictionary(R"({"a": )" + std::string(100'000, '[')));
    // Shallow nesting is accepted: a value that is not a string, here an array in an array, does
    // not make the whole dictionary invalid.
    EXPECT_TRUE(LocalizationManager::ParseDictionary(R"({"a": "b", "c": [[1]]})"));
}

TEST_F(LocalizationTest, MissingKeyWarnsAndShowsTheKey) {
    LocalizationManager texts(resources, &settings);
    Engine::LogCapture log;
    EXPECT_EQ(texts.Get("nope"), "nope");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Key 'nope' wasn't found in English"));
    // The log is cleared so that the next check proves the empty key gives an empty text without a
    // warning of its own.
    log.Clear();
    EXPECT_EQ(texts.Get(""), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationTest, DownloadedDictionaryWinsOnlyForItsLanguage) {
    LocalizationManager texts(resources, &settings);
    texts.SetDictionary({{"both", "downloaded english"}});
    EXPECT_EQ(texts.Get("both"), "downloaded english");
    EXPECT_EQ(texts.Get("hello"), "Hello");  // keys it lacks come from the built-in one

    // The switch puts the English download out of use, so "both" is read from the built-in Russian
    // dictionary until a Russian download arrives.
    texts.ChangeCurrentLanguage(Language::Russian);
    EXPECT_EQ(texts.Get("both"), "встроенный");
    // Without a language argument the dictionary is taken as belonging to the current language,
    // which is Russian by now.
    texts.SetDictionary({{"both", "скачанный"}});
    EXPECT_EQ(texts.Get("both"), "скачанный");
    EXPECT_EQ(settings.GetString("current_language"), "Russian");
}

TEST_F(LocalizationTest, LateDictionaryNeverReplacesANewerChoice) {
    LocalizationManager texts(resources, &settings);
    texts.ChangeCurrentLanguage(Language::Russian);  // Russian dictionary asked for
    texts.ChangeCurrentLanguage(Language::English);  // then English asked for
    // Naming the language lets the manager compare it with the current one. It accepts the match
    // and returns true, and refuses the Russian answer below with false.
    EXPECT_TRUE(texts.SetDictionary({{"both", "new english"}}, Language::English));
    EXPECT_FALSE(texts.SetDictionary({{"both", "старый"}}, Language::Russian));  // the late answer
    EXPECT_EQ(texts.Get("both"), "new english");
    // Switching back to Russian shows that the refused dictionary was not kept for later: the
    // built-in text appears, not the late one.
    texts.ChangeCurrentLanguage(Language::Russian);
    EXPECT_EQ(texts.Get("both"), "встроенный");
}

TEST_F(LocalizationTest, ChangeToTheSameLanguageDoesNothingUnlessForced) {
    LocalizationManager texts(resources, &settings);
    int raised = 0;
    // Subscribed after construction, so the counter covers just the changes made below.
    auto subscription = texts.OnLangChange.Subscribe([&] { ++raised; });
    Engine::LogCapture log;
    texts.ChangeCurrentLanguage(Language::English);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(log.Lines().empty());
    // Forcing raises the event although the language stays English, which makes subscribers
    // refresh their texts.
    texts.ChangeCurrentLanguage(Language::English, true);
    EXPECT_EQ(raised, 1);
    texts.ChangeCurrentLanguage(Language::Russian);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Change current language to 'Russian'"));
}

TEST_F(LocalizationTest, MissingBuiltInDictionaryFallsBackToEnglish) {
    MemoryAppResources englishOnly;
    englishOnly.SetText("Locales/English", R"({"hello": "Hello"})");
    // The Russian resource exists but does not parse, and it is handled as if there were none:
    // both the current language and the stored setting end up as English.
    englishOnly.SetText("Locales/Russian", "not json");
    LocalizationManager texts(englishOnly, &settings);
    texts.ChangeCurrentLanguage(Language::Russian);
    EXPECT_EQ(texts.GetCurrentLanguage(), Language::English);
    EXPECT_EQ(texts.Get("hello"), "Hello");
    EXPECT_EQ(settings.GetString("current_language"), "English");
}

TEST_F(LocalizationTest, NextStartBeginsInEnglishWhateverWasStored) {
    {
        // The inner scope ends the first manager before the second is built on the same settings.
        // The stored value is "Russian" at that moment, yet the second one starts in English.
        LocalizationManager texts(resources, &settings);
        texts.ChangeCurrentLanguage(Language::Russian);
    }
    LocalizationManager again(resources, &settings);
    EXPECT_EQ(again.GetCurrentLanguage(), Language::English);
}

TEST_F(LocalizationTest, PluralFormsFollowTheRussianRule) {
    struct Case {
        long long count;
        const char* suffix;
    };
    // The last two digits decide first, ignoring the sign: 11 to 14 take "_5". Otherwise the last
    // digit decides: 1 takes "_1", 2 to 4 take "_2" and the rest "_5". So 101 ends in 01 and gives
    // "_1", while 111 ends in 11 and gives "_5"; -3 is treated as 3.
    const std::vector<Case> cases{{1, "_1"},   {21, "_1"},  {101, "_1"}, {2, "_2"},  {3, "_2"},
                                  {4, "_2"},   {22, "_2"},  {104, "_2"}, {0, "_5"},  {5, "_5"},
                                  {11, "_5"},  {12, "_5"},  {14, "_5"},  {19, "_5"}, {25, "_5"},
                                  {111, "_5"}, {112, "_5"}, {-3, "_2"},  {-11, "_5"}};
    for (const auto& c : cases) {
        // Adds the count to a failure message, since all the cases share one expectation line.
        SCOPED_TRACE(c.count);
        EXPECT_EQ(LocalizationManager::PluralSuffix(Data::BigInt(c.count)), c.suffix);
    }
    // Too large for 64 bits: the suffix must be worked out on the BigInt itself, whose last digits
    // 21 give "_1".
    EXPECT_EQ(LocalizationManager::PluralSuffix(Data::BigInt("100000000000000000000000000021")), "_1");
}

TEST_F(LocalizationTest, PluralGivesCountAndWordInBothLanguages) {
    LocalizationManager texts(resources, &settings);
    EXPECT_EQ(texts.Plural("apples", 1), "1 apple");
    // English goes through the same suffixes: 12 selects "apples_5", which is why the English
    // dictionary has an entry for each of the three forms.
    EXPECT_EQ(texts.Plural("apples", 12), "12 apples");
    texts.ChangeCurrentLanguage(Language::Russian);
    EXPECT_EQ(texts.Plural("apples", 21), "21 яблоко");
    EXPECT_EQ(texts.Plural("apples", 3), "3 яблока");
    EXPECT_EQ(texts.Plural("apples", 11), "11 яблок");
    // The number ends in 00, so it takes the "_5" form, and the count is printed in full, not
    // shortened.
    EXPECT_EQ(texts.Plural("apples", Data::BigInt("1000000000000000000000")), "1000000000000000000000 яблок");
}

}  // namespace
}  // namespace Services
