/*
 * Answers the game's calendar-time reads from the system clock or from a replacement function held
 * in one mutex-guarded state. The fixed-time setters install such a function through setClock, and
 * an empty one brings the system clock back.
 */
#include "engine/Clock.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    ClockFunction clock;  // empty = the system clock
};

ClockState& state() {
    static ClockState instance;
    return instance;
}

}  // namespace

std::time_t now() {
    ClockFunction clock;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // Copied under the lock and called after it, so a clock function may itself call setClock
        // without deadlock.
        clock = s.clock;
    }
    return clock ? clock() : std::time(nullptr);
}

std::tm localTime() {
    const std::time_t time = now();
    std::tm result{};
    localtime_r(&time, &result);
    return result;
}

void setClock(ClockFunction clock) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

void setFixedTime(std::time_t time) {
    setClock([time] { return time; });
}

void setFixedLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // March 2024 becomes tm_year 124 and tm_mon 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the time zone say whether summer time applies
    setFixedTime(std::mktime(&local));
}

void resetClock() {
    setClock(nullptr);
}

}  // namespace engine
