/*
 * Turns UTF-8 text into wrapped lines and placed bitmap-font glyphs. Parsed fonts sit in a cache
 * shared by labels, and a font that could not be read still measures with placeholder metrics. A
 * change of text, font, width limit or box goes through relayout, which rebuilds the lines, sets
 * the content size from them and then has layoutGlyphs place the pictures. Both steps apply the
 * same advances and kernings, so a line's measured width agrees with its pen positions.
 */
#include "engine/Label.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

std::u32string utf8ToCodePoints(const std::string& text) {
    std::u32string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte tells how many continuation bytes follow and holds the top bits of the
            // value: for C3 A9, lead & 0x1F is 3 and (3 << 6) | 0x29 gives U+00E9.
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            result.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The whole sequence must fit before the loop reads its bytes, or a text cut off in
        // mid-character would be read past its end.
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are decoded afresh: C3 41 gives
        // U+FFFD and then 'A'.
        if (!valid) {
            result.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        result.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return result;
}

// Picks the length by range and fills in six bits per continuation byte: U+20AC takes three bytes,
// E2 82 AC.
std::string codePointToUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// A text-format bitmap font: its line height, page pictures, glyphs and
// kerning pairs. Without a readable file every glyph has the placeholder
// advance.
struct Label::Font {
    struct Glyph {
        float advance = 0.0f;
        Rect source;  // on the page, pixels from its top left
        Vec2 offset;  // of the picture from the pen and the line's top
        size_t page = 0;
    };

    // Set by the "common" line of the file; while false, advance and kerning answer with
    // placeholder values.
    bool loaded = false;
    float lineHeight = kPlaceholderLineHeight;
    std::vector<std::string> pages;  // asset paths
    std::unordered_map<char32_t, Glyph> glyphs;
    // Keyed by the ordered pair, so (A, V) and (V, A) are separate entries.
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    const Glyph* glyph(char32_t c) const {
        auto it = glyphs.find(c);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    // In a loaded font a character without a glyph is zero wide, which matches layoutGlyphs: it
    // skips such a character without moving the pen.
    float advance(char32_t c) const {
        if (!loaded) return kPlaceholderAdvance;
        const Glyph* found = glyph(c);
        return found == nullptr ? 0.0f : found->advance;
    }
    float kerning(char32_t first, char32_t second) const {
        if (!loaded) return 0.0f;
        auto it = kernings.find({first, second});
        return it == kernings.end() ? 0.0f : it->second;
    }
};

namespace {

// key=value fields of one line of a .fnt file; values may be quoted (a page
// file name may hold spaces).
std::unordered_map<std::string, std::string> fieldsOf(std::string_view line) {
    std::unordered_map<std::string, std::string> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t equals = line.find('=', at);
        if (equals == std::string_view::npos) break;
        // The key runs back from '=' to the nearest blank, but not past `at`, where the previous
        // value ended. The fields id=0 file="a b.png" give id the value 0 and file the value a
        // b.png.
        size_t keyStart = line.find_last_of(" \t", equals);
        keyStart = keyStart == std::string_view::npos || keyStart < at ? at : keyStart + 1;
        std::string key(line.substr(keyStart, equals - keyStart));
        size_t valueStart = equals + 1;
        size_t valueEnd = 0;
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            // Without a closing quote find returns npos; min then ends the value at the end of the
            // line, and the loop stops.
            valueEnd = std::min(line.find('"', valueStart), line.size());
            at = valueEnd + 1;
        } else {
            // '\r' ends a value too, so a file with CRLF line ends parses the same.
            valueEnd = std::min(line.find_first_of(" \t\r", valueStart), line.size());
            at = valueEnd;
        }
        fields[std::move(key)] = std::string(line.substr(valueStart, valueEnd - valueStart));
    }
    return fields;
}

// A field that is missing, not a number or out of float's range counts as 0, so one bad value does
// not stop loadFont with an exception.
float number(const std::unordered_map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) return 0.0f;
    try {
        return std::stof(it->second);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

// Where each code point of the lines stands in the text: the lines hold the
// text's characters in order, less the line breaks, with the spaces of a
// wrapped paragraph cut down to one between words.
std::vector<std::vector<size_t>> characterIndices(const std::u32string& text, const std::vector<std::string>& lines) {
    // Each line character is matched from `at` onwards. For "a  b" wrapped to "a b" the indices
    // are 0, 1 and 3: the second space is passed over in the search for b.
    const auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\r'; };
    std::vector<std::vector<size_t>> indices;
    size_t at = 0;
    for (const std::string& line : lines) {
        auto& row = indices.emplace_back();
        for (char32_t c : utf8ToCodePoints(line)) {
            while (at < text.size() && (isSpace(c) ? !isSpace(text[at]) : text[at] != c)) ++at;
            // A character without a match gets text.size(). The entry is still pushed, because
            // layoutGlyphs looks up each row by character position.
            row.push_back(at);
            if (at < text.size()) ++at;
        }
    }
    return indices;
}

}  // namespace

std::shared_ptr<const Label::Font> Label::loadFont(const std::string& fontFile) {
    // Fonts are shared by every label that uses them, read once.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Font>> cache;
    // Held while the file is read, so two threads asking for the same font cannot both parse it.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(fontFile); it != cache.end()) return it->second;

    auto font = std::make_shared<Font>();
    if (auto content = FileUtils::getInstance().getStringFromFile(fontFile)) {
        // Page files are named relative to the font file.
        const std::filesystem::path folder = std::filesystem::path(fontFile).parent_path();
        std::istringstream lines(*content);
        std::string line;
        while (std::getline(lines, line)) {
            const std::string_view view(line);
            const std::string_view kind = view.substr(0, view.find_first_of(" \t\r"));
            const auto fields = fieldsOf(view.substr(kind.size()));
            if (kind == "common") {
                font->lineHeight = number(fields, "lineHeight");
                // Only this line marks the file as a text font; without one, whatever else was
                // parsed is dropped after the loop.
                font->loaded = true;
            } else if (kind == "page") {
                // Clamped first, because converting a negative float to size_t is undefined.
                const auto id = static_cast<size_t>(std::max(0.0f, number(fields, "id")));
                // Pages may come in any order; an id that is passed over leaves an empty path, so
                // each page keeps its id as its index.
                if (font->pages.size() <= id) font->pages.resize(id + 1);
                if (auto file = fields.find("file"); file != fields.end() && !file->second.empty())
                    font->pages[id] = (folder / file->second).lexically_normal().string();
            } else if (kind == "char") {
                // A float holds whole numbers exactly up to 2^24, well above the last code point
                // 0x10FFFF, so the id survives the trip through number.
                Font::Glyph& glyph = font->glyphs[static_cast<char32_t>(number(fields, "id"))];
                glyph.advance = number(fields, "xadvance");
                glyph.source =
                    Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"), number(fields, "height"));
                glyph.offset = Vec2(number(fields, "xoffset"), number(fields, "yoffset"));
                glyph.page = static_cast<size_t>(std::max(0.0f, number(fields, "page")));
            } else if (kind == "kerning") {
                font->kernings[{static_cast<char32_t>(number(fields, "first")),
                                static_cast<char32_t>(number(fields, "second"))}] = number(fields, "amount");
            }
        }
        if (!font->loaded) {
            log("Label: \"%s\" is not a text bitmap font; using placeholder metrics", fontFile.c_str());
            *font = Font{};
        }
    }
    // Failures are cached as well: a file that could not be read is not tried again, and its
    // labels share the placeholder font.
    cache[fontFile] = font;
    return font;
}

Label::~Label() = default;

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    auto* label = new (std::nothrow) Label();
    return detail::finishCreate(
        label, label != nullptr && label->initWithBMFont(fontFile, text, alignment, maxLineWidth, imageOffset));
}

bool Label::init() {
    return initWithBMFont("", "", TextHAlignment::LEFT, 0, Vec2::ZERO);
}

// Alignment and limit are stored first, because the two calls after them lay the text out with
// these values. The result of setBMFontFilePath is not passed on, so a label without a readable
// font is still created.
bool Label::initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                           int maxLineWidth, const Vec2& imageOffset) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    hAlignment_ = alignment;
    maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
    setBMFontFilePath(fontFile, imageOffset);
    setString(text);
    return true;
}

// The result tells whether the font was read. On false the path is kept and the text is laid out
// with placeholder metrics.
bool Label::setBMFontFilePath(const std::string& fontFile, const Vec2& imageOffset) {
    fontFile_ = fontFile;
    imageOffset_ = imageOffset;
    font_ = loadFont(fontFile);
    relayout();
    return font_->loaded;
}

bool Label::isFontLoaded() const {
    return font_ != nullptr && font_->loaded;
}

const std::vector<std::string>& Label::getFontPages() const {
    static const std::vector<std::string> kNone;
    return font_ != nullptr ? font_->pages : kNone;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

float Label::getLineHeight() const {
    return font_ != nullptr ? font_->lineHeight : kPlaceholderLineHeight;
}

// Kerning counts only between neighbours, so the widths of two pieces need not add up to that of
// the joined text; the wrapping code therefore measures each candidate whole. Advances of 10 and
// 12 with a kerning of -1 give 21.
float Label::measureWidth(const std::string& text) const {
    if (font_ == nullptr) return 0.0f;
    const std::u32string cps = utf8ToCodePoints(text);
    float width = 0.0f;
    for (size_t i = 0; i < cps.size(); ++i) {
        width += font_->advance(cps[i]);
        if (i + 1 < cps.size()) width += font_->kerning(cps[i], cps[i + 1]);
    }
    return width;
}

// Must run after a change to anything the layout depends on, since getLines, getGlyphs and the
// content size hold its last results.
void Label::relayout() {
    lines_.clear();
    glyphs_.clear();
    if (font_ == nullptr) return;
    // A fixed box width takes precedence over the maximum line width; with both at 0 nothing
    // wraps.
    const float limit = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    std::istringstream paragraphs(text_);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        // A paragraph that fits keeps its own spacing; only a wrapped one is rebuilt from its
        // words with single spaces.
        if (limit <= 0.0f || measureWidth(paragraph) <= limit) {
            lines_.push_back(paragraph);
            continue;
        }
        // Greedy wrap on spaces; a word wider than the limit is cut.
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        // With placeholder advances and a limit of 100, "hello world" (220) becomes "hello" (100)
        // and "world" (100).
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (measureWidth(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines_.push_back(line);
            line.clear();
            std::string piece;
            // A word that fits by itself passes through uncut. At 20 a character and a limit of
            // 60, "abcdefg" gives "abc", "def" and "g"; the last piece stays open for the words
            // that follow.
            for (char32_t cp : utf8ToCodePoints(word)) {
                const std::string next = piece + codePointToUtf8(cp);
                // The test for an empty piece leaves at least one character on a line even when
                // that character alone exceeds the limit; otherwise an empty line would be pushed.
                if (!piece.empty() && measureWidth(next) > limit) {
                    lines_.push_back(piece);
                    piece = codePointToUtf8(cp);
                } else {
                    piece = next;
                }
            }
            line = piece;
        }
        lines_.push_back(line);
    }
    // getline yields no empty paragraph after a final newline, so it is added here: "a\n" has two
    // lines.
    if (!text_.empty() && text_.back() == '\n') lines_.emplace_back();

    float width = 0.0f;
    for (const std::string& line : lines_) width = std::max(width, measureWidth(line));
    const float height = static_cast<float>(lines_.size()) * font_->lineHeight;
    // Has to come before layoutGlyphs, which reads the box back through getContentSize. Each axis
    // is fixed or measured on its own.
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : width,
                        dimensions_.height > 0.0f ? dimensions_.height : height));
    layoutGlyphs();
}

// Relies on relayout having checked font_ for null, cleared glyphs_ and set the content size.
void Label::layoutGlyphs() {
    if (!font_->loaded) return;
    const std::vector<std::vector<size_t>> indices = characterIndices(utf8ToCodePoints(text_), lines_);
    const Size& box = getContentSize();
    float top = box.height;
    for (size_t row = 0; row < lines_.size(); ++row, top -= font_->lineHeight) {
        const std::u32string cps = utf8ToCodePoints(lines_[row]);
        // Room left beside the line: a box of 200 and a line of 120 leave 80, so the pen starts at
        // 40 when centred and at 80 when aligned right.
        const float spare = box.width - measureWidth(lines_[row]);
        float pen = hAlignment_ == TextHAlignment::CENTER  ? spare / 2.0f
                    : hAlignment_ == TextHAlignment::RIGHT ? spare
                                                           : 0.0f;
        for (size_t i = 0; i < cps.size(); ++i) {
            // Added before the glyph lookup so that a pair counts even if the character has no
            // glyph, as it does in measureWidth.
            if (i > 0) pen += font_->kerning(cps[i - 1], cps[i]);
            const Font::Glyph* glyph = font_->glyph(cps[i]);
            if (glyph == nullptr) continue;
            const Size& size = glyph->source.size;
            // A glyph with an empty picture, as a space may have, draws nothing but still moves
            // the pen.
            if (size.width > 0.0f && size.height > 0.0f) {
                // Font offsets run down from the line's top while the label's y runs up: top 64,
                // offset 4 and height 20 put the picture's bottom at 40.
                glyphs_.push_back(
                    {glyph->page, glyph->source,
                     Rect(pen + glyph->offset.x, top - glyph->offset.y - size.height, size.width, size.height),
                     indices[row][i]});
            }
            pen += glyph->advance;
        }
    }
}

}  // namespace engine
