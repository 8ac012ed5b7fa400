/*
 * Sends log lines to one sink shared by the whole process, by default logcat on Android and stderr
 * elsewhere, unless the calling thread is silenced. ThreadLogSilence and LogCapture change that
 * state while they live and then put back what they found, so nested ones must end in the reverse
 * order of their making.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>
#include <utility>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

void writeLine(LogLevel level, std::string_view text) {
#if defined(__ANDROID__)
    // A phone's app has no terminal: the lines go to logcat (adb logcat -s Tarmiro).
    const int priority = level == LogLevel::Error     ? ANDROID_LOG_ERROR
                         : level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                      : ANDROID_LOG_INFO;
    __android_log_print(priority, "Tarmiro", "%.*s", static_cast<int>(text.size()), text.data());
#else
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "[info] ";
    // A string_view need not end in a zero byte, so its length limits what is printed.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
#endif
}

LogSink& sink() {
    static LogSink s = writeLine;
    return s;
}

thread_local bool t_silenced = false;

}  // namespace

namespace log {
void write(LogLevel level, std::string_view text) {
    if (!t_silenced) sink()(level, text);
}
void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
LogSink setSink(LogSink s) {
    LogSink previous = std::move(sink());
    // An empty sink brings back writeLine, so write() has one to call.
    sink() = s ? std::move(s) : LogSink(writeLine);
    return previous;
}
}  // namespace log

// Keeping the earlier value lets an inner silence end without ending the outer one.
ThreadLogSilence::ThreadLogSilence() : _previous(std::exchange(t_silenced, true)) {}

ThreadLogSilence::~ThreadLogSilence() {
    t_silenced = _previous;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must outlive its use. Lines are copied, and do not
    // reach the earlier sink.
    _previous = log::setSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    log::setSink(std::move(_previous));
}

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
