#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// UTF-8 text as code points (a malformed byte reads as U+FFFD) and back.
std::u32string utf8ToCodePoints(const std::string& text);
std::string codePointToUtf8(char32_t codePoint);

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A line of text in a bitmap font (an AngelCode ".fnt" file). The anchor
// defaults to the middle. The content size is measured from the font file
// when it can be read: glyph advances (and kernings) per line, the font's
// line height per line, lines wrapped at the maximum line width on spaces.
// Without the file every glyph is kPlaceholderAdvance wide and every line
// kPlaceholderLineHeight high, so layouts stay deterministic.
class Label : public Node {
  public:
    static constexpr float kPlaceholderAdvance = 20.0f;
    static constexpr float kPlaceholderLineHeight = 32.0f;

    ENGINE_CREATE_FUNC(Label)
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    ~Label() override;

    bool init() override;
    virtual bool initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                                int maxLineWidth, const Vec2& imageOffset);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The text as it shows now (a typewriter label shows only what it has typed).
    virtual std::string getDisplayedString() const { return text_; }

    bool setBMFontFilePath(const std::string& fontFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return fontFile_; }
    // True when the font file was found and read.
    bool isFontLoaded() const;

    void setAlignment(TextHAlignment alignment) { setAlignment(alignment, vAlignment_); }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlignment_ = h;
        vAlignment_ = v;
        relayout();
    }
    TextHAlignment getTextAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // 0 = no limit. Longer lines wrap at spaces (or mid-word when a word is too long).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box (0 = follow the text); width also limits lines.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }

    // The laid-out lines (after wrapping).
    const std::vector<std::string>& getLines() const { return lines_; }
    // The width of a text in this font, no wrapping.
    float measureWidth(const std::string& text) const;
    float getLineHeight() const;

    // Where one character of the laid-out lines is drawn: the rectangle
    // `source` of the font's page picture `page` (pixels from its top left)
    // fills `area` of the label (origin at its bottom left, y up).
    // `character` is the character's index in the text's code points.
    struct Glyph {
        size_t page = 0;
        Rect source;
        Rect area;
        size_t character = 0;
    };
    // The font's page pictures, as asset paths; empty when the font was not read.
    const std::vector<std::string>& getFontPages() const;
    // The glyphs of the laid-out lines, aligned, in text order; empty when
    // the font was not read.
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }

  protected:
    Label() = default;
    void relayout();

  private:
    void layoutGlyphs();
    struct Font;
    static std::shared_ptr<const Font> loadFont(const std::string& fontFile);
    std::shared_ptr<const Font> font_;

    std::string fontFile_;
    std::string text_;
    Vec2 imageOffset_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0.0f;
    Size dimensions_;
    std::vector<std::string> lines_;
    std::vector<Glyph> glyphs_;
};

}  // namespace engine
