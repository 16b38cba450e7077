#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Verbose, Debug, Info, Warn, Error };

// One line of the log. The engine's own log writes under the tag "engine".
struct LogEntry {
    LogLevel level = LogLevel::Debug;
    std::string tag;
    std::string text;
};

// The engine log: printf-style, one line, tag "engine", level Debug.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The platform log, with a tag and a level.
void platformLog(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Where log lines go besides standard error. Returns the sink it replaces.
using LogSink = std::function<void(const LogEntry&)>;
LogSink setLogSink(LogSink sink);

// Silences standard error (the sinks still hear every line).
void setLogToStderr(bool enabled);

// Lines below `minimum` reach the sinks but not standard error. Until it is
// set every level is written. Returns the level it replaces.
LogLevel setStderrLevel(LogLevel minimum);

// Keeps every line logged while it lives; tests read what was written.
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> texts() const;
    // True when a line reads exactly `text`.
    bool contains(const std::string& text) const;
    // True when a line of this very level has `fragment` in its text.
    bool contains(LogLevel level, const std::string& fragment) const;
    void clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    LogSink previous_;
};

}  // namespace engine
