/*
 * Reads the line-based text of a bitmap font into lookup tables and turns UTF-8 text into the code
 * points those lookups take. Each line is split into key=value pairs, its first word decides which
 * table the pairs fill, and numbers that are absent or unreadable become 0, so one odd field does
 * not reject the font. Only a missing common line or a missing first page does that. Lookups
 * answer with null or 0 for what the font lacks.
 */
#include "engine/desktop/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace engine {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(std::string_view line) {
    std::map<std::string, std::string> result;
    size_t at = 0;
    while (at < line.size()) {
        const size_t equals = line.find('=', at);
        if (equals == std::string_view::npos) break;
        // The key is what stands between the last space before the equals sign and the sign
        // itself, so the leading tag is skipped: "char id=65 x=3" gives id and x.
        size_t keyStart = line.rfind(' ', equals);
        keyStart = keyStart == std::string_view::npos ? 0 : keyStart + 1;
        std::string key(line.substr(keyStart, equals - keyStart));
        size_t valueStart = equals + 1;
        size_t valueEnd = 0;
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string_view::npos) valueEnd = line.size();
            // Resuming after the closing quote keeps spaces and equals signs inside a quoted value
            // from being read as further pairs.
            at = valueEnd + 1;
        } else {
            // Stopping at a carriage return keeps Windows line ends out of the last value.
            valueEnd = line.find_first_of(" \t\r", valueStart);
            if (valueEnd == std::string_view::npos) valueEnd = line.size();
            at = valueEnd;
        }
        result[std::move(key)] = std::string(line.substr(valueStart, valueEnd - valueStart));
    }
    return result;
}

int number(const std::map<std::string, std::string>& values, const char* key) {
    const auto found = values.find(key);
    if (found == values.end()) return 0;
    int value = 0;
    // from_chars leaves value at 0 when no number can be read and stops at the first character
    // that is not a digit, so "12px" gives 12.
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

}  // namespace

const BitmapFont::Glyph* BitmapFont::glyph(char32_t character) const {
    const auto found = glyphs.find(character);
    return found == glyphs.end() ? nullptr : &found->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

std::optional<BitmapFont> parseBitmapFont(std::string_view text) {
    BitmapFont font;
    bool hasCommon = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const std::string_view view(line);
        const std::string_view tag = view.substr(0, view.find(' '));
        const auto values = fields(view);
        if (tag == "common") {
            hasCommon = true;
            font.lineHeight = number(values, "lineHeight");
            font.base = number(values, "base");
        } else if (tag == "page") {
            const size_t id = static_cast<size_t>(std::max(0, number(values, "id")));
            // Pages may come in any order: id 2 first makes three entries, and 0 and 1 stay empty
            // until their own lines arrive.
            if (font.pages.size() <= id) font.pages.resize(id + 1);
            const auto file = values.find("file");
            if (file != values.end()) font.pages[id] = file->second;
        } else if (tag == "char") {
            BitmapFont::Glyph glyph;
            glyph.x = number(values, "x");
            glyph.y = number(values, "y");
            glyph.width = number(values, "width");
            glyph.height = number(values, "height");
            glyph.xOffset = number(values, "xoffset");
            glyph.yOffset = number(values, "yoffset");
            glyph.xAdvance = number(values, "xadvance");
            glyph.page = number(values, "page");
            font.glyphs[static_cast<char32_t>(number(values, "id"))] = glyph;
        } else if (tag == "kerning") {
            font.kernings[{static_cast<char32_t>(number(values, "first")),
                           static_cast<char32_t>(number(values, "second"))}] = number(values, "amount");
        }
    }
    if (!hasCommon || font.pages.empty() || font.pages.front().empty()) return std::nullopt;
    return font;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            result.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift masks off the length bits of the lead byte. For E2 82 AC the length is 3, 0xE2
        // & 0x0F gives 2, and the two following bytes add six bits each to make 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        result.push_back(valid ? code : U'\uFFFD');
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still decoded.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return result;
}

}  // namespace engine
