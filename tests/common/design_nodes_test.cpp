/*
 * Checks that the node builders turn design figures into screen positions and scales, and return a
 * usable node whatever name they are given. A test starts a scene, reads the current DesignSize,
 * calls builders on the scene, and compares the nodes with what the frame's own Point, ScaleX and
 * ScaleY return, so the mapping itself is taken as given here. Buttons are built into a menu that
 * must exist first, and are tapped through touchNode to show that their handlers run. Later tests
 * repeat the calls with missing and empty names.
 */
#include <gtest/gtest.h>

#include "common/ButtonHolds.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/EngineTest.h"
#include "support/ScreenTestSupport.h"

namespace {

// One holder serves for both Hold and Release: the release has to name the holder that took the
// button.
constexpr ButtonHolds::Holder kBox{"box"};

// On a frame of another shape than the design frame, so each axis is seen
// to take its own ratio.
class DesignNodesTest : public engine::test::EngineTest {
  protected:
    // Against the 1334 x 768 design frame the ratios are 1600 / 1334, about 1.2, across and 720 /
    // 768 = 0.9375 up. One axis grows while the other shrinks, so a builder that swapped them or
    // used one for both would miss the expected values.
    DesignNodesTest() : EngineTest(1600.0f, 720.0f) {}
};

// The same two numbers are a point of the frame for the ...AtPoint builders
// and the plain Add..., and an offset from the frame's centre (667, 384) for
// the ...AtOffset ones: a line copied between the two kinds lands elsewhere.
TEST_F(DesignNodesTest, AnOffsetCountsFromTheFrameCentreAndAPointFromItsCorner) {
    using namespace design_nodes;
    engine::Scene* screen = runScene();
    const DesignSize frame = DesignSize::Current();

    // A zero offset is the frame's centre itself, so the sprite must land on design point (667,
    // 384).
    engine::Sprite* centred = AddSpriteAtOffset(screen, "BgMessage.png", 0, 0, 1.5f, 0.5f, 4);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->getPosition(), frame.Point(667, 384));
    EXPECT_FLOAT_EQ(centred->getScaleX(), frame.ScaleX(1.5f));
    EXPECT_EQ(centred->getLocalZOrder(), 4);

    // The offset is chosen to meet a round point: 667 - 567 = 100 and 384 + 316 = 700.
    engine::Label* label =
        AddLabelAtOffset(screen, "fonts/GoldFont.fnt", "Day 1", -567, 316, 0.8f, 0.7f, kMiddleLeft, 9);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), frame.Point(100, 700));
    EXPECT_EQ(label->getAnchorPoint(), kMiddleLeft);
    EXPECT_EQ(label->getLocalZOrder(), 9);

    // The label is moved three times, with each call replacing the last position. As a point, 100,
    // 700 is where it already stands; as an offset it becomes 667 + 100 = 767 and 384 + 700 =
    // 1084. That is above the 768 high frame, and the position is kept without being pulled back
    // inside.
    PlaceAtPoint(label, 100, 700);
    EXPECT_EQ(label->getPosition(), frame.Point(100, 700));
    PlaceAtOffset(label, 100, 700);
    EXPECT_EQ(label->getPosition(), frame.Point(767, 1084));
    // These coordinates must not go through the frame again: the ratios would stretch the 5 and
    // shrink the 6.
    PlaceOnScreen(label, engine::Vec2(5, 6));
    EXPECT_EQ(label->getPosition(), engine::Vec2(5, 6)) << "already in screen terms";
}

TEST_F(DesignNodesTest, BuildersPlaceAndScaleInDesignTermsAndAddAtTheirZ) {
    using namespace design_nodes;
    engine::Scene* screen = runScene();
    const DesignSize frame = DesignSize::Current();

    // The two scales differ so that their order counts: 0.5 becomes about 0.6 across and 2.0
    // becomes 1.875 up.
    engine::Sprite* sprite = AddSprite(screen, "BgMessage.png", 400, 200, 0.5f, 2.0f, 7);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), screen);
    EXPECT_EQ(sprite->getPosition(), frame.Point(400, 200));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), frame.ScaleX(0.5f));
    EXPECT_FLOAT_EQ(sprite->getScaleY(), frame.ScaleY(2.0f));
    EXPECT_EQ(sprite->getLocalZOrder(), 7);

    engine::Label* label = AddLabel(screen, "fonts/GoldFont.fnt", "Free Gift", 100, 700, 0.8f, 0.7f, kMiddleRight, 3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Free Gift");
    EXPECT_EQ(label->getBMFontFilePath(), "fonts/GoldFont.fnt");
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 0.0f);  // no width limit: one line
    EXPECT_EQ(label->getAnchorPoint(), kMiddleRight);
    EXPECT_EQ(label->getPosition(), frame.Point(100, 700));
    EXPECT_FLOAT_EQ(label->getScaleY(), frame.ScaleY(0.7f));
    EXPECT_EQ(label->getLocalZOrder(), 3);

    // A button's position is relative to its menu, so the menu has to sit at zero for the button's
    // mapped point to be its place on the screen as well.
    engine::Menu* menu = AddMenu(screen, 12);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(menu->getLocalZOrder(), 12);
    int taps = 0;
    // The handler captures the local counter by reference, so the button may only be tapped while
    // this test's frame is alive.
    engine::MenuItemImage* button = AddButton(menu, "OkBt.png", 667, 384, 1.0f, 1.0f, [&] { ++taps; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), menu);
    EXPECT_EQ(button->getNormalImageName(), "OkBt.png");
    EXPECT_EQ(button->getPosition(), frame.Point(667, 384));
    ASSERT_TRUE(touchNode(button));
    EXPECT_EQ(taps, 1);
    ButtonHolds holds;
    // Show(button, false) both hides the button and turns it off, so a tap on its place is not
    // taken.
    holds.Show(button, false);
    EXPECT_FALSE(button->isVisible() || button->isEnabled());
    EXPECT_FALSE(touchNode(button));
    // Hold comes before Show here to prove that showing doesn't undo a hold: the button becomes
    // visible but stays disabled until its holder releases it. Release then enables it without a
    // second Show.
    holds.Hold(kBox, {button});
    holds.Show(button, true);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled()) << "shown, but a box holds it";
    holds.Release(kBox);
    EXPECT_TRUE(Live(button));

    // After the position and the two scales come the percentage, 40, and the z order, 5. A change
    // rate of (1, 0) lets the percentage alter the bar's width alone, leaving its height full.
    engine::ProgressTimer* bar = AddFillBar(screen, "ExpBar.png", 190, 246, 0.55f, 0.9f, 40.0f, 5);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0)) << "fills from its left end";
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40.0f);
    EXPECT_EQ(bar->getPosition(), frame.Point(190, 246));
    EXPECT_FLOAT_EQ(bar->getScaleX(), frame.ScaleX(0.55f));
    EXPECT_FLOAT_EQ(bar->getScaleY(), frame.ScaleY(0.9f));
    EXPECT_EQ(bar->getLocalZOrder(), 5);
}

// A screen takes what a builder returns as built: a picture or font missing
// from the assets is drawn as a placeholder, so no builder hands back null and
// the node still sits where and how the screen put it.
TEST_F(DesignNodesTest, AMissingPictureOrFontStillGivesItsNodeDrawnAsAPlaceholder) {
    using namespace design_nodes;
    engine::Scene* screen = runScene();
    const DesignSize frame = DesignSize::Current();
    const std::string missing = "NoSuchPicture.png";

    engine::Sprite* sprite = AddSprite(screen, missing, 400, 200, 1, 1, 2);
    engine::Sprite* offset = AddSpriteAtOffset(screen, missing, 10, 20, 1, 1, 2);
    // The null checks are ASSERTs because the lines after them dereference the pointer; a failure
    // has to end the test there.
    for (engine::Sprite* s : {sprite, offset}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), screen);
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_TRUE(s->getTexture()->isPlaceholder());
    }
    // The placeholder doesn't disturb the placing: 667 + 10 = 677 and 384 + 20 = 404.
    EXPECT_EQ(offset->getPosition(), frame.Point(677, 404));

    engine::Menu* menu = AddMenu(screen, 1);
    int taps = 0;
    // This form takes a single scale before the handler, where the earlier button was given two.
    engine::MenuItemImage* button = AddButton(menu, missing, 667, 384, 1.0f, [&] { ++taps; });
    ASSERT_NE(button, nullptr);
    // The button hands out its face as a more general node, so a cast is needed to reach the
    // texture; null would mean the face is no sprite.
    auto* face = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->getTexture()->isPlaceholder());
    EXPECT_EQ(button->getPosition(), frame.Point(667, 384));
    ASSERT_TRUE(touchNode(button)) << "a placeholder button still takes its taps";
    EXPECT_EQ(taps, 1);

    const std::string font = "fonts/NoSuchFont.fnt";
    engine::Label* label = AddLabel(screen, font, "Free", 100, 700, 1, 1);
    engine::Label* offsetLabel = AddLabelAtOffset(screen, font, "Free", 0, 0, 1, 1);
    // The text survives without its font, and each of the four letters of "Free" takes one fixed
    // advance. Content size is measured before scaling, so the frame's ratios don't enter the
    // width.
    for (engine::Label* l : {label, offsetLabel}) {
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->isFontLoaded());
        EXPECT_EQ(l->getString(), "Free");
        EXPECT_EQ(l->getContentSize().width, 4 * engine::Label::kPlaceholderAdvance);
    }

    // The shadow bar takes no percentage, unlike the fill bar, but both must carry a placeholder
    // sprite under the screen.
    for (engine::ProgressTimer* bar :
         {AddFillBar(screen, missing, 190, 246, 1, 1, 40.0f), AddShadowBar(screen, missing, 190, 246, 1, 1)}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getParent(), screen);
        ASSERT_NE(bar->getSprite(), nullptr);
        EXPECT_TRUE(bar->getSprite()->getTexture()->isPlaceholder());
    }
}

// A name left empty by the screen's code is said once, naming the builder, and
// the node is still made, drawn as the missing picture or in the placeholder
// font, so the screen stands.
TEST_F(DesignNodesTest, AnEmptyNameIsLoggedAndDrawnAsTheMissingPicture) {
    using namespace design_nodes;
    engine::Scene* screen = runScene();
    // The recorder has to exist before the first builder runs, or the messages would be logged
    // with nothing listening. It is shared by the four checks below, which stay apart because each
    // looks for its own builder's name.
    engine::LogRecorder log;

    engine::Sprite* sprite = AddSprite(screen, "", 400, 200, 1, 1, 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), screen);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AddSprite was given no picture or font name"));

    engine::Menu* menu = AddMenu(screen, 1);
    int taps = 0;
    // Logging an error doesn't disable the button: it still takes the tap and runs its handler.
    engine::MenuItemImage* button = AddButton(menu, "", 667, 384, 1.0f, [&] { ++taps; });
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(touchNode(button));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AddButton was given no picture or font name"));

    engine::Label* label = AddLabel(screen, "", "Free", 100, 700, 1, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Free");
    EXPECT_FALSE(label->isFontLoaded());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AddLabel was given no picture or font name"));

    ASSERT_NE(AddFillBar(screen, "", 190, 246, 1, 1, 40.0f), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AddFillBar was given no picture or font name"));
}

}  // namespace
