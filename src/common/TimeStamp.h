#pragma once

#include <ctime>
#include <string>
#include <vector>

// Time stamps of the time-stamped settings, "hour:minute:second,day:month:year"
// with no leading zeros ("9:5:3,7:3:2024"). The first-run stamps use the
// padded "00:00:00,00:00:0000", which reads back as six zeros.

// The stamp of the engine clock's local time now (engine::localTime, which
// tests replace).
std::string CurrentTime();
// The stamp of a local broken-down time (tm_mon from 0, tm_year from 1900).
std::string FormatTimeStamp(const std::tm& local);

// A countdown of `seconds` as "hh:mm:ss", each field at least two digits
// (hours may grow past 99); a negative count reads "00:00:00".
std::string CalculatorTime(int seconds);

// The non-empty pieces of `text` between `separator`s, in order ("a;;b;" at
// ';' gives "a" and "b"; "" gives none).
std::vector<std::string> split(const std::string& text, char separator);

// The int that `text` starts with (leading blanks skipped, an optional sign,
// then digits: "12abc" is 12), or 0 when it starts with no number.
int StringToInt(const std::string& text);
