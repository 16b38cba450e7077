/*
 * Drives the arena screen through its own buttons, with its data prepared by SQL on DataArena and
 * by settings, and time moved on by hand. A test prepares rows first, then opens the scene,
 * because a visit decides at opening whether a star is due: one is due while MapsStar is below the
 * smaller of Uplv and five. From there two timelines matter, the entrance with its button lock
 * and, when a star is due, the star-up with its database commit at about 5.5 s. The pop-up shares
 * the card buttons with both, so several tests overlap them. Results are read from the nodes, the
 * stored settings and a new read of the database file.
 */
#include <gmock/gmock.h>

#include <string>

#include <algorithm>

#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/ArenaMap.h"
#include "support/FailingStore.h"
#include "support/ScreenTestSupport.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Fixture for the arena tests. The helpers read state without changing it, apart from openIdle,
// which opens a scene and moves time on.
class ArenaScene : public MapSceneTest {
  protected:
    // A fatal failure in the base SetUp leaves just that function, so it has to be asked for here
    // before the settings are touched. The mode is set beforehand because the screen itself does
    // not write it.
    void SetUp() override {
        MapSceneTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserModeGame, ModeArena);
    }
    // Reads the star count from the file instead of the scene's ListDataArena, so a star that was
    // shown but not stored is noticed. The rows are copied out before the database is closed, and
    // -1 stands for a missing row, which keeps it apart from a count of 0.
    int storedStars(int id) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile));
        const std::vector<DataArena> rows = Database::sharedDB()->GetDataArena().rows;
        Database::sharedDB()->CloseDB();
        for (const DataArena& row : rows) {
            if (row.ID == id) return row.MapsStar;
        }
        return -1;
    }
    // Counts the visible stars of the pop-up, not those on the cards. Closing the pop-up hides its
    // stars, so the count is then 0.
    static int starsShown(const ArenaMap* arena) {
        int shown = 0;
        for (const engine::Sprite* star : arena->StarDetail) shown += star->isVisible() ? 1 : 0;
        return shown;
    }
    // True when the three cards and the screen's close button are all enabled. It is not the
    // opposite of cardsDisabled: with one button off and three on, both return false, so a partial
    // lock fails whichever of the two a test expects.
    static bool cardsEnabled(const ArenaMap* arena) {
        return arena->NormalBt->isEnabled() && arena->ExtremeBt->isEnabled() && arena->LegendBt->isEnabled() &&
               arena->CloseBt->isEnabled();
    }
    // True when none of the four buttons is enabled, which is what the entrance, an open pop-up
    // and the failure notice have to bring about.
    static bool cardsDisabled(const ArenaMap* arena) {
        return !arena->NormalBt->isEnabled() && !arena->ExtremeBt->isEnabled() && !arena->LegendBt->isEnabled() &&
               !arena->CloseBt->isEnabled();
    }
    // Compares the position the node reports itself, and carries the caller's text into both
    // messages so that a failure names the node.
    static void expectAt(const engine::Node* node, float x, float y, const char* what) {
        EXPECT_FLOAT_EQ(node->getPositionX(), x) << what;
        EXPECT_FLOAT_EQ(node->getPositionY(), y) << what;
    }
    // Opens the arena and lets the entrance finish (no star due).
    ArenaMap* openIdle() {
        // Stopping at 2.8 s puts the test just after the unlock at 2.7 s. With a star due the
        // buttons would stay off until 4.1 s, so callers must leave MapsStar and Uplv with nothing
        // to raise.
        ArenaMap* arena = open<ArenaMap>();
        advance(2.8f);
        return arena;
    }
};

TEST_F(ArenaScene, EntranceWithNoStarDueUnlocksAtTwoPointSeven) {
    // Equal counts mean nothing is due, so the three stars are simply shown and the short entrance
    // runs.
    execute("UPDATE DataArena SET MapsStar = 3, Uplv = 3 WHERE ID = 2");
    ArenaMap* arena = open<ArenaMap>();
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->ListDataArena.size(), 3u);
    expectAt(arena->CloseBt, 1292, 729, "close");
    expectAt(arena->ExtremeBt, 667, 396, "extreme");
    // The Normal card starts 1500 to the left of its resting place, 667 - 1500 = -833, while
    // Extreme already stands in its final position.
    expectAt(arena->NormalBt, -833, 596, "normal waits off screen");
    EXPECT_EQ(arena->NormalBt->getOpacity(), 0);
    EXPECT_EQ(arena->EnemyNormal[0]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(arena->EnemyNormal[0]->getScaleX(), 0.0f);
    EXPECT_FALSE(arena->BgBlack->isVisible());
    EXPECT_FALSE(arena->BgBlackLevel->isVisible());
    for (int k = 0; k < 5; ++k) {
        // MapsStar 3 lights the indexes 0, 1 and 2. The Normal row has no star and keeps its five
        // hidden.
        EXPECT_EQ(arena->StarExtreme[static_cast<size_t>(k)]->isVisible(), k < 3) << k;
        EXPECT_FALSE(arena->StarNormal[static_cast<size_t>(k)]->isVisible()) << k;
    }
    EXPECT_TRUE(cardsEnabled(arena)) << "the buttons react until the entrance step";

    // The lock is not there from the first frame; by 0.35 s the entrance step has switched the
    // buttons off.
    advance(0.35f);
    EXPECT_TRUE(cardsDisabled(arena));
    // The checks at 2.65 s and 2.75 s stand on either side of the 2.7 s unlock, so a shift of more
    // than 0.05 s either way fails one of them.
    advance(2.3f);  // 2.65 s
    EXPECT_TRUE(cardsDisabled(arena));
    advance(0.1f);  // 2.75 s
    EXPECT_TRUE(cardsEnabled(arena));
    expectAt(arena->NormalBt, 667, 596, "normal in place");
    expectAt(arena->LegendBt, 667, 196, "legend in place");
    expectAt(arena->StarLegend[3], 471.5f, 260, "legend star 4");
    expectAt(arena->EnemyNormal[0], 167, 577, "first normal opponent");
    expectAt(arena->EnemyLegend[7], 1147, 192, "last legend opponent");
    // The buttons come back before the last opponent has finished growing, so final sizes and
    // opacities are read half a second later.
    advance(0.5f);  // 3.25 s: the last opponent is in
    EXPECT_EQ(arena->EnemyLegend[7]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(arena->EnemyLegend[7]->getScaleX(), 0.8125f);
    EXPECT_FLOAT_EQ(arena->EnemyNormal[0]->getScaleX(), 0.62f);
    EXPECT_EQ(arena->ExtremeBt->getOpacity(), 255);
    EXPECT_FALSE(arena->BgBlack->isVisible());
    EXPECT_EQ(arena->StarEffect->getOpacity(), 0);
    // A visit with nothing due must leave the stored count as it was.
    EXPECT_EQ(storedStars(2), 3);
}

// Normal has a star due, Legend too: this visit raises Normal only.
TEST_F(ArenaScene, StarUpLandsOnItsSlotAndIsRecordedAtFivePointFive) {
    // Row 1 shows 2 of 3 earned stars and row 3 shows 0 of 1, so two rows are due at once and the
    // lower row number goes first.
    execute("UPDATE DataArena SET MapsStar = 2, Uplv = 3 WHERE ID = 1");
    execute("UPDATE DataArena SET MapsStar = 0, Uplv = 1 WHERE ID = 3");
    ArenaMap* arena = open<ArenaMap>();
    EXPECT_TRUE(arena->BgBlack->isVisible());
    EXPECT_TRUE(arena->BgBlackLevel->isVisible());
    EXPECT_EQ(arena->BgBlack->getOpacity(), 0);
    // The lit band shows which row is being raised: its height is 660 for Normal, 460 for Extreme
    // and 260 for Legend.
    expectAt(arena->BgBlackLevel, 667, 660, "the band lies on Normal's stars");
    EXPECT_FLOAT_EQ(arena->GetEffectPostion(3), 425.0f);

    // The steps add up from the opening: 2.85, then 3.45, 4.15 and 5.55 s. Each stop lies close to
    // a change in the star-up, so the order of these calls matters.
    advance(2.85f);
    EXPECT_EQ(arena->StarEffect->getOpacity(), 0) << "nothing before 2.9 s";
    advance(0.6f);  // 3.45 s
    expectAt(arena->StarEffect, 425, 660, "slot 3 of the Normal row");
    EXPECT_EQ(arena->BgBlack->getOpacity(), 120);
    EXPECT_EQ(arena->BgBlackLevel->getOpacity(), 200);
    EXPECT_TRUE(cardsDisabled(arena)) << "the star-up keeps the buttons off until 4.1 s";
    // The buttons return at 4.1 s but the star is stored at 5.5 s. In between the player can open
    // a pop-up or leave, which later tests use.
    advance(0.7f);  // 4.15 s
    EXPECT_TRUE(cardsEnabled(arena));
    EXPECT_EQ(storedStars(1), 2) << "recorded only at the commit";
    EXPECT_EQ(arena->ListDataArena[0].MapsStar, 2);

    // At 5.55 s the commit has run: the file and the scene's list both go from 2 to 3, and they
    // have to change together because the pop-up counts its stars from the list.
    advance(1.4f);  // 5.55 s
    EXPECT_FLOAT_EQ(arena->StarEffect->getScaleX(), 1.44f) << "it ends at the size of the card stars";
    EXPECT_EQ(storedStars(1), 3);
    EXPECT_EQ(storedStars(3), 0) << "Legend waits for the next visit";
    EXPECT_EQ(arena->ListDataArena[0].MapsStar, 3);
    advance(0.2f);
    EXPECT_EQ(arena->BgBlack->getOpacity(), 0);
    EXPECT_EQ(arena->BgBlackLevel->getOpacity(), 0);
    EXPECT_EQ(arena->StarEffect->getOpacity(), 255) << "the new star stays on the card";
    // The pop-up opens in the same visit, so its three stars must come from the updated list and
    // not from the counts read at opening.
    EXPECT_TRUE(tap(arena->NormalBt));
    advance(0.25f);
    EXPECT_EQ(starsShown(arena), 3) << "the pop-up counts the star just recorded";

    // Row 1 now stands at 3 of 3, which leaves Legend as the one row still due, and its band lies
    // at 260.
    ArenaMap* next = open<ArenaMap>();
    expectAt(next->BgBlackLevel, 667, 260, "next visit: the Legend row");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(next->StarNormal[static_cast<size_t>(k)]->isVisible(), k < 3) << k;
}

TEST_F(ArenaScene, LeavingBeforeTheCommitLeavesTheStarDue) {
    execute("UPDATE DataArena SET MapsStar = 0, Uplv = 2 WHERE ID = 2");
    ArenaMap* arena = open<ArenaMap>();
    // 5.0 s lies between the unlock at 4.1 s and the commit at 5.5 s, so the close button works
    // while the star is still unrecorded.
    advance(5.0f);
    EXPECT_TRUE(tap(arena->CloseBt));
    EXPECT_NE(screen<Home>(), nullptr);
    // Carries the clock to about 6 s, past the moment of the commit, so a step that outlived the
    // scene would have stored its star by now.
    advance(1.0f);
    EXPECT_EQ(storedStars(2), 0);

    ArenaMap* again = open<ArenaMap>();
    expectAt(again->BgBlackLevel, 667, 460, "the same star-up plays again");
    advance(3.5f);
    // The star flies to the slot of the new count, not to the next free slot: from 0 with two
    // earned it lands on slot 2 at 376.5, and the stored count goes from 0 to 2 in one commit.
    expectAt(again->StarEffect, 376.5f, 460, "two stars earned: it lands on slot 2");
    advance(2.1f);
    EXPECT_EQ(storedStars(2), 2);
}

TEST_F(ArenaScene, AFailedCommitUndimsTheScreenAndKeepsTheStarDue) {
    execute("UPDATE DataArena SET MapsStar = 1, Uplv = 2 WHERE ID = 3");
    // The trigger aborts later updates of the table while reads go on working, so the scene opens
    // normally and just the commit fails. The row above has to be prepared before the trigger
    // exists, or its own UPDATE would be refused.
    execute("CREATE TRIGGER no_stars BEFORE UPDATE ON DataArena BEGIN SELECT RAISE(ABORT, 'full'); END");
    ArenaMap* arena = open<ArenaMap>();
    // 5.8 s leaves time after the failed commit at 5.5 s for the dimming to fade and the notice to
    // appear.
    advance(5.8f);
    EXPECT_EQ(storedStars(3), 1);
    EXPECT_EQ(arena->ListDataArena[2].MapsStar, 1) << "the list does not claim a star the file lacks";
    EXPECT_EQ(arena->BgBlack->getOpacity(), 0);
    EXPECT_EQ(arena->BgBlackLevel->getOpacity(), 0);
    EXPECT_EQ(arena->StarEffect->getOpacity(), 0) << "an unrecorded star is not left on the card";
    EXPECT_EQ(arena->Notice.Line1->getString(), "Could Not Save !!!");
    EXPECT_TRUE(arena->Notice.Line2->isVisible());
    EXPECT_TRUE(cardsDisabled(arena)) << "until the player has read it";
    // Ok is what gives the cards back after a failure. Without waiting for it, the player could
    // start something else under the notice.
    EXPECT_TRUE(tap(arena->Notice.Ok));
    advance(0.2f);
    EXPECT_FALSE(arena->Notice.Panel->isVisible());
    EXPECT_TRUE(cardsEnabled(arena));
    // The pop-up shows one star, the count in the file, which confirms that the list was not
    // raised ahead of a write that failed.
    EXPECT_TRUE(tap(arena->LegendBt));
    advance(0.25f);
    EXPECT_EQ(starsShown(arena), 1);

    // With the trigger gone the same star is raised on the next visit. Nothing but the unchanged
    // MapsStar of 1 against Uplv 2 had to remember it.
    execute("DROP TRIGGER no_stars");
    ArenaMap* again = open<ArenaMap>();
    EXPECT_TRUE(again->BgBlackLevel->isVisible()) << "still due";
    advance(5.6f);
    EXPECT_EQ(storedStars(3), 2);
}

// The close hides the content in its own call: a fight tapped in the same
// frame finds nothing to press, and no screen is asked for.
TEST_F(ArenaScene, TheCloseTakesFightAwayInItsOwnCall) {
    ArenaMap* arena = openIdle();
    ASSERT_TRUE(tap(arena->NormalBt));
    advance(0.5f);
    // A precondition: if Fight were not live before the close, the refused tap below would prove
    // nothing.
    ASSERT_TRUE(Live(arena->FightBt));
    // The result holds one flag for each tap in the order given. Close is heard and Fight, tapped
    // before another frame runs, is not, so hiding the content cannot be left to the shrink
    // animation.
    EXPECT_EQ(tapInOneFrame({arena->CloseDetailBt, arena->FightBt}), (std::vector<bool>{true, false}))
        << "a closed pop-up's fight was heard";
    EXPECT_EQ(screen<ArenaMap>(), arena);
    EXPECT_FALSE(arena->LbMapLv->isVisible()) << "the content goes at once";
    EXPECT_TRUE(arena->NormalBt->isEnabled()) << "the cards come back at once";
    // The panel itself stays visible while it shrinks and is hidden at the end, unlike the content
    // and the cards, which change in the call.
    advance(0.3f);
    EXPECT_FALSE(arena->BgDetail->isVisible());
}

TEST_F(ArenaScene, PopUpShowsTheDifficultyPressed) {
    execute("UPDATE DataArena SET MapsStar = 3, Uplv = 3 WHERE ID = 2");
    execute("UPDATE DataArena SET MapsStar = 5, Uplv = 5, MoneysDrop = 125 WHERE ID = 3");
    // Starts at 3 so that the first case, which stores 1, has to write. The order 1, 3, 2 then
    // makes each tap change the value.
    settings().setIntegerForKey(kUserLastArenaMap, 3);
    ArenaMap* arena = openIdle();
    EXPECT_FALSE(arena->BgDetail->isVisible());
    // Taken after the opening, when the pop-up nodes exist. The same count at the end shows that
    // three openings reused them instead of adding children.
    const size_t nodes = arena->getChildrenCount();
    struct Case {
        // A pointer to a member lets the table name a card without holding a scene; it is resolved
        // with arena->*c.card when tapped.
        engine::MenuItemImage* ArenaMap::*card;
        const char* name;
        const char* font;
        const char* enemy;
        const char* item;
        // The range runs from MoneysDrop to eight times that value: 50 gives 50-400 and 125 gives
        // 125-1000.
        const char* money;
        int stars;
        int stored;
    };
    const Case cases[] = {
        {&ArenaMap::NormalBt, "Normal", "fonts/GrayFont.fnt", "MapWarriors.png", "RandomItem1Sao.png", "50-400", 0, 1},
        {&ArenaMap::LegendBt, "Legend", "fonts/PinkFont.fnt", "MapBoss.png", "RandomItem4Sao.png", "125-1000", 5, 3},
        {&ArenaMap::ExtremeBt, "Extreme", "fonts/RedFont.fnt", "MapSemiBoss.png", "RandomItem3Sao.png", "200-1600", 3,
         2},
    };
    // The same scene serves the three cases, so text, font, pictures or stars left over from the
    // previous difficulty would show up as a mismatch.
    for (const Case& c : cases) {
        EXPECT_TRUE(tap(arena->*c.card)) << c.name;
        EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), c.stored) << c.name;
        EXPECT_TRUE(arena->BgDetail->isVisible());
        // Choosing a card stores it and locks the cards in the call itself, while the content and
        // Fight stay hidden until the panel has opened.
        EXPECT_FALSE(arena->LbMapLv->isVisible()) << "the content waits for the panel";
        EXPECT_FALSE(shown(arena->FightBt));
        EXPECT_TRUE(cardsDisabled(arena));
        advance(0.2f);
        EXPECT_TRUE(arena->LbMapLv->isVisible());
        EXPECT_EQ(arena->LbMapLv->getString(), c.name);
        EXPECT_EQ(arena->LbMapLv->getBMFontFilePath(), c.font);
        EXPECT_EQ(picture(arena->EnemyDetail), c.enemy);
        EXPECT_EQ(picture(arena->ItemDrop), c.item);
        EXPECT_EQ(arena->LbMoney->getString(), c.money);
        EXPECT_EQ(starsShown(arena), c.stars) << c.name;
        EXPECT_TRUE(shown(arena->FightBt));
        EXPECT_FLOAT_EQ(arena->BgDetail->getScaleY(), 1.24f);
        // At 0.35 s the content has finished growing. Fight animates in width alone, so its height
        // must read 1 both here and after the closing.
        advance(0.15f);
        EXPECT_FLOAT_EQ(arena->FightBt->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(arena->FightBt->getScaleY(), 1.0f) << "it grows in width only";

        EXPECT_TRUE(tap(arena->CloseDetailBt));
        EXPECT_FALSE(arena->LbMapLv->isVisible());
        EXPECT_EQ(starsShown(arena), 0);
        EXPECT_FALSE(shown(arena->FightBt));
        EXPECT_TRUE(cardsEnabled(arena)) << "the closing gives the buttons back at its start";
        // Lets the closing end before the next case, so the following tap meets a pop-up that is
        // fully shut.
        advance(0.25f);
        EXPECT_FALSE(arena->BgDetail->isVisible());
        EXPECT_FLOAT_EQ(arena->BgDetail->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(arena->FightBt->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(arena->FightBt->getScaleY(), 1.0f) << "and shrinks in width only";
    }
    EXPECT_EQ(arena->getChildrenCount(), nodes) << "a binding makes no node";
}

TEST_F(ArenaScene, ADifficultyPressedWhileClosingStopsTheClosing) {
    ArenaMap* arena = openIdle();
    EXPECT_TRUE(tap(arena->NormalBt));
    advance(0.3f);
    EXPECT_TRUE(tap(arena->CloseDetailBt));
    // The shrink takes about 0.2 s, so the new card is tapped while the step that hides the panel
    // is still to come.
    advance(0.1f);  // halfway through the shrink
    EXPECT_TRUE(tap(arena->LegendBt));
    // Half a second goes past the time at which the old closing would have hidden the panel, now
    // holding Legend. If that step were not stopped, the new pop-up would vanish.
    advance(0.5f);
    EXPECT_TRUE(arena->BgDetail->isVisible()) << "the old closing's last step did not run";
    EXPECT_FLOAT_EQ(arena->BgDetail->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(arena->BgDetail->getScaleY(), 1.24f);
    EXPECT_EQ(arena->LbMapLv->getString(), "Legend");
    EXPECT_TRUE(shown(arena->FightBt));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 3);
}

// A card tapped before the entrance step (as the screen allows) keeps its
// pop-up in front of the cards through the entrance's unlock; closing it
// early gives the cards back only at the unlock.
TEST_F(ArenaScene, APopUpOpenedBeforeTheEntranceHoldsTheCardsThroughTheUnlock) {
    struct Case {
        const char* name;
        bool starDue;
        float unlockAt;
    };
    // The unlock comes at 2.7 s without a star and at 4.1 s with one. Both are run because either
    // step could hand the cards back under an open pop-up.
    for (const Case c : {Case{"no star due", false, 2.7f}, Case{"a star due", true, 4.1f}}) {
        SCOPED_TRACE(c.name);
        execute(std::string("UPDATE DataArena SET Uplv = ") + (c.starDue ? "1" : "0") + " WHERE ID = 1");
        // Put back to 1 for each case, so that the 2 found later was stored by this case's tap on
        // Extreme.
        settings().setIntegerForKey(kUserLastArenaMap, 1);
        ArenaMap* arena = open<ArenaMap>();
        // until takes a point in time to reach, where advance takes a span. At 0.1 s the entrance
        // has not locked the buttons yet.
        until(0.1f);
        ASSERT_TRUE(tap(arena->ExtremeBt));
        EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 2);
        until(c.unlockAt + 0.05f);
        // The exact list matters: it shows the pop-up's own two buttons live and, at the same
        // time, that neither the cards nor the screen's close button came back at the unlock.
        EXPECT_EQ(live(), (std::vector<std::string>{"CloseBt.png", "MapFightBt.png"})) << "the pop-up's own two";
        EXPECT_FALSE(tap(arena->LegendBt));
        EXPECT_EQ(arena->LbMapLv->getString(), "Extreme");
        EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 2);
        EXPECT_TRUE(tap(arena->CloseDetailBt));
        step();
        EXPECT_TRUE(cardsEnabled(arena)) << "the closing gives them back once the entrance is over";
    }

    // Clears the star that the second case left due, so this visit unlocks at 2.7 s and not at 4.1
    // s.
    execute("UPDATE DataArena SET Uplv = 0");
    ArenaMap* early = open<ArenaMap>();
    until(0.1f);
    ASSERT_TRUE(tap(early->ExtremeBt));
    until(1.0f);
    ASSERT_TRUE(tap(early->CloseDetailBt));
    // The samples lie just after the closing at 1.0 s, in the middle, and just before the unlock.
    // Closing the pop-up must not end a lock that the entrance still holds.
    for (float at : {1.05f, 1.5f, 2.65f}) {
        until(at);
        EXPECT_TRUE(cardsDisabled(early)) << "the entrance's locked stretch, at " << at;
    }
    until(2.75f);
    EXPECT_TRUE(cardsEnabled(early));
}

TEST_F(ArenaScene, ACardInTheFrameOfALeaveStoresNothing) {
    struct Case {
        const char* name;
        bool backKey;
    };
    for (const Case c : {Case{"close", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.name);
        // A Legend tap that got through would store 3, so a value still at 1 shows that the card
        // was not heard.
        settings().setIntegerForKey(kUserLastArenaMap, 1);
        ArenaMap* arena = openIdle();
        if (c.backKey) {
            // The key is pressed but no frame has run yet; the card must already be refused in
            // this gap, and the leave itself is completed by the step below.
            pressBack();
            EXPECT_FALSE(touchNode(arena->LegendBt));
            step();
        } else {
            EXPECT_THAT(tapInOneFrame({arena->CloseBt, arena->LegendBt}), testing::ElementsAre(true, false));
        }
        EXPECT_NE(screen<Home>(), nullptr);
        EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 1);
    }
}

// Stored star counts out of their range: the star-up raises one star at
// most, to five at most, and lowers nothing.
TEST_F(ArenaScene, AStoredCountOutOfRangeRaisesToFiveAtMost) {
    struct Case {
        const char* name;
        const char* rows;
        int id;          // the row raised, or 0
        float landingX;  // its slot
        float landingY;
        int stored[3];  // MapsStar of rows 1-3 after the commit
    };
    // The target is Uplv capped at five, taken only if it is above MapsStar. Uplv 9 over 4 gives
    // 5; Uplv 12 over 9 is capped to 5, which is lower, so nothing is due and 9 stays; Uplv 1 over
    // -4 gives 1. In the first case rows 1 and 2 are both due, and row 2 keeps its 0 for a later
    // visit.
    const Case cases[] = {
        {"earned past any star",
         "UPDATE DataArena SET MapsStar = 0, Uplv = 2147483647 WHERE ID <= 2",
         1,
         519,
         660,
         {5, 0, 0}},
        {"earned past five", "UPDATE DataArena SET MapsStar = 4, Uplv = 9 WHERE ID = 3", 3, 519, 260, {0, 0, 5}},
        {"shown past five", "UPDATE DataArena SET MapsStar = 9, Uplv = 12 WHERE ID = 2", 0, 0, 0, {0, 9, 0}},
        {"shown below 0", "UPDATE DataArena SET MapsStar = -4, Uplv = 1 WHERE ID = 2", 2, 330, 460, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the three rows back to nothing due, since a count stored by the previous case would
        // otherwise start a star-up of its own.
        execute("UPDATE DataArena SET MapsStar = 0, Uplv = 0");
        execute(c.rows);
        ArenaMap* arena = open<ArenaMap>();
        EXPECT_EQ(arena->BgBlackLevel->isVisible(), c.id != 0) << "a star-up only when one is due";
        advance(3.5f);
        if (c.id != 0) expectAt(arena->StarEffect, c.landingX, c.landingY, c.name);
        // 3.5 + 2.1 = 5.6 s, just past the commit, so the file now holds the outcome.
        advance(2.1f);
        for (int id = 1; id <= 3; ++id) EXPECT_EQ(storedStars(id), c.stored[id - 1]) << "row " << id;
    }
}

TEST_F(ArenaScene, AStoredHonorsBaseBelowZeroShowsTheRangeFromZero) {
    // A base below zero counts as 0 at both ends. The largest 32-bit base gives 2147483647 * 8 =
    // 17179869176, which does not fit in 32 bits, so the product has to be made in a wider type.
    const std::pair<const char*, const char*> bases[] = {
        {"-1", "0-0"}, {"-100000", "0-0"}, {"2147483647", "2147483647-17179869176"}};
    for (const auto& [stored, range] : bases) {
        SCOPED_TRACE(stored);
        execute(std::string("UPDATE DataArena SET MoneysDrop = ") + stored + " WHERE ID = 1");
        ArenaMap* arena = openIdle();
        ASSERT_TRUE(tap(arena->NormalBt));
        advance(0.3f);
        EXPECT_EQ(arena->LbMoney->getString(), range);
    }
}

TEST_F(ArenaScene, FightCloseAndBackKeyRoutes) {
    ArenaMap* arena = openIdle();
    // Legend is opened and closed first, so that the stored map goes to 3 and the later Normal has
    // to replace it with 1 before the fight.
    EXPECT_TRUE(tap(arena->LegendBt));
    advance(0.2f);
    EXPECT_TRUE(tap(arena->CloseDetailBt));
    advance(0.3f);
    EXPECT_TRUE(tap(arena->NormalBt));
    advance(0.3f);
    // Counted before the tap and compared with greater-than, so the test asks that a sound was
    // played without fixing how many.
    const size_t clicks = audio().effectsPlayed().size();
    EXPECT_TRUE(tap(arena->FightBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 1);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeArena) << "the arena leaves the mode alone";
    EXPECT_GT(audio().effectsPlayed().size(), clicks);

    ArenaMap* popUp = openIdle();
    EXPECT_TRUE(tap(popUp->ExtremeBt));
    advance(0.3f);
    // Pressing the key does not change the screen by itself; the step runs the frame in which the
    // leave happens.
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr) << "the back key works with the pop-up open";

    ArenaMap* entering = open<ArenaMap>();
    // At 1.0 s the entrance holds the buttons disabled, yet the back key must still lead out.
    advance(1.0f);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr) << "and during the entrance";

    ArenaMap* closing = openIdle();
    EXPECT_TRUE(tap(closing->CloseBt));
    EXPECT_NE(screen<Home>(), nullptr);
    (void)entering;
}

TEST_F(ArenaScene, BannerAndGiftLabelFollowTutorialAndAdClicks) {
    struct Case {
        int tutorial;
        int clickAdv;
        bool lbClickAd;
        bool banner;
        bool label;
    };
    // Both the banner and the label end after 40 ad clicks, so 40 and 41 are the two sides of that
    // limit. The tutorial value touches the banner alone, and lbClickAd decides whether an
    // existing label is visible.
    const Case cases[] = {
        {0, 40, true, true, true},
        {3, 0, true, false, true},  // the tutorial holds the banner back, not the label
        {0, 41, true, false, false},
        {0, 0, false, true, true},  // made, but invisible
    };
    settings().setBoolForKey(kUserShowAd, true);
    for (const Case& c : cases) {
        // A new host for each case, made before the scene opens, so that the calls counted belong
        // to this opening.
        RecordingAdHost host;
        host.trueQueries = {"IsLoadedBanner"};
        settings().setIntegerForKey(kUserTutorial, c.tutorial);
        settings().setIntegerForKey(kUserClickAdv, c.clickAdv);
        settings().setBoolForKey(kUserLbClickAd, c.lbClickAd);
        ArenaMap* arena = open<ArenaMap>();
        const bool shownBanner = std::count(host.calls.begin(), host.calls.end(), "showBotAd") == 1;
        EXPECT_EQ(shownBanner, c.banner) << c.tutorial << " " << c.clickAdv;
        // Fatal, because the next lines read through the label and would fail on a null pointer.
        ASSERT_EQ(arena->LbClickAdv != nullptr, c.label) << c.tutorial << " " << c.clickAdv;
        if (c.label) {
            EXPECT_EQ(arena->LbClickAdv->isVisible(), c.lbClickAd);
        }
    }
}

TEST_F(ArenaScene, MissingRowsShowTheCardsThatExist) {
    execute("DELETE FROM DataArena WHERE ID = 3");
    // The tap on Legend below would store 3, so starting at 2 shows that a card without a row
    // stores nothing.
    settings().setIntegerForKey(kUserLastArenaMap, 2);
    ArenaMap* shortList = openIdle();
    ASSERT_EQ(shortList->ListDataArena.size(), 2u);
    for (const engine::Sprite* star : shortList->StarLegend) EXPECT_FALSE(star->isVisible());
    // The card still answers the touch although its row is gone; what must not follow is a pop-up
    // with no data behind it.
    EXPECT_TRUE(tap(shortList->LegendBt));
    advance(0.3f);
    EXPECT_FALSE(shortList->BgDetail->isVisible()) << "no row, no pop-up";
    EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 2);
    EXPECT_TRUE(tap(shortList->ExtremeBt));
    advance(0.3f);
    EXPECT_EQ(shortList->LbMapLv->getString(), "Extreme");

    // From here the scene opens with an empty list. It still has to lock, unlock and close, and a
    // tapped card must not index into the list.
    breakDatabase();
    ArenaMap* none = openIdle();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->ListDataArena.empty());
    EXPECT_FALSE(none->BgBlack->isVisible());
    EXPECT_TRUE(tap(none->NormalBt));
    advance(0.3f);
    EXPECT_FALSE(none->BgDetail->isVisible());
    EXPECT_TRUE(tap(none->CloseBt));
    EXPECT_NE(screen<Home>(), nullptr);
}

}  // namespace

namespace {

// A difficulty whose row has gone from "db.db" by the commit changes no row:
// the star is not claimed as recorded.
TEST_F(ArenaScene, ACommitThatChangesNoRowIsNotARecordedStar) {
    execute("UPDATE DataArena SET MapsStar = 1, Uplv = 2 WHERE ID = 3");
    ArenaMap* arena = open<ArenaMap>();
    advance(5.0f);
    // Deleted after the scene has read its rows and before the commit at 5.5 s. The UPDATE then
    // matches nothing, which SQL does not report as an error, so the commit has to look at the
    // number of changed rows.
    execute("DELETE FROM DataArena WHERE ID = 3");
    advance(0.8f);
    // The scene's copy of the row outlives the deletion, so index 2 is still valid and must keep
    // its old count.
    EXPECT_EQ(arena->ListDataArena[2].MapsStar, 1);
    EXPECT_EQ(arena->Notice.Line1->getString(), "Could Not Save !!!");
    EXPECT_TRUE(arena->Notice.Ok->isVisible());
}

// A star-up refused by the store while a card's pop-up is open: the notice
// holds the pop-up's two buttons as well as the cards, and its Ok hands the
// screen back to the pop-up. Before, the pop-up's Close turned the cards on
// under the notice and a second difficulty was bound and stored behind it.
TEST_F(ArenaScene, ANoticeOverThePopUpHoldsThePopUpAndTheCards) {
    execute("UPDATE DataArena SET Uplv = 1 WHERE ID = 1");
    settings().setIntegerForKey(kUserLastArenaMap, 1);
    ArenaMap* arena = open<ArenaMap>();
    // Made after the opening so that the scene loads normally. It refuses the game database alone,
    // which is why the tap on Extreme can still store 2 in the settings.
    engine::test::FailingStore full(engine::test::FailingStore::Files::GameDatabase);
    // 4.3 s falls after the unlock at 4.1 s and before the commit at 5.5 s, so the pop-up is
    // already open when the notice arrives.
    until(4.3f);
    ASSERT_TRUE(tap(arena->ExtremeBt));
    until(7.0f);
    ASSERT_TRUE(shown(arena->Notice.Ok)) << "the star was not stored";
    // One live button on the whole screen: neither the pop-up's pair nor the cards may answer
    // until Ok has been tapped.
    EXPECT_EQ(live(), std::vector<std::string>{"OkBt.png"});
    EXPECT_FALSE(tap(arena->CloseDetailBt));
    EXPECT_FALSE(tap(arena->FightBt));
    EXPECT_FALSE(tap(arena->LegendBt));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastArenaMap), 2);
    EXPECT_EQ(arena->LbMapLv->getString(), "Extreme");
    ASSERT_TRUE(tap(arena->Notice.Ok));
    until(7.3f);
    // Ok returns to the state before the notice, not to the cards. They come back when the pop-up
    // itself is closed.
    EXPECT_EQ(live(), (std::vector<std::string>{"CloseBt.png", "MapFightBt.png"})) << "the pop-up's own two";
    ASSERT_TRUE(tap(arena->CloseDetailBt));
    EXPECT_TRUE(cardsEnabled(arena));
}

}  // namespace
