#pragma once

#include <ctime>
#include <functional>

namespace engine {

// The calendar time the game reads (daily bonus, gift timers). It is the
// system clock unless a test puts its own in place.
std::time_t now();
// now() as local broken-down time (tm_mon from 0, tm_year from 1900).
std::tm localTime();

using ClockFunction = std::function<std::time_t()>;
void setClock(ClockFunction clock);
// The clock stands still at this calendar time.
void setFixedTime(std::time_t time);
// The clock stands still at this local date and time (month 1 to 12).
void setFixedLocalTime(int year, int month, int day, int hour, int minute, int second);
// Back to the system clock.
void resetClock();

}  // namespace engine
