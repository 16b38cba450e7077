/*
 * Writes clock times and countdowns as text, and supplies the split and number parsing that take
 * such text apart again.
 */
#include "common/TimeStamp.h"

#include <cstdio>
#include <sstream>

#include "engine/Clock.h"

std::string CurrentTime() {
    return FormatTimeStamp(engine::localTime());
}

std::string FormatTimeStamp(const std::tm& local) {
    char text[64];
    // tm counts months from 0 and years from 1900, hence the additions: tm_mon 2 and tm_year 124
    // print as 3 and 2024.
    std::snprintf(text, sizeof text, "%d:%d:%d,%d:%d:%d", local.tm_hour, local.tm_min, local.tm_sec, local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

std::string CalculatorTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // After a trailing separator start equals the size; find then returns npos, the empty piece is
    // skipped and the loop breaks.
    while (start <= text.size()) {
        const std::string::size_type end = text.find(separator, start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

int StringToInt(const std::string& text) {
    std::istringstream stream(text);
    int value = 0;
    // A failed read stores 0, and a number too large for int stores the nearest limit.
    stream >> value;
    return value;
}
