/*
 * Formats printf-style messages into entries and hands each one to standard error, if enabled and
 * at or above the minimum level, and to one replaceable sink. The settings are shared by the whole
 * process and guarded by a single mutex. LogRecorder builds on the sink: it installs itself,
 * passes entries on to the sink it replaced and restores that one at its end.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Like the settings below, built on first use, so a log call made during static initialisation
// finds it ready.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
bool& toStderr() {
    static bool enabled = true;
    return enabled;
}
LogLevel& stderrLevel() {
    static LogLevel minimum = LogLevel::Verbose;
    return minimum;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "V";
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

// Formats twice: once to learn the length, once to write. The first pass uses up its va_list,
// hence the copy. An error or an empty result gives an empty string.
std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the string's own: "42" has length 2 and
    // needs a size of 3.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void write(LogEntry entry) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        // The comparison relies on LogLevel being declared in order of rising severity.
        if (toStderr() && entry.level >= stderrLevel())
            std::fprintf(stderr, "%s/%s: %s\n", levelName(entry.level), entry.tag.c_str(), entry.text.c_str());
        // Copied under the lock but called after it is released, so a sink may itself log or
        // replace the sink without deadlocking on this non-recursive mutex.
        sink = currentSink();
    }
    if (sink) sink(entry);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    write({LogLevel::Debug, "engine", std::move(text)});
}

void platformLog(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    // A std::string must not be built from a null pointer, so a null tag becomes an empty one.
    write({level, tag ? tag : "", std::move(text)});
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    // After the swap the parameter holds the old sink, which the caller can keep and put back
    // later.
    std::swap(currentSink(), sink);
    return sink;
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex());
    toStderr() = enabled;
}

LogLevel setStderrLevel(LogLevel minimum) {
    std::lock_guard<std::mutex> lock(logMutex());
    std::swap(stderrLevel(), minimum);
    return minimum;
}

LogRecorder::LogRecorder() {
    // The lambda holds `this`, which is why recorders cannot be copied. Nested recorders must end
    // in reverse order of creation, since each puts back the sink it found.
    previous_ = setLogSink([this](const LogEntry& entry) {
        entries_.push_back(entry);
        if (previous_) previous_(entry);
    });
}

LogRecorder::~LogRecorder() {
    setLogSink(std::move(previous_));
}

std::vector<std::string> LogRecorder::texts() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.text);
    return result;
}

bool LogRecorder::contains(const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) { return entry.text == text; });
}

bool LogRecorder::contains(LogLevel level, const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
