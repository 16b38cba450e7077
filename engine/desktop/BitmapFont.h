#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The text form of an AngelCode bitmap font (".fnt"): the pages it draws
// from and where each glyph sits on them.
struct BitmapFont {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // on the page, pixels from the top left
        int xOffset = 0, yOffset = 0;             // from the pen and the line's top
        int xAdvance = 0;
        int page = 0;
    };

    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pages;  // page files, relative to the .fnt file
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kernings;

    const Glyph* glyph(char32_t character) const;
    int kerning(char32_t first, char32_t second) const;
};

// Null when the text is no bitmap font (no "common" line or no page).
std::optional<BitmapFont> parseBitmapFont(std::string_view text);

// The code points of a UTF-8 text (a broken sequence reads as U+FFFD).
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
