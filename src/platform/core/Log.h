// Info, warning and error lines to stderr, with an in-memory capture for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

namespace Log {
// Each call writes one line to stderr ("[info] text", "[warning] text", "[error] text"). Thread-safe.
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
}  // namespace Log

// Records every log line written while it lives (from any thread), so tests can assert exact texts. While a
// capture lives, lines reach stderr only if the environment variable TRENDSETTERS_LOG_ECHO is set. Captures
// may nest; each one sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far. The reference is stable only while no other thread logs; use Snapshot() then.
    const std::vector<LogLine>& Lines() const;
    std::vector<LogLine> Snapshot() const;
    // True when some captured line contains `text`.
    bool Contains(std::string_view text) const;
    // True when some captured line is exactly `text` at `level`.
    bool Has(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    void Append(LogLevel level, std::string_view text);

    std::vector<LogLine> _lines;
};

}  // namespace Engine
