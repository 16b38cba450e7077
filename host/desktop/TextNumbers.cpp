/*
 * Reads numbers with std::from_chars, which ignores the locale and skips no white space, and
 * accepts a token only if it is used up to its end.
 */
#include "TextNumbers.h"

#include <charconv>
#include <cmath>

namespace desktop {

std::optional<double> parseDecimal(std::string_view token) {
    if (token.empty() || token.front() == '+') return std::nullopt;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    // With the fixed format "1e3" stops at the e and fails the end test; "inf" and "nan" do parse,
    // and isfinite refuses them.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view token) {
    std::uint64_t value = 0;
    // from_chars takes no minus sign for an unsigned type, and a value beyond 64 bits is an error,
    // not wrapped.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

std::optional<double> parseSeconds(std::string_view token) {
    const auto value = parseDecimal(token);
    if (!value || *value < 0.0 || *value > kMostSeconds) return std::nullopt;
    return value;
}

std::string secondsRule() {
    return "a number of seconds from 0 to " + std::to_string(kMostSeconds) + ", written like 10 or 0.5";
}

}  // namespace desktop
