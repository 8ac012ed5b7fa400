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
