/*
 * Puts the inventory, crafting and mixing screens through shared checks on their message box,
 * advert banner, tutorial, way out and double taps. The fixture turns each scene class into a
 * record of closures, so one loop can open any of the three and read the same few nodes. Settings
 * and the advert host are arranged before a screen opens, then taps, the back key and advancing
 * time drive it. Most loops call reopen() between cases, so a case sets the keys it depends on
 * itself. The way-back test has its own fixture, because it needs the concrete scene and its
 * message box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Menu.h"
#include "items/AllItemScene.h"
#include "items/BannerCases.h"
#include "items/CraftScene.h"
#include "items/ItemsFixture.h"
#include "items/MixItemScene.h"
#include "items/NodeRows.h"
#include "support/RefusedWrites.h"

namespace {

class ItemsFrameTest : public ItemsTest {
  protected:
    // What the banner test needs of one screen.
    struct Screen {
        const char* name;
        // The tutorial key given to ArrangeBanner as the screen's own. It is not always the key
        // that starts the tutorial: mixing has kUserTutorial here, while its tutorial runs on
        // kUserTutMixItem. The tutorial tests therefore list their keys separately.
        const char* ownTutorial;
        const char* otherTutorial;
        // Opens it; returns its gift label and close button.
        std::function<std::pair<engine::Label*, engine::MenuItem*>()> open;
        // Whether the screen's tutorial overlay was built.
        std::function<bool()> tutorial;
    };
    // Hides the scene type S behind two closures. Both capture the fixture, so a Screen must not
    // outlive the test that made it.
    template <class S>
    Screen make(const char* name, const char* own, const char* other) {
        return {name, own, other,
                [this] {
                    // The label and button belong to the scene just opened, so the pair is of use
                    // only until that scene is left or reopened.
                    S* s = ItemsTest::open<S>();
                    return std::pair<engine::Label*, engine::MenuItem*>{s->LbClickAdv, s->BtClose};
                },
                [this] { return screen<S>()->Tutorial.Hint != nullptr; }};
    }
    // The order inventory, crafting, mixing is relied on: the tutorial tests pair their own tables
    // with this list by index.
    std::vector<Screen> screens() {
        return {make<AllItemScene>("inventory", kUserTutItem, kUserTutorial),
                make<CraftScene>("crafting", kUserTutCraftItem, kUserTutorial),
                make<MixItemScene>("mixing", kUserTutorial, kUserTutMixItem)};
    }
};

TEST_F(ItemsFrameTest, TheWorkshopsMessageBoxIsLaidOutAsBuilt) {
    // A function rather than a fixed table, since the rows hold node pointers that exist only once
    // the scene is open.
    auto rowsOf = [](const MessageBox& box) {
        return std::vector<NodeRow>{
            {"dim", box.Dim, "BgBlack.png", "", 667, 384, 1, 20, 200, 0.5f, false, 60},
            {"panel", box.Panel, "BgMessage.png", "", 797, 404, 0, 0, 200, 0.5f, false, 255},
            {"sign", box.Sign, "Warning.png", "", 797, 539, 0.65f, 0.65f, 200, 0.5f, false, 255},
            {"line 1", box.Line1, "Not Enough Honors !!!", "fonts/GoldFont.fnt", 807, 444, 0.8f, 0.7f, 200, 0.5f, false,
             255},
            {"line 2", box.Line2, "Do You Want Buy More Honors?", "fonts/GoldFont.fnt", 807, 384, 0.8f, 0.7f, 200, 0.5f,
             false, 255},
        };
    };
    auto buttonsOf = [](const MessageBox& box) {
        return std::vector<NodeRow>{
            {"ok", box.Ok, "OkBt.png", "", 707, 294, 1, 1, 0, 0.5f, false, 255},
            {"cancel", box.Cancel, "CancelBt.png", "", 912, 294, 1, 1, 0, 0.5f, false, 255},
        };
    };
    {
        SCOPED_TRACE("crafting");
        auto* craft = ItemsTest::open<CraftScene>();
        ExpectNodeRows(rowsOf(craft->Message), craft);
        // The two buttons sit in the box's own Menu, so they are checked against that and not
        // against the scene like the other rows.
        ExpectNodeRows(buttonsOf(craft->Message), craft->Message.Menu);
        EXPECT_EQ(craft->Message.Menu->getLocalZOrder(), 210);
        reopen();
    }
    {
        SCOPED_TRACE("mixing");
        auto* mix = ItemsTest::open<MixItemScene>();
        ExpectNodeRows(rowsOf(mix->Message), mix);
        ExpectNodeRows(buttonsOf(mix->Message), mix->Message.Menu);
        EXPECT_EQ(mix->Message.Menu->getLocalZOrder(), 210);
        reopen();
    }
}

TEST_F(ItemsFrameTest, TheBannerAndTheGiftLabelFollowEachScreensRule) {
    for (const Screen& screen : screens()) {
        for (const BannerCase& c : BannerCases()) {
            SCOPED_TRACE(std::string(screen.name) + ": " + c.name);
            // A new host for each case keeps calls recorded by an earlier screen out of the
            // counts. It has to exist before open(), which is when the banner is loaded.
            RecordingAdHost host;
            ArrangeBanner(c, host, screen.ownTutorial, screen.otherTutorial);
            const auto [label, close] = screen.open();
            EXPECT_EQ(BannerShown(host), c.banner);
            EXPECT_EQ(Called(host, "loadBannerBot"), c.banner);
            // Some cases expect no gift label at all. The assertion settles that first, and the
            // text, visibility and order are read only where a label exists.
            ASSERT_EQ(label != nullptr, c.label);
            if (label != nullptr) {
                EXPECT_EQ(label->getString(), "Click Advertise To Get Free Gift!");
                EXPECT_EQ(label->isVisible(), c.lbClickAd);
                EXPECT_EQ(label->getLocalZOrder(), 1000);
            }
            reopen();
        }
    }
}

TEST_F(ItemsFrameTest, OnlyTheBackKeyHidesAShowingBanner) {
    for (const Screen& screen : screens()) {
        for (const bool backKey : {true, false}) {
            SCOPED_TRACE(std::string(screen.name) + (backKey ? ": back key" : ": close"));
            // With this flag false, leaving goes to Home; the way-back test sets it true and ends
            // in CharacterScene instead.
            store().setBoolForKey(kUserIsCharacter, false);
            store().setIntegerForKey(screen.ownTutorial, 0);
            RecordingAdHost host;
            host.trueQueries = {"IsShowBanner"};
            const auto [label, close] = screen.open();
            // Drops what opening the screen recorded, so a hideBotAd found later can only come
            // from leaving it.
            host.calls.clear();
            if (backKey) {
                pressBack();
            } else {
                ASSERT_TRUE(touchNode(close));
            }
            step();
            EXPECT_EQ(screenOf(runningScene()), "Home");
            EXPECT_EQ(Called(host, "hideBotAd"), backKey);
            reopen();
        }
    }
}

// The way back to the equipment clears kUserIsCharacter first; refused, the
// screen stays and says so, Close and the back key wait until Ok closes the
// notice, and then the same press goes back.
class ItemWayBackTest : public ItemsTest {
  protected:
    // A failed ASSERT here returns from this helper only; the calling test still reopens and goes
    // on to the next screen.
    template <class S>
    void refusedWayBackIsTold(bool backKey) {
        // Must be true, so that leaving has a flag to clear and thus a write that can be refused.
        store().setBoolForKey(kUserIsCharacter, true);
        S* s = ItemsTest::open<S>();
        advance(0.5f);
        auto leave = [&] {
            if (backKey) {
                pressBack();
            } else {
                ASSERT_TRUE(touchNode(s->BtClose));
            }
            step();
        };
        // Created after the flag is set and the screen is open, so that the test's own set-up
        // write is not refused.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        leave();
        ASSERT_EQ(runningScene()->getChildren().at(0), s) << "left with the way back unstored";
        // The store takes writes again, but the notice is not answered yet:
        // the back key waits with Close, in the pop-in and once it is open.
        full.Stop();
        // The first pass presses at once, while the notice is still popping in; the second presses
        // half a second later, when it is open.
        for (const float wait : {0.0f, 0.5f}) {
            advance(wait);
            pressBack();
            step();
            ASSERT_EQ(runningScene()->getChildren().at(0), s) << "the back key left past the notice at " << wait;
        }
        ExpectNotSavedBox(s->Message);
        ASSERT_TRUE(touchNode(s->Message.Ok));
        advance(0.5f);
        EXPECT_FALSE(s->Message.Panel->isVisible());
        EXPECT_EQ(runningScene()->getChildren().at(0), s) << "Ok of the notice left";
        // The same key or button as the refused attempt. With the notice closed and the store
        // writing again, it now clears the flag and leaves.
        leave();
        EXPECT_EQ(screenOf(runningScene()), "CharacterScene");
        EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
    }
};

TEST_F(ItemWayBackTest, ARefusedWayBackKeepsEachScreenAndIsTold) {
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        {
            SCOPED_TRACE("inventory");
            refusedWayBackIsTold<AllItemScene>(backKey);
        }
        reopen();
        {
            SCOPED_TRACE("crafting");
            refusedWayBackIsTold<CraftScene>(backKey);
        }
        reopen();
        {
            SCOPED_TRACE("mixing");
            refusedWayBackIsTold<MixItemScene>(backKey);
        }
        reopen();
    }
}

TEST_F(ItemsFrameTest, EachTutorialRunsAtOneOnlyAndStoresItsEnd) {
    struct Case {
        const char* name;
        const char* key;
        float seconds;  // until its last step
    };
    const Case cases[] = {
        {"inventory", kUserTutItem, 8.0f}, {"crafting", kUserTutCraftItem, 7.5f}, {"mixing", kUserTutMixItem, 7.0f}};
    std::vector<Screen> all = screens();
    for (size_t i = 0; i < all.size(); ++i) {
        // Only 1 starts the tutorial, which locks Close until its end and then stores 0. The
        // values 0 and 2 leave Close free and must stay as they were: 2 is still 2 after the wait.
        for (const int value : {0, 1, 2}) {
            SCOPED_TRACE(std::string(cases[i].name) + " at " + std::to_string(value));
            store().setIntegerForKey(cases[i].key, value);
            const auto [label, close] = all[i].open();
            EXPECT_EQ(all[i].tutorial(), value == 1);
            EXPECT_EQ(close->isEnabled(), value != 1);
            advance(cases[i].seconds);
            EXPECT_TRUE(close->isEnabled());
            EXPECT_EQ(store().getIntegerForKey(cases[i].key), value == 1 ? 0 : value);
            reopen();
        }
    }
}

TEST_F(ItemsFrameTest, ATutorialEndThatCannotBeStoredRunsTheTutorialAgain) {
    const char* keys[] = {kUserTutItem, kUserTutCraftItem, kUserTutMixItem};
    std::vector<Screen> all = screens();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        store().setIntegerForKey(keys[i], 1);
        engine::LogRecorder log;
        {
            // Covers just the run of the tutorial: the 1 above is stored normally, and writes work
            // again before the second opening.
            engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
            const auto [label, close] = all[i].open();
            // Eight seconds is the longest of the three tutorials, so one wait covers them all.
            advance(8.0f);
            EXPECT_TRUE(close->isEnabled()) << "the screen is free all the same";
        }
        EXPECT_TRUE(LoggedError(log, "tutorial"));
        store().close();
        reopen();
        all[i].open();
        EXPECT_TRUE(all[i].tutorial()) << "shown again next time";
        reopen();
    }
}

// A second tap in the same frame as the one that commits a sale, craft or
// mix does nothing more.
TEST_F(ItemsFrameTest, ASecondTapOnTheCommitActsNoMore) {
    store().setBoolForKey(kUserMusic, true);
    sql("DELETE FROM DataItem");
    for (int id = 1; id <= 7; ++id) addItem(id, 1, "White", "Glove");
    // The balance carries through all three parts, so their order matters: 1000 + 112 for the sale
    // is 1112, less 100 for the mix is 1012, less 140 for the craft is 872.
    store().setIntegerForKey(kUserHonors, 1000);

    auto* inv = ItemsTest::open<AllItemScene>();
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    audio().clear();
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    // The result is ignored on purpose: the tap may be refused or land without effect. No time
    // passes between the two taps, and a second sale at the same price would show as 1224.
    touchNode(inv->Message.Ok);
    advance(0.3f);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1112);
    const auto effects = audio().effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Collect.mp3"), 1);
    reopen();

    auto* mix = ItemsTest::open<MixItemScene>();
    for (int i = 0; i < kMixSlots; ++i) {
        // The first list button is tapped only when the select button is not ready to be used as
        // it stands.
        if (!(mix->Grid.BtSelectItem->isVisible() && mix->Grid.BtSelectItem->isEnabled())) {
            ASSERT_TRUE(touchNode(mix->Grid.ListItemButtons[0]));
        }
        ASSERT_TRUE(touchNode(mix->Grid.BtSelectItem));
    }
    ASSERT_TRUE(touchNode(mix->BtMix));
    touchNode(mix->BtMix);
    step();
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1012) << "one mix of 100";
    reopen();

    // Clears what the sale and the mix left, so the craft list holds just the two items whose cost
    // is known.
    sql("DELETE FROM DataItem");
    addItem(20, 2, "White", "Glove");
    addItem(21, 3, "White", "Boot");  // listed first: a White primary on a lower White costs 140
    auto* craft = ItemsTest::open<CraftScene>();
    // Both passes use the same button, read once before the loop. After item 21 is placed as
    // primary, the first place in the list has to offer item 20.
    for (engine::MenuItemImage* slot : {craft->Grid.ListItemButtons[0], craft->Grid.ListItemButtons[0]}) {
        ASSERT_TRUE(touchNode(slot));
        ASSERT_TRUE(touchNode(craft->Grid.BtSelectItem));
    }
    ASSERT_TRUE(touchNode(craft->BtCraft));
    touchNode(craft->BtCraft);
    step();
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 872) << "one craft of 140";
}

// Two doors tapped in one frame: the first is taken, with one click, and the
// second is not heard.
TEST_F(ItemsFrameTest, TwoDoorsTappedInOneFrameLeaveByTheFirst) {
    store().setBoolForKey(kUserMusic, true);
    auto* inv = ItemsTest::open<AllItemScene>();
    // Cleared after opening, so that only clicks from the two doors are counted; a second door
    // heard would make it 2.
    audio().clear();
    ASSERT_TRUE(touchNode(inv->BtCraft));
    touchNode(inv->BtMix);
    const auto effects = audio().effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "BtClick.mp3"), 1);
    step();
    EXPECT_NE(screen<CraftScene>(), nullptr);
}

}  // namespace
