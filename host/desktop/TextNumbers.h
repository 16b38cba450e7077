#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace desktop {

// Whole-token number readers for the command line and scripts: the token
// must be the number and nothing else ("12", "0.5", "-3"), and the value
// must be finite.
std::optional<double> parseDecimal(std::string_view token);
std::optional<std::uint64_t> parseUnsigned(std::string_view token);

// A duration in seconds: a decimal >= 0.
std::optional<double> parseSeconds(std::string_view token);

}  // namespace desktop
