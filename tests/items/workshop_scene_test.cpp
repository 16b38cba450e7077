/*
 * Runs a crafting screen with two slots and a mixing screen with five through the same taps,
 * frames and database checks. Tables of closures carry the differences between them: one set opens
 * a screen as it stands, another opens it with its slots filled, and a test loops over such a
 * table with one body for both. A round puts its starting rows, honors or flags in the store,
 * opens the screen, taps, advances time, then compares buttons, honors and the DataItem table. A
 * round that another follows ends in reopen(). The closures keep bare pointers into the open
 * scene, so they serve only while that scene lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/CraftScene.h"
#include "items/MixItemScene.h"
#include "items/SoundSteps.h"
#include "items/WorkshopFixture.h"
#include "shop/ShopScene.h"
#include "support/LiveButtons.h"

namespace {

// One workshop as it stands after opening: its doors and the reach of its
// input lock.
struct Opened {
    // The flag reads as "enabled", not "held": lock(false) takes the inputs away and lock(true)
    // gives them back.
    std::function<void(bool)> lock;  // a box's hold on the inputs: false holds, true releases
    engine::MenuItem* close;
    engine::MenuItem* inventory;
    engine::MenuItem* door;       // to the other workshop
    engine::MenuItem* firstSlot;  // the workshop's first slot
    WorkshopGrid* grid;
    std::vector<engine::MenuItem*> reach;      // besides close and the grid: switched shown or not
    std::vector<engine::MenuItem*> untouched;  // never switched by the lock
    // The workshop slots, where the drop button is offered over each, and
    // the item each holds.
    std::vector<std::pair<engine::MenuItem*, engine::Vec2>> slots;
    // Takes an index into `slots`, counted from 0, and gives the item ID there; 0 means the slot
    // is empty.
    std::function<int(size_t)> held;
    ButtonHolds* holds = nullptr;
};

// A hold on a workshop's inputs, named as its message box names its own.
template <class Screen>
std::function<void(bool)> BoxHoldOn(Screen* s) {
    // The scene is captured as a bare pointer, so the closure must not be called once the screen
    // is gone. Inputs() is asked at each hold, not when the closure is made, so a hold covers the
    // buttons the screen names at that moment.
    return [s](bool release) {
        if (release) {
            s->Holds.Release(Screen::kBoxHold);
        } else {
            s->Holds.Hold(Screen::kBoxHold, s->Inputs());
        }
    };
}

// One row of the table the scene tests loop over. The screen is opened by a closure and not in
// advance, so a test can first write the rows and flags the screen reads while it is built.
struct Workshop {
    const char* name;
    const char* other;  // the screen `door` opens
    std::function<Opened()> open;
};

// Gives the scene tests both workshops behind one shape, so a rule checked on one is checked on
// the other with the same lines.
class WorkshopSceneTest : public WorkshopTest {
  protected:
    // Builds the table anew at each call; no screen opens until a row's `open` is called. The
    // closures capture the fixture, so they belong inside the test that asked for them.
    std::vector<Workshop> workshops() {
        return {{"crafting", "MixItemScene",
                 [this] {
                     auto* s = ItemsTest::open<CraftScene>();
                     return Opened{BoxHoldOn(s),
                                   s->BtClose,
                                   s->BtAllItem,
                                   s->BtMix,
                                   s->BtCraftSlot1,
                                   &s->Grid,
                                   {s->BtCraftSlot1, s->BtCraftSlot2, s->BtCraft, s->BtAllItem, s->BtMix},
                                   {s->Grid.BtDropItem, s->Message.Ok, s->Message.Cancel},
                                   {{s->BtCraftSlot1, {512, 519}}, {s->BtCraftSlot2, {1112, 519}}},
                                   [s](size_t k) { return k == 0 ? s->CraftItemId1 : s->CraftItemId2; },
                                   &s->Holds};
                 }},
                {"mixing", "CraftScene", [this] {
                     auto* s = ItemsTest::open<MixItemScene>();
                     // The slots and `held` start out empty here and are filled below, since the
                     // mix slots are copied over from the screen's own containers.
                     Opened o{BoxHoldOn(s),
                              s->BtClose,
                              s->BtAllItem,
                              s->BtCraft,
                              s->BtMixSlots[0],
                              &s->Grid,
                              {s->BtCraft, s->BtAllItem, s->BtMix},
                              {s->Grid.BtDropItem, s->Message.Ok, s->Message.Cancel},
                              {},
                              {},
                              &s->Holds};
                     // The slots join the reach, so firstSlot is in it as well, just as the first
                     // crafting slot is.
                     o.reach.insert(o.reach.end(), s->BtMixSlots.begin(), s->BtMixSlots.end());
                     o.untouched.insert(o.untouched.end(), s->BtItemMenus.begin(), s->BtItemMenus.end());
                     for (size_t k = 0; k < kMixSlots; ++k) {
                         // The drop spots lie 185 apart on one row: slot 0 at x 442, slot 1 at
                         // 627, slot 4 at 442 + 740 = 1182.
                         o.slots.push_back({s->BtMixSlots[k], {442 + 185.0f * static_cast<float>(k), 534}});
                     }
                     o.held = [s](size_t k) { return s->MixItemIds[k]; };
                     return o;
                 }}};
    }
    // White one-star gloves, unworn, IDs from 1: both workshops list them.
    void addGloves(int count) {
        // Numbering starts at 1 on each call and nothing is removed first, so a caller that needs
        // exactly these rows empties DataItem beforehand.
        for (int id = 1; id <= count; ++id) addItem(id, 1, "White", "Glove");
    }
    // `w` opened on `gloves` such gloves and nothing else.
    Opened openWith(const Workshop& w, int gloves) {
        // The table is emptied before the screen opens, so the number of gloves alone decides how
        // many grid slots fill and whether there is a second page.
        sql("DELETE FROM DataItem");
        addGloves(gloves);
        return w.open();
    }
};

// One work ready to commit: a workshop opened on the rows of one craft or
// mix whose slots are filled and whose roll, when it comes, wins.
struct Ready {
    // The pointers are borrowed from the open screen, and the two closures read its fields at the
    // time they are called, so they report the present state and not the one at preparation.
    engine::MenuItem* commit;
    engine::MenuItem* close;
    MessageBox* message;
    std::function<bool()> slotsKept;     // the slots still hold the work's items
    std::function<bool()> outcomeShown;  // "Success" or "Craft Fail" shows
    engine::MenuItem* inventory = nullptr;
    engine::MenuItem* other = nullptr;  // the door to the other workshop
    WorkshopGrid* grid = nullptr;
};
// One row of the table the work tests loop over: what a work costs, which rows it consumes and how
// its success or refusal can be recognised from outside.
struct Work {
    const char* name;
    const char* screen;
    int cost;
    // Pasted behind WHERE by usedLeft(), so it has to be a bare condition. It must not match the
    // rows a test adds on the side, such as ID 50 in the retry test.
    const char* used;       // the rows the work uses up, as an SQL condition
    // Kept as text because it is compared with the text a query returns.
    const char* usedCount;  // how many there are
    // Not the lowest ID of the work: a store that deletes in ID order has already removed other
    // rows when it is refused here, so the count in usedLeft() also shows that those came back.
    int lockedId;           // one of them
    const char* failed;     // the notice when the store refuses
    // Seconds after the commit tap. It has to fall short of the work's sequence, which the retry
    // test puts at 6.75 for crafting and 5.9 for mixing.
    float midway;           // a moment inside the sequence
    // Must yield a single value, which is compared as text with `made`. Both queries read the
    // whole table, so they rely on prepare having emptied it before adding the work's own rows.
    const char* madeQuery;  // what the store holds after a success
    const char* made;
    // False for crafting, whose pair succeeds at 100 % and needs no answer prepared.
    // expectNoRoll() turns this into the number of answers that must be left over.
    bool rolls;  // prepare answers the work's roll
    // Opens the screen as part of its job. Honors have to be stored before it is called, and a
    // trigger that refuses deletes may only be created after it, because it begins by deleting
    // rows.
    std::function<Ready()> prepare;
};

// Adds the works themselves to the two workshops: each is brought to the point where one tap on
// `commit` starts it.
class WorkshopWorkTest : public WorkshopSceneTest {
  protected:
    // The expected results follow from the rows each prepare writes. Crafting replaces its two
    // items with one, so the only name left is the new item's; mixing turns five one-star rows
    // into one row of two stars, which reads "1,2".
    std::vector<Work> works() {
        return {{"crafting", "CraftScene", 200, "ID IN (100, 101)", "2", 101, kNotSavedLine1, 1.0f,
                 "SELECT ItemName FROM DataItem", "GreenGlove2Sao", false,
                 [this] {
                     sql("DELETE FROM DataItem");
                     addItem(100, 2, "White", "Glove", 1);
                     addItem(101, 3, "White", "Boot", 1);  // a star more: 100 %, 200 honors
                     auto* s = ItemsTest::open<CraftScene>();
                     // The order of the two calls matters: slotsKept expects 100 in the first slot
                     // and 101 in the second.
                     put(s->Grid, 100);
                     put(s->Grid, 101);
                     // The two screens show an outcome differently. Crafting is read by the
                     // label's opacity, or by its text for a failure, while mixing is read by
                     // whether its label is visible.
                     return Ready{
                         s->BtCraft,
                         s->BtClose,
                         &s->Message,
                         [s] { return s->CraftItemId1 == 100 && s->CraftItemId2 == 101; },
                         [s] { return s->LbSuccess->getOpacity() != 0 || s->LbSuccess->getString() == "Craft Fail"; },
                         s->BtAllItem,
                         s->BtMix,
                         &s->Grid};
                 }},
                {"mixing", "MixItemScene", 100, "ID <= 5", "5", 4, kNotSavedLine1, 2.0f,
                 "SELECT COUNT(*) || ',' || MIN(ItemStar) FROM DataItem", "1,2", true, [this] {
                     sql("DELETE FROM DataItem");
                     addGloves(5);  // five White one-star items: 35 %, 100 honors
                     auto* s = ItemsTest::open<MixItemScene>();
                     putFirst(s->Grid, kMixSlots);
                     // The answer must be in place before the commit is tapped. Its 35 is the
                     // chance that five White one-star items give, so a change to the rows above
                     // has to be matched here.
                     answerFirstRoll(35, true);
                     // The first and last slots stand for all five: IDs 1 to 5 were put in order,
                     // so slot 0 holds 1 and slot 4 holds 5.
                     return Ready{s->BtMix,
                                  s->BtClose,
                                  &s->Message,
                                  [s] { return s->MixItemIds[0] == 1 && s->MixItemIds[4] == 5; },
                                  [s] { return s->LbSuccess->isVisible(); },
                                  s->BtAllItem,
                                  s->BtCraft,
                                  &s->Grid};
                 }}};
    }
    // Counts the rows whatever their other columns say, so an item put on a hero still counts as
    // left. The result is text, to be compared with usedCount.
    std::string usedLeft(const Work& w) { return one(std::string("SELECT COUNT(*) FROM DataItem WHERE ") + w.used); }
    // A work not done draws no roll: the answer prepared for it is left.
    static void expectNoRoll(const Work& w) {
        // One answer was prepared for mixing, so one must still be unasked; crafting prepared
        // none, so 0 is right there.
        EXPECT_EQ(engine::test::UnaskedDraws(), w.rolls ? 1u : 0u) << "the work's roll was drawn";
        // Comes after the check, which needs the leftover count while the answers still stand.
        engine::test::EndAnsweredDraws();
    }
};

// Tests both sides of the limit. With 200 honors crafting goes through and leaves 0; with 199
// nothing is taken and the shortage box opens. For mixing the pair is 100 and 99.
TEST_F(WorkshopWorkTest, HonorsEqualToTheCostAreEnoughAndOneFewerOpenTheShortage) {
    for (const Work& w : works()) {
        for (const bool enough : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (enough ? ": the cost held" : ": one fewer"));
            const int held = enough ? w.cost : w.cost - 1;
            store().setIntegerForKey(kUserHonors, held);
            const Ready r = w.prepare();
            ASSERT_TRUE(touchNode(r.commit));
            // Time enough for the shortage box to finish opening, so that its two buttons can be
            // tapped; on the paid side the box must stay away for the same time.
            advance(0.3f);
            EXPECT_EQ(honors(), enough ? 0 : held);
            EXPECT_EQ(usedLeft(w), enough ? "0" : w.usedCount);
            EXPECT_EQ(Live(r.message->Ok), !enough);
            EXPECT_EQ(Live(r.message->Cancel), !enough);
            if (!enough) {
                EXPECT_EQ(r.message->Line1->getString(), "Not Enough Honors !!!");
                EXPECT_EQ(r.message->Line2->getString(), "Do You Want Buy More Honors?");
                // The next two checks run before any frame passes: the box lets go of the inputs
                // in Cancel's own call, not when its closing animation ends.
                ASSERT_TRUE(touchNode(r.message->Cancel));  // closes, and the work waits
                EXPECT_TRUE(r.close->isEnabled());
                EXPECT_TRUE(r.slotsKept());
                advance(0.3f);
                EXPECT_FALSE(r.message->Ok->isVisible());
                EXPECT_FALSE(r.message->Panel->isVisible());
                // The same commit a second time, with nothing put back in the slots, shows that
                // cancelling left the work ready to go. It opens the box again, this time to
                // follow Ok.
                ASSERT_TRUE(touchNode(r.commit));
                advance(0.3f);
                ASSERT_TRUE(touchNode(r.message->Ok));
                // A change of screen takes effect on the next frame, so the shop can only be
                // looked for after one step.
                step();
                ASSERT_NE(screen<ShopScene>(), nullptr);
                EXPECT_TRUE(screen<ShopScene>()->IsHonorShop()) << "the honors tab";
                EXPECT_EQ(honors(), held);
                // Asked only on the short side: where the cost was held the mix has used its roll,
                // and no answer would be left.
                expectNoRoll(w);
            }
            reopen();
        }
    }
}

// The store is made to refuse one delete of the work. Honors, rows and slots must all be as they
// were, the notice must say so, and the player must stay on the screen.
TEST_F(WorkshopWorkTest, AFailingDatabaseChangesNothingAndSaysSo) {
    for (const Work& w : works()) {
        SCOPED_TRACE(w.name);
        store().setIntegerForKey(kUserHonors, 1200);
        const Ready r = w.prepare();
        // Created after prepare, whose own DELETE would otherwise run into it. In SQLite
        // RAISE(ABORT) undoes only the statement that hit the trigger, so the other changes of the
        // same work come back only if the store rolls them back itself.
        sql("CREATE TRIGGER keep BEFORE DELETE ON DataItem WHEN OLD.ID = " + std::to_string(w.lockedId) +
            " BEGIN SELECT RAISE(ABORT, 'locked'); END");
        ASSERT_TRUE(touchNode(r.commit));
        advance(0.3f);
        EXPECT_EQ(honors(), 1200);
        EXPECT_EQ(usedLeft(w), w.usedCount);
        EXPECT_EQ(r.message->Line1->getString(), w.failed);
        // Longer than either sequence (6.75 and 5.9 seconds), so an outcome that came late would
        // have shown by now.
        advance(7.0f);
        EXPECT_FALSE(r.outcomeShown()) << "no outcome is shown";
        EXPECT_TRUE(r.slotsKept());
        // Seven seconds on, the doors are still held: it is the tap on Ok that frees them, not
        // time passing.
        EXPECT_FALSE(r.close->isEnabled());
        ASSERT_TRUE(touchNode(r.message->Ok));  // a notice: Ok only closes it
        advance(0.3f);
        EXPECT_FALSE(r.message->Panel->isVisible());
        EXPECT_TRUE(r.close->isEnabled());
        EXPECT_EQ(screenOf(runningScene()), w.screen);
        sql("DROP TRIGGER keep");
        reopen();
    }
}

// A refused work's notice closed by Ok, and the work tapped again at once,
// while the notice still shrinks: its sequence holds the doors, the grid and
// the slots from that tap to its end, whatever the closing box does; taps on
// the grid meanwhile pick nothing.
TEST_F(WorkshopWorkTest, ARetryInTheClosingOfItsNoticeIsHeldUntilItsSequenceEnds) {
    using engine::test::LiveOf;
    for (const Work& w : works()) {
        SCOPED_TRACE(w.name);
        // The length of the work's whole sequence in seconds, counted from the commit tap. If a
        // screen's animation is retimed, this has to follow.
        const float sequence = std::string(w.name) == "crafting" ? 6.75f : 5.9f;
        store().setIntegerForKey(kUserHonors, 1200);
        const Ready r = w.prepare();
        // One more item, listed in the grid behind the work.
        addItem(50, 1, "White", "Armor");
        // The screen read its rows when it opened, so a row added now is not in its list. The item
        // is therefore appended to the list by hand and the page drawn again.
        DataItem extra;
        extra.ID = 50;
        extra.ItemImage = "WhiteArmor1.png";
        r.grid->ListShowItems.push_back(extra);
        r.grid->GetDataInRange();
        // A live grid button is the starting point: without it, finding no live button during the
        // sequence would say nothing about the grid.
        ASSERT_TRUE(Live(r.grid->ListItemButtons[0]));
        sql("CREATE TRIGGER keep BEFORE DELETE ON DataItem WHEN OLD.ID = " + std::to_string(w.lockedId) +
            " BEGIN SELECT RAISE(ABORT, 'locked'); END");
        ASSERT_TRUE(touchNode(r.commit));
        advance(0.3f);
        ASSERT_EQ(r.message->Line1->getString(), w.failed);
        // The obstacle goes before the retry, so the second tap is a work that succeeds.
        sql("DROP TRIGGER keep");
        ASSERT_TRUE(touchNode(r.message->Ok));
        // No frame runs between the two taps, so the new sequence takes its hold while the old
        // notice is still on its way out.
        ASSERT_TRUE(touchNode(r.commit)) << "live again in Ok's own call";
        // The cost is gone within the tap itself: 1200 becomes 1000 for crafting and 1100 for
        // mixing, well before the sequence ends.
        EXPECT_EQ(honors(), 1200 - w.cost);
        // Names go with the buttons so that a failed comparison prints which of them was live.
        const std::vector<engine::test::NamedButton> buttons = {
            {"close", r.close},          {"inventory", r.inventory},           {"other", r.other},
            {"commit", r.commit},        {"grid", r.grid->ListItemButtons[0]}, {"select", r.grid->BtSelectItem},
            {"drop", r.grid->BtDropItem}};
        // The notice's closing ends within this span. That is the risky moment, since the box
        // giving up its own hold must not free what the sequence holds.
        advance(0.2f);
        EXPECT_FALSE(r.message->Panel->isVisible()) << "the notice has closed";
        EXPECT_EQ(LiveOf(buttons), std::vector<std::string>{});
        const int selected = r.grid->SelectedItem.ID;
        // The tap must find no taker, and the selection is compared as well, so a pick made by any
        // other way would also show.
        EXPECT_FALSE(touchNode(r.grid->ListItemButtons[0]));
        EXPECT_EQ(r.grid->SelectedItem.ID, selected);
        // With the 0.2 s above, this stops 0.15 s before the end: 6.60 of 6.75 s for crafting,
        // 5.75 of 5.9 s for mixing. The 0.2 s further down then lands 0.05 s past it, so the
        // release is pinned to a narrow window.
        advance(sequence - 0.35f);  // just before the sequence's end
        EXPECT_EQ(LiveOf(buttons), std::vector<std::string>{});
        advance(0.2f);
        EXPECT_TRUE(Live(r.close));
        EXPECT_TRUE(Live(r.inventory));
        EXPECT_TRUE(Live(r.grid->ListItemButtons[0]));
        reopen();
    }
}

// A notice that opens during a lesson (the store refusing the work) and is
// closed by its Ok gives back only its own hold: the lesson still holds
// every button until its last step.
TEST_F(WorkshopSceneTest, ANoticeClosedDuringTheLessonLeavesTheLessonsHold) {
    using engine::test::LiveOf;
    // A screen's lesson with its length and a way to get a refused work while it runs.
    struct Lesson {
        const char* name;
        const char* key;
        float end;  // the lesson's last step
        // Opens the screen, fills the slots by assignment and calls the commit handler directly,
        // because the lesson holds the buttons and taps would not arrive. It returns buttons that
        // must be dead during the lesson and live after it.
        std::function<std::pair<std::vector<engine::test::NamedButton>, MessageBox*>()> refuseWork;
    };
    const std::vector<Lesson> lessons = {
        {"crafting", kUserTutCraftItem, 7.1f,
         [this] {
             auto* s = ItemsTest::open<CraftScene>();
             // IDs of two of the seven gloves, written straight into the slots; the grid is not
             // told, so its buttons stay as they were listed.
             s->CraftItemId1 = 1;
             s->CraftItemId2 = 2;
             s->CraftItemClick();
             return std::make_pair(std::vector<engine::test::NamedButton>{{"close", s->BtClose},
                                                                          {"craft", s->BtCraft},
                                                                          {"slot", s->BtCraftSlot1},
                                                                          {"grid", s->Grid.ListItemButtons[2]},
                                                                          {"inventory", s->BtAllItem}},
                                   &s->Message);
         }},
        {"mixing", kUserTutMixItem, 6.6f, [this] {
             auto* s = ItemsTest::open<MixItemScene>();
             // Slots 0 to 4 get the IDs 1 to 5, leaving gloves 6 and 7 out of the mix.
             for (int k = 0; k < kMixSlots; ++k) s->MixItemIds[k] = k + 1;
             s->MixBtClick();
             return std::make_pair(std::vector<engine::test::NamedButton>{{"close", s->BtClose},
                                                                          {"slot", s->BtMixSlots[0]},
                                                                          {"grid", s->Grid.ListItemButtons[5]},
                                                                          {"inventory", s->BtAllItem}},
                                   &s->Message);
         }}};
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        // Must come before the trigger below, which has no WHEN clause and so refuses the deletion
        // of every row, this clearing included.
        sql("DELETE FROM DataItem");
        addGloves(7);
        sql("CREATE TRIGGER keep BEFORE DELETE ON DataItem BEGIN SELECT RAISE(ABORT, 'locked'); END");
        // Set before the screen opens, since it is the opening that starts the lesson.
        store().setIntegerForKey(lesson.key, 1);
        const auto [buttons, message] = lesson.refuseWork();
        advance(1.0f);
        ASSERT_TRUE(Live(message->Ok)) << "the notice is up";
        ASSERT_EQ(message->Line2->getString(), "Nothing Was Changed.");
        ASSERT_TRUE(touchNode(message->Ok));
        advance(0.3f);
        // The notice is closed and has released its hold; an empty list means the lesson's hold is
        // still there on its own.
        EXPECT_EQ(LiveOf(buttons), std::vector<std::string>{});
        // The waits add up to 0.1 s before the end: for crafting 1.0 + 0.3 + 5.7 = 7.0 of 7.1 s,
        // for mixing 6.5 of 6.6 s. The next 0.2 s passes it.
        advance(lesson.end - 1.4f);  // just before the lesson's last step
        EXPECT_EQ(LiveOf(buttons), std::vector<std::string>{});
        advance(0.2f);
        // Comparing the counts asks for all of the buttons, so one that stayed held would fail
        // here.
        EXPECT_EQ(LiveOf(buttons).size(), buttons.size()) << "the lesson has ended";
        sql("DROP TRIGGER keep");
        reopen();
    }
}

// The cost and the result are settled in the store at the commit, not at the end of the animation,
// so walking out halfway must still leave the player with the new item and charged once.
TEST_F(WorkshopWorkTest, LeavingDuringTheSequenceLosesNothing) {
    for (const Work& w : works()) {
        SCOPED_TRACE(w.name);
        store().setIntegerForKey(kUserHonors, 1200);
        const Ready r = w.prepare();
        ASSERT_TRUE(touchNode(r.commit));
        advance(w.midway);
        pressBack();
        step();
        EXPECT_EQ(screenOf(runningScene()), "Home");
        // Runs past the time the left sequence would have ended, so anything it still did to the
        // store would show in the two checks below.
        advance(7.0f);
        EXPECT_EQ(honors(), 1200 - w.cost);
        EXPECT_EQ(one(w.madeQuery), w.made);
        reopen();
    }
}

// A door tapped first has already decided the frame. The screen stands until the next step, yet a
// commit in between must neither charge honors nor use up items, whichever of the four ways out
// was taken.
TEST_F(WorkshopWorkTest, TheCommitTappedInTheFrameOfADoorIsNotHeard) {
    for (const Work& w : works()) {
        for (const char* door : {"close", "inventory", "other workshop", "back key"}) {
            SCOPED_TRACE(std::string(w.name) + ", " + door);
            store().setIntegerForKey(kUserHonors, 1200);
            const Ready r = w.prepare();
            const std::string which = door;
            if (which == "back key") {
                pressBack();
            } else {
                ASSERT_TRUE(touchNode(which == "close" ? r.close : which == "inventory" ? r.inventory : r.other));
            }
            // The result is not checked, because the tap may be refused or simply have no effect.
            // What counts is the store further down.
            touchNode(r.commit);  // the same frame: the screen is leaving
            step();
            EXPECT_NE(screenOf(runningScene()), w.screen);
            // A work started by mistake would have run its full sequence by now, even with another
            // screen showing.
            advance(7.0f);
            EXPECT_EQ(honors(), 1200);
            EXPECT_EQ(usedLeft(w), w.usedCount);
            expectNoRoll(w);
            reopen();
        }
    }
}

// Cancel and Ok in one frame must not both count: the first tap wins, the player stays, and the
// work keeps its items.
TEST_F(WorkshopWorkTest, OkTappedInTheFrameOfCancelLeavesForNoShop) {
    for (const Work& w : works()) {
        SCOPED_TRACE(w.name);
        // One honor short, 199 or 99, which is what brings up the box with both Ok and Cancel.
        store().setIntegerForKey(kUserHonors, w.cost - 1);
        const Ready r = w.prepare();
        ASSERT_TRUE(touchNode(r.commit));
        advance(0.3f);
        ASSERT_TRUE(Live(r.message->Ok));
        ASSERT_TRUE(touchNode(r.message->Cancel));
        EXPECT_FALSE(Live(r.message->Ok)) << "gone in Cancel's own call";
        touchNode(r.message->Ok);
        // One step is all a change of screen needs, as the shortage test shows with the shop, so
        // an Ok that had been heard would be visible here.
        step();
        EXPECT_EQ(screenOf(runningScene()), w.screen);
        EXPECT_TRUE(r.slotsKept());
        expectNoRoll(w);
        reopen();
    }
}

// The screen's picture of the items can be out of date by the time of the commit. The work must be
// refused as a whole when one of its rows has been put to use since, with the same notice as for a
// store that fails.
TEST_F(WorkshopWorkTest, AnItemPutOnAHeroMeanwhileIsNotUsedUp) {
    for (const Work& w : works()) {
        SCOPED_TRACE(w.name);
        store().setIntegerForKey(kUserHonors, 1200);
        // The slots are filled from the rows as they are now; the change below happens behind the
        // screen's back.
        const Ready r = w.prepare();
        // Another screen puts one of the items on the hero after the screen read it.
        sql("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Hero' WHERE ID = " + std::to_string(w.lockedId));
        ASSERT_TRUE(touchNode(r.commit));
        advance(0.3f);
        EXPECT_EQ(r.message->Line1->getString(), w.failed);
        EXPECT_EQ(honors(), 1200);
        EXPECT_EQ(usedLeft(w), w.usedCount);
        // The refused work must also leave the item on its hero, not just keep the row.
        EXPECT_EQ(one("SELECT Used FROM DataItem WHERE ID = " + std::to_string(w.lockedId)), "Yes");
        reopen();
    }
}

using State = std::pair<bool, bool>;  // shown, enabled
// Keeps the two flags apart, so that a button hidden but still enabled is not taken for one that
// is hidden and off.
State StateOf(const engine::MenuItem* button) {
    return {button->isVisible(), button->isEnabled()};
}

// Locks and unlocks each workshop with a single page and with two, and compares every button by
// its two flags. The lock may change `enabled` but never `shown`, and the release may only give
// back what the button had by itself.
TEST_F(WorkshopSceneTest, AHoldOnTheInputsCoversItsButtonsAndLeavesTheRestAsTheyAre) {
    for (const Workshop& w : workshops()) {
        for (const int count : {5, 20}) {
            SCOPED_TRACE(std::string(w.name) + " with " + std::to_string(count) + " items");
            const Opened o = openWith(w, count);
            WorkshopGrid& grid = *o.grid;
            // Puts the Select button on show, so that the lock has it to hold as well.
            ASSERT_TRUE(touchNode(grid.ListItemButtons[0]));
            ASSERT_TRUE(Live(grid.BtSelectItem));
            const int filled = count < kWorkshopSlotsPerPage ? count : kWorkshopSlotsPerPage;
            const bool rightShown = count > kWorkshopSlotsPerPage;
            ASSERT_EQ(grid.BtTapRight->isVisible(), rightShown);
            ASSERT_FALSE(grid.BtTapLeft->isVisible());
            // A workshop slot hidden by its animation is held all the same.
            o.firstSlot->setVisible(false);
            // The snapshots come after the pick and the hidden slot but before the first lock,
            // because they are the state the lock has to respect.
            std::vector<State> kept;
            for (const engine::MenuItem* button : o.untouched) kept.push_back(StateOf(button));
            std::vector<bool> shown;
            for (const engine::MenuItem* button : o.reach) shown.push_back(button->isVisible());

            // The order matters: the hold is taken first, then released, and the second round
            // checks what the release gives back.
            for (const bool enable : {false, true}) {
                SCOPED_TRACE(enable ? "unlocked" : "locked");
                o.lock(enable);
                EXPECT_EQ(StateOf(o.close), State(true, enable));
                // OwnState is what the button would be with no hold on it. A button the screen has
                // switched off itself is thus expected to stay off after the release, and the slot
                // hidden above stays hidden in both rounds.
                for (size_t i = 0; i < o.reach.size(); ++i) {
                    // A button the screen hid (the mix button before five items) stays off.
                    EXPECT_EQ(StateOf(o.reach[i]), State(shown[i], enable && o.holds->OwnState(o.reach[i]))) << i;
                }
                for (int k = 0; k < kWorkshopSlotsPerPage; ++k) {
                    // With 5 items slots 0 to 4 follow the lock, while the empty ones from 5 on
                    // stay off even when it is released.
                    EXPECT_EQ(grid.ListItemButtons[k]->isEnabled(), k < filled && enable) << "grid slot " << k;
                }
                EXPECT_EQ(StateOf(grid.BtSelectItem), State(true, enable));
                EXPECT_EQ(StateOf(grid.BtTapRight), State(rightShown, rightShown && enable));
                EXPECT_EQ(StateOf(grid.BtTapLeft), State(false, false)) << "hidden: kept off";
                for (size_t i = 0; i < o.untouched.size(); ++i) {
                    EXPECT_EQ(StateOf(o.untouched[i]), kept[i]) << i;
                }
            }

            // The drop button offered over a filled workshop slot keeps its state too.
            o.firstSlot->setVisible(true);
            // Select moves the picked item into the first slot, and the tap on that slot then
            // brings up the drop button over it.
            ASSERT_TRUE(touchNode(grid.BtSelectItem));
            ASSERT_TRUE(touchNode(o.firstSlot));
            ASSERT_TRUE(Live(grid.BtDropItem));
            // A second hold, taken with the drop button showing: the slot beneath it goes off, the
            // drop button stays live.
            o.lock(false);
            EXPECT_TRUE(Live(grid.BtDropItem));
            EXPECT_FALSE(o.firstSlot->isEnabled());
            reopen();
        }
    }
}

TEST_F(WorkshopSceneTest, TheFirstListedItemIsShownAtTheBuildAndAGridTapPicksWithTheItemSound) {
    store().setBoolForKey(kUserMusic, true);
    for (const Workshop& w : workshops()) {
        SCOPED_TRACE(w.name);
        sql("DELETE FROM DataItem");
        addGloves(3);
        addItem(4, 1, "Gold", "Boot");  // the higher grade is listed first
        const Opened o = w.open();
        WorkshopGrid& grid = *o.grid;
        ASSERT_EQ(grid.ListShowItems.size(), 4u);
        // Added last and with the highest ID, yet it is the one shown, so the choice follows the
        // list's order and not the order of the rows.
        EXPECT_EQ(grid.SelectedItem.ID, 4);
        EXPECT_EQ(grid.Detail.Picture->getResourceName(), "GoldBoot1.png");
        // Showing the details at the build is not a pick: the frame appears only with a tap, as
        // checked below.
        EXPECT_FALSE(grid.SelectFrame->isVisible());

        // Drops whatever opening the screen played, so the list below holds just this tap's sound.
        audio().clear();
        ASSERT_TRUE(touchNode(grid.ListItemButtons[2]));
        EXPECT_EQ(grid.SelectedItem.ID, grid.ListShowItems[2].ID);
        EXPECT_EQ(grid.Detail.Picture->getResourceName(), grid.ListShowItems[2].ItemImage);
        EXPECT_TRUE(grid.SelectFrame->isVisible());
        EXPECT_TRUE(Live(grid.BtSelectItem));
        EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"Select.mp3"});
        reopen();
    }
}

// A selection belongs to the page it was made on. Turning the page either way has to hide both
// Select and the frame, or they would point at a different item.
TEST_F(WorkshopSceneTest, TurningAPageTakesTheSelectionOff) {
    for (const Workshop& w : workshops()) {
        SCOPED_TRACE(w.name);
        const Opened o = openWith(w, 20);
        WorkshopGrid& grid = *o.grid;
        // Right first, then left, since the screen opens on page 0. The second round picks its
        // item on page 1, so 20 items have to leave at least two there.
        for (engine::MenuItem* arrow : {grid.BtTapRight, grid.BtTapLeft}) {
            ASSERT_TRUE(touchNode(grid.ListItemButtons[1]));
            ASSERT_TRUE(Live(grid.BtSelectItem));
            ASSERT_TRUE(touchNode(arrow));
            EXPECT_EQ(grid.PageIndex, arrow == grid.BtTapRight ? 1 : 0);
            EXPECT_FALSE(grid.BtSelectItem->isVisible());
            EXPECT_FALSE(grid.SelectFrame->isVisible());
        }
        reopen();
    }
}

TEST_F(WorkshopSceneTest, AFilledWorkshopSlotOffersTheDropOverItAndAnEmptyOneNothing) {
    store().setBoolForKey(kUserMusic, true);
    for (const Workshop& w : workshops()) {
        SCOPED_TRACE(w.name);
        // Six gloves are enough to fill either workshop: crafting takes two and mixing five.
        const Opened o = openWith(w, 6);
        WorkshopGrid& grid = *o.grid;
        audio().clear();
        ASSERT_TRUE(touchNode(o.slots.back().first));  // still empty
        EXPECT_TRUE(audio().effectsPlayed().empty());
        EXPECT_FALSE(grid.BtDropItem->isVisible());

        putFirst(grid, static_cast<int>(o.slots.size()));
        // Counts down without running below zero, which an unsigned index could not go under: with
        // five slots k takes 4, 3, 2, 1, 0. The drop button stays from the slot before, so its
        // position shows that it moved.
        for (size_t k = o.slots.size(); k-- > 0;) {
            SCOPED_TRACE("slot " + std::to_string(k));
            ASSERT_NE(o.held(k), 0);
            audio().clear();
            ASSERT_TRUE(touchNode(o.slots[k].first));
            EXPECT_TRUE(Live(grid.BtDropItem));
            EXPECT_FALSE(grid.BtSelectItem->isVisible());
            // The spots in the table are design coordinates; they go through the current design
            // size before they are compared.
            EXPECT_EQ(grid.BtDropItem->getPosition(),
                      DesignSize::Current().Point(o.slots[k].second.x, o.slots[k].second.y));
            // The tap also makes the slot's item the selected one, which is why the details beside
            // the grid change with it.
            EXPECT_EQ(grid.SelectedItem.ID, o.held(k));
            EXPECT_EQ(grid.Detail.Picture->getResourceName(), grid.SelectedItem.ItemImage);
            EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"Select.mp3"});
        }
        reopen();
    }
}

// The way in decides the way out: close and the back key return to the character screen if the
// flag was set, and to Home if not. The other two doors lead to fixed screens.
TEST_F(WorkshopSceneTest, CloseAndBackGoByIsCharacterAndTheDoorsOpenTheirScreens) {
    struct Case {
        bool isCharacter;
        int door;            // 0 close, 1 back key, 2 inventory, 3 the other workshop
        const char* screen;  // nullptr: the other workshop
    };
    const Case cases[] = {{true, 0, "CharacterScene"}, {true, 1, "CharacterScene"}, {false, 0, "Home"},
                          {false, 1, "Home"},          {false, 2, "AllItemScene"},  {false, 3, nullptr}};
    for (const Workshop& w : workshops()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": door " + std::to_string(c.door));
            // Written on every round, since leaving clears it, and before the screen is opened.
            store().setBoolForKey(kUserIsCharacter, c.isCharacter);
            const Opened o = w.open();
            if (c.door == 1) {
                pressBack();
            } else {
                // The position in the array is the door's number in the table; the back key has no
                // button, so its place is filled with nullptr and handled above.
                engine::Node* doors[] = {o.close, nullptr, o.inventory, o.door};
                ASSERT_TRUE(touchNode(doors[c.door]));
            }
            step();
            EXPECT_EQ(screenOf(runningScene()), c.screen != nullptr ? c.screen : w.other);
            // Cleared by each door, also where it was set at the start, so it cannot send a later
            // visit back to the character screen.
            EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
            reopen();
        }
    }
}

// Where `node` stands in its parent's drawing order (later is drawn over).
int DrawnAt(const engine::Node* node) {
    const engine::Node* parent = node != nullptr ? node->getParent() : nullptr;
    // No node or no parent gives -1. The numbers are places among siblings, so comparing two of
    // them only means something for nodes with the same parent.
    if (parent == nullptr) return -1;
    const auto& children = parent->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children.at(i) == node) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(WorkshopSceneTest, EachGlowSwellsToItsOwnEndSizeAndStartsAgainAtItsButtonsSize) {
    struct Case {
        const char* name;
        std::function<const engine::Node*()> open;
        // The two glows share the swell of 0.15 but not the start: 1.0 to 1.15 and 0.8 to 0.95. An
        // animation that used one screen's end size on the other would miss the second pair.
        float rest;
        float swollen;
    };
    const Case cases[] = {
        {"crafting", [this] { return ItemsTest::open<CraftScene>()->CraftButtonImage; }, 1.0f, 1.15f},
        {"mixing", [this] { return ItemsTest::open<MixItemScene>()->MixButtonImage; }, 0.8f, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Node* glow = c.open();
        ASSERT_NE(glow, nullptr);
        // Both start outside the range of any glow, so the first frame replaces them.
        float largest = 0;
        float smallest = 100;
        for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: two cycles of 0.701 s
            step();
            largest = std::max(largest, glow->getScaleX());
            smallest = std::min(smallest, glow->getScaleX());
        }
        // The frame nearest a cycle's end is within a frame's share of the swell.
        EXPECT_NEAR(largest, c.swollen, 0.005f);
        // An even swell of 0.15 over about 42 frames moves some 0.0036 a frame, which fits the
        // tolerance of 0.005.
        EXPECT_NEAR(smallest, c.rest, 0.005f);
        reopen();
    }
}

TEST_F(WorkshopSceneTest, TheTutorialsDimCoversTheCurrencyHeader) {
    struct Case {
        const char* name;
        const char* key;
        std::function<std::pair<MoneyHeader*, const engine::Node*>()> open;
    };
    const Case cases[] = {
        {"crafting", kUserTutCraftItem,
         [this] {
             auto* s = ItemsTest::open<CraftScene>();
             return std::make_pair(&s->Money, static_cast<const engine::Node*>(s->Tutorial.Dim));
         }},
        {"mixing", kUserTutMixItem,
         [this] {
             auto* s = ItemsTest::open<MixItemScene>();
             return std::make_pair(&s->Money, static_cast<const engine::Node*>(s->Tutorial.Dim));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be stored before the screen opens, or there is no dim layer to compare with.
        store().setIntegerForKey(c.key, 1);
        const auto [money, dim] = c.open();
        ASSERT_NE(dim, nullptr);
        // The casts bring the icons and counters to the same pointer type as the plates, which the
        // list needs to be looped over.
        for (const engine::Node* node :
             {money->HonorBar, money->GemBar, static_cast<engine::Node*>(money->IconHonor),
              static_cast<engine::Node*>(money->IconGem), static_cast<engine::Node*>(money->LbHonors),
              static_cast<engine::Node*>(money->LbGems)}) {
            EXPECT_LT(DrawnAt(node), DrawnAt(dim));
            // None of the parts is lifted by a z order of its own, so their place among the
            // children is what counts.
            EXPECT_EQ(node->getLocalZOrder(), 0);
        }
        // Built plate, icon, plate, icon: each icon over its plate, and the
        // honors icon under the gems plate beside it.
        EXPECT_LT(DrawnAt(money->HonorBar), DrawnAt(money->IconHonor));
        EXPECT_LT(DrawnAt(money->IconHonor), DrawnAt(money->GemBar));
        EXPECT_LT(DrawnAt(money->GemBar), DrawnAt(money->IconGem));
        // Each counter over its plate.
        EXPECT_GT(DrawnAt(money->LbHonors), DrawnAt(money->HonorBar));
        EXPECT_GT(DrawnAt(money->LbGems), DrawnAt(money->GemBar));
        // Switched off again, so this lesson does not start on a later screen.
        store().setIntegerForKey(c.key, 0);
        reopen();
    }
}

// One long visit per screen: each step starts from what the step before left, so steps cannot be
// reordered or dropped singly. A step that needs several taps clears the log just before the one
// it is about.
TEST_F(WorkshopSceneTest, EachCraftingAndMixingHandlerPlaysItsOwnSound) {
    using Effects = std::vector<std::string>;
    const Effects click = {"BtClick.mp3"};
    const Effects pick = {"Select.mp3"};
    {
        SCOPED_TRACE("crafting");
        // Enough gloves for a second page, which the right arrow in the first step needs.
        addGloves(16);
        store().setIntegerForKey(kUserHonors, 1200);
        auto* s = ItemsTest::open<CraftScene>();
        const std::vector<SoundStep> steps = {
            {"the right arrow", [&] { touchNode(s->Grid.BtTapRight); }, click},
            {"the left arrow", [&] { touchNode(s->Grid.BtTapLeft); }, click},
            {"an empty workshop slot", [&] { touchNode(s->BtCraftSlot1); }, {}},
            {"craft with a slot empty", [&] { touchNode(s->BtCraft); }, {}},
            {"a grid slot", [&] { touchNode(s->Grid.ListItemButtons[0]); }, pick},
            {"Select", [&] { touchNode(s->Grid.BtSelectItem); }, pick},
            {"a filled workshop slot", [&] { touchNode(s->BtCraftSlot1); }, pick},
            {"Drop", [&] { touchNode(s->Grid.BtDropItem); }, pick},
            {"craft, paid",
             [&] {
                 // Drop has just emptied the slot, so both are filled here. The log is cleared
                 // afterwards, because filling them makes pick sounds of its own.
                 put(s->Grid, 1);
                 put(s->Grid, 2);
                 audio().clear();
                 touchNode(s->BtCraft);
             },
             {"PaidCoin.mp3"}},
            {"the inventory door",
             [&] {
                 // Waits out the crafting sequence of 6.75 s, which holds the inventory door until
                 // it ends.
                 advance(7.0f);
                 audio().clear();
                 touchNode(s->BtAllItem);
             },
             click},
        };
        ExpectSoundSteps(audio(), steps);
        reopen();
    }
    {
        SCOPED_TRACE("mixing");
        sql("DELETE FROM DataItem");
        addGloves(5);
        // The shortage makes the commit sound like an ordinary click instead of a payment, and
        // leads on to the box whose Cancel is the next step.
        store().setIntegerForKey(kUserHonors, 99);  // one fewer than the mix
        auto* s = ItemsTest::open<MixItemScene>();
        // Select is tapped with no grid tap before it in these steps, and the step after it relies
        // on an item having reached the first slot.
        const std::vector<SoundStep> steps = {
            {"an option", [&] { touchNode(s->BtItemMenus[1]); }, click},
            {"option 1", [&] { touchNode(s->BtItemMenus[0]); }, click},
            {"an empty mix slot", [&] { touchNode(s->BtMixSlots[0]); }, {}},
            {"Select", [&] { touchNode(s->Grid.BtSelectItem); }, pick},
            {"a filled mix slot", [&] { touchNode(s->BtMixSlots[0]); }, pick},
            {"Drop", [&] { touchNode(s->Grid.BtDropItem); }, pick},
            {"mix, short of honors",
             [&] {
                 putFirst(s->Grid, kMixSlots);
                 audio().clear();
                 touchNode(s->BtMix);
             },
             click},
            {"Cancel",
             [&] {
                 // Lets the box open before Cancel is tapped. The crafting door follows with no
                 // such wait, since Cancel frees the doors in its own call.
                 advance(0.3f);
                 audio().clear();
                 touchNode(s->Message.Cancel);
             },
             pick},
            {"the crafting door", [&] { touchNode(s->BtCraft); }, click},
        };
        ExpectSoundSteps(audio(), steps);
    }
}

}  // namespace
