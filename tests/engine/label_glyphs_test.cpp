#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/TypewriterLabel.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A two-page font in a folder of its own. 'A' (page 0) is 8 x 10 at (1, 2),
// drawn 1 right and 2 down from the pen, 10 wide; 'B' (page 1) is 6 x 4 at
// (20, 30), 7 wide; space is 5 wide and draws nothing; A-B kerns by -3.
// Lines are 16 high.
// The fonts are written into the test's folder, the asset folder meanwhile.
class LabelGlyphs : public test::AssetsInItsFolderTest {
  protected:
    std::string writeFont() {
        const std::string folder = writableDir() + "/fonts";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Two.fnt")
            << "info face=\"Two Pages\" size=16 bold=0\r\n"
               "common lineHeight=16 base=12 scaleW=64 scaleH=64 pages=2\r\n"
               "page id=0 file=\"Two_0.png\"\r\n"
               "page id=1 file=\"pages/Two 1.png\"\r\n"
               "chars count=3\r\n"
               "char id=65   x=1   y=2   width=8   height=10   xoffset=1   yoffset=2   xadvance=10   page=0  "
               "chnl=15\r\n"
               "char id=66 x=20 y=30 width=6 height=4 xoffset=0 yoffset=0 xadvance=7 page=1\r\n"
               "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\r\n"
               "kernings count=1\r\n"
               "kerning first=65 second=66 amount=-3\r\n";
        return folder + "/Two.fnt";
    }

    // Each glyph as "character@x,y" (its area's bottom-left corner).
    static std::vector<std::string> corners(const Label& label) {
        std::vector<std::string> result;
        for (const Label::Glyph& glyph : label.getGlyphs()) {
            result.push_back(std::to_string(glyph.character) + "@" +
                             std::to_string(static_cast<int>(glyph.area.origin.x)) + "," +
                             std::to_string(static_cast<int>(glyph.area.origin.y)));
        }
        return result;
    }
};

TEST_F(LabelGlyphs, PagesAndGlyphRectanglesComeFromTheFontFile) {
    const std::string font = writeFont();
    Label* label = Label::createWithBMFont(font, "AB");
    ASSERT_TRUE(label->isFontLoaded());
    const std::string folder = writableDir() + "/fonts/";
    EXPECT_THAT(label->getFontPages(), ElementsAre(folder + "Two_0.png", folder + "pages/Two 1.png"));
    // 10 + 7 - 3 wide, one line of 16.
    ASSERT_EQ(label->getContentSize(), Size(14, 16));
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    const Label::Glyph& a = label->getGlyphs()[0];
    EXPECT_EQ(a.page, 0u);
    EXPECT_EQ(a.source, Rect(1, 2, 8, 10));
    EXPECT_EQ(a.area, Rect(1, 4, 8, 10));  // top 16, 2 down, 10 high
    const Label::Glyph& b = label->getGlyphs()[1];
    EXPECT_EQ(b.page, 1u);
    EXPECT_EQ(b.source, Rect(20, 30, 6, 4));
    EXPECT_EQ(b.area, Rect(7, 12, 6, 4));  // pen 10, kerned back 3
}

TEST_F(LabelGlyphs, LinesAlignInTheLabelAndKnowTheirCharacters) {
    const std::string font = writeFont();
    struct Case {
        const char* text;
        TextHAlignment alignment;
        int maxLineWidth;
        std::vector<std::string> corners;
    };
    const Case cases[] = {
        // Lines from the top; a space draws nothing but moves the pen.
        {"A A", TextHAlignment::LEFT, 0, {"0@1,4", "2@16,4"}},
        {"A\nAA", TextHAlignment::LEFT, 0, {"0@1,20", "2@1,4", "3@11,4"}},
        {"A\nAA", TextHAlignment::CENTER, 0, {"0@6,20", "2@1,4", "3@11,4"}},
        {"A\nAA", TextHAlignment::RIGHT, 0, {"0@11,20", "2@1,4", "3@11,4"}},
        // Wrapped at the spaces: the characters keep their place in the text.
        {"AA  A\nA", TextHAlignment::LEFT, 22, {"0@1,36", "1@11,36", "4@1,20", "6@1,4"}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(font, c.text, c.alignment, c.maxLineWidth);
        EXPECT_EQ(corners(*label), c.corners) << c.text;
    }
}

TEST_F(LabelGlyphs, FollowTheTextTheAlignmentAndTheFont) {
    Label* label = Label::createWithBMFont(writeFont(), "A\nAA");
    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_THAT(corners(*label), ElementsAre("0@11,20", "2@1,4", "3@11,4"));
    label->setString("B");
    EXPECT_THAT(corners(*label), ElementsAre("0@0,12"));
    // Without the font there is nothing to draw from.
    label->setBMFontFilePath("fonts/Nowhere.fnt");
    EXPECT_TRUE(label->getGlyphs().empty());
    EXPECT_TRUE(label->getFontPages().empty());
}

TEST_F(LabelGlyphs, TypewriterLettersAreTheTextsCharacters) {
    TypewriterLabel* label = TypewriterLabel::createWithBMFont(writeFont(), "AA A", TextHAlignment::LEFT, 22);
    ASSERT_EQ(label->getLines().size(), 2u);
    label->showLetters(3);
    // Three letters typed: "AA " of the first line; the last A waits on the second.
    EXPECT_EQ(label->getDisplayedString(), "AA ");
    EXPECT_THAT(corners(*label), ElementsAre("0@1,20", "1@11,20", "3@1,4"));
}

TEST(Utf8, DecodesCodePointsAndMarksBrokenBytes) {
    struct Case {
        const char* text;
        std::u32string codePoints;
    };
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},
        {"\xe2\x82\xac\xf0\x9f\x98\x80", U"\u20ac\U0001F600"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},
        {"\xc3(x", U"\uFFFD(x"},
        // Each length at both its edges: 1 byte to U+007F, 2 to U+07FF, 3 to U+FFFF, then 4.
        {"\x7f", U"\u007f"},
        {"\xc2\x80", U"\u0080"},
        {"\xdf\xbf", U"\u07ff"},
        {"\xe0\xa0\x80", U"\u0800"},
        {"\xef\xbf\xbf", U"\uffff"},
        {"\xf0\x90\x80\x80", U"\U00010000"},
        {"\xf4\x8f\xbf\xbf", U"\U0010ffff"},
        {"\xe0\xa0", U"\uFFFD\uFFFD"},  // cut short: each byte left is one mark
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCodePoints(c.text), c.codePoints) << c.text;
        if (c.codePoints.find(U'\uFFFD') == std::u32string::npos) {
            std::string back;
            for (char32_t cp : c.codePoints) back += codePointToUtf8(cp);
            EXPECT_EQ(back, c.text);
        }
    }
}

}  // namespace
}  // namespace engine
