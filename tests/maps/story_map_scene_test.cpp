/*
 * Plays through the story map as a player would and checks what is shown, what is stored and which
 * screen follows. A test usually writes progress into the database or the settings, opens the
 * screen, moves the clock to a known moment and then taps. The cases run from choosing the chapter
 * and the locks to the fight, the lesson, an unreadable database and taps that come in the middle
 * of a chapter switch. Stored progress is read when a screen opens, so a change to it is followed
 * by a new open.
 */
#include <gmock/gmock.h>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/TypewriterLabel.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/StoryMap.h"
#include "support/FailingStore.h"
#include "tests/maps/MapSceneTest.h"

namespace {

using StoryMapScene = MapSceneTest;

// The table agrees with 15 rows a chapter and a map on every second row: row 15 is chapter I,
// index (15 - 1) / 2 = 7, and row 16 starts chapter II at index 0. Row 47 is the second row of
// chapter IV and still gives index 0. Rows run from 1 to 120, and 0 and 121, just outside, fall
// back to the first map of chapter I.
TEST_F(StoryMapScene, OpensOnTheChapterOfTheLastStoryMap) {
    struct Case {
        int lastMap;
        const char* title;
        const char* background;
        int index;
        bool leftArrow;
    };
    const Case cases[] = {
        {1, "Chapter I", "nen1.png", 0, false},     {15, "Chapter I", "nen1.png", 7, false},
        {16, "Chapter II", "nen4.png", 0, true},    {47, "Chapter IV", "nen3.png", 0, true},
        {120, "Chapter VIII", "nen4.png", 7, true}, {0, "Chapter I", "nen1.png", 0, false},
        {121, "Chapter I", "nen1.png", 0, false},
    };
    settings().setIntegerForKey(kUserTutorial, 0);
    for (const Case& c : cases) {
        settings().setIntegerForKey(kUserLastStoryMap, c.lastMap);
        StoryMap* story = open<StoryMap>();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->LbChapter->getString(), c.title) << c.lastMap;
        EXPECT_EQ(picture(story->BgChapter), c.background) << c.lastMap;
        EXPECT_EQ(story->IndexMap, c.index) << c.lastMap;
        EXPECT_FLOAT_EQ(story->MapSelect->getPositionX(), 107.0f + 160.0f * static_cast<float>(c.index)) << c.lastMap;
        EXPECT_EQ(story->TapLeft->isVisible(), c.leftArrow) << c.lastMap;
        // No case has opened the last map of a chapter, so there is no way forward even where the
        // stored map is the eighth.
        EXPECT_FALSE(story->TapRight->isVisible()) << c.lastMap;
    }
}

TEST_F(StoryMapScene, LocksShadowAndTheNextArrowFollowTheOpenMaps) {
    settings().setIntegerForKey(kUserLastStoryMap, 1);
    StoryMap* first = open<StoryMap>();
    EXPECT_TRUE(first->ListMapButton[0]->isEnabled());
    EXPECT_FALSE(first->ListMapLock[0]->isVisible());
    for (int k = 1; k < 8; ++k) {
        EXPECT_FALSE(first->ListMapButton[static_cast<size_t>(k)]->isEnabled()) << k;
        EXPECT_TRUE(first->ListMapLock[static_cast<size_t>(k)]->isVisible()) << k;
    }
    // Here 100 is the shadow covering the boss in full, while only the first map is open.
    EXPECT_FLOAT_EQ(first->BossShadow->getPercentage(), 100.0f);
    EXPECT_EQ(picture(first->BossImage), "BossCryvane.png");

    // Opens maps 1 to 7, rows 1 to 13, and leaves map 8 on row 15 locked. That is enough to lift
    // the shadow but not to show the arrow.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID < 15");
    StoryMap* seven = open<StoryMap>();
    EXPECT_FLOAT_EQ(seven->BossShadow->getPercentage(), 0.0f);
    EXPECT_TRUE(seven->ListMapLock[7]->isVisible());
    EXPECT_FALSE(seven->TapRight->isVisible());

    // Row 15 alone makes the difference for the arrow.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 15");
    StoryMap* all = open<StoryMap>();
    EXPECT_TRUE(shown(all->TapRight));
    EXPECT_TRUE(tap(all->TapRight));
    // The chapter changes 0.3 s after the arrow, once the panels have had time to close.
    advance(0.3f);
    EXPECT_EQ(all->LbChapter->getString(), "Chapter II");
    EXPECT_EQ(picture(all->BossImage), "BossVorix.png");
    EXPECT_FALSE(all->TapRight->isVisible()) << "chapter II's last map is locked";
    EXPECT_TRUE(shown(all->TapLeft));
    // Row 16 was not opened, so chapter II can be visited with even its first map locked.
    EXPECT_FALSE(all->ListMapButton[0]->isEnabled());
    EXPECT_TRUE(tap(all->TapLeft));
    advance(0.3f);
    EXPECT_EQ(all->LbChapter->getString(), "Chapter I");
    EXPECT_FALSE(all->TapLeft->isVisible());
}

TEST_F(StoryMapScene, AMapTapShowsItsQuestAndFightStoresModeAndMap) {
    // Opens maps 1 to 7, so the last case below, button 6 on row 13, is just within reach.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 13");
    settings().setIntegerForKey(kUserLastStoryMap, 1);
    // None of the cases expects mode 1, so each of them shows that the fight stored a mode of its
    // own.
    settings().setIntegerForKey(kUserModeGame, 1);
    StoryMap* story = open<StoryMap>();
    EXPECT_FALSE(story->FightBt->isVisible());
    // The panels begin to open at 0.5 s and the fight button follows 0.45 s later, so one is
    // visible here and the other not until the second wait has passed.
    advance(0.5f);
    EXPECT_TRUE(story->BgInfoMap1->isVisible());
    EXPECT_FALSE(story->FightBt->isVisible()) << "fight waits for the panels";
    advance(0.5f);
    ASSERT_TRUE(shown(story->FightBt));
    EXPECT_EQ(story->LbQuest2->getString(), "One Hero");

    struct Case {
        int button;
        const char* quest1;
        const char* quest2;
        const char* money;
        const char* item;
        int mode;
        int id;
    };
    // Buttons count from 0 and maps use every second row, so button 2 is row 2 * 2 + 1 = 5 and
    // button 6 is row 13. The mode follows the quest and not the button.
    const Case cases[] = {
        {2, "Surivial", "In Limited Time", "70", "WhiteGlimsor1Sao.png", 3, 5},
        {4, "Surivial With", "Two Heroes", "90", "WhiteKiMeter1Sao.png", 2, 9},
        {6, "Two Heroes Surivial", "In Limited Time", "110", "WhiteGlove1Sao.png", 4, 13},
    };
    for (const Case& c : cases) {
        // Each fight leaves for hero selection, so every case needs a screen of its own.
        StoryMap* screen = open<StoryMap>();
        advance(1.0f);
        EXPECT_TRUE(tap(screen->ListMapButton[static_cast<size_t>(c.button)]));
        EXPECT_EQ(screen->LbQuest1->getString(), c.quest1);
        EXPECT_EQ(screen->LbQuest2->getString(), c.quest2);
        EXPECT_EQ(screen->LbMoney->getString(), c.money);
        EXPECT_EQ(picture(screen->ItemDropImage), c.item);
        EXPECT_FLOAT_EQ(screen->MapSelect->getPositionX(), 107.0f + 160.0f * static_cast<float>(c.button));
        // Looked at without moving the clock after the map tap: with the panels already open the
        // button must not go away and come back.
        EXPECT_TRUE(shown(screen->FightBt)) << "the panels change in place";
        EXPECT_TRUE(tap(screen->FightBt));
        // The local variable screen hides the fixture's function of that name, which is why it is
        // called through this.
        EXPECT_NE(this->screen<SelectHero>(), nullptr);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), c.mode);
        EXPECT_EQ(settings().getIntegerForKey(kUserLastStoryMap), c.id);
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);
        // Back to map 1, so that the next case starts from a choice other than its own.
        settings().setIntegerForKey(kUserLastStoryMap, 1);
    }
}

// Follows the lesson along its clock: a first hint at 0.8 s, that hint gone by 3.25 s, and the
// fight button with the second hint by 3.45 s. Until then nothing may let the player leave the
// path, so Close and the map buttons are disabled from the start.
TEST_F(StoryMapScene, TutorialLeadsToFightAndMovesStepTwoToThree) {
    settings().setIntegerForKey(kUserLastStoryMap, 1);
    settings().setIntegerForKey(kUserTutorial, 2);
    StoryMap* story = open<StoryMap>();
    ASSERT_NE(story->BgBlackTut, nullptr);
    EXPECT_FALSE(story->CloseBt->isEnabled());
    EXPECT_FALSE(story->ListMapButton[0]->isEnabled());
    advance(0.6f);
    EXPECT_FALSE(story->FightBt->isVisible());
    advance(0.2f);  // 0.8 s
    EXPECT_TRUE(story->LbTutorial->isVisible());
    EXPECT_EQ(story->LbTutorial->getString(), "You Can Select Map Unlocked.");
    EXPECT_FALSE(story->LbChapter->isVisible());
    // The marker usually has order 100, the same as the layer that dims the screen in a lesson. At
    // 120 it is drawn above that layer and stays bright.
    EXPECT_EQ(story->MapSelect->getLocalZOrder(), 120);
    advance(2.45f);  // 3.25 s
    EXPECT_FALSE(story->LbTutorial->isVisible());
    advance(0.2f);  // 3.45 s
    EXPECT_TRUE(shown(story->FightBt));
    EXPECT_EQ(story->LbTutorial->getString(), "Tap Fight To Battle With Select Map.");
    EXPECT_GT(story->HandTut->getOpacity(), 0);
    EXPECT_FALSE(story->TapRight->isVisible());

    EXPECT_TRUE(tap(story->FightBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 3);
    // With the map buttons disabled the player could only fight the stored map, so mode and map
    // are those of map 1.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 1);
    EXPECT_EQ(settings().getIntegerForKey(kUserLastStoryMap), 1);

    settings().setIntegerForKey(kUserTutorial, 5);
    StoryMap* five = open<StoryMap>();
    advance(3.5f);
    EXPECT_TRUE(tap(five->FightBt));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5) << "only step 2 moves on";
}

TEST_F(StoryMapScene, UnreadableDatabaseShowsChapterOneWithNothingToFight) {
    // Opening with wb empties the database file before the text goes in, so no part of the real
    // one is left. It must happen before open, which reads the rows.
    std::FILE* file = std::fopen((writableDir() + "/db.db").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a database, just enough text to be refused by SQLite as a file header.....", file);
    std::fclose(file);
    settings().setIntegerForKey(kUserLastStoryMap, 47);
    settings().setIntegerForKey(kUserModeGame, 1);
    StoryMap* story = open<StoryMap>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->LbChapter->getString(), "Chapter I") << "no rows of chapter IV: the first chapter";
    EXPECT_FALSE(story->TapLeft->isVisible());
    for (engine::MenuItemImage* button : story->ListMapButton) EXPECT_FALSE(button->isEnabled());
    // With readable rows the fight button would be there after 0.95 s, so by now its absence is
    // not just a matter of waiting.
    advance(1.0f);
    EXPECT_FALSE(story->FightBt->isVisible());
    EXPECT_TRUE(tap(story->CloseBt));
    EXPECT_NE(screen<Home>(), nullptr);
    // Leaving without a fight must not touch the stored mode.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 1);

    // The first screen was left by its close button; a second one is opened to try the back key,
    // which must lead out just as well.
    StoryMap* again = open<StoryMap>();
    (void)again;
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
}

// Stored rewards below 0 show as 0 (and are read as 0 by the screens
// after); the largest stored amount shows as it stands.
TEST_F(StoryMapScene, StoredRewardsAreReadWithinTheirRange) {
    // -1 is the value nearest below the range and 2147483647 the largest a 32-bit int can hold, so
    // the text must come out whole, with no sign and no overflow.
    const std::pair<int, const char*> amounts[] = {{-1, "0"}, {-100000, "0"}, {0, "0"}, {2147483647, "2147483647"}};
    settings().setIntegerForKey(kUserLastStoryMap, 1);
    for (const auto& [stored, shownText] : amounts) {
        SCOPED_TRACE(stored);
        // Both rewards get the same amount, so one expected text serves for both labels.
        execute("UPDATE DataMap SET MoneyDrop = " + std::to_string(stored) + ", MapExp = " + std::to_string(stored) +
                " WHERE ID = 1");
        StoryMap* story = open<StoryMap>();
        advance(1.0f);
        EXPECT_EQ(story->LbMoney->getString(), shownText);
        EXPECT_EQ(story->LbExp->getString(), shownText);
    }
}

}  // namespace

namespace {

// Chapter I is cleared, so its right arrow leads to chapter II, whose maps
// are locked but the first. Whatever the player taps around a switch, the
// fight button never comes back over chapter II until one of its maps is
// chosen, and a map tapped during the switch chooses nothing.
TEST_F(StoryMapScene, NoFightButtonOutlivesAChapterSwitch) {
    // Row 15 shows the arrow in chapter I, and row 16 opens the one map of chapter II that is
    // chosen at the end of each case.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
    settings().setIntegerForKey(kUserLastStoryMap, 15);  // map 8 of chapter I
    settings().setIntegerForKey(kUserTutorial, 0);
    // The orders differ in which wait is still running when the arrow or the map is tapped; each
    // could leave an opening behind that fires after the chapter has changed.
    enum class Before { ArrowBeforeTheFirstOpening, MapThenArrow, ArrowThenMap, ArrowTwice };
    struct Case {
        Before order;
        const char* name;
    };
    const Case cases[] = {
        {Before::ArrowBeforeTheFirstOpening, "an arrow before the build's opening at 0.5 s"},
        {Before::MapThenArrow, "a map, then an arrow while its panels open"},
        {Before::ArrowThenMap, "an arrow, then a map within its 0.3 s wait"},
        {Before::ArrowTwice, "the arrow twice within its wait"},
    };
    for (const Case& c : cases) {
        StoryMap* story = open<StoryMap>();
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(shown(story->TapRight)) << c.name;
        switch (c.order) {
            case Before::ArrowBeforeTheFirstOpening:
                // The build's own opening is due at 0.5 s and must be dropped when the arrow is
                // tapped at 0.1 s.
                advance(0.1f);
                EXPECT_TRUE(tap(story->TapRight)) << c.name;
                break;
            case Before::MapThenArrow:
                // Map 7 is tapped at 0.1 s and the arrow at 0.2 s, so the map's panels and its
                // fight button are still on their way when the switch begins.
                advance(0.1f);
                EXPECT_TRUE(tap(story->ListMapButton[6])) << c.name;
                advance(0.1f);
                EXPECT_TRUE(tap(story->TapRight)) << c.name;
                break;
            case Before::ArrowThenMap:
                advance(1.0f);
                EXPECT_TRUE(tap(story->TapRight)) << c.name;
                advance(0.2f);  // the panels are closing, the chapter not yet switched
                EXPECT_FALSE(story->ListMapButton[6]->isEnabled()) << c.name;
                EXPECT_FALSE(tap(story->ListMapButton[6])) << c.name;
                // The disabled button swallows the tap, so the handler is called directly as well:
                // it has to refuse a choice during the switch by itself.
                story->Map7Click();
                break;
            case Before::ArrowTwice:
                advance(1.0f);
                EXPECT_TRUE(tap(story->TapRight)) << c.name;
                // Calls the handler a second time without going through the button. The switch
                // must still land on chapter II, one chapter on and not two.
                story->TapRightClick();
                break;
        }
        advance(0.3f);  // the switch has landed
        int fightLive = 0;
        // Counts frame by frame instead of looking once at the end, so that even a single frame
        // with the button visible or enabled is caught. 1.5 s is longer than the 0.95 s a full
        // opening takes from the build.
        for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
            step();
            if (story->FightBt->isVisible() || story->FightBt->isEnabled()) ++fightLive;
        }
        EXPECT_EQ(fightLive, 0) << c.name << ": frames with the fight button over chapter II";
        EXPECT_EQ(story->LbChapter->getString(), "Chapter II") << c.name;
        EXPECT_FALSE(story->BgInfoMap1->isVisible()) << c.name;
        EXPECT_FALSE(story->MapSelect->isVisible()) << c.name;
        EXPECT_TRUE(story->ListMapButton[0]->isEnabled()) << c.name;
        EXPECT_FALSE(story->ListMapButton[1]->isEnabled()) << c.name;

        // Choosing chapter II's first map brings the fight back, on that map.
        EXPECT_TRUE(tap(story->ListMapButton[0])) << c.name;
        // Only the 0.45 s of the opening apply here; the wait of 0.5 s belongs to a newly built
        // screen.
        advance(0.5f);
        ASSERT_TRUE(shown(story->FightBt)) << c.name;
        EXPECT_TRUE(tap(story->FightBt)) << c.name;
        EXPECT_EQ(settings().getIntegerForKey(kUserLastStoryMap), 16) << c.name;
        // The fight has just stored 16, which would open the next case on chapter II.
        settings().setIntegerForKey(kUserLastStoryMap, 15);
    }
}

// A not-saved notice over the story lesson: its Ok gives back only what the
// notice held, so Fight stays the one live button and the maps, the arrows
// and Close stay with the lesson.
TEST_F(StoryMapScene, TheLessonOutlastsANotSavedNotice) {
    settings().setIntegerForKey(kUserLastStoryMap, 1);
    settings().setIntegerForKey(kUserTutorial, MainTutorialStep::StoryPressed);
    StoryMap* story = open<StoryMap>();
    // By 3.5 s the lesson has reached its last step, where Fight is the only button that answers.
    until(3.5f);
    ASSERT_EQ(live(), std::vector<std::string>{"FightBt.png"});
    {
        // Lives until the end of the block, so the notice is opened and dismissed while writes
        // still fail, and the second fight tap below finds them working.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        ASSERT_TRUE(tap(story->FightBt));
        until(3.9f);
        ASSERT_TRUE(shown(story->Notice.Ok));
        // Without a lesson the close button stays live beside Ok; here the lesson holds it, so Ok
        // must be alone.
        EXPECT_EQ(live(), std::vector<std::string>{"OkBt.png"});
        ASSERT_TRUE(tap(story->Notice.Ok));
    }
    // Leaves time for the notice to close and hand back what it held.
    until(4.3f);
    EXPECT_EQ(live(), std::vector<std::string>{"FightBt.png"});
    EXPECT_FALSE(tap(story->CloseBt));
    EXPECT_NE(screen<StoryMap>(), nullptr);
    // The step was not moved on by the failed fight, so the lesson can still be finished by the
    // next tap.
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), MainTutorialStep::StoryPressed);
    EXPECT_TRUE(tap(story->FightBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
}

}  // namespace
