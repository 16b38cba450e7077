#include "QuotedText.h"

#include <algorithm>

namespace desktop {
namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xbf;
}

// The length of the printable character at `at`: 1 for plain ASCII, 2 to 4
// for a well-formed UTF-8 sequence; 0 for a byte to escape.
size_t printableLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
    const unsigned char lead = byte(0);
    if (lead < 0x20 || lead == 0x7f) return 0;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, narrower for some leads
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2) low = 0xa0;  // U+0080 to U+009F are the C1 controls
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    return length;
}

// Escapes from the start of `text` until `limit` bytes are used; returns how
// many were.
size_t appendEscaped(std::string& out, std::string_view text, size_t limit) {
    constexpr char kHex[] = "0123456789abcdef";
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = printableLength(text, at);
        if (at + std::max<size_t>(length, 1) > limit) break;
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[at]);
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
            ++at;
            continue;
        }
        if (text[at] == '\\' || text[at] == '\'') out += '\\';
        out.append(text.substr(at, length));
        at += length;
    }
    return at;
}

}  // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    appendEscaped(out, text, text.size());
    return out;
}

std::string quotedInput(std::string_view text) {
    std::string out = "'";
    const size_t used = appendEscaped(out, text, kQuotedBytes);
    out += '\'';
    if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace desktop
