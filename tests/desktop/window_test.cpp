#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProgram.h"
#include "PictureFiles.h"
#include "Program.h"
#include "TestApplication.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TypewriterLabel.h"
#include "engine/desktop/DesktopGLView.h"
#include "engine/desktop/PngPicture.h"
#include "engine/desktop/SceneRenderer.h"
#include "support/EngineTest.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}
constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kGreen{0, 255, 0};

// A picture of one colour, written as a PNG.
void writePicture(const fs::path& file, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// A PNG read back: its size and pixels.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<Uint32> pixels;

    static Shot load(const fs::path& file) {
        Shot shot;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return shot;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        shot.width = argb->w;
        shot.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            shot.pixels.insert(shot.pixels.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        return shot;
    }
    // x, y in window pixels from the top left.
    Pixel at(int x, int y) const {
        const Uint32 v = pixels.at(static_cast<size_t>(y * width + x));
        return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
    }
};

class LifecycleRecorder : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// A 200 x 100 window on SDL's offscreen display with the software renderer,
// and an asset folder of plain pictures.
class Window : public engine::test::EngineTest {
  protected:
    Window() : EngineTest(kWidth, kHeight) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // no GL driver behind the window either
        EngineTest::SetUp();
        assets_ = fs::path(writableDir()) / "assets";
        fs::create_directories(assets_ / "fonts");
        writePicture(assets_ / "Red.png", 20, 10, 255, 0, 0);
        writePicture(assets_ / "White.png", 20, 10, 255, 255, 255);
        previousAssets_ = engine::FileUtils::getInstance().assetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.string());

        view_ = engine::DesktopGLView::create("Vantorel", static_cast<int>(kWidth), static_cast<int>(kHeight));
        ASSERT_NE(view_, nullptr) << engine::DesktopGLView::lastError();
        view_->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(view_);
        scene_ = runScene();
    }

    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::getInstance().setAssetRoot(previousAssets_);
    }

    engine::Sprite* addSprite(const std::string& file, float x, float y, int z = 0) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setPosition(x, y);
        scene_->addChild(sprite, z);
        return sprite;
    }

    Shot shoot() {
        const fs::path file = fs::path(writableDir()) / "shot.png";
        std::string error;
        EXPECT_TRUE(view_->saveScreenshot(file.string(), scene_, &error)) << error;
        return Shot::load(file);
    }

    // Puts an event in SDL's queue for the view's next poll.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    static constexpr float kWidth = 200.0f;
    static constexpr float kHeight = 100.0f;
    engine::DesktopGLView* view_ = nullptr;
    engine::Scene* scene_ = nullptr;
    fs::path assets_;
    std::string previousAssets_;
};

TEST_F(Window, OpensAtTheAskedSizeWithTheViewName) {
    EXPECT_EQ(view_->getFrameSize(), engine::Size(kWidth, kHeight));
    EXPECT_EQ(view_->getViewName(), "Vantorel");
    const Shot shot = shoot();
    EXPECT_EQ(shot.width, 200);
    EXPECT_EQ(shot.height, 100);
}

TEST_F(Window, DrawsPicturesWithTheirTransform) {
    addSprite("Red.png", 50.0f, 50.0f);                       // 20 x 10 around (50, 50)
    addSprite("Red.png", 150.0f, 50.0f)->setRotation(90.0f);  // 10 x 20 around (150, 50)
    engine::Sprite* corner = addSprite("Red.png", 0.0f, 0.0f);
    corner->setAnchorPoint(engine::Vec2::ZERO);  // bottom-left corner on the window's
    corner->setScale(2.0f);                      // 40 x 20

    const Shot shot = shoot();
    EXPECT_EQ(shot.at(50, 50), kRed);
    EXPECT_EQ(shot.at(42, 47), kRed);
    EXPECT_EQ(shot.at(35, 50), kBlack);
    EXPECT_EQ(shot.at(50, 40), kBlack);

    EXPECT_EQ(shot.at(150, 42), kRed);
    EXPECT_EQ(shot.at(142, 50), kBlack);

    EXPECT_EQ(shot.at(1, 98), kRed);
    EXPECT_EQ(shot.at(38, 82), kRed);
    EXPECT_EQ(shot.at(42, 98), kBlack);
    EXPECT_EQ(shot.at(1, 78), kBlack);
}

TEST_F(Window, VisibilityOpacityColourAndZOrder) {
    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden);
    engine::Sprite* inHidden = engine::Sprite::create("Red.png");
    inHidden->setPosition(20.0f, 20.0f);
    hidden->addChild(inHidden);

    addSprite("Red.png", 60.0f, 20.0f)->setOpacity(0);
    // A faded menu fades its buttons' pictures with it.
    engine::MenuItemImage* button = engine::MenuItemImage::create("Red.png", "", nullptr);
    button->setPosition(20.0f, 50.0f);
    engine::Menu* faded = engine::Menu::create(button);
    faded->setPosition(engine::Vec2::ZERO);
    faded->setOpacity(0);
    scene_->addChild(faded);
    addSprite("White.png", 100.0f, 20.0f)->setColor(engine::Color3B::GREEN);
    addSprite("White.png", 140.0f, 20.0f)->setOpacity(128);
    // The red one comes first but has the higher z-order: it lies on top.
    addSprite("Red.png", 170.0f, 80.0f, 2);
    addSprite("White.png", 175.0f, 80.0f, 1);

    const Shot shot = shoot();
    EXPECT_EQ(shot.at(20, 80), kBlack);
    EXPECT_EQ(shot.at(60, 80), kBlack);
    EXPECT_EQ(shot.at(20, 50), kBlack);
    EXPECT_EQ(shot.at(100, 80), kGreen);
    const Pixel half = shot.at(140, 80);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.r, half.g);
    EXPECT_EQ(shot.at(172, 20), kRed);
    EXPECT_EQ(shot.at(183, 20), kWhite);
}

TEST_F(Window, DrawsAtlasFramesCutFromTheirSheet) {
    // A 30 x 20 sheet: at (0, 0) a 20 x 10 frame, red above white; at (20, 0)
    // a 20 x 10 frame stored a quarter turn clockwise as 10 x 20, green above
    // blue, which shows green on the left and blue on the right.
    {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        const auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
            const SDL_Rect area{x, y, w, h};
            SDL_FillRect(sheet, &area, SDL_MapRGBA(sheet->format, r, g, b, 255));
        };
        fill(0, 0, 20, 5, 255, 0, 0);
        fill(0, 5, 20, 5, 255, 255, 255);
        fill(20, 0, 10, 10, 0, 255, 0);
        fill(20, 10, 10, 10, 0, 0, 255);
        ASSERT_EQ(IMG_SavePNG(sheet, (assets_ / "Sheet.png").string().c_str()), 0);
        SDL_FreeSurface(sheet);
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("Sheet.png");
    ASSERT_FALSE(texture->isPlaceholder());
    const auto frame = [&](const char* name, const engine::Rect& rect, bool rotated, const engine::Vec2& offset,
                           const engine::Size& original) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
            engine::SpriteFrame::create(name, texture, rect, rotated, offset, original));
        scene_->addChild(sprite);
        return sprite;
    };
    frame("plain", engine::Rect(0, 0, 20, 10), false, engine::Vec2::ZERO, engine::Size(20, 10))->setPosition(30, 50);
    frame("turned", engine::Rect(20, 0, 20, 10), true, engine::Vec2::ZERO, engine::Size(20, 10))->setPosition(80, 50);
    // Trimmed: the 20 x 10 picture sits in the right half of its 40 x 20 original.
    frame("trimmed", engine::Rect(0, 0, 20, 10), false, engine::Vec2(10, 0), engine::Size(40, 20))
        ->setPosition(150, 50);

    const Shot shot = shoot();
    EXPECT_EQ(shot.at(30, 47), kRed);
    EXPECT_EQ(shot.at(30, 53), kWhite);
    EXPECT_EQ(shot.at(74, 50), kGreen);
    EXPECT_EQ(shot.at(86, 50), (Pixel{0, 0, 255}));
    EXPECT_EQ(shot.at(160, 47), kRed);
    EXPECT_EQ(shot.at(140, 50), kBlack);
}

TEST_F(Window, MissingPictureDrawsAPlaceholderBoxOfTheNodeSize) {
    engine::Sprite* missing = addSprite("Nowhere.png", 100.0f, 50.0f);
    const engine::Size size = missing->getContentSize();
    ASSERT_GT(size.width, 4.0f);
    const Shot shot = shoot();
    // The outline runs along the box's edges; the fill is faint; outside is black.
    const int left = static_cast<int>(100.0f - size.width / 2.0f);
    const int top = static_cast<int>(50.0f - size.height / 2.0f);
    EXPECT_NE(shot.at(left + 1, top), kBlack);
    const Pixel fill = shot.at(left + 2, top + 2);
    EXPECT_GT(fill.b, 0);
    EXPECT_LT(fill.b, 100);
    if (left > 2) {
        EXPECT_EQ(shot.at(left - 2, top + 3), kBlack);  // (the name may run past the box)
    }
}

// The asset folder named relative to the working folder, in each of the
// three ways it can be given: the default "assets", the environment and the
// option (which sets the root). A picture found there draws itself, not the
// placeholder box of its size.
TEST_F(Window, PicturesOfARelativeAssetFolderDrawThemselves) {
    struct Case {
        const char* what;
        const char* environment;  // VANTOREL_ASSETS, null for none
        const char* root;         // what --assets sets, "" for none
        const char* picture;      // one of its own: each row reads its file anew
    };
    const Case cases[] = {
        {"the default folder", nullptr, "", "Default.png"},
        {"VANTOREL_ASSETS=assets", "assets", "", "FromEnvironment.png"},
        {"--assets assets", nullptr, "assets", "FromOption.png"},
        {"--assets ./assets/", nullptr, "./assets/", "FromDottedOption.png"},
    };
    const char* environmentBefore = std::getenv("VANTOREL_ASSETS");
    const std::string keptEnvironment = environmentBefore ? environmentBefore : "";
    const fs::path workingBefore = fs::current_path();
    fs::current_path(assets_.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writePicture(assets_ / c.picture, 20, 10, 255, 0, 0);
        if (c.environment)
            setenv("VANTOREL_ASSETS", c.environment, 1);
        else
            unsetenv("VANTOREL_ASSETS");
        engine::FileUtils::getInstance().setAssetRoot(c.root);
        engine::LogRecorder log;
        engine::Sprite* sprite = addSprite(c.picture, 100.0f, 50.0f);  // 20 x 10 from (90, 45)
        ASSERT_FALSE(sprite->getTexture()->isPlaceholder()) << "the file was not found at all";
        const Shot shot = shoot();
        sprite->removeFromParent();
        for (const auto& [x, y] : {std::pair{91, 46}, {100, 50}, {108, 54}, {91, 54}}) {
            EXPECT_EQ(shot.at(x, y), kRed) << "at " << x << ", " << y;
        }
        EXPECT_EQ(shot.at(88, 50), kBlack);
        EXPECT_FALSE(log.contains(engine::LogLevel::Warn, c.picture));
    }
    fs::current_path(workingBefore);
    if (environmentBefore)
        setenv("VANTOREL_ASSETS", keptEnvironment.c_str(), 1);
    else
        unsetenv("VANTOREL_ASSETS");
}

// A picture that was there when the game measured it but that the window
// cannot read (cut short, or gone since) draws as its box, and the log says
// which file it could not read, where the player sees it without --verbose.
TEST_F(Window, APictureTheWindowCannotReadDrawsItsBoxAndIsLogged) {
    writePicture(assets_ / "Cut.png", 20, 10, 255, 0, 0);
    writePicture(assets_ / "Gone.png", 20, 10, 255, 0, 0);
    fs::resize_file(assets_ / "Cut.png", 40);  // the size in its header, no pixels
    engine::Sprite* cut = addSprite("Cut.png", 50.0f, 50.0f);
    engine::Sprite* gone = addSprite("Gone.png", 150.0f, 50.0f);
    ASSERT_EQ(cut->getContentSize(), engine::Size(20, 10));
    ASSERT_FALSE(gone->getTexture()->isPlaceholder());
    fs::remove(assets_ / "Gone.png");
    engine::LogRecorder log;
    const Shot shot = shoot();
    for (const char* picture : {"Cut.png", "Gone.png"}) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warn, (assets_ / picture).string()));
    }
    for (int x : {50, 150}) {
        const Pixel fill = shot.at(x - 8, 47);  // inside the box, off its name
        EXPECT_NE(fill, kRed);
        EXPECT_GT(fill.b, 0) << "the placeholder's faint fill";
    }
}

// A picture file comes from outside the game and is damaged the ways files
// are: cut short anywhere, which draws at once as a box with one warning that
// names it; or one byte changed with its chunk's checksum sound, as a broken
// export writes it (a bit depth, colour type, interlace flag, filter byte or
// compressed stream of its own), which either draws a picture with no
// warning or draws the box with that one warning. Never a hang, never a flood.
TEST_F(Window, ADamagedPictureDrawsAsABoxWithOneWarning) {
    const std::string good = desktop_test::encodedPicture(60, 40, {255, 0, 0, 255});
    struct Damaged {
        std::string name;
        std::string bytes;
        bool cut;
    };
    std::vector<Damaged> damaged;
    for (size_t length = 0; length < good.size(); ++length)
        damaged.push_back({"Cut" + std::to_string(length) + ".png", good.substr(0, length), true});
    std::mt19937 random(56);
    for (int n = 0; n < 300; ++n) {
        const size_t at = random() % good.size();
        const auto mask = static_cast<std::uint8_t>(1 + random() % 255);
        damaged.push_back({"Changed" + std::to_string(n) + "At" + std::to_string(at) + ".png",
                           desktop_test::withByteChanged(good, at, mask), false});
    }

    {
        std::ofstream(assets_ / "Good.png", std::ios::binary) << good;
        engine::Sprite* sprite = addSprite("Good.png", 100.0f, 50.0f);
        const Shot shot = shoot();
        sprite->removeFromParent();
        ASSERT_EQ(shot.at(75, 34), kRed) << "the undamaged picture draws itself";
    }
    desktop_test::Deadline deadline(std::chrono::seconds(5));
    std::set<std::string> reasons;  // why the decoder refused the changed files
    int drawn = 0;
    int checksums = 0;  // changed files refused for a checksum
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.name);
        deadline.start(d.name);
        std::ofstream(assets_ / d.name, std::ios::binary) << d.bytes;
        engine::LogRecorder log;
        engine::Sprite* sprite = addSprite(d.name, 100.0f, 50.0f);
        const Shot shot = shoot();
        const bool ownSize = sprite->getContentSize() == engine::Size(60, 40);
        sprite->removeFromParent();
        std::vector<std::string> warnings;
        for (const engine::LogEntry& entry : log.entries()) {
            if (entry.level >= engine::LogLevel::Warn) warnings.push_back(entry.text);
        }
        engine::PngPixels pixels;
        std::string reason;
        const bool decodes = engine::decodePng(d.bytes, pixels, reason);
        if (!d.cut && decodes) {
            ++drawn;
            EXPECT_THAT(warnings, ::testing::IsEmpty()) << "a picture that decodes draws without a warning";
            continue;
        }
        if (!d.cut) reasons.insert(reason);
        if (!d.cut && reason.find("checksum") != std::string::npos) ++checksums;
        EXPECT_FALSE(decodes) << "a file cut short is never a picture";
        const Pixel corner = shot.at(75, 34);  // inside a 60 x 40 box, off its name
        EXPECT_NE(corner, kRed);
        if (ownSize) {
            EXPECT_GT(corner.b, 0) << "the placeholder's faint fill";
        }
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_THAT(warnings.front(), HasSubstr(d.name));
    }
    // The changes reach the decoder's reading of the chunks: some still give
    // a picture, and the others are refused for what they say; only a change
    // in a checksum itself (24 of the file's bytes) is refused for it.
    EXPECT_GT(drawn, 0);
    EXPECT_LT(checksums, 60);
    EXPECT_GT(reasons.size(), 3u) << ::testing::PrintToString(reasons);
}

// A header is believed only as far as the file can hold it: a picture too
// large to draw, or one claiming more pixels than its bytes could inflate
// to, is refused before its pixels take memory.
TEST(PngPicture, RefusesHeadersTheFileCannotHold) {
    engine::PngPixels pixels;
    std::string error;
    const std::string good = desktop_test::encodedPicture(3, 2, {0, 255, 0, 128});
    ASSERT_TRUE(engine::decodePng(good, pixels, error)) << error;
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.rgba, std::vector<std::uint8_t>({0, 255, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128,  //
                                                      0, 255, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128}));
    struct Case {
        const char* what;
        std::uint32_t width, height;
        const char* reason;
    };
    const Case cases[] = {
        {"a side over the limit", engine::kLargestPictureSide + 1, 1, ""},
        {"more pixels than the file holds", 8000, 8000, "more pixels than the file could hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(engine::decodePng(desktop_test::withHeaderSize(good, c.width, c.height), pixels, error));
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Window, ProgressBarDrawsItsFilledPart) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("White.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPercentage(50.0f);
    bar->setPosition(100.0f, 50.0f);  // 20 x 10 from (90, 45)
    scene_->addChild(bar);
    const Shot shot = shoot();
    EXPECT_EQ(shot.at(92, 50), kWhite);
    EXPECT_EQ(shot.at(98, 50), kWhite);
    EXPECT_EQ(shot.at(102, 50), kBlack);
    EXPECT_EQ(shot.at(108, 50), kBlack);
}

TEST_F(Window, RadialTimerDrawsItsSweptPart) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create("White.png"));
    timer->setType(engine::ProgressTimer::Type::RADIAL);
    timer->setPercentage(25.0f);  // from twelve o'clock to three: the top-right quarter
    timer->setPosition(100.0f, 50.0f);
    timer->setScale(4.0f);  // 80 x 40 from (60, 30)
    scene_->addChild(timer);
    const Shot shot = shoot();
    EXPECT_EQ(shot.at(120, 40), kWhite);
    EXPECT_EQ(shot.at(80, 40), kBlack);
    EXPECT_EQ(shot.at(120, 60), kBlack);
    EXPECT_EQ(shot.at(80, 60), kBlack);
}

TEST_F(Window, LabelsDrawWithTheirBitmapFont) {
    // A font whose one glyph is the 10 x 10 red square of its page.
    writePicture(assets_ / "fonts" / "Red.png", 16, 16, 255, 0, 0);
    std::ofstream(assets_ / "fonts" / "Tiny.fnt")
        << "info face=\"Tiny\" size=12\n"
           "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
           "page id=0 file=\"Red.png\"\n"
           "chars count=1\n"
           "char id=65 x=0 y=0 width=10 height=10 xoffset=0 yoffset=1 xadvance=12 page=0\n";
    engine::Label* label = engine::Label::createWithBMFont("fonts/Tiny.fnt", "AA");
    ASSERT_TRUE(label->isFontLoaded());
    label->setPosition(100.0f, 50.0f);  // 24 x 12 from (88, 44)
    scene_->addChild(label);
    const Shot shot = shoot();
    EXPECT_EQ(shot.at(93, 50), kRed);
    EXPECT_EQ(shot.at(99, 50), kBlack);  // between the glyphs
    EXPECT_EQ(shot.at(105, 50), kRed);
    EXPECT_EQ(shot.at(111, 50), kBlack);
}

TEST_F(Window, TypewriterLabelTypesWhereItsWrappedTextWillStand) {
    // 'A' is the 10 x 10 red square of a page in a folder of its own, whose name has a space.
    fs::create_directories(assets_ / "fonts" / "pages");
    writePicture(assets_ / "fonts" / "pages" / "Red Page.png", 16, 16, 255, 0, 0);
    std::ofstream(assets_ / "fonts" / "Wrap.fnt")
        << "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
           "page id=0 file=\"pages/Red Page.png\"\n"
           "char id=65 x=0 y=0 width=10 height=10 xoffset=0 yoffset=1 xadvance=12 page=0\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n";
    engine::TypewriterLabel* label =
        engine::TypewriterLabel::createWithBMFont("fonts/Wrap.fnt", "AA AA", engine::TextHAlignment::LEFT, 30);
    ASSERT_EQ(label->getLines().size(), 2u);
    label->setPosition(100.0f, 50.0f);  // two lines of "AA", 24 x 24 from (88, 38)
    scene_->addChild(label);
    label->showLetters(4);  // "AA A"
    const Shot shot = shoot();
    EXPECT_EQ(shot.at(93, 44), kRed);
    EXPECT_EQ(shot.at(105, 44), kRed);
    EXPECT_EQ(shot.at(93, 56), kRed);     // the fourth letter starts the second line
    EXPECT_EQ(shot.at(105, 56), kBlack);  // the fifth is not typed yet
    EXPECT_EQ(shot.at(123, 44), kBlack);  // and nothing runs on past the first line
}

TEST_F(Window, LabelsWithoutTheirFontDrawInTheSystemFont) {
    if (engine::findFontFile(engine::systemFontCandidates()).empty())
        GTEST_SKIP() << "no DejaVuSans.ttf on this system: labels without a bitmap font draw no text";
    engine::Label* label = engine::Label::createWithBMFont("fonts/Missing.fnt", "HELLO");
    label->setPosition(100.0f, 50.0f);
    label->setColor(engine::Color3B::YELLOW);
    scene_->addChild(label);
    const engine::Size size = label->getContentSize();
    const Shot shot = shoot();
    int inked = 0;
    for (int y = static_cast<int>(50 - size.height / 2); y < static_cast<int>(50 + size.height / 2); ++y) {
        for (int x = static_cast<int>(100 - size.width / 2); x < static_cast<int>(100 + size.width / 2); ++x) {
            const Pixel p = shot.at(x, y);
            if (p != kBlack) {
                ++inked;
                EXPECT_EQ(p.b, 0) << "the text takes the label's colour";
            }
        }
    }
    EXPECT_GT(inked, 50);
}

// A label drawn in the system font stands where the scene has it: each line
// across the width the label laid it out at, so a left-aligned label centred
// on a point is centred there in the window too, at any scale.
TEST_F(Window, SystemFontLinesFillTheWidthTheLabelLaidOut) {
    if (engine::findFontFile(engine::systemFontCandidates()).empty())
        GTEST_SKIP() << "no DejaVuSans.ttf on this system: labels without a bitmap font draw no text";
    struct Case {
        float scaleX, scaleY;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.8f, 0.7f}, Case{0.5f, 1.2f}}) {
        SCOPED_TRACE(::testing::Message() << c.scaleX << " x " << c.scaleY);
        engine::Label* label =
            engine::Label::createWithBMFont("fonts/Missing.fnt", "Not Saved", engine::TextHAlignment::LEFT);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setScale(c.scaleX, c.scaleY);
        label->setPosition(100.0f, 50.0f);
        scene_->addChild(label);
        const float halfWidth = label->getContentSize().width * c.scaleX / 2.0f;
        const Shot shot = shoot();
        label->removeFromParent();
        int left = kWidth;
        int right = -1;
        for (int y = 0; y < static_cast<int>(kHeight); ++y) {
            for (int x = 0; x < static_cast<int>(kWidth); ++x) {
                if (shot.at(x, y) == kBlack) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, 0) << "no text drawn";
        // A glyph's side bearings leave a pixel or two inside the line's box.
        EXPECT_NEAR(left, 100.0f - halfWidth, 4.0f);
        EXPECT_NEAR(right, 100.0f + halfWidth, 4.0f);
    }
}

TEST_F(Window, MouseBecomesTouchesThatPressAMenuItem) {
    int presses = 0;
    engine::MenuItemImage* item = engine::MenuItemImage::create("Red.png", "", [&](engine::Ref*) { ++presses; });
    item->setPosition(100.0f, 25.0f);  // window pixels (90..110, 70..80)
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    scene_->addChild(menu);

    EXPECT_EQ(view_->windowToWorld(100.0f, 75.0f), engine::Vec2(100.0f, 25.0f));
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 75));
    push(mouse(SDL_MOUSEMOTION, 104, 76));
    EXPECT_TRUE(view_->pollEvents());
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(director()->getEventDispatcher()->isTouchActive(0));
    push(mouse(SDL_MOUSEBUTTONUP, 104, 76));
    EXPECT_TRUE(view_->pollEvents());
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(0));
    // A press that moves off the item and ends elsewhere presses nothing.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 75));
    push(mouse(SDL_MOUSEMOTION, 10, 10));
    push(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    view_->pollEvents();
    EXPECT_EQ(presses, 1);
    // Losing the focus mid-press cancels the touch.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 75));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    push(mouse(SDL_MOUSEBUTTONUP, 100, 75));
    view_->pollEvents();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(0));
}

TEST_F(Window, EscapeAndBackspaceAreTheBackKey) {
    std::vector<int> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode code, engine::Event*) { keys.push_back(static_cast<int>(code)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        push(event);
    }
    view_->pollEvents();
    EXPECT_EQ(keys, (std::vector<int>{6, 6}));
}

TEST_F(Window, MinimiseAndRestoreCallTheApplicationHandlers) {
    LifecycleRecorder app;
    for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        event.window.windowID = 0;
        push(event);
    }
    view_->pollEvents();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST_F(Window, ClosingTheWindowEndsTheDirector) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
    EXPECT_FALSE(view_->pollEvents());
    step();  // the director ends at its next frame
    EXPECT_TRUE(director()->isEnded());
}

// The window program end to end on a virtual X display: the test starts
// itself again on a display of its own, and that run plays a script in the test
// application's window whose screenshot must have the window's size and show
// more than one colour.
TEST(WindowProgram, ScreenshotUnderXvfb) {
    constexpr const char* kChildFolder = "VANTOREL_XVFB_SHOT_DIR";
    if (const char* folder = std::getenv(kChildFolder)) {
        const fs::path dir(folder);
        std::ofstream(dir / "shot.txt") << "wait 0.2\ntap CountBt.png\nwait 0.1\nscreenshot "
                                        << (dir / "shot.png").string() << "\n";
        std::ostringstream out;
        std::ostringstream err;
        const int status = desktop::runProgram(
            {"--size", "640x360", "--data-dir", (dir / "data").string(), "--script", (dir / "shot.txt").string()},
            [] { return std::make_unique<desktop_test::TestApplication>(); }, out, err);
        EXPECT_EQ(status, desktop::kExitOk) << err.str();
        return;
    }
    if (!desktop_test::HasVirtualDisplays())
        GTEST_SKIP() << "Xvfb is not installed: the window screenshot is not checked";

    // A new folder of its own: runs of other builds may play this test at the same time.
    const engine::test::ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const fs::path& dir = scratch.path();
    const desktop_test::VirtualDisplay display("1024x768x24");
    ASSERT_EQ(display.error(), "");
    const std::string command = desktop_test::leakOptions() + kChildFolder + "='" + dir.string() + "' " +
                                display.environment() + "'" + fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=WindowProgram.ScreenshotUnderXvfb > '" + (dir / "run.log").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = engine::test::readFileBytes(dir / "run.log");
    ASSERT_EQ(status, 0) << command << "\n" << output;

    const Shot picture = Shot::load(dir / "shot.png");
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(), [&](Uint32 p) {
        return p != picture.pixels.front();
    })) << "the screenshot is a single colour";
}

// The window program in this process, on SDL's offscreen display: the game
// runs in its window, and a game left without one is a failure, not a run
// nobody can see or close.
TEST(WindowProgram, RunsInTheWindowOrFails) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct WithoutWindow : desktop_test::TestApplication {
        bool applicationDidFinishLaunching() override {
            engine::Director::getInstance()->setOpenGLView(engine::HeadlessGLView::create("Vantorel", 640, 360));
            return TestApplication::applicationDidFinishLaunching();
        }
    };
    struct Case {
        desktop::ApplicationFactory app;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {[] { return std::make_unique<desktop_test::TestApplication>(); }, desktop::kExitOk, ""},
        {[] { return std::make_unique<WithoutWindow>(); }, desktop::kExitFailure,
         "vantorel: cannot open a window; use --headless to run without one\n"},
    };
    const engine::test::ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const fs::path& dir = scratch.path();
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(desktop::runProgram({"--size", "320x200", "--seconds", "0.05", "--data-dir", (dir / "data").string()},
                                      c.app, out, err),
                  c.status);
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), nullptr) << "the session is put away";
    }
    engine::SettingsStore::getInstance().close();
}

// The program in its window with an asset folder named relative to the
// folder it starts in, by the option, the environment and the default: the
// test screen's backdrop, a made-up red picture, shows in the screenshot,
// not its placeholder box.
TEST(WindowProgram, ARelativeAssetFolderDrawsItsPictures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const engine::test::ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "assets");
    writePicture(dir / "assets" / "BgTest.png", 40, 20, 255, 0, 0);  // centred in the 200 x 100 window
    writePicture(dir / "assets" / "CountBt.png", 10, 4, 0, 255, 0);  // clear of it, at a quarter from the top
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* environment;  // VANTOREL_ASSETS, null for none
    };
    const Case cases[] = {
        {"--assets assets", {"--assets", "assets"}, nullptr},
        {"VANTOREL_ASSETS=assets", {}, "assets"},
        {"the default folder", {}, nullptr},
    };
    const char* environmentBefore = std::getenv("VANTOREL_ASSETS");
    const std::string keptEnvironment = environmentBefore ? environmentBefore : "";
    const std::string rootBefore = engine::FileUtils::getInstance().assetRoot();
    const fs::path workingBefore = fs::current_path();
    fs::current_path(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path shot = dir / "shot.png";
        fs::remove(shot);
        std::ofstream(dir / "shot.txt") << "wait 0.1\nscreenshot " << shot.string() << "\n";
        if (c.environment)
            setenv("VANTOREL_ASSETS", c.environment, 1);
        else
            unsetenv("VANTOREL_ASSETS");
        engine::FileUtils::getInstance().setAssetRoot("");  // as at the program's start
        engine::TextureCache::getInstance().removeAllTextures();
        std::vector<std::string> args{
            "--size", "200x100", "--data-dir", (dir / "data").string(), "--script", (dir / "shot.txt").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(desktop::runProgram(
                      args, [] { return std::make_unique<desktop_test::TestApplication>(); }, out, err),
                  desktop::kExitOk)
            << err.str();
        const Shot picture = Shot::load(shot);
        ASSERT_EQ(picture.width, 200);
        for (const auto& [x, y] : {std::pair{100, 50}, {82, 42}, {117, 55}, {82, 55}}) {
            EXPECT_EQ(picture.at(x, y), kRed) << "at " << x << ", " << y;
        }
        EXPECT_EQ(picture.at(78, 50), kBlack);
        EXPECT_EQ(picture.at(100, 25), kGreen);
    }
    fs::current_path(workingBefore);
    if (environmentBefore)
        setenv("VANTOREL_ASSETS", keptEnvironment.c_str(), 1);
    else
        unsetenv("VANTOREL_ASSETS");
    engine::FileUtils::getInstance().setAssetRoot(rootBefore);
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SettingsStore::getInstance().close();
}

TEST(WindowProgram, HeadlessTenSecondsExitsCleanly) {
    const engine::test::ScratchDir dir;
    const desktop_test::ChildRun run =
        desktop_test::runVantorel({"--headless", "--seconds", "10", "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
