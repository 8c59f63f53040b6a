// Tests of log lines and their capture.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::LogLine;

// Checks that LogCapture records lines with their levels while it is alive, that captures nest,
// and what reaches stderr with and without one. Log calls go to every live capture, so the tests
// open a capture in a scope, log, and inspect its lines before or after that scope ends.
TEST(Log, CaptureRecordsExactLinesWithLevels) {
    LogCapture capture;
    Engine::Log::Info("Success Auth");
    Engine::Log::Warning("Missing key: title");
    Engine::Log::Error("Auth exception boom");

    const std::vector<LogLine> expected = {
        {LogLevel::Info, "Success Auth"},
        {LogLevel::Warning, "Missing key: title"},
        {LogLevel::Error, "Auth exception boom"},
    };
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_TRUE(capture.Contains("key: ti"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Auth exception boom"));
    EXPECT_FALSE(capture.Has(LogLevel::Info, "Auth exception boom"));
    // Has compares the whole text as well as the level, whereas Contains accepts part of a line.
    EXPECT_FALSE(capture.Has(LogLevel::Error, "Auth exception"));

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, CapturesNestAndStopWhenDestroyed) {
    LogCapture outer;
    {
        LogCapture inner;
        Engine::Log::Info("both");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Engine::Log::Info("outer only");
    // The outer capture also received the line logged while the inner one was alive, hence two.
    ASSERT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Lines()[1].text, "outer only");
}

TEST(Log, LinesGoToStderrWithTheirLevel) {
    testing::internal::CaptureStderr();
    Engine::Log::Warning("disk almost full");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] disk almost full\n");

    testing::internal::CaptureStderr();
    {
        LogCapture capture;
        // Cleared first, since the variable may be set in the environment running the tests.
        // Changing it between calls also shows that it takes effect within a capture that is
        // already open.
        unsetenv("TRENDSETTERS_LOG_ECHO");
        Engine::Log::Info("quiet while captured");
        setenv("TRENDSETTERS_LOG_ECHO", "1", 1);
        Engine::Log::Info("echoed");
        unsetenv("TRENDSETTERS_LOG_ECHO");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] echoed\n");
}
