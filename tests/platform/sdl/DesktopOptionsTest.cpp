// The desktop app's command line.
#include "platform/sdl/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Checks how command-line words become DesktopOptions. Parse puts the words into argc/argv form
// and hands them to ParseDesktopOptions. Accepted lines are then checked field by field on the
// returned struct, rejected ones by the exact text of the std::invalid_argument they throw. Each
// test builds its own input, so the tests can run in any order.
DesktopOptions Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "trendsetters");
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so they are taken after the insert, which
    // may move the strings. They stay valid until Parse returns.
    for (auto& w : words) argv.push_back(w.data());
    // A real argv ends in a null pointer that argc does not count: two words under test give argc
    // 3 and four entries.
    argv.push_back(nullptr);
    return ParseDesktopOptions(static_cast<int>(words.size()), argv.data());
}

TEST(DesktopOptions, ReadsEveryOptionInBothForms) {
    DesktopOptions o =
        Parse({"--screenshot", "shot.png", "--at=2.5", "--data-dir", "/tmp/ts-data", "--quit-after=10"});
    ASSERT_TRUE(o.screenshot.has_value());
    EXPECT_EQ(*o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.screenshotAtSeconds, 2.5);
    // ASSERT ends the test here if the option is empty, since dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(o.quitAfterSeconds.has_value());
    EXPECT_DOUBLE_EQ(*o.quitAfterSeconds, 10);
    EXPECT_EQ(o.dataFolder, "/tmp/ts-data");
    EXPECT_FALSE(o.headless);

    DesktopOptions h = Parse({"--headless", "--data-dir=/tmp/x"});
    EXPECT_TRUE(h.headless);
    EXPECT_FALSE(h.screenshot.has_value());
    EXPECT_FALSE(h.quitAfterSeconds.has_value());
    EXPECT_EQ(h.dataFolder, "/tmp/x");
}

TEST(DesktopOptions, PlayTakesAScriptAndWorksHeadless) {
    DesktopOptions o = Parse({"--play", "tour.json", "--headless"});
    ASSERT_TRUE(o.play.has_value());
    EXPECT_EQ(*o.play, "tour.json");
    EXPECT_TRUE(o.headless);
}

TEST(DesktopOptions, ScreenshotTimeDefaultsToTheFirstFrame) {
    DesktopOptions o = Parse({"--screenshot", "a.png"});
    EXPECT_DOUBLE_EQ(o.screenshotAtSeconds, 0);
}

TEST(DesktopOptions, RejectsBadInputWithAMessageNamingTheOption) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // "3s" begins with a valid number, and "nan" and "inf" are spellings that standard number
    // parsing accepts, so a successful conversion alone is not enough. The message quoting "-1"
    // shows that a word starting with a dash is still taken as the value.
    const std::vector<Case> cases = {
        {{"--quit-after"}, "--quit-after needs a value"},
        {{"--quit-after", "soon"}, "--quit-after needs a number of seconds >= 0, not \"soon\""},
        {{"--quit-after", "-1"}, "--quit-after needs a number of seconds >= 0, not \"-1\""},
        {{"--quit-after", "3s"}, "--quit-after needs a number of seconds >= 0, not \"3s\""},
        {{"--quit-after", "nan"}, "--quit-after needs a number of seconds >= 0, not \"nan\""},
        {{"--screenshot", "a.png", "--at", "inf"}, "--at needs a number of seconds >= 0, not \"inf\""},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--at", "3"}, "--at needs --screenshot FILE"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a renderer and cannot be used with --headless"},
        {{"--play"}, "--play needs a value"},
        {{"--play", "s.json", "--screenshot", "a.png"},
         "--screenshot cannot be used with --play: the script takes its own screenshots"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"shot.png"}, "unknown option \"shot.png\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Parse(c.words);
            // Reached only if Parse returns normally. The failure is recorded and the loop goes on
            // to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(DesktopOptions, HelpSkipsTheOtherChecks) {
    // The same "--at 3" without --screenshot is an error in the test above; --help lifts that
    // check even when it comes last.
    EXPECT_TRUE(Parse({"--at", "3", "--help"}).help);
    EXPECT_NE(DesktopUsage("trendsetters").find("--screenshot FILE"), std::string::npos);
}

}  // namespace
}  // namespace Engine
