/*
 * Checks the parser for text-format bitmap fonts, the UTF-8 decoder and the search for a system
 * font file. The parser and decoder work on strings written in the tests; the font search runs on
 * a temporary folder that its test fills and removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/desktop/BitmapFont.h"
#include "engine/desktop/SceneRenderer.h"

namespace {

TEST(BitmapFont, ReadsPagesGlyphsAndKernings) {
    const auto font = engine::parseBitmapFont(
        "info face=\"Green Font\" size=32 bold=0\r\n"
        "common lineHeight=38 base=30 scaleW=256 scaleH=256 pages=2\r\n"
        "page id=0 file=\"GreenFont.png\"\r\n"
        "page id=1 file=\"Green Font 2.png\"\r\n"
        "chars count=2\r\n"
        "char id=65   x=10   y=20   width=18   height=24   xoffset=-1   yoffset=6   xadvance=17   page=0  "
        "chnl=15\r\n"
        "char id=233 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=1\r\n"
        "kernings count=1\r\n"
        "kerning first=65 second=233 amount=-2\r\n");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->lineHeight, 38);
    EXPECT_EQ(font->base, 30);
    // The second page's quoted name holds spaces, so fields cannot simply be split at each blank.
    EXPECT_EQ(font->pages, (std::vector<std::string>{"GreenFont.png", "Green Font 2.png"}));
    const engine::BitmapFont::Glyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->width, 18);
    EXPECT_EQ(a->height, 24);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 6);
    EXPECT_EQ(a->xAdvance, 17);
    EXPECT_EQ(font->glyph(U'\u00e9')->page, 1);
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    // Kerning belongs to an ordered pair: A before é gives -2, while the reverse has no entry and
    // gives 0.
    EXPECT_EQ(font->kerning(U'A', U'\u00e9'), -2);
    EXPECT_EQ(font->kerning(U'\u00e9', U'A'), 0);
}

TEST(BitmapFont, TextsThatAreNoFontAreRefused) {
    // In turn: no text, free text, a glyph without a page, and a page without the common line.
    for (const char* text : {"", "hello world", "common lineHeight=10 base=8\nchar id=65 x=0",
                             "page id=0 file=\"a.png\"\nchar id=65"}) {
        EXPECT_FALSE(engine::parseBitmapFont(text).has_value()) << text;
    }
}

TEST(BitmapFont, DecodesUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(engine::decodeUtf8("Ab"), U"Ab");
    EXPECT_EQ(engine::decodeUtf8("\xc3\xa9t\xc3\xa9"), U"\u00e9t\u00e9");
    EXPECT_EQ(engine::decodeUtf8("\xe2\x82\xac\xf0\x9f\x98\x80"), U"\u20ac\U0001F600");
    // The literal is split because a hex escape takes every hex digit after it, and `b` is one.
    EXPECT_EQ(engine::decodeUtf8("a\xff"
                                 "b"),
              U"a\uFFFDb");
    EXPECT_EQ(engine::decodeUtf8("\xc3"), U"\uFFFD");
    // The lead byte lacks its continuation, so it alone becomes U+FFFD and the bracket is still
    // read as a character.
    EXPECT_EQ(engine::decodeUtf8("\xc3(x"), U"\uFFFD(x");
}

TEST(SystemFont, FirstExistingCandidateWins) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vantorel-font-lookup";
    // A folder with a font's name, listed ahead of b.ttf, shows that existing is not enough: the
    // candidate must be a file.
    fs::create_directories(dir / "folder.ttf");
    std::ofstream(dir / "b.ttf") << "x";
    std::ofstream(dir / "c.ttf") << "x";
    EXPECT_EQ(engine::findFontFile({"", (dir / "a.ttf").string(), (dir / "folder.ttf").string(),
                                    (dir / "b.ttf").string(), (dir / "c.ttf").string()}),
              (dir / "b.ttf").string());
    // With no candidate found, the result is an empty string.
    EXPECT_EQ(engine::findFontFile({(dir / "a.ttf").string()}), "");
    fs::remove_all(dir);
}

}  // namespace
