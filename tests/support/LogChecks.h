#pragma once

#include <algorithm>
#include <string>

#include "engine/Log.h"

// A line of this very level, logged under `tag`, has `fragment` in its text:
// what LogRecorder::contains(level, fragment) asks, narrowed to one logger.
inline bool LoggedBy(const engine::LogRecorder& log, engine::LogLevel level, const std::string& tag,
                     const std::string& fragment) {
    return std::any_of(log.entries().begin(), log.entries().end(), [&](const engine::LogEntry& e) {
        return e.level == level && e.tag == tag && e.text.find(fragment) != std::string::npos;
    });
}
