/*
 * Runs the application object against the engine fixture and checks what launching sets up:
 * context attributes, view, design resolution and first screen. It also checks that a trip to the
 * background pauses the frame loop and leaves music and settings alone. Screens are recognised by
 * class name through screenOf, and time passes only when a test calls advance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameApplication.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/SettingsStore.h"
#include "support/ScreenTestSupport.h"

namespace {

using engine::SettingsStore;

// The app is a member, so it is built after the engine fixture's constructor has run and destroyed
// before the fixture is. Subclasses pass another frame size through the constructor.
class GameApplicationTest : public QuietEngineTest {
  protected:
    explicit GameApplicationTest(float width = 1334.0f, float height = 768.0f) : QuietEngineTest(width, height) {}
    GameApplication app;
};

class GameApplicationOnFullHd : public GameApplicationTest {
  protected:
    GameApplicationOnFullHd() : GameApplicationTest(1920.0f, 1080.0f) {}
};

TEST_F(GameApplicationTest, IsTheSharedApplication) {
    // Building the fixture's app is enough to register it; no launch is needed.
    EXPECT_EQ(engine::Application::getInstance(), &app);
}

TEST_F(GameApplicationTest, AsksForTheGameContextAttributes) {
    // Every attribute starts at 1, so the values expected below can only come from the app's own
    // call.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1});
    app.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GameApplicationTest, LaunchKeepsThePlatformViewAndRunsTheFirstScreen) {
    engine::GLView* view = director()->getOpenGLView();
    view->setViewName("platform");
    // A size the launch must replace, while the view itself and its name must survive.
    view->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::NO_BORDER);

    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getOpenGLView(), view);
    EXPECT_EQ(view->getViewName(), "platform");
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1334, 768));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(screenOf(runningScene()), "Loading");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(GameApplicationTest, LaunchWithoutAViewMakesOneNamedAfterTheGame) {
    // With no view in place, run() has to create one itself.
    director()->setOpenGLView(nullptr);
    EXPECT_TRUE(app.run());
    engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Vantorel");
    EXPECT_EQ(view->getDesignResolutionSize(), view->getFrameSize());
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(screenOf(runningScene()), "Loading");
    // The depth of 24 shows that run() also asked for the context attributes, which this test
    // never does itself.
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
}

TEST_F(GameApplicationOnFullHd, DesignResolutionIsTheFrameSize) {
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    const engine::GLView* view = director()->getOpenGLView();
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1920, 1080));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    // Frame and design size are equal, so 1920 / 1920 leaves the scale at 1.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(1920, 1080));
}

// Going to the background stops the frame loop and nothing else: the music
// keeps its state and no setting changes.
TEST_F(GameApplicationTest, BackgroundAndForegroundOnlyStopAndStartTheLoop) {
    SettingsStore& store = SettingsStore::getInstance();
    ASSERT_TRUE(store.setIntegerForKey(kUserUpdate, 1));
    ASSERT_TRUE(store.setIntegerForKey(kUserGems, 42));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Music has to be playing beforehand, or the check that it keeps playing would prove nothing.
    engine::Audio::getInstance().playBackgroundMusic("home.mp3");
    // Both snapshots are taken after the launch and the music start, so that what those two write
    // or call is not counted as a change.
    const auto settingsBefore = store.entries();
    const size_t audioCallsBefore = audio().calls().size();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    advance(3.0f);  // the first screen's 2 s wait does not move on
    EXPECT_EQ(screenOf(runningScene()), "Loading");
    EXPECT_TRUE(engine::Audio::getInstance().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().calls().size(), audioCallsBefore);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(audio().calls().size(), audioCallsBefore);
    const auto settingsAfter = store.entries();
    // Equal sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(settingsAfter.size(), settingsBefore.size());
    for (size_t i = 0; i < settingsAfter.size(); ++i) {
        EXPECT_EQ(settingsAfter[i].key, settingsBefore[i].key);
        EXPECT_EQ(settingsAfter[i].value, settingsBefore[i].value) << settingsAfter[i].key;
    }

    // Just past the first screen's 2 s wait, so reaching Home shows that the loop runs again after
    // the return.
    advance(2.1f);
    EXPECT_EQ(screenOf(runningScene()), "Home");
}

}  // namespace
