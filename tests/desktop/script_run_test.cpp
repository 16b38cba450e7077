#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/EngineTest.h"

namespace desktop_test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A screen with a menu of buttons in several states and listeners that note
// every touch and key they hear.
class TitleLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TitleLayer)

    bool init() override {
        if (!Layer::init()) return false;
        auto* story = engine::MenuItemImage::create("StoryBt.png", "StoryBtOn.png", [this](engine::Ref* sender) {
            storyPresses.push_back(sender);
            if (endOnPress) engine::Director::getInstance()->end();
        });
        story->setPosition(300.0f, 400.0f);
        story_ = story;
        auto* hidden = engine::MenuItemImage::create("ShopBt.png", "", [this](engine::Ref*) { ++otherPresses; });
        hidden->setPosition(600.0f, 400.0f);
        hidden->setVisible(false);
        auto* disabled = engine::MenuItemImage::create("ArenaBt.png", "", [this](engine::Ref*) { ++otherPresses; });
        disabled->setPosition(900.0f, 400.0f);
        disabled->setEnabled(false);
        arena_ = disabled;
        auto* menu = engine::Menu::create(story, hidden, disabled);
        menu->setPosition(engine::Vec2::ZERO);
        addChild(menu, 1);

        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            events.push_back("began " + point(touch->getLocation()));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            events.push_back("moved " + point(touch->getLocation()));
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            events.push_back("ended " + point(touch->getLocation()));
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            events.push_back("key " + std::to_string(static_cast<int>(code)));
            // As the home menu does: the back key ends the game.
            if (endOnBack && code == engine::KeyCode::KEY_BACK) engine::Director::getInstance()->end();
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

    static std::string point(const engine::Vec2& p) {
        std::ostringstream text;
        text << p.x << "," << p.y;
        return text.str();
    }

    engine::MenuItem* story() const { return story_; }
    engine::MenuItem* arena() const { return arena_; }

    void update(float dt) override {
        if (onUpdate) onUpdate(dt);
    }
    std::function<void(float)> onUpdate;

    std::vector<engine::Ref*> storyPresses;
    int otherPresses = 0;
    bool endOnPress = false;
    bool endOnBack = false;
    std::vector<std::string> events;

  private:
    engine::MenuItem* story_ = nullptr;
    engine::MenuItem* arena_ = nullptr;
};

class ScriptRun : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer_ = TitleLayer::create();
        scene->addChild(layer_);
        runScene(scene);
    }

    // Runs the script's text headless; the error of the first failing line.
    desktop::ScriptError play(const std::string& text) {
        const desktop::ScriptResult parsed = desktop::parseScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error.message;
        desktop::FrameLoop loop(false);
        desktop::ScriptRunner runner(loop, out_);
        return runner.run(parsed.commands);
    }

    // A button of a second menu, drawn over the first, at that place in its
    // menu's drawing order; a press notes the button's number (the count of
    // buttons added before it) in pressed_.
    engine::MenuItem* addButton(const char* image, float x, float y, int z = 0) {
        if (!menu_) {
            menu_ = engine::Menu::create();
            menu_->setPosition(engine::Vec2::ZERO);
            layer_->addChild(menu_, 2);
        }
        const int number = added_++;
        auto* item =
            engine::MenuItemImage::create(image, "", [this, number](engine::Ref*) { pressed_.push_back(number); });
        item->setPosition(x, y);
        menu_->addChild(item, z);
        return item;
    }

    TitleLayer* layer_ = nullptr;
    std::ostringstream out_;
    std::vector<int> pressed_;

  private:
    engine::Menu* menu_ = nullptr;
    int added_ = 0;
};

TEST_F(ScriptRun, TapReachesTheItemCallbackThroughTheDispatcher) {
    const unsigned long framesBefore = director()->getTotalFrames();
    const desktop::ScriptError error = play("tap StoryBt.png\nwait 0.5\nscene\ndump\n");
    ASSERT_TRUE(error.message.empty()) << error.message;

    ASSERT_EQ(layer_->storyPresses.size(), 1u);
    EXPECT_EQ(layer_->storyPresses[0], layer_->story());
    // The menu swallowed the touch: the layer's own listener never heard it.
    EXPECT_TRUE(layer_->events.empty());
    EXPECT_EQ(director()->getTotalFrames() - framesBefore, 30u);

    const std::string printed = out_.str();
    EXPECT_EQ(printed.substr(0, printed.find('\n')), "desktop_test::TitleLayer");
    EXPECT_THAT(printed, HasSubstr("MenuItemImage"));
    EXPECT_THAT(printed, HasSubstr("image=StoryBt.png"));
    EXPECT_EQ(printed.substr(printed.find('\n') + 1), dump());
}

TEST_F(ScriptRun, TapThatFindsNothingNamesTheLineAndWhatCanBeTapped) {
    for (const char* image : {"ShopBt.png", "ArenaBt.png", "HomeBt.png"}) {
        out_.str("");
        const desktop::ScriptError error = play(std::string("wait 0\n\ntap ") + image);
        EXPECT_EQ(error.line, 3) << image;
        EXPECT_THAT(error.message, HasSubstr("no visible, enabled menu item shows '" + std::string(image) + "'"));
        EXPECT_THAT(error.message, HasSubstr("can be tapped now: StoryBt.png)"));
    }
    EXPECT_EQ(layer_->otherPresses, 0);
    EXPECT_TRUE(layer_->storyPresses.empty());
}

// The disabled button is enabled at a frame of the run; waitfor returns at the
// first frame it can be tapped, or fails when the seconds run out first.
TEST_F(ScriptRun, WaitForRunsUntilTheButtonCanBeTapped) {
    struct Case {
        const char* script;
        unsigned long frames;
        const char* error;
    };
    const Case cases[] = {
        {"waitfor StoryBt.png 0", 0, ""},
        {"waitfor ArenaBt.png 2", 30, ""},
        {"waitfor ArenaBt.png 0.25", 15, "no visible, enabled menu item showed 'ArenaBt.png' within 0.25 s"},
        {"waitfor ShopBt.png 1", 60, "no visible, enabled menu item showed 'ShopBt.png' within 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        layer_->arena()->setEnabled(false);
        unsigned long frames = 0;
        layer_->scheduleUpdate();
        layer_->onUpdate = [&](float) {
            if (++frames == 30) layer_->arena()->setEnabled(true);
        };
        const desktop::ScriptError error = play(c.script);
        EXPECT_EQ(frames, c.frames);
        EXPECT_THAT(error.message, HasSubstr(c.error));
        if (*c.error) {
            EXPECT_EQ(error.line, 1);
        }
    }
    EXPECT_EQ(layer_->otherPresses, 0) << "waiting taps nothing";
}

// What a finger cannot reach is neither pressed nor offered: a button faded
// to opacity 0 (which the menu's own hit test would still press), hidden,
// disabled or squeezed to nothing. A picture shown by several reachable
// buttons is listed once with their count, by tap and waitfor alike.
TEST_F(ScriptRun, OnlyWhatAFingerReachesIsTappedOrListed) {
    addButton("FadedBt.png", 300.0f, 200.0f)->setOpacity(0);
    addButton("SlotBt.png", 500.0f, 200.0f);
    addButton("FlatBt.png", 700.0f, 200.0f)->setScale(0.0f);
    addButton("SlotBt.png", 900.0f, 200.0f);
    const std::string listed = "(can be tapped now: StoryBt.png SlotBt.png (2))";
    struct Case {
        const char* script;
        std::string message;
    };
    const Case cases[] = {
        {"tap FadedBt.png", "tap: no visible, enabled menu item shows 'FadedBt.png' " + listed},
        {"tap FlatBt.png", "tap: no visible, enabled menu item shows 'FlatBt.png' " + listed},
        {"tap ShopBt.png", "tap: no visible, enabled menu item shows 'ShopBt.png' " + listed},
        {"waitfor FadedBt.png 0.5",
         "waitfor: no visible, enabled menu item showed 'FadedBt.png' within 0.5 s " + listed},
        {"waitfor ArenaBt.png 0", "waitfor: no visible, enabled menu item showed 'ArenaBt.png' within 0 s " + listed},
    };
    for (const Case& c : cases) {
        const desktop::ScriptError error = play(c.script);
        EXPECT_EQ(error.line, 1) << c.script;
        EXPECT_EQ(error.message, c.message) << c.script;
    }
    EXPECT_TRUE(pressed_.empty()) << "button " << pressed_.front() << " was pressed";
    EXPECT_EQ(layer_->otherPresses, 0);
}

// Four buttons of one picture, in two rows; the one drawn on top (the
// highest in its menu's drawing order) is none of the corners a reading
// order would start from. Within a row a button a fraction of a unit higher
// still counts as on that row.
TEST_F(ScriptRun, TapPicksAmongButtonsOfOnePictureByPlaceOrOnTop) {
    const int topLeft = 0, bottomRight = 1, topRight = 2, bottomLeft = 3;
    addButton("SlotBt.png", 300.0f, 500.0f);
    addButton("SlotBt.png", 700.0f, 200.0f);
    addButton("SlotBt.png", 900.0f, 500.4f);
    addButton("SlotBt.png", 100.0f, 200.0f, 1);
    addButton("SlotBt.png", 500.0f, 350.0f)->setOpacity(0);  // no place of its own
    struct Case {
        const char* script;
        int pressed;  // -1: none
        const char* error;
    };
    const Case cases[] = {
        {"tap SlotBt.png", bottomLeft, ""},
        {"tap SlotBt.png 1", topLeft, ""},
        {"tap SlotBt.png 2", topRight, ""},
        {"tap SlotBt.png 3", bottomLeft, ""},
        {"tap SlotBt.png 4", bottomRight, ""},
        {"tap SlotBt.png 5", -1,
         "tap: only 4 visible, enabled menu items show 'SlotBt.png', not 5 (can be tapped now: StoryBt.png "
         "SlotBt.png (4))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        pressed_.clear();
        const desktop::ScriptError error = play(c.script);
        EXPECT_EQ(error.message, c.error);
        if (c.pressed < 0) {
            EXPECT_TRUE(pressed_.empty());
        } else {
            EXPECT_THAT(pressed_, ElementsAre(c.pressed));
        }
    }
}

TEST_F(ScriptRun, TouchDragAndReleaseMoveOneFingerFrameByFrame) {
    const desktop::ScriptError error = play("touch 100 50\nrelease\ndrag 0 0 30 60 0.05\nwait 0.1\nrelease\n");
    ASSERT_TRUE(error.message.empty()) << error.message;
    EXPECT_THAT(layer_->events, ElementsAre("began 100,50", "ended 100,50", "began 0,0", "moved 10,20", "moved 20,40",
                                            "moved 30,60", "ended 30,60"));
}

TEST_F(ScriptRun, FingerMistakesAreErrorsOfTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"release", 1, "no finger is down"},
        {"touch 1 1\ntouch 2 2", 2, "a finger is already down"},
        {"touch 1 1\ndrag 1 1 2 2 0", 2, "a finger is already down"},
    };
    for (const Case& c : cases) {
        director()->getEventDispatcher()->touchCancelled(desktop::ScriptRunner::kHeldTouchId);
        const desktop::ScriptError error = play(c.script);
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_THAT(error.message, HasSubstr(c.message)) << c.script;
    }
}

TEST_F(ScriptRun, TapWhileAFingerIsHeldUsesASecondFinger) {
    const desktop::ScriptError error = play("touch 10 10\ntap StoryBt.png\nrelease");
    ASSERT_TRUE(error.message.empty()) << error.message;
    EXPECT_EQ(layer_->storyPresses.size(), 1u);
    EXPECT_THAT(layer_->events, ElementsAre("began 10,10", "ended 10,10"));
}

TEST_F(ScriptRun, BackPressesKeySix) {
    ASSERT_TRUE(play("back").message.empty());
    EXPECT_THAT(layer_->events, ElementsAre("key 6"));
}

TEST_F(ScriptRun, SettingsPrintsEveryStoredValue) {
    auto& settings = engine::SettingsStore::getInstance();
    ASSERT_TRUE(settings.setIntegerForKey("kUserGold", 250));
    ASSERT_TRUE(settings.setBoolForKey("kUserMusic", true));
    ASSERT_TRUE(settings.setStringForKey("kUserName", "Ria"));
    ASSERT_TRUE(play("settings").message.empty());
    EXPECT_EQ(out_.str(),
              "kUserGold (int) = 250\n"
              "kUserMusic (bool) = true\n"
              "kUserName (string) = Ria\n");
}

TEST_F(ScriptRun, LinesAfterTheGameEndedAreNotRun) {
    layer_->endOnPress = true;
    // The game ends at the next frame, during the wait.
    const desktop::ScriptError error = play("tap StoryBt.png\nwait 1\nscene\n");
    EXPECT_EQ(error.line, 3);
    EXPECT_THAT(error.message, HasSubstr("the game has ended"));
    EXPECT_TRUE(out_.str().empty());
}

// The back key that ends the game (on the home menu) ends it before the next
// line is read: that line is refused, not run on a game that is over.
TEST_F(ScriptRun, TheBackKeyThatEndsTheGameEndsItBeforeTheNextLine) {
    layer_->endOnBack = true;
    // The ended game frees its scene: the test keeps the layer to read it.
    const engine::RefPtr<TitleLayer> layer = layer_;
    const unsigned long framesBefore = director()->getTotalFrames();
    const desktop::ScriptError error = play("back\nscene\ntap StoryBt.png\n");
    EXPECT_EQ(error.line, 2);
    EXPECT_THAT(error.message, HasSubstr("the game has ended; this line and the ones after it were not run"));
    EXPECT_TRUE(out_.str().empty()) << out_.str();
    EXPECT_TRUE(layer->storyPresses.empty());
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getTotalFrames() - framesBefore, 1u) << "one frame ends the game";
}

TEST_F(ScriptRun, ScreenshotIsRefusedWithoutTheWindow) {
    const desktop::ScriptError checked =
        desktop::checkHeadlessScript(desktop::parseScript("wait 1\nscreenshot a.png\n").commands);
    EXPECT_EQ(checked.line, 2);
    EXPECT_THAT(checked.message, HasSubstr("needs the window"));
    // And when it slips through, the run refuses it too.
    const desktop::ScriptError error = play("screenshot a.png");
    EXPECT_THAT(error.message, HasSubstr("needs the window"));
}

}  // namespace desktop_test
