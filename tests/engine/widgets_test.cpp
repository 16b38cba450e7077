/*
 * Checks the state of single widgets directly, without sending touches: which part of a progress
 * bar shows, which picture a sprite or button uses, how opacity passes down to children, and when
 * a button's callback runs. Expected sizes are read from the pictures themselves instead of being
 * written as numbers, so the tests do not depend on the dimensions of the artwork.
 */
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class WidgetsTest : public test::EngineTest {};

TEST_F(WidgetsTest, ProgressPercentageIsClampedAndTheBarGrowsFromItsMidpoint) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("HpBar.png"));
    ASSERT_NE(bar, nullptr);
    const Size size = bar->getContentSize();
    EXPECT_EQ(size, Sprite::create("HpBar.png")->getContentSize()) << "the bar is the size of its picture";
    EXPECT_GT(size.width, 0.0f);
    bar->setType(ProgressTimer::Type::BAR);
    // Lets the bar change along its width only, which is why the height is expected to stay full
    // in every case, even at 0 percent.
    bar->setBarChangeRate(Vec2(1, 0));

    struct Case {
        float set;
        float expected;
        Vec2 midpoint;
        bool reverse;
        float minX;  // of the shown part, in units of the width
        float maxX;
    };
    // With midpoint 0 the shown part starts at the left, so 50 gives 0 to 0.5; with midpoint 1 it
    // ends at the right, so 50 gives 1 - 0.5 = 0.5 to 1. Reversed, 25 hides 0 to 0.25 and shows
    // 0.25 to 1.
    const Case cases[] = {
        {50, 50, {0, 0}, false, 0.0f, 0.5f},    // player's bar: from the left end
        {50, 50, {1, 0}, false, 0.5f, 1.0f},    // enemy's bar: from the right end
        {150, 100, {0, 0}, false, 0.0f, 1.0f},  // clamped up
        {-20, 0, {0, 0}, false, 0.0f, 0.0f},    // clamped down
        {25, 25, {0, 0}, true, 0.25f, 1.0f},    // reversed: the other part shows
    };
    for (const Case& c : cases) {
        // One bar serves all cases, so each sets all three properties and nothing carries over
        // from the case before.
        bar->setMidpoint(c.midpoint);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.expected) << c.set;
        const Rect shown = bar->getVisibleRect();
        EXPECT_NEAR(shown.getMinX(), c.minX * size.width, 1e-3f) << c.set;
        EXPECT_NEAR(shown.getMaxX(), c.maxX * size.width, 1e-3f) << c.set;
        EXPECT_NEAR(shown.size.height, size.height, 1e-3f) << "only the width changes";
    }
}

TEST_F(WidgetsTest, SpritePictureCanBeReplacedByTextureOrFrame) {
    Sprite* sprite = Sprite::create("Victory.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getResourceName(), "Victory.png");
    EXPECT_EQ(sprite->getContentSize(), sprite->getTexture()->getContentSize());

    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("Hero_run_01.png");
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(sprite->getResourceName(), "Hero_run_01.png");
    EXPECT_EQ(sprite->getContentSize(), frame->getOriginalSize());

    sprite->setTexture("Defeat.png");
    // Setting a texture drops the frame set earlier, and the resource name follows whichever was
    // set last.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getResourceName(), "Defeat.png");

    EXPECT_EQ(Sprite::create(""), nullptr) << "no picture, no sprite";
}

TEST_F(WidgetsTest, ButtonShowsOnePictureForItsStateAndEachCanBeReplaced) {
    MenuItemImage* button = MenuItemImage::create("Map1.png", "Map1Sel.png", "Map1Off.png", [](Ref*) {});
    ASSERT_NE(button, nullptr);
    // Gives the name of the first visible picture in the order normal, selected, disabled, or an
    // empty string if none is visible. The cast requires all three images to be sprites.
    auto shown = [button] {
        for (Node* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
            if (image->isVisible()) return static_cast<Sprite*>(image)->getResourceName();
        return std::string();
    };
    EXPECT_EQ(shown(), "Map1.png");
    button->selected();
    EXPECT_EQ(shown(), "Map1Sel.png");
    button->unselected();
    button->setEnabled(false);
    EXPECT_EQ(shown(), "Map1Off.png");

    // The pictures are swapped while the button is disabled, so the new disabled one must show at
    // once, without a further change of state.
    button->setNormalImage(Sprite::create("Map2.png"));
    button->setSelectedImage(Sprite::create("Map2.png"));
    button->setDisabledImage(Sprite::create("Map2Off.png"));
    // One child for each of the three states; a replaced picture left attached would raise the
    // count.
    EXPECT_EQ(button->getChildrenCount(), 3u) << "old pictures are gone";
    EXPECT_EQ(shown(), "Map2Off.png");
    button->setEnabled(true);
    EXPECT_EQ(button->getNormalImageName(), "Map2.png");
    EXPECT_EQ(button->getContentSize(), button->getNormalImage()->getContentSize());

    EXPECT_EQ(MenuItemImage::create("", "", [](Ref*) {}), nullptr) << "a button needs its normal picture";
}

TEST_F(WidgetsTest, FadingAButtonOrItsMenuFadesThePictures) {
    Menu* menu = Menu::create();
    MenuItemImage* button = MenuItemImage::create("SkipBt.png", "SkipBt.png", [](Ref*) {});
    menu->addChild(button);
    Node* picture = button->getNormalImage();
    button->setOpacity(0);
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    button->setOpacity(255);
    // The button is back at 255, so the menu's 102 passes down unchanged: 102 * 255 / 255 = 102.
    menu->setOpacity(102);
    EXPECT_EQ(picture->getDisplayedOpacity(), 102);
    EXPECT_EQ(picture->getOpacity(), 255) << "its own value is untouched";

    Node* plain = Node::create();  // plain nodes keep their opacity to themselves
    Sprite* child = Sprite::create("Bg.png");
    plain->addChild(child);
    plain->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(WidgetsTest, ActivateRunsTheCallbackOnlyWhenEnabled) {
    int pressed = 0;
    MenuItemImage* button = MenuItemImage::create("OkBt.png", "OkBt.png", [&](Ref* sender) {
        EXPECT_NE(sender, nullptr);
        ++pressed;
    });
    button->activate();
    button->setEnabled(false);
    button->activate();
    // Of the two calls only the one made before disabling counts.
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace engine
