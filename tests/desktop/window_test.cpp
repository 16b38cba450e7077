#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/desktop/DesktopGLView.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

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
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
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

class TestApplication : public engine::Application {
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
        fs::create_directories(assets_);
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
        EXPECT_EQ(shot.at(left - 2, 50), kBlack);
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
    TestApplication app;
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

// The leak checker's suppressions for the vantorel runs (used when it is built with it).
std::string leakOptions() {
    return "LSAN_OPTIONS=suppressions='" + std::string(VANTOREL_SOURCE_DIR) + "/tests/desktop/sdl-leaks.supp' ";
}

// The real program under a virtual X display: the screenshot command writes
// a PNG of the window's size that shows the demo screen.
TEST(WindowProgram, ScreenshotUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the window screenshot is not checked";
    const fs::path dir = fs::temp_directory_path() / "vantorel-xvfb-shot";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    const fs::path script = dir / "shot.txt";
    std::ofstream(script) << "wait 0.2\ntap StoryBt.png\nwait 0.1\nscreenshot " << shot.string() << "\n";

    // SDL's software renderer: the run needs no GL driver on the virtual display.
    const std::string command = leakOptions() +
                                "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
                                "xvfb-run -a -s '-screen 0 1024x768x24' '" +
                                std::string(VANTOREL_BINARY_DIR) + "/vantorel' --size 640x360 --data-dir '" +
                                (dir / "data").string() + "' --script '" + script.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Shot picture = Shot::load(shot);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(),
                            [&](Uint32 p) { return p != picture.pixels.front(); }))
        << "the screenshot is a single colour";
    fs::remove_all(dir);
}

TEST(WindowProgram, HeadlessTenSecondsExitsCleanly) {
    const fs::path dir = fs::temp_directory_path() / "vantorel-headless-run";
    const std::string command = leakOptions() + "'" + std::string(VANTOREL_BINARY_DIR) +
                                "/vantorel' --headless --seconds 10 --data-dir '" + (dir / "data").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove_all(dir);
}

}  // namespace
