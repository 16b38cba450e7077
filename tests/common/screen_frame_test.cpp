/*
 * Checks the helpers screens share: the click sound, the back key, scene replacement, leaving
 * through an ActOnce latch, and image buttons. The tests act on a running scene and read the
 * result from recorders or from whichever scene runs afterwards. A replaced scene takes over only
 * in the next step, so each check of the running scene follows a step(). Leaving takes the latch
 * and holds the screen's input; a failed or cancelled leave must give both back, or the player
 * would be stuck on a deaf screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BackRoutes.h"
#include "common/RecordingAdHost.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/EngineTest.h"

namespace {

using Calls = std::vector<std::string>;
using engine::test::EngineTest;

class ScreenFrameTest : public EngineTest {
  protected:
    // A running scene whose layer has the back key with `action`.
    engine::Layer* screenWithBackKey(std::function<void()> action) {
        engine::Scene* scene = runScene();
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        listener = BackKeyHandler(screen, std::move(action));
        return screen;
    }
    // Keeps a reference of its own, so a test can still look at the listener after its screen has
    // been replaced.
    engine::RefPtr<engine::EventListenerKeyboard> listener;
};

TEST_F(ScreenFrameTest, ClickSoundPlaysOnlyWithMusicOn) {
    PlayClickSound(false);
    EXPECT_TRUE(audio().effectsPlayed().empty());
    PlayClickSound(true);
    // Held in a local because `click` below refers into it.
    const auto effects = audio().effectCalls();
    ASSERT_EQ(effects.size(), 1u);
    const auto& click = effects.front();
    EXPECT_EQ(click.file, "BtClick.mp3");
    EXPECT_FALSE(click.loop);
    EXPECT_FLOAT_EQ(click.pitch, 1.0f);
    EXPECT_FLOAT_EQ(click.pan, 0.0f);
    EXPECT_FLOAT_EQ(click.gain, 1.0f);
}

TEST_F(ScreenFrameTest, BackKeyHidesAShowingBannerThenRunsTheBackAction) {
    struct Case {
        const char* what;
        bool bannerShows;
        // The order counts: the handler asks whether a banner shows and sends the hide only after
        // a yes.
        Calls hostCalls;
    };
    const Case cases[] = {
        {"banner showing", true, {"IsShowBanner", "hideBotAd"}},
        {"no banner", false, {"IsShowBanner"}},
    };
    Calls order;
    screenWithBackKey([&] { order.push_back("back"); });
    for (const Case& c : cases) {
        // The back handler was made before this host exists, yet its calls are recorded here, so
        // the host is looked up when the key is released and not when the handler is set up.
        RecordingAdHost host;
        if (c.bannerShows) host.trueQueries.insert("IsShowBanner");
        order.clear();
        pressBack();
        EXPECT_EQ(host.calls, c.hostCalls) << c.what;
        EXPECT_EQ(order, Calls{"back"}) << c.what;
    }
}

TEST_F(ScreenFrameTest, OtherKeysAndKeyPressesDoNothing) {
    RecordingAdHost host;
    int backs = 0;
    screenWithBackKey([&] { ++backs; });
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->keyReleased(engine::KeyCode::KEY_MENU);
    dispatcher->keyReleased(engine::KeyCode::KEY_ENTER);
    // The action hangs on the release. If the press counted too, one push of the key would go back
    // twice.
    dispatcher->keyPressed(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(host.calls.empty());
    dispatcher->keyReleased(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(backs, 1);
}

TEST_F(ScreenFrameTest, BackKeyIsHeardOnlyWhileItsScreenRuns) {
    int backs = 0;
    engine::Layer* screen = screenWithBackKey([&] { ++backs; });
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->getAssociatedNode(), screen);
    // The fixture still holds the listener after the change, so the silence below comes from its
    // screen no longer running, not from the listener being destroyed.
    director()->replaceScene(engine::Scene::create());
    step();
    pressBack();
    EXPECT_EQ(backs, 0);
}

TEST_F(ScreenFrameTest, ReplaceSceneKeepsTheScreenWhenTheNextCannotBeMade) {
    engine::Scene* first = runScene();
    // A null scene leaves the running one in place, so callers can pass on the result of a failed
    // creation.
    ReplaceScene(nullptr);
    step();
    EXPECT_EQ(runningScene(), first);
    engine::Scene* next = engine::Scene::create();
    ReplaceScene(next);
    step();
    EXPECT_EQ(runningScene(), next);
}

TEST_F(ScreenFrameTest, LeaveOnceLeavesByTheFirstCallAndStaysWhenNothingCanBeMade) {
    engine::Scene* first = runScene();
    ActOnce latch;
    // kScreenCount cast to Screen names no screen, which makes the creation fail without any other
    // setup.
    const Route unknown(static_cast<Screen>(kScreenCount));
    EXPECT_FALSE(LeaveOnce(latch, unknown));
    step();
    EXPECT_EQ(runningScene(), first);
    EXPECT_FALSE(latch.Taken()) << "a screen that cannot be made gives the latch back";

    EXPECT_TRUE(LeaveOnce(latch, Screen::Loading));
    // The change is already under way but has not happened yet, which is when a double tap would
    // arrive; the taken latch turns the second call down.
    EXPECT_FALSE(LeaveOnce(latch, Screen::Loading));
    step();
    engine::Scene* next = runningScene();
    EXPECT_NE(next, first);
    EXPECT_TRUE(latch.Taken());
    step();
    EXPECT_EQ(runningScene(), next) << "the second call made no scene to run";
}

// The way out settles what the screen owes first, with the screen deaf
// meanwhile; a refusal there keeps the screen, its latch and its input free
// for the notice, and a taken latch runs nothing.
TEST_F(ScreenFrameTest, TheWayOutSettlesWhatIsOwedBeforeTheScreenChanges) {
    struct Case {
        const char* what;
        bool settles;
        bool leaves;
    };
    const Case cases[] = {
        {"settled", true, true},
        {"a write refused on the way", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an engine without the previous case's scene and held input. Tearing down
        // first keeps the pairs balanced, since the framework has already set up once and will
        // tear down once more at the end.
        TearDown();
        SetUp();
        engine::Scene* first = runScene();
        ActOnce latch;
        int runs = 0;
        bool heldMeanwhile = false;
        const bool left = LeaveOnce(latch, Screen::Loading, [&] {
            ++runs;
            // Read inside the callback, because after a refusal both are released again and could
            // not be seen from outside.
            heldMeanwhile = first->isInputHeld() && latch.Taken();
            return c.settles;
        });
        EXPECT_EQ(left, c.leaves);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(heldMeanwhile) << "the screen heard input while it settled";
        EXPECT_EQ(latch.Taken(), c.leaves);
        EXPECT_EQ(first->isInputHeld(), c.leaves);
        // The next press: nothing while the first leave is under way, the way
        // out tried again after a refusal.
        EXPECT_EQ(LeaveOnce(latch, Screen::Loading, [&] { return ++runs > 0; }), !c.leaves);
        EXPECT_EQ(runs, c.leaves ? 1 : 2) << "a taken latch settles nothing";
        step();
        EXPECT_NE(runningScene(), first);
    }
}

TEST_F(ScreenFrameTest, ALeaveBegunByAnAnimationHoldsTheScreensInputUntilCancelled) {
    int backs = 0;
    screenWithBackKey([&] { ++backs; });
    ActOnce latch;
    // Only the latch is passed, so the input held is that of the running scene.
    EXPECT_TRUE(BeginLeaving(latch));
    EXPECT_FALSE(BeginLeaving(latch)) << "a second leave began";
    pressBack();
    EXPECT_EQ(backs, 0) << "the back key acted on a leaving screen";
    CancelLeaving(latch);
    EXPECT_FALSE(latch.Taken());
    pressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(ScreenFrameTest, ImageButtonUsesOnePictureAndRunsItsHandler) {
    engine::Scene* scene = runScene();
    int taps = 0;
    engine::MenuItemImage* button = ImageButton("OkBt.png", [&] { ++taps; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalImageName(), "OkBt.png");
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    button->setPosition(engine::Vec2(300, 300));
    menu->addChild(button);
    scene->addChild(menu);
    EXPECT_TRUE(touchNode(button));
    EXPECT_EQ(taps, 1);
    // A disabled button must ignore the touch, so the count stays at 1; whether the touch itself
    // reports success does not matter here.
    button->setEnabled(false);
    touchNode(button);
    EXPECT_EQ(taps, 1);
}

}  // namespace
