/*
 * Runs the tutorial overlay (dim, bar, target copy, hand and hint) through building, showing,
 * moving and closing. Build places the nodes from a layout in design units; the later calls
 * animate or move those same nodes, so the tests advance the clock and read opacity, scale and
 * text. The screen size differs from the design frame, so a missing or swapped scale factor shows
 * up as a wrong number. ButtonHolds is passed in wherever the real button behind the overlay may
 * have to be enabled.
 */
#include <gtest/gtest.h>

#include "common/TutorialHand.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "support/EngineTest.h"

namespace {

// A 1920 x 1080 screen: design unit dx lands at 960 + dx * 1920 / 1334.
class TutorialHandTest : public engine::test::EngineTest {
  protected:
    TutorialHandTest() : EngineTest(1920.0f, 1080.0f) {}
    // The two axes scale differently, about 1.439 across and 1.406 up: X(20) is 988.79, while
    // Y(50) is 610.31.
    static float X(float dx) { return 960.0f + dx * 1920.0f / 1334.0f; }
    static float Y(float dy) { return 540.0f + dy * 1080.0f / 768.0f; }
    static float SX(float s) { return s * 1920.0f / 1334.0f; }
    static float SY(float s) { return s * 1080.0f / 768.0f; }

    void SetUp() override {
        EngineTest::SetUp();
        screen = runScene();
        // The background goes in first as child 0, so the overlay's five nodes take places 1 to 5.
        screen->addChild(engine::Sprite::create("BgSceen.png"), 0);
        hand.Build(screen,
                   TutorialHandLayout{
                       {0, -250}, 1.0f, "MapBt.png", {0, 50}, 1.0f, {20, 20}, "WellCome! Tap Here To Begin Battle."});
    }
    engine::Scene* screen = nullptr;
    TutorialHand hand;
    ButtonHolds holds;
};

TEST_F(TutorialHandTest, BuildsFiveInvisibleNodesAboveTheScreensOwn) {
    const auto& children = screen->getChildren();
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children.at(1), hand.Dim);
    EXPECT_EQ(children.at(5), hand.Hint);
    // All share depth 0 with the background, so only the order of adding keeps the overlay on top.
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(children.at(i)->getLocalZOrder(), 0);

    EXPECT_EQ(hand.Dim->getResourceName(), "BgBlack.png");
    EXPECT_EQ(hand.Dim->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hand.Dim->getScaleY(), SY(20));
    EXPECT_FLOAT_EQ(hand.Bar->getPositionY(), Y(-250));
    // The bar is hidden by its zero height while staying fully opaque; the dim, target and hand
    // are hidden by zero opacity, and the hint by its visible flag.
    EXPECT_FLOAT_EQ(hand.Bar->getScaleY(), 0.0f);
    EXPECT_EQ(hand.Bar->getOpacity(), 255);
    EXPECT_EQ(hand.Target->getResourceName(), "MapBt.png");
    EXPECT_FLOAT_EQ(hand.Target->getPositionY(), Y(50));
    EXPECT_EQ(hand.Target->getOpacity(), 0);
    EXPECT_EQ(hand.Hand->getResourceName(), "HandTut.png");
    EXPECT_FLOAT_EQ(hand.Hand->getPositionX(), X(20));
    EXPECT_EQ(hand.Hand->getOpacity(), 0);
    EXPECT_FALSE(hand.Hint->isVisible());
    EXPECT_EQ(hand.Hint->getBMFontFilePath(), "fonts/GoldFont.fnt");
    EXPECT_EQ(hand.Hint->getTextAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(hand.Hint->getMaxLineWidth(), 1920.0f);
    EXPECT_FLOAT_EQ(hand.Hint->getScaleX(), SX(0.85f));
    EXPECT_FLOAT_EQ(hand.Hint->getScaleY(), SY(0.75f));
}

TEST_F(TutorialHandTest, MovesRunAtTheirTimes) {
    // The button is in no menu here, so the RefPtr is what keeps it alive. It starts disabled to
    // let the test see ShowTarget enable it.
    engine::RefPtr<engine::MenuItemImage> button = engine::MenuItemImage::create("MapBt.png", "MapBt.png", nullptr);
    button->setEnabled(false);
    hand.Dim->runAction(hand.DimInAction(0.4f));
    hand.Bar->runAction(hand.BarOutAction());
    advance(0.2f);
    EXPECT_NEAR(hand.Bar->getScaleY(), SY(1.4f), 1e-4);
    EXPECT_NEAR(hand.Bar->getScaleX(), SX(1.0f), 1e-4);
    advance(0.2f);
    EXPECT_EQ(hand.Dim->getOpacity(), TutorialHand::kDimOpacity);

    hand.ShowTarget(holds, button);
    EXPECT_TRUE(button->isEnabled());
    hand.ShowHand();
    hand.ShowHint("Hello there", 1.5f);
    EXPECT_TRUE(hand.Hint->isVisible());
    // Half of the 1.5 s typing time, so fewer than the 11 letters of the text may show yet.
    advance(0.75f);
    EXPECT_LT(hand.Hint->getDisplayedString().size(), 11u);
    advance(0.75f);
    EXPECT_EQ(hand.Hint->getDisplayedString(), "Hello there");
    EXPECT_EQ(hand.Target->getOpacity(), 255);
    EXPECT_NEAR(hand.Hand->getScaleX(), SX(1.3f), 1e-3);  // 1.5 s: 1.3, 1.5, then 1.3 again
    EXPECT_EQ(hand.Hand->getOpacity(), 255);
    // Each leg of the pulse lasts 0.5 s, so at 2.0 s the hand is back at its larger scale.
    advance(0.5f);
    EXPECT_NEAR(hand.Hand->getScaleX(), SX(1.5f), 1e-3);

    hand.ClearHint();
    EXPECT_FALSE(hand.Hint->isVisible());
    EXPECT_EQ(hand.Hint->getString(), "");
    EXPECT_EQ(hand.Hint->getLetterCount(), 0u);

    // Changes the picture and place of the existing nodes. The hand has to keep its running pulse,
    // since ShowHand is not called again.
    hand.MoveTarget("StoryBt.png", {-400, 110}, 1.0f, {-380, 80});
    EXPECT_EQ(hand.Target->getResourceName(), "StoryBt.png");
    EXPECT_FLOAT_EQ(hand.Target->getPositionX(), X(-400));
    EXPECT_FLOAT_EQ(hand.Hand->getPositionY(), Y(80));
    EXPECT_GT(hand.Hand->getNumberOfRunningActions(), 0u);  // the pulse goes on
}

// The end of a tour, begun while the dim and the bar are still opening: the
// screen is handed back once the bar has folded, and nothing of the overlay
// stays on it.
TEST_F(TutorialHandTest, CloseFoldsTheOverlayAwayThenHandsTheScreenBack) {
    hand.Dim->runAction(hand.DimInAction(1.0f));
    hand.Bar->runAction(hand.BarOutAction());
    // With no real button given, only the copy on the overlay is shown.
    hand.ShowTarget(holds, nullptr, 0.2f);
    hand.ShowHand(0.2f, true);
    hand.ShowHint("Hello there", 0.5f);
    advance(0.1f);
    int handedBack = 0;
    // The bar is checked inside the callback, because that is the moment the screen may start to
    // act again.
    hand.Close([&] {
        ++handedBack;
        EXPECT_NEAR(hand.Bar->getScaleY(), 0.0f, 1e-4) << "the bar has folded first";
    });
    // The hand-back must come between 0.15 s and 0.25 s after Close; until then the hint stays up.
    advance(0.15f);
    EXPECT_EQ(handedBack, 0);
    EXPECT_TRUE(hand.Hint->isVisible());
    advance(0.1f);
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(hand.Hint->isVisible());
    EXPECT_EQ(hand.Hint->getString(), "");
    advance(0.25f);
    EXPECT_EQ(hand.Target->getOpacity(), 0);
    EXPECT_EQ(hand.Hand->getOpacity(), 0);
    EXPECT_EQ(hand.Dim->getOpacity(), 0);
    // Waits beyond the 1.0 s the dim was first given. An opening action left running would raise
    // the opacity again by now.
    advance(1.0f);
    EXPECT_EQ(hand.Dim->getOpacity(), 0) << "the dim no longer opens";
    EXPECT_NEAR(hand.Bar->getScaleY(), 0.0f, 1e-4) << "the bar no longer opens";
    EXPECT_EQ(handedBack, 1);
}

TEST_F(TutorialHandTest, ALayoutCanSetTheDepthsAndLeaveOutTheTargetCopy) {
    // A node of its own starts without children, so the count below is the overlay's alone.
    engine::Node* layer = engine::Node::create();
    screen->addChild(layer, 1);
    TutorialHandLayout layout;
    layout.hintOffset = {0, 280};
    layout.withTarget = false;
    layout.handOffset = {20, 50};
    layout.dimZ = 100;
    layout.barZ = 150;
    layout.handZ = 160;
    // Equal to barZ on purpose: at the same depth the order of adding decides, and the hint must
    // come after the bar to be drawn over it.
    layout.hintZ = 150;
    TutorialHand overlay;
    ButtonHolds holds;
    overlay.Build(layer, layout);
    EXPECT_TRUE(overlay.IsBuilt());
    EXPECT_EQ(overlay.Target, nullptr);
    const auto& children = layer->getChildren();
    ASSERT_EQ(children.size(), 4u);
    // In drawing order: the hand, highest in the layout, comes last.
    const std::pair<engine::Node*, int> depths[] = {
        {overlay.Dim, 100}, {overlay.Bar, 150}, {overlay.Hint, 150}, {overlay.Hand, 160}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(children.at(i), depths[i].first) << i;
        EXPECT_EQ(children.at(i)->getLocalZOrder(), depths[i].second) << i;
    }

    engine::RefPtr<engine::MenuItemImage> button = engine::MenuItemImage::create("FightBt.png", "FightBt.png", nullptr);
    button->setEnabled(false);
    overlay.ShowTarget(holds, button);
    EXPECT_TRUE(button->isEnabled()) << "the real button is still handed over";
    // Without a target copy only the hand moves, and no copy is created: the layer still has four
    // children.
    overlay.MoveTarget("StoryBt.png", {-400, 110}, 1.0f, {-380, 80});
    EXPECT_FLOAT_EQ(overlay.Hand->getPositionY(), Y(80));
    EXPECT_EQ(layer->getChildren().size(), 4u);
}

// A screen may keep an overlay it never builds, so these calls have to cope with missing nodes.
// Close also drops its callback instead of calling it, so no hand-back can be expected from an
// unbuilt overlay.
TEST(TutorialHandUnbuiltTest, MovesOfAnUnbuiltOverlayDoNothing) {
    TutorialHand hand;
    EXPECT_FALSE(hand.IsBuilt());
    ButtonHolds holds;
    hand.ShowTarget(holds, nullptr);
    hand.ShowHand();
    hand.ShowHint("x", 1.0f);
    hand.MoveTarget("a.png", {}, 1.0f, {});
    hand.ClearHint();
    hand.Close([] { ADD_FAILURE() << "nothing to close"; });
}

}  // namespace
