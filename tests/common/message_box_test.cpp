#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenTestSupport.h"

#include "common/MessageBox.h"
#include "common/NotSaved.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace {

class MessageBoxTest : public engine::test::EngineTest {
  protected:
    // The design frame itself: offsets land at 667 + dx, 384 + dy.
    void SetUp() override {
        EngineTest::SetUp();
        screen = runScene();
        box.Build(
            screen, style, [this] { ++oks; }, [this] { ++cancels; });
    }
    void build(const MessageBoxStyle& s) {
        screen->removeAllChildren();
        style = s;
        box.Build(
            screen, style, [this] { ++oks; }, [this] { ++cancels; });
    }
    static bool shown(const engine::Node* n) { return n->isVisible(); }
    static bool live(const engine::MenuItem* b) { return Live(b); }

    engine::Scene* screen = nullptr;
    MessageBoxStyle style;
    MessageBox box;
    int oks = 0, cancels = 0;
};

TEST_F(MessageBoxTest, IsBuiltClosedWithTheStylesOrderAndLooks) {
    EXPECT_EQ(box.Menu->getLocalZOrder(), 1001);
    EXPECT_EQ(box.Dim->getLocalZOrder(), 100);
    EXPECT_EQ(box.Panel->getLocalZOrder(), 200);
    EXPECT_EQ(box.Ok->getLocalZOrder(), 100);
    EXPECT_EQ(box.Dim->getOpacity(), 120);
    EXPECT_EQ(box.Panel->getResourceName(), "BgMessage.png");
    EXPECT_EQ(box.Sign->getResourceName(), "Warning.png");
    EXPECT_EQ(box.Panel->getPosition(), engine::Vec2(667, 404));
    EXPECT_EQ(box.Sign->getPosition(), engine::Vec2(667, 539));
    EXPECT_EQ(box.Ok->getPosition(), engine::Vec2(567, 294));
    EXPECT_EQ(box.Cancel->getPosition(), engine::Vec2(767, 294));
    EXPECT_EQ(box.Line1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(box.Line1->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    for (const engine::Node* n : {(engine::Node*)box.Dim, (engine::Node*)box.Panel, (engine::Node*)box.Sign,
                                  (engine::Node*)box.Line1, (engine::Node*)box.Line2}) {
        EXPECT_FALSE(shown(n));
    }
    EXPECT_FALSE(live(box.Ok));
    EXPECT_FALSE(live(box.Cancel));
    EXPECT_FALSE(touchNode(box.Ok));

    MessageBoxStyle select;
    select.menuZ = 110;
    select.panelZ = 100;
    select.buttonZ = 0;
    select.dimOpacity = 60;
    build(select);
    EXPECT_EQ(box.Menu->getLocalZOrder(), 110);
    EXPECT_EQ(box.Line2->getLocalZOrder(), 100);
    EXPECT_EQ(box.Cancel->getLocalZOrder(), 0);
    EXPECT_EQ(box.Dim->getOpacity(), 60);
}

TEST_F(MessageBoxTest, OpensByGrowingThenShowsItsContents) {
    int shownCalls = 0;
    box.Open([&] { ++shownCalls; });
    EXPECT_TRUE(shown(box.Dim));
    EXPECT_TRUE(shown(box.Panel));
    advance(0.25f);
    EXPECT_FALSE(live(box.Ok));
    EXPECT_FALSE(shown(box.Line1));
    EXPECT_EQ(shownCalls, 0);
    advance(0.05f);
    EXPECT_NEAR(box.Panel->getScaleX(), 1.25f, 1e-4);
    EXPECT_NEAR(box.Panel->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(shown(box.Sign) && shown(box.Line1) && shown(box.Line2));
    EXPECT_TRUE(live(box.Ok) && live(box.Cancel));
    EXPECT_TRUE(touchNode(box.Ok));
    EXPECT_TRUE(touchNode(box.Cancel));
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(MessageBoxTest, ClosesAtOnceThenShrinksAndHides) {
    box.Open();
    advance(0.3f);
    int cleared = 0;
    int closed = 0;
    box.Close([&] { ++cleared; }, [&] { ++closed; });
    step();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(closed, 0) << "the end comes after the shrink";
    EXPECT_FALSE(shown(box.Sign) || shown(box.Line1) || shown(box.Line2));
    EXPECT_FALSE(live(box.Ok) || live(box.Cancel));
    EXPECT_TRUE(shown(box.Dim));
    advance(0.15f);
    EXPECT_FLOAT_EQ(box.Panel->getScaleX(), 0.0f);
    EXPECT_FALSE(shown(box.Dim));
    EXPECT_FALSE(shown(box.Panel));
    EXPECT_EQ(closed, 1);
}

TEST_F(MessageBoxTest, TheMapScreensBoxClearsInTheCloseCallItself) {
    build(MapScreenMessageStyle());
    // Hero selection's copy: its menu at 110, dim, plate, sign and lines at
    // 100, its buttons at 0 in the menu, a dim of 60, the plate grown to (1.1, 1).
    EXPECT_EQ(box.Menu->getLocalZOrder(), 110);
    for (const engine::Node* n : {(engine::Node*)box.Dim, (engine::Node*)box.Panel, (engine::Node*)box.Sign,
                                  (engine::Node*)box.Line1, (engine::Node*)box.Line2}) {
        EXPECT_EQ(n->getLocalZOrder(), 100);
    }
    EXPECT_EQ(box.Ok->getLocalZOrder(), 0);
    EXPECT_EQ(box.Dim->getOpacity(), 60);
    box.Open();
    advance(0.3f);
    EXPECT_NEAR(box.Panel->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(box.Panel->getScaleY(), 1.0f, 1e-4);
    box.Close();
    advance(0.2f);
    box.Open();
    advance(0.3f);
    ASSERT_TRUE(live(box.Ok));
    int cleared = 0;
    int closed = 0;
    box.Close([&] { ++cleared; }, [&] { ++closed; });
    EXPECT_EQ(cleared, 1) << "no frame has run yet";
    EXPECT_FALSE(shown(box.Sign) || shown(box.Line1) || shown(box.Line2));
    EXPECT_FALSE(live(box.Ok) || live(box.Cancel));
    EXPECT_TRUE(shown(box.Dim) && shown(box.Panel));
    advance(0.1f);
    EXPECT_EQ(closed, 0);
    advance(0.06f);
    EXPECT_FALSE(shown(box.Dim) || shown(box.Panel));
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(MessageBoxTest, AReopenDuringTheShrinkEndsOpen) {
    box.Open();
    advance(0.3f);
    int closed = 0;
    box.Close({}, [&] { ++closed; });
    advance(0.05f);
    box.Open();
    advance(0.3f);
    EXPECT_EQ(closed, 0) << "a close cut short never ends";
    EXPECT_TRUE(shown(box.Dim) && shown(box.Panel));
    EXPECT_TRUE(live(box.Ok));
}

// A dim the screen shares with its other pop-ups is the screen's to show and
// hide: the box builds it (hidden, at its depth and opacity) and its Open and
// Close leave it as the screen set it, whichever way round.
TEST_F(MessageBoxTest, ADimTheScreenShowsKeepsWhatTheScreenSetItTo) {
    MessageBoxStyle shared;
    shared.screenShowsDim = true;
    build(shared);
    ASSERT_NE(box.Dim, nullptr);
    EXPECT_FALSE(shown(box.Dim));
    EXPECT_EQ(box.Dim->getOpacity(), 120);
    box.Open();
    advance(0.3f);
    EXPECT_TRUE(shown(box.Panel));
    EXPECT_FALSE(shown(box.Dim)) << "Open leaves a hidden dim hidden";
    box.Dim->setVisible(true);
    box.Close();
    advance(0.2f);
    EXPECT_FALSE(shown(box.Panel));
    EXPECT_TRUE(shown(box.Dim)) << "the closing's end leaves a shown dim shown";
}

// A style that keeps the steps running on its panel: a close and a reopen
// started one after the other each run to their end (the close ends 0.15 s
// in, leaving the reopened box's dim and panel shown, and the opening still
// shows its contents 0.3 s in, over its panel); a style
// that shows only its first parts leaves the second line and Cancel as the
// screen left them.
TEST_F(MessageBoxTest, AStyleCanKeepTheRunningStepsAndShowOnlyTheFirstParts) {
    MessageBoxStyle keeping;
    keeping.stopsRunningSteps = false;
    keeping.showsEveryPart = false;
    build(keeping);
    box.Open();
    advance(0.3f);
    EXPECT_TRUE(live(box.Ok));
    EXPECT_TRUE(shown(box.Line1));
    EXPECT_FALSE(shown(box.Line2)) << "left to the screen";
    EXPECT_FALSE(live(box.Cancel));
    box.Cancel->setVisible(true);
    box.Cancel->setEnabled(true);
    int closed = 0, reopened = 0;
    box.Close({}, [&] { ++closed; });
    advance(0.05f);
    box.Open([&] { ++reopened; });
    advance(0.11f);
    EXPECT_EQ(closed, 1) << "the close ran to its end";
    EXPECT_TRUE(shown(box.Dim) && shown(box.Panel)) << "the reopened box keeps its dim and panel";
    advance(0.2f);  // 0.31 s after the reopen
    EXPECT_EQ(reopened, 1) << "and so did the opening";
    EXPECT_TRUE(live(box.Ok));
    EXPECT_TRUE(shown(box.Dim) && shown(box.Panel)) << "its contents show over its panel";
    EXPECT_FALSE(live(box.Cancel)) << "the close hid it; the opening shows it no more";
}

// Each layout places what it shows, whatever the one before it moved: the
// default box, and one drawn right of the middle (the side boxes of the hero
// and item screens), whose not-saved notice puts Ok under its own panel.
TEST_F(MessageBoxTest, LayoutsPlaceLinesAndButtons) {
    struct Case {
        MessageLayout layout;
        float line1Y;
        bool line2;
        float okX;
        bool cancel;
    };
    MessageBoxStyle side;
    side.panelAt = {130, 20};
    side.line1At = {140, 60};
    side.line2At = {140, -10};
    side.okAt = {40, -90};
    side.cancelAt = {245, -90};
    struct Row {
        const char* name;
        MessageBoxStyle style;
        float lineX, cancelX;
        std::vector<Case> cases;  // run in this order
    };
    const Row rows[] = {
        {"Default",
         MessageBoxStyle{},
         667,
         767,
         {{MessageLayout::Question, 444, true, 567, true},
          {MessageLayout::Notice, 409, false, 667, false},
          {MessageLayout::Question, 444, true, 567, true},
          {MessageLayout::NotSaved, 444, true, 667, false},
          {MessageLayout::VideoOffer, 409, false, 567, true},
          {MessageLayout::NotSaved, 444, true, 667, false},
          {MessageLayout::Question, 444, true, 567, true}}},
        {"RightOfTheMiddle",
         side,
         807,
         912,
         {{MessageLayout::NotSaved, 444, true, 797, false}, {MessageLayout::Question, 444, true, 707, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        build(row.style);
        box.Open();
        advance(0.3f);
        for (const Case& c : row.cases) {
            SCOPED_TRACE(static_cast<int>(c.layout));
            box.ApplyLayout(c.layout);
            EXPECT_FLOAT_EQ(box.Line1->getPositionY(), c.line1Y);
            if (c.line2) {
                EXPECT_FLOAT_EQ(box.Line1->getPositionX(), row.lineX);
                EXPECT_FLOAT_EQ(box.Line2->getPositionX(), row.lineX);
            }
            EXPECT_TRUE(shown(box.Line1));
            EXPECT_EQ(shown(box.Line2), c.line2);
            EXPECT_FLOAT_EQ(box.Ok->getPositionX(), c.okX);
            EXPECT_FLOAT_EQ(box.Ok->getPositionY(), 294);
            EXPECT_TRUE(live(box.Ok));
            EXPECT_EQ(live(box.Cancel), c.cancel);
            EXPECT_FLOAT_EQ(box.Cancel->getPositionX(), row.cancelX);
        }
    }
}

// The not-saved notice as every screen tells it: its two lines, its warning
// once with the music on (none with it off, or where a screen names none),
// then, once grown, Ok alone under the middle of the box; Ok only answers it.
TEST_F(MessageBoxTest, TheNotSavedNoticeReadsAndSoundsTheSameEverywhere) {
    struct Case {
        const char* name;
        NotSavedLook look;
        std::vector<std::string> played;
        const char* line2;
    };
    const Case cases[] = {
        {"MusicOn", NotSavedLook{true}, {kNotSavedSound}, kNotSavedLine2},
        {"MusicOff", NotSavedLook{false}, {}, kNotSavedLine2},
        {"OwnSoundAndLine",
         NotSavedLook{true, "Back.mp3", "The Item Was Not Kept."},
         {"Back.mp3"},
         "The Item Was Not Kept."},
        {"Silent", NotSavedLook{true, nullptr}, {}, kNotSavedLine2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(MessageBoxStyle{});
        audio().clear();
        int shownCalls = 0;
        // A question still open underneath: its Ok and Cancel go with the call.
        box.Open();
        advance(0.3f);
        ASSERT_TRUE(live(box.Cancel));
        ShowNotSaved(box, c.look, [&] { ++shownCalls; });
        EXPECT_EQ(audio().effectsPlayed(), c.played);
        EXPECT_EQ(box.Line1->getString(), kNotSavedLine1);
        EXPECT_EQ(box.Line2->getString(), c.line2);
        EXPECT_FALSE(live(box.Ok)) << "nothing to answer while it grows";
        advance(0.3f);
        EXPECT_EQ(shownCalls, 1);
        EXPECT_TRUE(shown(box.Line1));
        EXPECT_TRUE(shown(box.Line2));
        EXPECT_TRUE(live(box.Ok));
        EXPECT_FALSE(live(box.Cancel));
        EXPECT_FLOAT_EQ(box.Ok->getPositionX(), 667);
        ASSERT_TRUE(touchNode(box.Ok));
        EXPECT_EQ(oks, 1);
        oks = 0;
        box.Close();
        advance(0.2f);
    }
}

}  // namespace
