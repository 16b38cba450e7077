/*
 * Drives a PausePanel through its life against a simulated clock: built hidden, opened, closed,
 * and opened again after its offer has ended. The fixture supplies what a screen would, a running
 * scene, a menu for the buttons and the ButtonHolds that Pause is given to, and its button
 * handlers only count taps. Open and Close report through callbacks, so the tests count those
 * calls and read visibility between small advances of time. Two styles run through the same cases,
 * because the style decides whether Close resumes in the call or one step later.
 */
#include <gtest/gtest.h>

#include "support/ScreenTestSupport.h"

#include "common/ButtonHolds.h"
#include "common/PausePanel.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace {

// The design frame itself: offsets land at 667 + dx, 384 + dy.
class PausePanelTest : public engine::test::EngineTest {
  protected:
    // Starts a new scene each time, so it can be called again within one test. Build comes before
    // BuildButtons, and the menu gets the same z as the panel's own nodes.
    void build(const PausePanelStyle& style) {
        resumes = replays = homes = pauses = 0;
        screen = runScene();
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(engine::Vec2::ZERO);
        screen->addChild(menu, style.z);
        panel.Build(screen, style);
        panel.BuildButtons(menu, holds,
                           {[this] { ++resumes; }, [this] { ++replays; }, [this] { ++homes; }, [this] { ++pauses; }});
        // Pause is given to holds and shown by the fixture; the checks that it goes and comes back
        // start from this visible state.
        holds.Own(panel.Pause, true);
        panel.Pause->setVisible(true);
    }
    bool shown(const engine::Node* node) const { return node->isVisible(); }
    bool panelButtonsLive() const { return Live(panel.Resume) && Live(panel.Replay) && Live(panel.Home); }
    // Not the opposite of panelButtonsLive: with one button of three live both "all live" and
    // "none live" are false, so checks for switched-off buttons use this one.
    bool anyPanelButtonLive() const { return Live(panel.Resume) || Live(panel.Replay) || Live(panel.Home); }

    engine::Scene* screen = nullptr;
    ButtonHolds holds;
    PausePanel panel;
    int resumes = 0, replays = 0, homes = 0, pauses = 0;
};

PausePanelStyle BattleStyle() {
    PausePanelStyle style;
    style.z = 9999;
    style.pauseAt = {0, 300};
    style.pauseScale = 1.2f;
    return style;
}

// Places the pause button at 384 + 265 = 649. With resumeInCall false, Close leaves the `resumed`
// callback to the next step.
PausePanelStyle TeamStyle() {
    PausePanelStyle style;
    style.z = 89;
    style.pauseAt = {0, 265};
    style.pauseScale = 1.0f;
    style.resumeInCall = false;
    style.stopsRunningSteps = false;
    return style;
}

TEST_F(PausePanelTest, IsBuiltHiddenWhereItsStyleSaysWithItsButtonsOff) {
    struct Case {
        const char* what;
        PausePanelStyle style;
        engine::Vec2 pauseAt;
        float pauseScale;
    };
    const Case cases[] = {
        {"battle", BattleStyle(), {667, 684}, 1.2f},
        {"team battle", TeamStyle(), {667, 649}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The holds outlive each pass while build overwrites panel.Pause, so the old button has to
        // be forgotten while its pointer is still at hand.
        holds.Forget(panel.Pause);
        build(c.style);
        EXPECT_EQ(panel.Dim->getResourceName(), "BgBlack.png");
        EXPECT_EQ(panel.Dim->getOpacity(), 70);
        EXPECT_EQ(panel.Dim->getScaleY(), 20.0f);
        EXPECT_EQ(panel.Panel->getResourceName(), "BgMessage.png");
        EXPECT_EQ(panel.Panel->getPosition(), engine::Vec2(667, 374));
        EXPECT_EQ(panel.Panel->getScaleY(), 0.0f) << "flat until it opens";
        EXPECT_EQ(panel.Title->getString(), "Pause Game");
        EXPECT_EQ(panel.Title->getPosition(), engine::Vec2(667, 489));
        // The casts give the braced list a single element type; three pointers to different
        // classes would not deduce one.
        for (const engine::Node* node :
             {static_cast<const engine::Node*>(panel.Dim), static_cast<const engine::Node*>(panel.Panel),
              static_cast<const engine::Node*>(panel.Title)}) {
            EXPECT_FALSE(shown(node));
            EXPECT_EQ(node->getLocalZOrder(), c.style.z);
        }
        EXPECT_EQ(panel.Resume->getPosition(), engine::Vec2(467, 354));
        EXPECT_EQ(panel.Replay->getPosition(), engine::Vec2(667, 354));
        EXPECT_EQ(panel.Home->getPosition(), engine::Vec2(867, 354));
        EXPECT_EQ(panel.Resume->getNormalImageName(), "PauseBt.png");
        EXPECT_EQ(panel.Home->getScaleX(), 1.2f);
        EXPECT_FALSE(anyPanelButtonLive());
        EXPECT_EQ(panel.Pause->getPosition(), c.pauseAt);
        EXPECT_EQ(panel.Pause->getScaleX(), c.pauseScale);
    }
}

// Open: the panel grows for 0.2 s while the battle goes on, then the title
// and the three buttons show, the pause button goes and the screen freezes.
// Close: the three buttons act no more at once; the battle is put back in the
// call (battle) or in the closing's first step (team battle), and the panel
// has shrunk away 0.15 s later with the pause button back.
TEST_F(PausePanelTest, FreezesOnceGrownAndResumesWhereItsStyleSays) {
    struct Case {
        const char* what;
        PausePanelStyle style;
        int resumedInCall;  // `resumed` calls made by Close itself
    };
    const Case cases[] = {
        {"battle", BattleStyle(), 1},
        {"team battle", TeamStyle(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holds.Forget(panel.Pause);
        build(c.style);
        int frozen = 0, resumed = 0;
        panel.Open([&] { ++frozen; });
        EXPECT_TRUE(shown(panel.Dim));
        EXPECT_TRUE(shown(panel.Panel));
        // Stops at 0.18 s, just short of the 0.2 s growth; the next 0.04 s brings it to 0.22 s and
        // past the end, so the change is pinned between the two.
        advance(0.18f);
        EXPECT_EQ(frozen, 0) << "the battle goes on while the panel grows";
        EXPECT_FALSE(shown(panel.Title));
        EXPECT_FALSE(anyPanelButtonLive());
        EXPECT_TRUE(shown(panel.Pause));
        advance(0.04f);
        EXPECT_EQ(frozen, 1);
        EXPECT_NEAR(panel.Panel->getScaleX(), 1.0f, 1e-4);
        EXPECT_NEAR(panel.Panel->getScaleY(), 0.9f, 1e-4);
        EXPECT_TRUE(shown(panel.Title));
        EXPECT_TRUE(panelButtonsLive());
        EXPECT_FALSE(shown(panel.Pause));
        // The tap only raises a counter, so the panel is still open afterwards and the test calls
        // Close itself.
        ASSERT_TRUE(touchNode(panel.Replay));
        EXPECT_EQ(replays, 1);

        panel.Close([&] { ++resumed; });
        EXPECT_FALSE(anyPanelButtonLive()) << "a closing panel's buttons act no more";
        EXPECT_EQ(resumed, c.resumedInCall);
        // The title goes at the same moment as the battle resumes: already hidden when Close made
        // the call (1), still shown when the call is left to the next step (0).
        EXPECT_EQ(shown(panel.Title), c.resumedInCall == 0);
        // One step is enough for both styles to reach the same state; from here on the
        // expectations no longer depend on the case.
        step();
        EXPECT_EQ(resumed, 1);
        EXPECT_FALSE(shown(panel.Title));
        EXPECT_FALSE(shown(panel.Resume));
        EXPECT_TRUE(shown(panel.Pause));
        EXPECT_TRUE(shown(panel.Panel)) << "still shrinking";
        advance(0.16f);
        EXPECT_FALSE(shown(panel.Panel));
        EXPECT_FALSE(shown(panel.Dim));
        EXPECT_EQ(frozen, 1);
        EXPECT_EQ(resumed, 1);
    }
}

// Once the outcome is decided: a panel still opening opens no more, and a
// panel that closes brings no pause button back.
TEST_F(PausePanelTest, AnEndedOfferDropsAnOpeningAndKeepsThePauseButtonAway) {
    build(BattleStyle());
    int frozen = 0;
    panel.Open([&] { ++frozen; });
    // Halfway through the 0.2 s growth, so the freeze callback is still pending when the opening
    // is dropped.
    advance(0.1f);
    panel.EndPauseOffer();
    panel.Drop();
    EXPECT_FALSE(shown(panel.Pause));
    EXPECT_FALSE(shown(panel.Dim));
    EXPECT_FALSE(shown(panel.Panel));
    // Brings the total to 0.4 s, well past the moment the freeze would have come.
    advance(0.3f);
    EXPECT_EQ(frozen, 0) << "the dropped opening never froze the battle";
    EXPECT_FALSE(anyPanelButtonLive());

    // Open and Close are called without callbacks here, and the panel still runs its full course.
    // Only the pause button behaves differently after EndPauseOffer: it stays hidden once the
    // panel has shrunk.
    panel.Open();
    advance(0.25f);
    panel.Close();
    advance(0.2f);
    EXPECT_FALSE(shown(panel.Pause));
    EXPECT_FALSE(shown(panel.Panel));
}

}  // namespace
