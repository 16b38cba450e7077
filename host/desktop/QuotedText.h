#pragma once

#include <string>
#include <string_view>

namespace desktop {

// Text from outside (an option's value, a script's word, a file name) made
// safe to print in a message: control bytes, the C1 controls and bytes that
// are not UTF-8 become \xNN, a backslash or quote gets a backslash before it.
std::string escapedText(std::string_view text);

// The same between single quotes, cut after kQuotedBytes bytes (never inside
// a character) with the whole size said after it: 'abc'... (2097152 bytes).
inline constexpr size_t kQuotedBytes = 256;
std::string quotedInput(std::string_view text);

}  // namespace desktop
