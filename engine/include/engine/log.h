#pragma once
// The engine's log output: three levels and a replaceable sink, so that tests can capture lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
// Replaces the sink and returns the previous one. The default sink prints to stderr.
LogSink setSink(LogSink sink);
}  // namespace log

// While it lives, the lines written on its thread are dropped: a side world's game on a thread of
// its own (a street checker's) would otherwise repeat the game's chatter, and the sink (a test's
// capture) is the game thread's alone.
class ThreadLogSilence {
public:
    ThreadLogSilence();
    ~ThreadLogSilence();
    ThreadLogSilence(const ThreadLogSilence&) = delete;
    ThreadLogSilence& operator=(const ThreadLogSilence&) = delete;

private:
    bool _previous;
};

// Captures every log line while it lives; the previous sink is restored on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    bool contains(std::string_view fragment) const;
    bool containsExactly(LogLevel level, std::string_view text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    LogSink _previous;
};

}  // namespace engine
