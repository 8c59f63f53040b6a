// Tests of the stored settings.
#include "platform/core/Settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Settings;
using Engine::Testing::TempFolder;

namespace {
// Saves, reloads and damages settings files in a temporary folder and checks what Settings makes
// of them. WriteRaw goes past Settings to put exact bytes on disk; binary mode keeps line ends
// unchanged, and the stream closes on return, so the file is complete before it is read. Changes
// stay in memory until Save, so the tests open a second Settings on the same path to see what
// reached the disk. Loading happens in the constructor, so a log capture has to exist before it.
void WriteRaw(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}
}  // namespace

TEST(Settings, ValuesSurviveSaveAndReload) {
    TempFolder temp;
    const auto file = temp / "data" / "settings.json";  // the folder is made on Save
    {
        Settings settings(file);
        EXPECT_EQ(settings.GetInt("content-version"), 0);
        // Asked after the read above, this also shows that reading an absent key does not create
        // it.
        EXPECT_FALSE(settings.HasKey("content-version"));
        settings.SetInt("content-version", 17);
        settings.SetInt("is_music", 0);
        settings.SetString("current_language", "ru");
        settings.SetString("empty", "");
        settings.Save();
        // Set after the last Save, so the value is lost with the object: destroying Settings does
        // not write the file.
        settings.SetInt("unsaved", 1);
    }
    Settings settings(file);
    EXPECT_EQ(settings.GetInt("content-version"), 17);
    // The default differs from the stored 0 on purpose; a stored zero must not be taken for an
    // absent key.
    EXPECT_EQ(settings.GetInt("is_music", 1), 0);
    EXPECT_TRUE(settings.HasKey("is_music"));
    EXPECT_EQ(settings.GetString("current_language"), "ru");
    EXPECT_TRUE(settings.HasKey("empty"));
    EXPECT_FALSE(settings.HasKey("unsaved"));
}

TEST(Settings, LongValuesPassThe32BitLimitAndReadOlderIntValues) {
    TempFolder temp;
    const auto file = temp / "settings.json";
    {
        Settings settings(file);
        // This still fits an int, whose largest value is 2147483647, so it is stored by SetInt and
        // read back by GetLong.
        settings.SetInt("old", 2147483000);
        settings.SetLong("late", 4102444800);  // 2100-01-01
        settings.Save();
    }
    Settings settings(file);
    EXPECT_EQ(settings.GetLong("old"), 2147483000);
    EXPECT_EQ(settings.GetLong("late"), 4102444800);
    EXPECT_EQ(settings.GetInt("late", -1), -1);  // too big for an int: the default, never a wrapped value
    EXPECT_EQ(settings.GetLong("absent", 7), 7);
}

TEST(Settings, ReadsGiveTheDefaultForAbsentKeysAndOtherKinds) {
    TempFolder temp;
    WriteRaw(
        temp / "settings.json",
        R"({"count": 3, "name": "Ann", "big": 3000000000, "neg": -2147483648, "flag": true, "ratio": 0.5})");
    Settings settings(temp / "settings.json");
    struct Case {
        const char* key;
        int expected;
    };
    // Only whole numbers in int range count: -2147483648 is the lowest that fits and is returned,
    // while 3000000000 gives the default. Kinds are not converted, so true does not read as 1 nor
    // 0.5 as 0.
    const Case ints[] = {{"count", 3}, {"name", -1},  {"big", -1},   {"neg", INT_MIN},
                         {"flag", -1}, {"ratio", -1}, {"absent", -1}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings.GetInt(c.key, -1), c.expected);
    }
    EXPECT_EQ(settings.GetString("name"), "Ann");
    // The number is not turned into the text "3" either; a key of another kind reads like an
    // absent one.
    EXPECT_EQ(settings.GetString("count", "none"), "none");
    EXPECT_EQ(settings.GetString("absent"), "");
}

TEST(Settings, DeleteKeyRemovesOnlyThatKey) {
    TempFolder temp;
    Settings settings(temp / "settings.json");
    settings.SetInt("a", 1);
    settings.SetString("b", "x");
    settings.DeleteKey("a");
    // Deleting a key that is not there does nothing and raises no error.
    settings.DeleteKey("never there");
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(settings.GetInt("a"), 0);
    EXPECT_EQ(settings.GetString("b"), "x");

    settings.SetString("a", "now text");  // a key may change kind
    EXPECT_EQ(settings.GetString("a"), "now text");
    EXPECT_EQ(settings.GetInt("a", 5), 5);
}

TEST(Settings, CorruptFileIsMovedAsideReportedAndStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // "[1, 2]" is valid JSON but has no keys at its root, and an empty file counts as corrupt,
    // unlike a file that does not exist. The deep case could exhaust the call stack of a parser
    // that recurses without a limit.
    const Case cases[] = {{"truncated", R"({"gdpr_accepted": 1, "is_m)"},
                          {"not an object", "[1, 2]"},
                          {"empty", ""},
                          {"nested 100,000 deep", R"({"gdpr_accepted": )" + std::string(100'000, '[')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // The clock stands still during a case, which fixes the seconds in the name of the moved
        // file and lets the test spell that name out.
        Engine::ScopedClock clock;
        const auto file = temp / "settings.json";
        WriteRaw(file, c.content);

        Engine::LogCapture log;
        Settings settings(file);
        EXPECT_FALSE(settings.HasKey("gdpr_accepted"));

        const fs::path aside = file.string() + ".corrupt-1704067200";
        EXPECT_EQ(Engine::Files::ReadText(aside), c.content) << "the corrupt file is kept as it was";
        EXPECT_FALSE(fs::exists(file));
        // One corrupt file gives exactly one log line. This is an ASSERT because the checks below
        // index into the list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos) << log.Lines()[0].text;

        // After the file is moved aside the same object stays usable: its next Save creates a new
        // file under the original name.
        settings.SetInt("gdpr_accepted", 1);
        settings.Save();
        EXPECT_EQ(Settings(file).GetInt("gdpr_accepted"), 1);

        // A second corrupt file in the same second does not overwrite the first copy.
        WriteRaw(file, "{");
        Settings again(file);
        EXPECT_EQ(Engine::Files::ReadText(aside), c.content);
        EXPECT_EQ(Engine::Files::ReadText(file.string() + ".corrupt-1704067200-2"), "{");
    }
}

TEST(Settings, TooDeepFileIsReportedWithItsPointer) {
    TempFolder temp;
    const auto file = temp / "settings.json";
    // The brackets are balanced, so the text is valid JSON and only its depth of 300 arrays passes
    // the limit of 256. The reported pointer goes into "b" and then through the first element of
    // each array.
    WriteRaw(file, R"({"a": 1, "b": )" + std::string(300, '[') + std::string(300, ']') + "}");
    Engine::LogCapture log;
    Settings settings(file);
    // "a" comes before the part that is too deep, yet it is not kept: a file loads whole or not at
    // all.
    EXPECT_FALSE(settings.HasKey("a"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("(settings.json:/b/0/0/"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(": nested deeper than 256 levels)"), std::string::npos);
}

TEST(Settings, FailedSaveKeepsTheFileAndTheValues) {
    TempFolder temp;
    const auto file = temp / "settings.json";
    Settings settings(file);
    settings.SetInt("app_rated", 0);
    settings.Save();

    settings.SetInt("app_rated", 1);
    // The hook makes the atomic write fail as if the disk were full, without touching the real
    // one.
    Engine::Files::SetWriteAtomicHookForTests(
        [](const fs::path& target, const fs::path&) { throw Engine::FileError("disk full", target); });
    EXPECT_THROW(settings.Save(), Engine::FileError);
    // The hook outlives the statement that set it, so it is cleared before the next Save.
    // EXPECT_THROW does not leave the test on failure, so this line is reached in that case too.
    Engine::Files::SetWriteAtomicHookForTests({});

    // The disk still holds the old 0 while the object keeps the new 1, so the Save repeated below
    // can write it without setting it again.
    EXPECT_EQ(Settings(file).GetInt("app_rated", -1), 0);
    EXPECT_EQ(settings.GetInt("app_rated"), 1);
    settings.Save();
    EXPECT_EQ(Settings(file).GetInt("app_rated", -1), 1);
}
