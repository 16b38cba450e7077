#include "engine/Label.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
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
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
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

// The metrics of a text-format bitmap font: line height, advance per glyph
// and kerning pairs. Without a readable file every glyph has the
// placeholder advance.
struct Label::Font {
    bool loaded = false;
    float lineHeight = kPlaceholderLineHeight;
    std::unordered_map<char32_t, float> advances;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    float advance(char32_t c) const {
        if (!loaded) return kPlaceholderAdvance;
        auto it = advances.find(c);
        return it == advances.end() ? 0.0f : it->second;
    }
    float kerning(char32_t first, char32_t second) const {
        if (!loaded) return 0.0f;
        auto it = kernings.find({first, second});
        return it == kernings.end() ? 0.0f : it->second;
    }
};

namespace {

// key=value fields of one line of a .fnt file.
std::unordered_map<std::string, std::string> fieldsOf(std::istringstream& line) {
    std::unordered_map<std::string, std::string> fields;
    std::string token;
    while (line >> token) {
        const size_t eq = token.find('=');
        if (eq != std::string::npos) fields[token.substr(0, eq)] = token.substr(eq + 1);
    }
    return fields;
}

float number(const std::unordered_map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) return 0.0f;
    try {
        return std::stof(it->second);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

}  // namespace

std::shared_ptr<const Label::Font> Label::loadFont(const std::string& fontFile) {
    // Fonts are shared by every label that uses them, read once.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Font>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(fontFile); it != cache.end()) return it->second;

    auto font = std::make_shared<Font>();
    if (auto content = FileUtils::getInstance().getStringFromFile(fontFile)) {
        std::istringstream lines(*content);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            const auto fields = fieldsOf(words);
            if (kind == "common") {
                font->lineHeight = number(fields, "lineHeight");
                font->loaded = true;
            } else if (kind == "char") {
                font->advances[static_cast<char32_t>(number(fields, "id"))] = number(fields, "xadvance");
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
    cache[fontFile] = font;
    return font;
}

Label::~Label() = default;

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    auto* label = new (std::nothrow) Label();
    return detail::finishCreate(label, label != nullptr &&
                                           label->initWithBMFont(fontFile, text, alignment, maxLineWidth, imageOffset));
}

bool Label::init() { return initWithBMFont("", "", TextHAlignment::LEFT, 0, Vec2::ZERO); }

bool Label::initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                           int maxLineWidth, const Vec2& imageOffset) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    hAlignment_ = alignment;
    maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
    setBMFontFilePath(fontFile, imageOffset);
    setString(text);
    return true;
}

bool Label::setBMFontFilePath(const std::string& fontFile, const Vec2& imageOffset) {
    fontFile_ = fontFile;
    imageOffset_ = imageOffset;
    font_ = loadFont(fontFile);
    relayout();
    return font_->loaded;
}

bool Label::isFontLoaded() const { return font_ != nullptr && font_->loaded; }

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

float Label::getLineHeight() const { return font_ != nullptr ? font_->lineHeight : kPlaceholderLineHeight; }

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

void Label::relayout() {
    lines_.clear();
    if (font_ == nullptr) return;
    const float limit = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    std::istringstream paragraphs(text_);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (limit <= 0.0f || measureWidth(paragraph) <= limit) {
            lines_.push_back(paragraph);
            continue;
        }
        // Greedy wrap on spaces; a word wider than the limit is cut.
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (measureWidth(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines_.push_back(line);
            line.clear();
            std::string piece;
            for (char32_t cp : utf8ToCodePoints(word)) {
                const std::string next = piece + codePointToUtf8(cp);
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
    if (!text_.empty() && text_.back() == '\n') lines_.emplace_back();

    float width = 0.0f;
    for (const std::string& line : lines_) width = std::max(width, measureWidth(line));
    const float height = static_cast<float>(lines_.size()) * font_->lineHeight;
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : width,
                        dimensions_.height > 0.0f ? dimensions_.height : height));
}

}  // namespace engine
