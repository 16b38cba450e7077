/*
 * Measures labels made from a small font file: their content size and line count for plain,
 * wrapped, broken, empty and boxed text. writeFont puts Tiny.fnt in the test's folder and returns
 * the path that createWithBMFont is given. The missing-font test names a file it never writes, and
 * so gets the placeholder metrics.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// The fonts are written into the test's folder, the asset folder meanwhile.
class LabelTest : public test::AssetsInItsFolderTest {
  protected:
    // A tiny text font: 'A' 10 wide, 'B' 12, space 5, line height 20, kerning A-B -2.
    std::string writeFont() {
        const std::string path = writableDir() + "/Tiny.fnt";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a label reads it.
        std::ofstream(path) << "info face=\"Tiny\" size=20\n"
                               "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
                               "page id=0 file=\"Tiny.png\"\n"
                               "chars count=3\n"
                               "char id=65 x=0 y=0 width=9 height=14 xoffset=0 yoffset=2 xadvance=10 page=0\n"
                               "char id=66 x=9 y=0 width=11 height=14 xoffset=0 yoffset=2 xadvance=12 page=0\n"
                               "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                               "kernings count=1\n"
                               "kerning first=65 second=66 amount=-2\n";
        return path;
    }
};

TEST_F(LabelTest, MeasuresWithTheFontFile) {
    struct Case {
        const char* text;
        int maxLineWidth;
        Size size;
        size_t lines;
    };
    const Case cases[] = {
        {"AB", 0, {20, 20}, 1},      // 10 + 12 - 2 kerning
        {"AA BB", 0, {49, 20}, 1},   // 20 + 5 + 24
        {"AA BB", 30, {24, 40}, 2},  // wraps at the space
        {"AAAA", 25, {20, 40}, 2},   // a word wider than the line is cut
        {"A\nBB", 0, {24, 40}, 2},   // explicit line break
        {"", 0, {0, 0}, 0},
    };
    const std::string font = writeFont();
    for (const Case& c : cases) {
        // A maximum of 0 means no wrapping. With 25, "AAAA" fits two letters (20) but not three
        // (30), so it becomes two lines, 20 x 40.
        Label* label = Label::createWithBMFont(font, c.text, TextHAlignment::LEFT, c.maxLineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isFontLoaded());
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(label->getLines().size(), c.lines) << c.text;
    }
}

TEST_F(LabelTest, MissingFontGivesADeterministicPlaceholderSize) {
    Label* label = Label::createWithBMFont("fonts/NoSuchFont.fnt", "Hits", TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isFontLoaded());
    // Each character counts one fixed advance whatever its shape: 4 for "Hits", then 2 for "12".
    EXPECT_EQ(label->getContentSize(), Size(4 * Label::kPlaceholderAdvance, Label::kPlaceholderLineHeight));
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    label->setString("12");
    EXPECT_EQ(label->getContentSize().width, 2 * Label::kPlaceholderAdvance) << "the size follows the text";
}

TEST_F(LabelTest, FixedDimensionsHoldTheBox) {
    Label* label = Label::createWithBMFont(writeFont(), "AA BB AA");
    // The box width also sets the wrap: two words need 20 + 5 + 24 = 49, more than 30, so each
    // word takes a line. The three lines are 60 high, yet the size stays at 100.
    label->setDimensions(30, 100);
    EXPECT_EQ(label->getContentSize(), Size(30, 100));
    EXPECT_EQ(label->getLines().size(), 3u);
}

}  // namespace
}  // namespace engine
