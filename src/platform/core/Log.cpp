// Log lines to stderr and to any live LogCapture.
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

bool EchoWhileCaptured() {
    const char* echo = std::getenv("TRENDSETTERS_LOG_ECHO");
    return echo != nullptr && *echo != '\0';
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    for (LogCapture* capture : captures) capture->Append(level, text);
    if (captures.empty() || EchoWhileCaptured()) {
        const std::string line = "[" + std::string(LevelName(level)) + "] " + std::string(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

const std::vector<LogLine>& LogCapture::Lines() const {
    return _lines;
}

std::vector<LogLine> LogCapture::Snapshot() const {
    std::lock_guard lock(LogMutex());
    return _lines;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    _lines.clear();
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    _lines.push_back(LogLine{level, std::string(text)});
}

}  // namespace Engine
