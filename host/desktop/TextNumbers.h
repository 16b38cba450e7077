#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// Whole-token number readers for the command line and scripts: the token
// must be the number and nothing else ("12", "0.5", "-3"), and the value
// must be finite.
std::optional<double> parseDecimal(std::string_view token);
std::optional<std::uint64_t> parseUnsigned(std::string_view token);

// A duration in seconds: a decimal from 0 to kMostSeconds. A headless run
// goes through game time as fast as it can, but a longer span would still
// hold the machine for hours.
inline constexpr int kMostSeconds = 3600;
std::optional<double> parseSeconds(std::string_view token);
// What parseSeconds takes, for messages: "a number of seconds from 0 to 3600, ...".
std::string secondsRule();

}  // namespace desktop
