/*
 * Drives touches and key releases through the engine's event dispatcher and checks who hears them,
 * in which order, and which buttons fire. The fixture's layers and buttons push a name into one
 * shared list, so comparing the whole list shows both who heard a touch and that the others stayed
 * silent. A test has to start a scene before it uses the fixture's helpers, because they attach
 * nodes to the running one. Whole taps go through touch() or touchNode(); tests that change
 * something while a finger is down call the dispatcher's began, moved and ended steps themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class TouchTest : public test::EngineTest {
  protected:
    // A screen layer with a swallowing touch listener that records its name
    // when it hears a touch; in the scene unless another parent is given.
    Layer* addListeningLayer(int z, const std::string& name = "layer", Node* parent = nullptr) {
        Layer* layer = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The name is captured by value because the parameter may refer to a temporary, such as
        // the default argument, that is gone before a touch arrives. Returning true claims the
        // touch, and with swallowing switched on that keeps listeners further down from hearing
        // it.
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        (parent != nullptr ? parent : runningScene())->addChild(layer, z);
        return layer;
    }

    // The picture's name is also what the button records when pressed, so two buttons in one test
    // need different pictures to be told apart.
    MenuItemImage* addButton(Menu* menu, const std::string& picture, const Vec2& at) {
        MenuItemImage* item =
            MenuItemImage::create(picture, picture, picture, [this, picture](Ref*) { heard.push_back(picture); });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }

    // With the menu at the origin, a button's position can be used directly as the point to touch:
    // a button put at (300, 300) is hit by touch(Vec2(300, 300)).
    Menu* addMenu(int z) {
        Menu* menu = Menu::create();
        menu->setPosition(Vec2::ZERO);
        runningScene()->addChild(menu, z);
        return menu;
    }

    // Names in the order they were heard. Tests that loop over cases clear it for each case, so
    // that a name from one cannot satisfy or spoil the next.
    std::vector<std::string> heard;
};

TEST_F(TouchTest, MenuAboveASwallowingLayerGetsTheTouchFirst) {
    runScene();
    addListeningLayer(0);
    Menu* menu = addMenu(10);
    MenuItemImage* ok = addButton(menu, "OkBt.png", Vec2(400, 300));

    EXPECT_TRUE(touchNode(ok));
    EXPECT_EQ(heard, (std::vector<std::string>{"OkBt.png"})) << "the menu swallowed it";

    // The second tap shows that the layer does listen, so its silence during the first one came
    // from the menu above it.
    heard.clear();
    EXPECT_TRUE(touch(Vec2(1000, 700)));  // no button there
    EXPECT_EQ(heard, (std::vector<std::string>{"layer"}));
}

// The reverse of the case above: with the menu at 0 and the layer at 10, a tap aimed at the button
// is swallowed by the layer and the button's callback does not run.
TEST_F(TouchTest, LayerDrawnAboveTheMenuTakesTheTouch) {
    runScene();
    Menu* menu = addMenu(0);
    MenuItemImage* ok = addButton(menu, "OkBt.png", Vec2(400, 300));
    addListeningLayer(10);
    touchNode(ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer"}));
}

// The dispatcher hits by box whatever the opacity, as the platform does; what
// a player can reach (IsReachable, the script driver's and the tests' rule)
// also needs the button to be seen.
TEST_F(TouchTest, OnlyVisibleEnabledItemsAreHitAndOnlySeenOnesAreReachable) {
    // Whether the callback runs (pressed) and what IsReachable answers (reachable) are separate
    // columns because they differ for a transparent button.
    struct Case {
        const char* what;
        bool visible;
        bool enabled;
        uint8_t opacity;
        bool menuVisible;
        bool menuEnabled;
        float scale;
        bool pressed;
        bool reachable;
    };
    // In the transparent row, opacity 0 gives reachable false but pressed true, so the list must
    // hold Bt.png. Where pressed is false the touch falls through to the layer at 0, and the list
    // must hold layer instead.
    const Case cases[] = {
        {"plain", true, true, 255, true, true, 1, true, true},
        {"transparent is hit but not reachable", true, true, 0, true, true, 1, true, false},
        {"hidden", false, true, 255, true, true, 1, false, false},
        {"disabled", true, false, 255, true, true, 1, false, false},
        {"hidden menu", true, true, 255, false, true, 1, false, false},
        {"disabled menu", true, true, 255, true, false, 1, false, false},
        {"squeezed to nothing", true, true, 255, true, true, 0, false, false},
    };
    runScene();
    for (const Case& c : cases) {
        // Nodes left from the row before would hear the touch too, so each row starts with an
        // empty scene and an empty list.
        runningScene()->removeAllChildren();
        heard.clear();
        addListeningLayer(0);
        Menu* menu = addMenu(10);
        MenuItemImage* item = addButton(menu, "Bt.png", Vec2(300, 300));
        item->setVisible(c.visible);
        item->setEnabled(c.enabled);
        item->setOpacity(c.opacity);
        item->setScale(c.scale);
        menu->setVisible(c.menuVisible);
        menu->setEnabled(c.menuEnabled);
        EXPECT_EQ(IsReachable(*item), c.reachable) << c.what;
        touch(Vec2(300, 300));
        const std::vector<std::string> expected{c.pressed ? "Bt.png" : "layer"};
        EXPECT_EQ(heard, expected) << c.what;
    }
}

TEST_F(TouchTest, AButtonUnderAFadedOutParentIsNotReachable) {
    runScene();
    Node* panel = Node::create();
    // Needed for the panel's opacity to reach the button, since a plain node otherwise keeps its
    // opacity to itself.
    panel->setCascadeOpacityEnabled(true);
    runningScene()->addChild(panel);
    Menu* menu = addMenu(0);
    // addMenu has already attached the menu to the scene, and a node has one parent at a time, so
    // it is detached before it goes under the panel.
    menu->removeFromParent();
    panel->addChild(menu);
    MenuItemImage* item = addButton(menu, "Bt.png", Vec2(300, 300));
    EXPECT_TRUE(IsReachable(*item));
    panel->setOpacity(0);
    EXPECT_FALSE(IsReachable(*item));
    // Opacity goes back to full first, so that the last check depends on the panel's visibility
    // alone.
    panel->setOpacity(255);
    panel->setVisible(false);
    EXPECT_FALSE(IsReachable(*item));
}

TEST_F(TouchTest, TopItemWinsWhereButtonsOverlap) {
    runScene();
    Menu* menu = addMenu(0);
    addButton(menu, "Under.png", Vec2(300, 300));
    // The centres are only 10 units apart and both buttons share one menu, so the order of adding
    // decides which is on top: the later one.
    MenuItemImage* over = addButton(menu, "Over.png", Vec2(310, 300));
    touchNode(over);
    EXPECT_EQ(heard, (std::vector<std::string>{"Over.png"}));
}

TEST_F(TouchTest, ButtonSqueezedToNothingCannotBeHit) {
    runScene();
    addListeningLayer(0);
    Menu* menu = addMenu(10);
    MenuItemImage* item = addButton(menu, "F.png", Vec2(300, 300));
    item->setScale(0.0f);
    touch(Vec2(300, 300));
    EXPECT_EQ(heard, (std::vector<std::string>{"layer"}));
}

TEST_F(TouchTest, SpritesNeverSwallow) {
    runScene();
    addListeningLayer(0);
    Sprite* cover = Sprite::create("BgBlack.png");
    cover->setPosition(400, 300);
    // Enlarged and placed at 100, the sprite lies over the layer at the touched point. It has no
    // listener, so being drawn on top does not stop the touch.
    cover->setScale(20);
    runningScene()->addChild(cover, 100);
    touchNode(cover);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer"}));
}

TEST_F(TouchTest, PressIsCancelledByMovingOffAndDisabledMidTouch) {
    runScene();
    Menu* menu = addMenu(0);
    MenuItemImage* item = addButton(menu, "Bt.png", Vec2(300, 300));
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Half the content size is the middle of the item in its own space; the dispatcher takes world
    // points, hence the conversion.
    const Vec2 centre =
        item->convertToWorldSpace(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));

    dispatcher->touchBegan(centre);
    EXPECT_TRUE(item->isSelected());
    // The point is far outside the button at (300, 300), so the press is dropped during the move,
    // before the finger lifts.
    dispatcher->touchMoved(Vec2(1300, 10));
    EXPECT_FALSE(item->isSelected());
    dispatcher->touchEnded(Vec2(1300, 10));
    EXPECT_TRUE(heard.empty());

    // A second press, this time ended on the button itself, so only the disabling in between can
    // keep the callback from running.
    dispatcher->touchBegan(centre);
    item->setEnabled(false);
    dispatcher->touchEnded(centre);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, AListenerOnAHiddenNodeHearsNothingAndTheNodeBelowGetsTheTouch) {
    struct Case {
        const char* what;
        bool layerVisible;
        bool parentVisible;
    };
    const Case cases[] = {{"the node hidden", false, true}, {"its parent hidden", true, false}};
    runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runningScene()->removeAllChildren();
        heard.clear();
        Layer* below = addListeningLayer(0);
        Node* parent = Node::create();
        // The parent sits at 10, which puts the layer inside it above the one at 0 even though
        // both layers are added with z 0. If hiding had no effect, the upper layer would hear the
        // touch first.
        runningScene()->addChild(parent, 10);
        Layer* above = addListeningLayer(0, "hidden", parent);
        above->setVisible(c.layerVisible);
        parent->setVisible(c.parentVisible);
        EXPECT_TRUE(touch(Vec2(500, 400)));
        EXPECT_EQ(heard, (std::vector<std::string>{"layer"}));
        ASSERT_TRUE(below->isVisible());
    }
}

TEST_F(TouchTest, AnItemHiddenOrDisabledWhileTheFingerIsDownDoesNotFire) {
    struct Case {
        const char* what;
        // Runs between the began and ended steps, while the menu is tracking the item.
        std::function<void(Menu*, MenuItem*)> change;
    };
    const Case cases[] = {
        {"item hidden", [](Menu*, MenuItem* item) { item->setVisible(false); }},
        {"item disabled", [](Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"its menu hidden", [](Menu* menu, MenuItem*) { menu->setVisible(false); }},
        {"its menu disabled", [](Menu* menu, MenuItem*) { menu->setEnabled(false); }},
        // A page turned by another finger: the button is elsewhere now.
        {"item moved from under the finger", [](Menu*, MenuItem* item) { item->setPosition(Vec2(900, 600)); }},
        {"another item put over it", [this](Menu* menu, MenuItem*) { addButton(menu, "Over.png", Vec2(300, 300)); }},
    };
    runScene();
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runningScene()->removeAllChildren();
        heard.clear();
        Menu* menu = addMenu(0);
        MenuItemImage* item = addButton(menu, "Bt.png", Vec2(300, 300));
        const Vec2 centre =
            item->convertToWorldSpace(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
        // If the press were not claimed here, the list would stay empty anyway and the case would
        // prove nothing, so the test stops.
        ASSERT_TRUE(dispatcher->touchBegan(centre));
        c.change(menu, item);
        dispatcher->touchEnded(centre);
        // The message is built only when the expectation fails, that is when the list has an
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(heard.empty()) << heard.front();
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(TouchTest, ASecondFingerOnATrackingMenuIsNotClaimedAndTheFirstStillPresses) {
    runScene();
    Menu* menu = addMenu(0);
    MenuItemImage* first = addButton(menu, "First.png", Vec2(300, 300));
    MenuItemImage* second = addButton(menu, "Second.png", Vec2(700, 300));
    auto centreOf = [](const Node* node) {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    };
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Both lifting orders are tried on the same menu. In the first round the calls are began 0,
    // began 1, ended 1, ended 0; in the second the last two swap. Either way only First.png may
    // fire, so lifting finger 1 must neither press its own button nor end the press of finger 0.
    for (bool secondLiftsFirst : {true, false}) {
        SCOPED_TRACE(secondLiftsFirst ? "second finger lifted first" : "first finger lifted first");
        heard.clear();
        ASSERT_TRUE(dispatcher->touchBegan(centreOf(first), 0));
        EXPECT_FALSE(dispatcher->touchBegan(centreOf(second), 1));
        EXPECT_FALSE(second->isSelected());
        if (secondLiftsFirst) dispatcher->touchEnded(centreOf(second), 1);
        dispatcher->touchEnded(centreOf(first), 0);
        if (!secondLiftsFirst) dispatcher->touchEnded(centreOf(second), 1);
        EXPECT_EQ(heard, (std::vector<std::string>{"First.png"}));
    }
}

TEST_F(TouchTest, ListenersOfRemovedNodesHearNothing) {
    runScene();
    Layer* layer = addListeningLayer(0);
    // Keeps the layer alive after it leaves the scene, so the silence comes from the removal and
    // not from the layer being destroyed. The release at the end balances it.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(touch(Vec2(10, 10)));
    EXPECT_TRUE(heard.empty());
    layer->release();
}

TEST_F(TouchTest, BackKeyReachesKeyboardListeners) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<int> codes;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { codes.push_back(static_cast<int>(code)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    pressBack();
    // The key is compared by its number, so renumbering KeyCode would make this fail.
    EXPECT_EQ(codes, (std::vector<int>{6}));
}

TEST_F(TouchTest, CallbackMayReplaceItsOwnMenuSafely) {
    runScene();
    Menu* menu = addMenu(0);
    // The callback removes the menu, and with it the button whose callback is still running, so
    // the dispatcher and the menu must get through the rest of the touch without relying on the
    // scene to keep them alive.
    MenuItemImage* item = MenuItemImage::create("Bt.png", "", [&](Ref*) { runningScene()->removeAllChildren(); });
    item->setPosition(200, 200);
    menu->addChild(item);
    touchNode(item);  // ASan would catch a use after free here
    EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
}

TEST_F(TouchTest, FixedPrioritiesHearAroundTheSceneGraphAndEachListenerIsAddedOnce) {
    runScene();
    addListeningLayer(0);  // swallows what it hears
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Makes a listener that records its name but returns false, so the touch goes on to whoever is
    // next.
    const auto listening = [this](const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return false;
        };
        return listener;
    };
    EventListenerTouchOneByOne* first = listening("first");
    EventListenerTouchOneByOne* zero = listening("zero");
    // Taken after the layer was added, so its listener is already counted. Of the four calls below
    // only the first may add one: the next two offer the same listener again, and priority 0 is
    // refused.
    const size_t before = dispatcher->getListenerCount();
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    dispatcher->addEventListenerWithFixedPriority(first, -2);                   // already added
    dispatcher->addEventListenerWithSceneGraphPriority(first, runningScene());  // already added
    dispatcher->addEventListenerWithFixedPriority(zero, 0);                     // the scene-graph band
    EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
    EXPECT_TRUE(first->isRegistered());
    EXPECT_FALSE(zero->isRegistered());

    EXPECT_TRUE(touch(Vec2(1000, 700)));
    // Priority -1 comes before the scene graph, so first is heard before the layer, and only once
    // despite being offered three times.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "layer"}));
}

// Two taps in one frame: the first one's door asks for the next scene, and
// until the change is made the leaving scene hears no tap, move or key; a
// scene that holds its input is as deaf, and hears again once it lets go.
enum class Leave { Replace, Push, End, Hold };

class LeavingSceneTest : public TouchTest, public ::testing::WithParamInterface<Leave> {
  protected:
    // Called from inside the door's callback, so the tap that triggers it is still being handled.
    // Hold differs from the others in that the same scene stays and can be given its input back.
    void leave() {
        switch (GetParam()) {
            case Leave::Replace:
                director()->replaceScene(Scene::create());
                break;
            case Leave::Push:
                director()->pushScene(Scene::create());
                break;
            case Leave::End:
                director()->end();
                break;
            case Leave::Hold:
                runningScene()->holdInput(true);
                break;
        }
    }
};

TEST_P(LeavingSceneTest, HearsNothingMore) {
    runScene();
    addListeningLayer(0);
    Menu* menu = addMenu(10);
    MenuItemImage* door = addButton(menu, "DoorBt.png", Vec2(200, 200));
    MenuItemImage* write = addButton(menu, "WriteBt.png", Vec2(600, 200));
    std::vector<int> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&keys](KeyCode code, Event*) { keys.push_back(static_cast<int>(code)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, runningScene());
    // Replaces the callback that addButton set, so the name has to be recorded here by hand.
    door->setCallback([this](Ref*) {
        heard.push_back("DoorBt.png");
        leave();
    });

    EXPECT_TRUE(touchNode(door));
    EXPECT_FALSE(touchNode(write)) << "a button of the leaving scene claimed a tap";
    EXPECT_FALSE(touch(Vec2(1000, 700))) << "a layer of the leaving scene claimed a tap";
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"DoorBt.png"}));
    EXPECT_TRUE(keys.empty());
    // Only a held scene is still there to hear again. The write button then fires, which shows
    // that its earlier silence came from the hold.
    if (GetParam() == Leave::Hold) {
        runningScene()->holdInput(false);
        EXPECT_TRUE(touchNode(write));
        EXPECT_EQ(heard, (std::vector<std::string>{"DoorBt.png", "WriteBt.png"}));
    }
}

// Runs the test body once for each way of leaving; a new value in Leave needs a case in leave()
// and an entry here.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingSceneTest,
                         ::testing::Values(Leave::Replace, Leave::Push, Leave::End, Leave::Hold));

// A finger put down before the door is not lifted onto the leaving scene:
// the press it began does not fire.
TEST_F(TouchTest, AFingerDownBeforeADoorDoesNotPressOnTheLeavingScene) {
    runScene();
    Menu* menu = addMenu(10);
    MenuItemImage* write = addButton(menu, "WriteBt.png", Vec2(600, 200));
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // The position is given in the space of the button's parent, so the parent converts it; the
    // button's own conversion would apply the position a second time.
    const Vec2 at = write->getParent()->convertToWorldSpace(write->getPosition());
    ASSERT_TRUE(dispatcher->touchBegan(at, 1));
    // The change is only asked for here, so the finger lifts while the old scene is still in
    // place.
    director()->replaceScene(Scene::create());
    dispatcher->touchEnded(at, 1);
    EXPECT_TRUE(heard.empty());
    step();
    // Once the frame has run, finger 1 must not be left marked as down.
    EXPECT_FALSE(dispatcher->isTouchActive(1));
}

}  // namespace
}  // namespace engine
