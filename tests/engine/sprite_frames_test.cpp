/*
 * Tests how the sprite frame and texture caches turn files on disk into frames and sizes, and what
 * they hand out when a file is missing, cut short or of the wrong kind. A fixture points the
 * shared FileUtils root at a temporary folder, and the tests write small plists, PNG headers and
 * size tables there before asking the caches to load them. LogRecorder objects are created ahead
 * of the calls whose messages they check. The caches are singletons reached through getInstance(),
 * so the fixture restores the root and resets the nominal sizes around a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// The first 24 bytes of a PNG: signature and the IHDR chunk's size fields.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The explicit length of 16 is needed because the literal holds zero bytes, at which a plain C
    // string conversion would stop: 8 signature bytes, 4 for the chunk length and 4 for IHDR.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height}) {
        // PNG stores its integers with the high byte first, so a width of 300 is pushed as 00 00
        // 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    // Bit depth 8, colour type 6 and three zero method bytes complete the chunk data: 4 + 4 + 5 =
    // 13, the 0x0d given as its length. No checksum or pixels follow, so these files serve for
    // reading a size, not for decoding.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// A temporary asset folder for the test's files.
class AssetsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before setAssetRoot replaces it, so that TearDown can put it back.
        previousRoot_ = FileUtils::getInstance().assetRoot();
        // The trailing slash matters, since write() and the tests append file names to this string
        // directly.
        assets_ = writableDir() + "/assets/";
        // Creates both the assets folder and sheets inside it; an ofstream does not create missing
        // folders.
        std::filesystem::create_directories(assets_ + "sheets");
        FileUtils::getInstance().setAssetRoot(assets_);
        TextureCache::getInstance().resetNominalSizes();
        runScene();
    }
    void TearDown() override {
        // Undoes the fixture's own changes before the base class tears down, the reverse of the
        // order in SetUp.
        FileUtils::getInstance().setAssetRoot(previousRoot_);
        TextureCache::getInstance().resetNominalSizes();
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the newline bytes of the PNG signature unchanged on Windows. The
        // temporary stream closes at the end of the statement, so the file is complete when a test
        // loads it.
        std::ofstream(assets_ + name, std::ios::binary) << bytes;
    }

    SpriteFrameCache& frames() const { return SpriteFrameCache::getInstance(); }
    TextureCache& textures() const { return TextureCache::getInstance(); }

    std::string assets_;
    std::string previousRoot_;
};

// Both key styles and a rotated frame; one entry is broken.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>hero_idle_00.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{60,80}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{3,0},{60,80}}</string>
            <key>sourceSize</key><string>{64,84}</string>
        </dict>
        <key>hero_idle_01.png</key>
        <dict>
            <key>aliases</key><array/>
            <key>spriteOffset</key><string>{0,0}</string>
            <key>spriteSize</key><string>{50,70}</string>
            <key>spriteSourceSize</key><string>{52,72}</string>
            <key>textureRect</key><string>{{100,4},{50,70}}</string>
            <key>textureRotated</key><true/>
        </dict>
        <key>hero_broken.png</key>
        <dict>
            <key>frame</key><string>{{1,2},{3}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>hero.png</string>
    </dict>
</dict>
</plist>
)";

// The third entry's rectangle, {{1,2},{3}}, lacks a height. It costs that one frame and a log
// line, while the load as a whole still returns true.
TEST_F(AssetsTest, AtlasGivesItsFramesInBothKeyStylesAndSkipsABrokenOne) {
    write("sheets/hero.plist", kAtlas);
    write("sheets/hero.png", pngHeader(256, 128));
    LogRecorder log;
    EXPECT_TRUE(frames().addSpriteFramesWithFile("sheets/hero.plist"));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("sheets/hero.plist"));
    EXPECT_TRUE(
        log.contains("SpriteFrameCache: atlas \"sheets/hero.plist\": frame \"hero_broken.png\" is skipped: "
                     "its rectangle is not \"{{x,y},{w,h}}\""));

    SpriteFrame* plain = frames().getSpriteFrameByName("hero_idle_00.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isPlaceholder());
    EXPECT_EQ(plain->getRect(), Rect(2, 4, 60, 80));
    EXPECT_EQ(plain->getOffset(), Vec2(1, -2));
    EXPECT_EQ(plain->getOriginalSize(), Size(64, 84));
    EXPECT_FALSE(plain->isRotated());
    // The plist names just hero.png; the texture name carries the plist's own folder in front of
    // it.
    EXPECT_EQ(plain->getTextureName(), "sheets/hero.png");
    EXPECT_EQ(plain->getTexture()->getContentSize(), Size(256, 128));
    EXPECT_FALSE(plain->getTexture()->isPlaceholder());

    SpriteFrame* rotated = frames().getSpriteFrameByName("hero_idle_01.png");
    EXPECT_FALSE(rotated->isPlaceholder());
    EXPECT_TRUE(rotated->isRotated());
    // The rectangle stays 50 by 70 as written in the plist; rotation is reported by the flag and
    // does not swap width and height here.
    EXPECT_EQ(rotated->getRect(), Rect(100, 4, 50, 70));
    EXPECT_EQ(rotated->getOriginalSize(), Size(52, 72));
    EXPECT_EQ(rotated->getTexture(), plain->getTexture());

    // A sprite of a frame takes the frame's original size.
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_idle_00.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 84));
}

TEST_F(AssetsTest, MalformedAtlasLogsAndKeepsWhatItCouldRead) {
    const std::string text(kAtlas);
    // Cuts ten characters into the second key, leaving the text to end in "<key>hero_". The first
    // frame's dict is already closed by then, so it can still be read.
    write("cut.plist", text.substr(0, text.find("<key>hero_idle_01.png</key>") + 10));
    write("junk.plist", "this is no property list");
    LogRecorder log;
    // The result is true for both damaged files: it tells that the file was there, not that it
    // parsed well or gave any frames.
    EXPECT_TRUE(frames().addSpriteFramesWithFile("cut.plist"));
    EXPECT_TRUE(frames().addSpriteFramesWithFile("junk.plist"));
    EXPECT_FALSE(frames().getSpriteFrameByName("hero_idle_00.png")->isPlaceholder());
    EXPECT_TRUE(log.contains("SpriteFrameCache: atlas \"junk.plist\" has no \"frames\" dict; it adds no frames"));
    bool cutLogged = false;
    for (const std::string& line : log.texts()) {
        // rfind with position 0 matches at the start of the line only, which leaves the byte
        // number after the prefix open.
        cutLogged = cutLogged || line.rfind("SpriteFrameCache: atlas \"cut.plist\" is malformed XML at byte", 0) == 0;
    }
    EXPECT_TRUE(cutLogged);
}

TEST_F(AssetsTest, MissingAtlasIsMarkedLoadedAndItsFramesArePlaceholders) {
    LogRecorder log;
    EXPECT_FALSE(frames().addSpriteFramesWithFile("Tavik.plist"));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("Tavik.plist"));
    EXPECT_TRUE(log.contains(
        "SpriteFrameCache: atlas \"Tavik.plist\" is missing; the frames asked for stand in as placeholders"));
    // Drops the line about the missing atlas, so the later emptiness check sees just what the
    // frame lookups log.
    log.clear();

    // Starts the list of requested names afresh, so the exact comparison below covers this test's
    // lookups alone.
    frames().clearRequestedFrameNames();
    SpriteFrame* idle = frames().getSpriteFrameByName("tavik_idle_00.png");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isPlaceholder());
    EXPECT_EQ(idle->getOriginalSize(), TextureCache::kPlaceholderSize);
    EXPECT_EQ(frames().getSpriteFrameByName("tavik_idle_00.png"), idle);  // the same object each time
    frames().getSpriteFrameByName("tavik_run_00.png");
    // The idle frame was asked for twice but is listed once.
    EXPECT_EQ(frames().requestedFrameNames(), (std::vector<std::string>{"tavik_idle_00.png", "tavik_run_00.png"}));
    EXPECT_TRUE(log.texts().empty());  // explained by the missing atlas
    // An empty name gives a null pointer, not a placeholder, so callers that may pass one must
    // check the result.
    EXPECT_EQ(frames().getSpriteFrameByName(""), nullptr);
}

// A placeholder handed out early must not hide the real frame later. The test looks the name up
// again after loading and does not expect the early pointer to have changed. It writes no
// hero.png, so a frame counts as real on the strength of the plist entry.
TEST_F(AssetsTest, AFrameAskedForBeforeItsAtlasIsTheRealFrameOnceTheAtlasLoads) {
    write("sheets/hero.plist", kAtlas);
    SpriteFrame* early = frames().getSpriteFrameByName("hero_idle_00.png");
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(early->isPlaceholder());

    EXPECT_TRUE(frames().addSpriteFramesWithFile("sheets/hero.plist"));
    SpriteFrame* loaded = frames().getSpriteFrameByName("hero_idle_00.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->isPlaceholder());
    EXPECT_EQ(loaded->getRect(), Rect(2, 4, 60, 80));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("hero_idle_00.png")->getContentSize(), Size(64, 84));
}

TEST_F(AssetsTest, AMissingAtlasAskedForTwiceFailsBothTimes) {
    EXPECT_FALSE(frames().addSpriteFramesWithFile("Tavik.plist"));
    // The first failure marks the atlas as loaded, yet that mark does not turn the second call
    // into a success.
    EXPECT_FALSE(frames().addSpriteFramesWithFile("Tavik.plist"));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("Tavik.plist"));
    EXPECT_TRUE(frames().getSpriteFrameByName("tavik_idle_00.png")->isPlaceholder());
}

// With no missing atlas to explain the gap, the lookup itself logs the unknown name, unlike in the
// missing atlas test, where lookups stay silent.
TEST_F(AssetsTest, UnknownFrameWithoutAMissingAtlasIsAPlaceholderWithALogLine) {
    LogRecorder log;
    SpriteFrame* typo = frames().getSpriteFrameByName("tavk_idle_00.png");
    ASSERT_NE(typo, nullptr);
    EXPECT_TRUE(typo->isPlaceholder());
    EXPECT_TRUE(
        log.contains("SpriteFrameCache: no loaded atlas has the frame \"tavk_idle_00.png\"; a placeholder stands in"));
}

TEST_F(AssetsTest, RemovingUnusedFramesKeepsTheHeldOnesAndRemovingAllEmptiesTheCache) {
    write("sheets/hero.plist", kAtlas);
    frames().addSpriteFramesWithFile("sheets/hero.plist");
    Sprite* body = Sprite::createWithSpriteFrameName("hero_idle_00.png");
    // The scene keeps the sprite alive through step(), and the sprite in turn keeps its frame.
    // Without this, the first frame could be dropped as unused too.
    runningScene()->addChild(body);
    SpriteFrame* held = body->getSpriteFrame();
    step();  // the frame's end lets go of what was only autoreleased

    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().findSpriteFrame("hero_idle_00.png"), held);
    // findSpriteFrame returns null for an absent frame, whereas getSpriteFrameByName would answer
    // with a placeholder, so this lookup can prove the removal.
    EXPECT_EQ(frames().findSpriteFrame("hero_idle_01.png"), nullptr);
    // The atlas that lost frames loads them again; the held frame stays the same object.
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("sheets/hero.plist"));
    frames().addSpriteFramesWithFile("sheets/hero.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("hero_idle_00.png"), held);
    EXPECT_FALSE(frames().getSpriteFrameByName("hero_idle_01.png")->isPlaceholder());

    // Unlike removeUnusedSpriteFrames, this empties the cache even of frames that a sprite still
    // holds.
    frames().removeSpriteFrames();
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("sheets/hero.plist"));
    EXPECT_EQ(body->getSpriteFrame()->getName(), "hero_idle_00.png");  // the sprite still holds its frame
}

TEST_F(AssetsTest, PictureSizesComeFromTheFileTheNominalTableOrTheDefault) {
    write("Real.png", pngHeader(300, 20));
    // These bytes open like a JPEG and lack the PNG signature, so the file exists but its size has
    // to come from the table.
    write("Photo.png", "\xff\xd8\xff\xe0 not a png");
    write("sizes.txt",
          "# test table\n"
          "GamePad.png 180 180   # the ring\n"
          "\n"
          "Broken.png 12\n"
          "Bar.png 400.5 30 extra\n"
          "Negative.png -4 10\n"
          "Photo.png 640 480\n");
    LogRecorder log;
    ASSERT_TRUE(textures().loadNominalSizes(assets_ + "sizes.txt"));
    for (int line : {4, 5, 6}) {
        EXPECT_TRUE(log.contains(assets_ + "sizes.txt:" + std::to_string(line) +
                                 ": expected \"name width height\" with two positive numbers; the line is skipped"))
            << line;
    }

    struct Case {
        const char* file;
        Size size;
        bool placeholder;
    };
    // The file wins for Real.png, the table serves GamePad.png and Photo.png, and 64 by 64 is the
    // default. Broken.png gets the default because its table line was skipped.
    for (const Case& c : {Case{"Real.png", Size(300, 20), false}, Case{"GamePad.png", Size(180, 180), true},
                          Case{"Photo.png", Size(640, 480), true}, Case{"Unknown.png", Size(64, 64), true},
                          Case{"Broken.png", Size(64, 64), true}}) {
        SCOPED_TRACE(c.file);
        Texture2D* texture = textures().addImage(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), c.size);
        EXPECT_EQ(texture->isPlaceholder(), c.placeholder);
        EXPECT_EQ(texture->getName(), c.file);
        // Asking again returns the same object, placeholders included.
        EXPECT_EQ(textures().addImage(c.file), texture);
    }
    // A warning: the player put the file there and sees only a box.
    EXPECT_TRUE(log.contains(
        LogLevel::Warn, "TextureCache: \"Photo.png\" is no PNG picture the engine can read; a placeholder stands in"));
    EXPECT_EQ(textures().addImage(""), nullptr);
    EXPECT_FALSE(textures().loadNominalSizes(assets_ + "no-such-table.txt"));

    // Only pictures nobody holds are dropped.
    Sprite* pad = Sprite::create("GamePad.png");
    runningScene()->addChild(pad);
    step();
    textures().removeUnusedTextures();
    EXPECT_EQ(textures().getTextureForKey("GamePad.png"), pad->getTexture());
    // Real.png was added in the loop above, so a null result here shows that it was dropped.
    EXPECT_EQ(textures().getTextureForKey("Real.png"), nullptr);
    textures().removeAllTextures();
    // The count reaches zero although the sprite still uses the GamePad.png texture.
    EXPECT_EQ(textures().getTextureCount(), 0u);
}

// The test loads no table of its own. An unknown name must give an empty optional, and the
// recorder, in place before the lookup, must stay empty.
TEST_F(AssetsTest, TheEngineNominalTableReadsCleanly) {
    LogRecorder log;
    EXPECT_FALSE(textures().nominalSize("NoSuchPicture.png").has_value());
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
}  // namespace engine
