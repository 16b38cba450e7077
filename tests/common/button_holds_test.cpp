#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/TutorialHand.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

constexpr ButtonHolds::Holder kLesson{"lesson"};
constexpr ButtonHolds::Holder kBox{"box"};
constexpr ButtonHolds::Holder kPause{"pause"};
constexpr ButtonHolds::Holder kEntrance{"entrance"};
constexpr ButtonHolds::Holder kPress{"press"};
constexpr ButtonHolds::Holder kAttack{"attack"};

// A holder is named once, as a constant: a text where a holder is asked for
// does not compile, so a misspelt holder cannot become a hold that nothing
// ever releases.
template <typename Name>
concept HoldsByName = requires(ButtonHolds& holds, Name name) {
    holds.Hold(name, ButtonHolds::Buttons{});
};
template <typename Name>
concept BoxHoldsByName = requires(Name name) {
    BoxHold{nullptr, name, true, {}};
};
template <typename Name>
concept LessonHoldsByName = requires(TutorialHand& hand, ButtonHolds& holds, Name name) {
    hand.ShowTarget(holds, nullptr, 0.8f, name);
};
static_assert(!std::is_convertible_v<const char*, ButtonHolds::Holder>);
static_assert(!std::is_convertible_v<std::string, ButtonHolds::Holder>);
static_assert(!std::is_constructible_v<ButtonHolds::Holder, std::string>);
static_assert(!HoldsByName<const char*> && !HoldsByName<std::string> && HoldsByName<ButtonHolds::Holder>);
static_assert(!BoxHoldsByName<const char*> && BoxHoldsByName<ButtonHolds::Holder>);
static_assert(!LessonHoldsByName<const char*> && LessonHoldsByName<ButtonHolds::Holder>);
// Holders are told apart by name alone, and the shared pieces' defaults are
// the names the screens' logs show.
static_assert(ButtonHolds::Holder{"box"} == kMessageBoxHold && kTutorialHandHold == kLesson && !(kBox == kLesson));

class ButtonHoldsTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = runScene();
        menu = engine::Menu::create();
        menu->setPosition(engine::Vec2::ZERO);
        screen->addChild(menu);
        for (int i = 0; i < 3; ++i) {
            auto* button = engine::MenuItemImage::create("Bt.png", "Bt.png", "Bt.png",
                                                         [this, i](engine::Ref*) { pressed.push_back(i); });
            button->setPosition(engine::Vec2(200.0f + 300.0f * i, 300));
            menu->addChild(button);
            buttons.push_back(button);
        }
    }
    // Which of the three a tap on each presses.
    std::vector<int> tapAll() {
        pressed.clear();
        for (engine::MenuItem* button : buttons) touchNode(button);
        return pressed;
    }

    engine::Scene* screen = nullptr;
    engine::Menu* menu = nullptr;
    std::vector<engine::MenuItem*> buttons;
    std::vector<int> pressed;
    ButtonHolds holds;
};

// Holders ending in any order: a button comes back only when the last one
// that holds it lets go, and a release never opens what its own state shuts.
TEST_F(ButtonHoldsTest, AButtonIsLiveOnlyWhenItsOwnStateAllowsAndNoHolderHoldsIt) {
    engine::MenuItem* a = buttons[0];
    engine::MenuItem* b = buttons[1];
    engine::MenuItem* c = buttons[2];
    holds.Own({a, b, c}, true);
    holds.Own(c, false);  // a locked map
    EXPECT_EQ(tapAll(), (std::vector<int>{0, 1}));

    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<int> live;
    };
    const Step steps[] = {
        {"a lesson keeps only b", [&] { holds.HoldAllExcept(kLesson, {b}); }, {1}},
        {"a box holds a and b",
         [&] {
             holds.Hold(kBox, {a, b});
         },
         {}},
        {"the lesson ends first", [&] { holds.Release(kLesson); }, {}},
        {"c unlocks under the box", [&] { holds.Own(c, true); }, {2}},
        {"the box ends", [&] { holds.Release(kBox); }, {0, 1, 2}},
        {"a release of nobody changes nothing", [&] { holds.Release(kPause); }, {0, 1, 2}},
        {"an animation holds a, a press holds a", [&] { holds.Hold(kEntrance, {a}), holds.Hold(kPress, {a}); }, {1, 2}},
        {"the press ends", [&] { holds.Release(kPress); }, {1, 2}},
        {"the entrance gives a back", [&] { holds.Release(kEntrance, {a}); }, {0, 1, 2}},
        {"a lesson spares c, then b instead",
         [&] { holds.HoldAllExcept(kLesson, {c}), holds.HoldAllExcept(kLesson, {b}); },
         {1}},
        {"the lesson gives c back too", [&] { holds.Release(kLesson, {c}); }, {1, 2}},
        {"c locks again under nobody", [&] { holds.Release(kLesson), holds.Own(c, false); }, {0, 1}},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(tapAll(), step.live) << step.what;
        for (int i = 0; i < 3; ++i) {
            const bool live = std::find(step.live.begin(), step.live.end(), i) != step.live.end();
            EXPECT_EQ(holds.IsLive(buttons[i]), live) << step.what << ", button " << i;
            EXPECT_EQ(buttons[i]->isEnabled(), live) << step.what << ", button " << i;
        }
    }
}

TEST_F(ButtonHoldsTest, AHoldOnEveryButtonCoversButtonsSeenLaterAndTellsWhoHolds) {
    holds.Own(buttons[0], true);
    holds.HoldAll(kPause);
    holds.Own(buttons[1], true);  // a button made while the panel is up
    holds.Hold(kBox, {buttons[1]});
    EXPECT_EQ(tapAll(), std::vector<int>{2}) << "the third was never registered, so nothing holds it";
    EXPECT_EQ(holds.HeldBy(buttons[1]), (std::vector<std::string>{"box", "pause"}));
    EXPECT_TRUE(holds.Holds(kPause, buttons[0]));
    EXPECT_FALSE(holds.Holds(kBox, buttons[0]));
    holds.Release(kPause);
    EXPECT_EQ(tapAll(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(holds.Holds(kPause));
    holds.Forget(buttons[1]);
    EXPECT_FALSE(holds.IsHeld(buttons[1])) << "a forgotten button is no one's";
}

TEST_F(ButtonHoldsTest, AReleaseActionGivesTheHoldBackWhenItsSequenceGetsThere) {
    holds.Own(buttons, true);
    holds.Hold(kAttack, {buttons[0]});
    screen->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), holds.ReleaseAction(kAttack)));
    advance(0.45f);
    EXPECT_FALSE(buttons[0]->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(buttons[0]->isEnabled());
}

// A box holds the screen's buttons from its Open to the end of its closing,
// and its Ok is off from the Close call on, so a second tap in the same frame
// presses nothing; a lesson's hold outlasts the box.
TEST_F(ButtonHoldsTest, ABoxHoldsTheScreenUntilItHasClosedAndGivesBackOnlyItsOwnHold) {
    MessageBox box;
    int oks = 0;
    box.Build(
        screen, MessageBoxStyle{}, [&] { ++oks; }, [] {});
    holds.Own(buttons, true);
    box.HoldWhileOpen({&holds, kBox, true, {buttons[2]}});
    holds.HoldAllExcept(kLesson, {buttons[0]});

    box.Open();
    EXPECT_TRUE(tapAll().empty()) << "the box holds the lesson's button, and the lesson the rest";
    advance(0.3f);
    ASSERT_TRUE(box.Ok->isEnabled());
    box.Close();
    EXPECT_FALSE(box.Ok->isEnabled()) << "off in the call itself";
    EXPECT_FALSE(touchNode(box.Ok));
    advance(0.05f);
    EXPECT_TRUE(tapAll().empty()) << "held while the box shrinks";
    advance(0.15f);
    EXPECT_EQ(tapAll(), std::vector<int>{0}) << "after the box only the lesson's own button";
    EXPECT_EQ(oks, 0);
}

// Each span holds the screen over its own stretch of the box's life, and
// only through the box: the screen never takes or gives back the hold.
TEST_F(ButtonHoldsTest, ABoxHoldsFromOpenToItsCloseCallOrToTheEndOfItsClosing) {
    struct Row {
        BoxHoldSpan span;
        // Held: after Open, within the growth, once grown, after the Close
        // call, after the closing's first step, within the shrink, once closed.
        std::array<bool, 7> held;
    };
    const Row rows[] = {
        {BoxHoldSpan::OpenToClosed, {true, true, true, true, true, true, false}},
        {BoxHoldSpan::OpenToClose, {true, true, true, false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.span));
        MessageBox box;
        box.Build(
            screen, MessageBoxStyle{}, [] {}, [] {});
        ButtonHolds screenHolds;
        screenHolds.Own(buttons, true);
        box.HoldWhileOpen({&screenHolds, kBox, false, {buttons[0]}, row.span});
        std::vector<bool> held;
        auto look = [&] { held.push_back(screenHolds.Holds(kBox, buttons[0])); };
        box.Open();
        look();
        advance(0.1f);
        look();
        advance(0.25f);
        look();
        box.Close();
        look();
        advance(0.02f);
        look();
        advance(0.05f);
        look();
        advance(0.2f);
        look();
        EXPECT_EQ(held, std::vector<bool>(row.held.begin(), row.held.end()));
        EXPECT_TRUE(screenHolds.IsLive(buttons[1])) << "a box holding only one button holds only that one";
    }
}

// A box whose style keeps its running steps: a growth that ends after a
// Close shows nothing live, and a closing that ends after a new Open keeps
// the new Open's hold.
TEST_F(ButtonHoldsTest, AKeepingBoxNeitherShowsOkAfterACloseNorDropsTheHoldOfANewOpen) {
    MessageBox box;
    MessageBoxStyle keeping;
    keeping.stopsRunningSteps = false;
    box.Build(
        screen, keeping, [] {}, [] {});
    holds.Own(buttons, true);
    box.HoldWhileOpen({&holds, kBox, true, {}});
    box.Open();
    advance(0.1f);
    box.Close();
    advance(0.3f);
    EXPECT_FALSE(box.Ok->isEnabled() && box.Ok->isVisible()) << "the growth ended after the close";
    EXPECT_EQ(tapAll(), (std::vector<int>{0, 1, 2}));

    box.Open();
    advance(0.3f);
    box.Close();
    advance(0.05f);
    box.Open();
    advance(0.12f);  // the close's end has run
    EXPECT_TRUE(tapAll().empty()) << "the reopened box still holds";
}

TEST_F(ButtonHoldsTest, ALessonTargetIsTheOnlyButtonTheLessonLeavesLive) {
    TutorialHand hand;
    TutorialHandLayout layout;
    layout.targetPicture = "Bt.png";
    hand.Build(screen, layout);
    holds.Own(buttons, true);
    holds.Own(buttons[2], false);
    hand.ShowTarget(holds, buttons[1]);
    EXPECT_EQ(tapAll(), std::vector<int>{1});
    hand.ShowTarget(holds, buttons[2]);
    EXPECT_TRUE(tapAll().empty()) << "the next target is locked by its own state";
    holds.Release(kLesson);
    EXPECT_EQ(tapAll(), (std::vector<int>{0, 1}));
}

}  // namespace
