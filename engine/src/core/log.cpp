#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {

void printToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "[info] ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogSink& sink() {
    static LogSink s = printToStderr;
    return s;
}

}  // namespace

namespace log {
void write(LogLevel level, std::string_view text) { sink()(level, text); }
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
LogSink setSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = s ? std::move(s) : LogSink(printToStderr);
    return previous;
}
}  // namespace log

LogCapture::LogCapture() {
    _previous = log::setSink([this](LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { log::setSink(std::move(_previous)); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::containsExactly(LogLevel level, std::string_view text) const {
    for (const auto& l : _lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

}  // namespace engine
