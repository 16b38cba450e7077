/*
 * Drives the free mode map screen with taps, the back key and direct calls of its handlers, and
 * checks what it shows as time is stepped on. A test first writes the stored last map and the lock
 * flags and then opens the screen, which reads them, so that order matters. Checks right after a
 * tap, with no frame in between, pin what a handler must do in its own call; those after a step or
 * a wait pin the animations. Tests that loop over cases reset the director for each one, but
 * changes to the database carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "maps/freemap_fixture.h"

namespace {

// Counts exact matches in the recorded effects, so a test clears the record just before the press
// it wants to measure.
int Played(const engine::RecordingAudioBackend& audio, const std::string& effect) {
    const std::vector<std::string> effects = audio.effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
}

class FreeMapScene : public FreeMapTest {};

TEST_F(FreeMapScene, OpensOnTheChapterOfTheLastMapWithTheArrowsOfItsPlace) {
    struct Case {
        int lastMap;
        std::string key, title, picture;
        bool back, next;
        int firstId;
    };
    const Case cases[] = {
        {1, "Chap I", "Chapter I", "nen1.png", false, true, 1},
        {15, "Chap I", "Chapter I", "nen1.png", false, true, 1},
        {16, "Chap II", "Chapter II", "nen4.png", true, true, 16},
        {60, "Chap IV", "Chapter IV", "nen3.png", true, true, 46},
        {61, "Chap V", "Chapter V", "nen6.png", true, true, 61},
        {106, "Chap VIII", "Chapter VIII", "nen4.png", true, false, 106},
        {120, "Chap VIII", "Chapter VIII", "nen4.png", true, false, 106},
        // Outside the eight chapters: chapter I.
        {0, "Chap I", "Chapter I", "nen1.png", false, true, 1},
        {121, "Chap I", "Chapter I", "nen1.png", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastMap);
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserLastFreeMap, c.lastMap);
        FreeMap* map = openShown();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->MapSaga, c.key);
        EXPECT_EQ(map->LbChapter->getString(), c.title);
        EXPECT_EQ(map->BgChapter->getSprite()->getResourceName(), c.picture);
        EXPECT_EQ(usable(map->MapBackBt), c.back);
        EXPECT_EQ(usable(map->MapNextBt), c.next);
        // Fatal because front() on an empty list is undefined. The first ID is 15 times the
        // chapter's place, counted from 0, plus 1: chapter IV gives 15 * 3 + 1 = 46.
        ASSERT_EQ(map->ListDataMapSaga.size(), 15u);
        EXPECT_EQ(map->ListDataMapSaga.front().ID, c.firstId);
    }
}

TEST_F(FreeMapScene, FirstDisplayGrowsTheChapterInByMapOrder) {
    FreeMap* map = open();
    ASSERT_NE(map, nullptr);
    step();
    EXPECT_FALSE(touchNode(map->MapBt[0])) << "nothing to press before the maps grow in";
    for (engine::Node* node :
         {static_cast<engine::Node*>(map->MapBt[0]), static_cast<engine::Node*>(map->MapAddBt[6]),
          static_cast<engine::Node*>(map->AvatarMap[0]), static_cast<engine::Node*>(map->StarMap[7])}) {
        EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    }
    EXPECT_FALSE(map->MapBackBt->isVisible());
    EXPECT_FALSE(map->MapNextBt->isVisible());
    EXPECT_FALSE(map->MapFightBt->isVisible());
    EXPECT_EQ(map->LbChapter->getOpacity(), 0);

    // The times add up from the opening and include the single frame stepped above: 1/60 + 0.15 =
    // 0.167 s. One more step put in anywhere shifts the checks that follow it.
    advance(0.15f);  // 0.17 s: the picture has not started to show
    EXPECT_FLOAT_EQ(map->BgChapter->getPercentage(), 0);
    advance(1.3f);  // 1.47 s: map 1 has grown in, map 2 nearly, map 8 not begun
    EXPECT_FLOAT_EQ(map->BgChapter->getPercentage(), 100);
    EXPECT_EQ(map->LbChapter->getOpacity(), 255);
    // The dots, portraits and extra dots come to rest below full size, while the stars end at 1.
    // The later checks for maps still growing compare with these same resting scales.
    EXPECT_FLOAT_EQ(map->MapBt[0]->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(map->AvatarMap[0]->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(map->StarMap[0]->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(map->MapAddBt[0]->getScaleX(), 0.75f);
    EXPECT_GT(map->MapBt[1]->getScaleX(), 0);
    EXPECT_LT(map->MapBt[1]->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(map->MapBt[7]->getScaleX(), 0);
    EXPECT_FALSE(map->MapNextBt->isVisible());
    // Chapter I's path, map 5's portrait 104 above its dot.
    EXPECT_EQ(map->MapBt[4]->getPosition(), engine::Vec2(737, 164));
    EXPECT_EQ(map->AvatarMap[4]->getPosition(), engine::Vec2(737, 268));
    EXPECT_EQ(map->StarMap[4]->getPosition(), engine::Vec2(737, 124));
    EXPECT_EQ(map->MapAddBt[4]->getPosition(), engine::Vec2(863, 224));

    advance(0.55f);  // 2.02 s: the arrows are back; map 8 is still growing
    EXPECT_TRUE(usable(map->MapNextBt));
    EXPECT_FALSE(map->MapBackBt->isVisible());
    EXPECT_LT(map->MapBt[7]->getScaleX(), 0.85f);
    advance(0.1f);
    EXPECT_FLOAT_EQ(map->MapBt[7]->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(map->AvatarMap[7]->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(map->MapAddBt[6]->getScaleX(), 0.75f);
}

TEST_F(FreeMapScene, ANewGameBindsItsFirstMapOnly) {
    FreeMap* map = openShown();
    EXPECT_EQ(map->MapBt[0]->getNormalImageName(), "SelectDot.png");
    EXPECT_EQ(map->AvatarMap[0]->getResourceName(), map->ListDataMapSaga[0].MapName + "Avatar.png");
    for (size_t k = 1; k < 8; ++k) {
        EXPECT_EQ(map->MapBt[k]->getNormalImageName(), "LockDot.png") << k + 1;
        EXPECT_EQ(map->AvatarMap[k]->getResourceName(), "UnknowAvatar.png") << k + 1;
    }
    for (engine::Sprite* stars : map->StarMap) EXPECT_EQ(stars->getResourceName(), "Map0Star.png");
    for (engine::MenuItemImage* dot : map->MapAddBt) EXPECT_EQ(dot->getNormalImageName(), "GrayDot.png");
    EXPECT_FALSE(map->SelectMapAdd->isVisible());
}

TEST_F(FreeMapScene, ASwitchHoldsTheArrowsAndTheMapsUntilItEndsAndCannotStartTwice) {
    FreeMap* map = openShown();
    audio().clear();
    ASSERT_TRUE(touchNode(map->MapNextBt));
    // No frame has run since the tap: the handler itself must disable the buttons, or a second tap
    // in the same frame could reach them.
    EXPECT_FALSE(map->MapNextBt->isEnabled());
    EXPECT_FALSE(map->MapBackBt->isEnabled());
    for (engine::MenuItemImage* button : map->MapBt) EXPECT_FALSE(button->isEnabled());
    for (engine::MenuItemImage* button : map->MapAddBt) EXPECT_FALSE(button->isEnabled());
    // Direct calls go past the disabled buttons and so test the guard inside the handlers. Without
    // it the first call would move on to chapter III, and the sound would be played more than
    // once.
    map->TapRightClick();  // a second switch beside the first does nothing
    map->TapLeftClick();
    EXPECT_EQ(map->MapSaga, "Chap II");
    EXPECT_EQ(Played(audio(), "Select.mp3"), 1);

    // This check and the one 0.1 s later bracket the end of the switch between 1.95 s and 2.05 s
    // after the tap.
    advance(1.95f);
    EXPECT_FALSE(map->MapNextBt->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(usable(map->MapNextBt));
    EXPECT_TRUE(usable(map->MapBackBt));
    for (engine::MenuItemImage* button : map->MapBt) EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(map->LbChapter->getString(), "Chapter II");
    EXPECT_EQ(map->ListDataMapSaga.front().ID, 16);
    EXPECT_EQ(map->MapBt[3]->getPosition(), engine::Vec2(677, 384));
    EXPECT_EQ(map->MapBt[0]->getNormalImageName(), "LockDot.png") << "map 1 is not in this chapter";
}

TEST_F(FreeMapScene, PagingRunsFromChapterIToVIIIWithoutWrap) {
    FreeMap* map = openShown();
    const std::vector<std::string> titles = {"Chapter II", "Chapter III", "Chapter IV",  "Chapter V",
                                             "Chapter VI", "Chapter VII", "Chapter VIII"};
    const std::vector<std::string> pictures = {"nen4.png", "nen5.png", "nen3.png", "nen6.png",
                                               "nen2.png", "nen1.png", "nen4.png"};
    for (size_t i = 0; i < titles.size(); ++i) {
        ASSERT_TRUE(touchNode(map->MapNextBt)) << titles[i];
        // Waits just past the switch, since the arrow refuses a tap before that and the next round
        // would stop at its ASSERT.
        advance(kChapterSeconds + 0.05f);
        EXPECT_EQ(map->LbChapter->getString(), titles[i]);
        EXPECT_EQ(map->BgChapter->getSprite()->getResourceName(), pictures[i]) << titles[i];
    }
    EXPECT_EQ(map->BgChapter->getSprite()->getResourceName(), "nen4.png");
    EXPECT_FALSE(map->MapNextBt->isVisible());
    EXPECT_FALSE(touchNode(map->MapNextBt));
    map->TapRightClick();  // pressed at the end all the same: the chapter stays
    advance(kChapterSeconds + 0.05f);
    EXPECT_EQ(map->MapSaga, "Chap VIII");
    ASSERT_TRUE(touchNode(map->MapBackBt));
    advance(kChapterSeconds + 0.05f);
    EXPECT_EQ(map->MapSaga, "Chap VII");
    EXPECT_TRUE(usable(map->MapNextBt));
}

// The message names the number of the tapped dot, its index plus 1, for main and extra dots alike:
// extra index 1 gives Map II. The chapter is the one on show, so last map 46 gives Chap IV.
TEST_F(FreeMapScene, ALockedMapShowsWhichMapToClearAndOkGivesTheMapsBack) {
    struct Case {
        int lastMap;
        bool extra;
        size_t index;
        std::string line2;
    };
    const Case cases[] = {
        {1, false, 2, "Clear Map III Chap I To Unlock"},
        {1, true, 1, "Clear Map II Chap I To Unlock"},
        {46, false, 2, "Clear Map III Chap IV To Unlock"},
        {120, false, 7, "Clear Map VIII Chap VIII To Unlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserLastFreeMap, c.lastMap);
        FreeMap* map = openShown();
        engine::MenuItemImage* button = c.extra ? map->MapAddBt[c.index] : map->MapBt[c.index];
        ASSERT_TRUE(touchNode(button));
        advance(0.35f);
        EXPECT_EQ(map->LbMessage1->getString(), "This Map Is Lock");
        EXPECT_EQ(map->LbMessage2->getString(), c.line2);
        EXPECT_TRUE(map->LbMessage2->isVisible());
        EXPECT_TRUE(usable(map->OkBt));
        EXPECT_EQ(map->BgBlack->getOpacity(), 60);
        EXPECT_EQ(findByPicture("CancelBt.png"), nullptr) << "Ok alone";
        EXPECT_FALSE(touchNode(map->MapBt[0])) << "the maps wait for Ok";
        EXPECT_FALSE(map->BgDetailShop->isVisible());

        ASSERT_TRUE(touchNode(map->OkBt));
        // Ok hides the contents in its own call: a second tap of the frame finds nothing.
        EXPECT_FALSE(map->LbMessage2->isVisible());
        EXPECT_FALSE(usable(map->OkBt));
        step();
        for (engine::MenuItemImage* b : map->MapBt) EXPECT_TRUE(b->isEnabled());
        advance(0.2f);
        EXPECT_FALSE(map->BgMessage->isVisible());
        EXPECT_FALSE(map->BgBlack->isVisible());
    }
}

TEST_F(FreeMapScene, AFlagThatIsNotNoIsLockedForThePressAndThePicture) {
    // Map 3 gets a flag that is neither value and map 2 is opened beside the seed's open map 1,
    // both before the screen reads the rows. Rows 0 and 1 are then open and row 2 ends the run,
    // which puts the marker on row 1, the first extra map.
    sql("UPDATE DataMap SET FreeUnlock = 'Maybe' WHERE ID = 3");
    openMaps(2, 2);
    FreeMap* map = openShown();
    EXPECT_EQ(map->MapBt[1]->getNormalImageName(), "LockDot.png");
    EXPECT_EQ(map->AvatarMap[1]->getResourceName(), "UnknowAvatar.png");
    EXPECT_TRUE(map->SelectMapAdd->isVisible()) << "row 2 counts as the first locked one";
    ASSERT_TRUE(touchNode(map->MapBt[1]));
    advance(0.35f);
    EXPECT_EQ(map->LbMessage2->getString(), "Clear Map II Chap I To Unlock");
    EXPECT_FALSE(map->BgDetailShop->isVisible());
}

TEST_F(FreeMapScene, TheDetailOfAnOpenMapAndTheFightHandOver) {
    openMaps(1, 2);
    FreeMap* map = openShown();
    ASSERT_TRUE(touchNode(map->MapAddBt[0]));
    advance(0.1f);
    EXPECT_FALSE(map->MapFightBt->isVisible()) << "the panel grows first";
    advance(0.35f);
    // The tapped extra map is row 1, but its portrait comes from row 0, the main map before it.
    // The money, experience and item are those of row 1.
    EXPECT_EQ(map->AvatarDetail->getResourceName(), map->ListDataMapSaga[0].MapName + "Avatar.png");
    EXPECT_EQ(map->LbMoney->getString(), "55");
    EXPECT_EQ(map->LbExp->getString(), "110");
    EXPECT_EQ(map->ItemDropImage->getResourceName(), "GreenGlove1Sao.png");
    EXPECT_TRUE(usable(map->MapFightBt));
    EXPECT_TRUE(usable(map->CloseDetailBt));
    EXPECT_FLOAT_EQ(map->MapFightBt->getScaleY(), 1.1f);
    // The selection moves with the tap: the chosen extra dot turns green, and map 1, still open,
    // falls back to the unselected picture. The dots are disabled as long as the panel is up.
    EXPECT_EQ(map->MapAddBt[0]->getNormalImageName(), "GreenDot.png") << "the chosen dot, at once";
    EXPECT_EQ(map->MapBt[0]->getNormalImageName(), "UnSelectDot.png");
    EXPECT_FALSE(map->MapBt[0]->isEnabled());
    EXPECT_EQ(map->LastFreeMap, 2);

    ASSERT_TRUE(touchNode(map->CloseDetailBt));
    step();  // the closing sequence hides the contents as its first step
    EXPECT_FALSE(map->MapFightBt->isVisible());
    advance(0.25f);
    EXPECT_FALSE(map->BgDetailShop->isVisible());
    EXPECT_EQ(map->LastFreeMap, 2) << "closing keeps the map";
    ASSERT_TRUE(touchNode(map->MapBt[0]));
    advance(0.25f);
    EXPECT_EQ(map->LbMoney->getString(), "50");
    EXPECT_EQ(map->MapAddBt[0]->getNormalImageName(), "GrayDot.png");

    audio().clear();
    // The screen changes only on the next step, so a second press can still arrive in this frame.
    // The handler has to swallow it, and the single click sound shows that it did.
    map->FightClick();
    map->FightClick();  // acts once
    EXPECT_EQ(Played(audio(), "BtClick.mp3"), 1);
    EXPECT_EQ(store().getIntegerForKey(kUserLastFreeMap), 1);
    step();
    EXPECT_EQ(screen(), "SelectHero");
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeFree);
}

TEST_F(FreeMapScene, TheLastRowShowsItsItemBoxAndEvenChaptersGoldItems) {
    openMaps(46, 60);
    store().setIntegerForKey(kUserLastFreeMap, 47);
    FreeMap* map = openShown();
    EXPECT_EQ(map->MapAddBt[0]->getNormalImageName(), "GreenDot.png");
    ASSERT_TRUE(touchNode(map->MapBt[7]));
    advance(0.25f);
    const DataMap& last = map->ListDataMapSaga[14];
    EXPECT_EQ(map->ItemDropImage->getResourceName(), "RandomItem" + std::to_string(last.ItemDropLv) + "Sao.png");
    ASSERT_TRUE(touchNode(map->CloseDetailBt));
    // No frame runs between the close and this tap, so closing must give the dots back in its own
    // call. Index 2 is row 4, which is map 46 + 4 = 50, the value found in the store at the end.
    ASSERT_TRUE(touchNode(map->MapBt[2]));
    advance(0.25f);
    const DataMap& third = map->ListDataMapSaga[4];
    EXPECT_EQ(map->ItemDropImage->getResourceName(),
              "Gold" + third.ItemTypeDrop + std::to_string(third.ItemDropLv) + "Sao.png");
    map->FightClick();
    step();
    EXPECT_EQ(store().getIntegerForKey(kUserLastFreeMap), 50);
}

TEST_F(FreeMapScene, AnArrowClosesTheDetailAndTheMarkerComesBackOnlyWhereItBelongs) {
    openMaps(1, 2);
    FreeMap* map = openShown();
    ASSERT_TRUE(map->SelectMapAdd->isVisible());
    const engine::Vec2 dot = map->MapAddBt[0]->getPosition();
    EXPECT_NEAR(map->SelectMapAdd->getPositionX(), dot.x, 0.01f);
    // Samples 40 frames, about 0.67 s, to catch both ends of the swing. The marker rests 60 above
    // the dot and moves 12 either way: with the dot at y 244 it runs from 292 to 316. The
    // tolerance allows for frames that fall just beside an end.
    std::vector<float> ys;
    for (int i = 0; i < 40; ++i) {
        step();
        ys.push_back(map->SelectMapAdd->getPositionY());
    }
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), dot.y + 60 - 12, 0.5f);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), dot.y + 60 + 12, 0.5f);
    // Exactly one action: a swing started again without stopping the former one would leave two
    // running. The same count is asked for after the return to this chapter.
    EXPECT_EQ(map->SelectMapAdd->getNumberOfRunningActions(), 1u);

    ASSERT_TRUE(touchNode(map->MapBt[0]));
    advance(0.25f);
    ASSERT_TRUE(usable(map->MapFightBt));
    ASSERT_TRUE(touchNode(map->MapNextBt));
    EXPECT_FALSE(map->SelectMapAdd->isVisible());
    EXPECT_EQ(map->SelectMapAdd->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(usable(map->MapFightBt)) << "the arrow takes the pop-up's buttons in its own call";
    EXPECT_FALSE(usable(map->CloseDetailBt));
    step();
    EXPECT_FALSE(map->MapFightBt->isVisible());
    advance(0.25f);
    EXPECT_FALSE(map->BgDetailShop->isVisible());
    advance(kChapterSeconds);
    EXPECT_FALSE(map->SelectMapAdd->isVisible()) << "chapter II has no open map";
    ASSERT_TRUE(touchNode(map->MapBackBt));
    advance(kChapterSeconds + 0.05f);
    EXPECT_TRUE(map->SelectMapAdd->isVisible());
    EXPECT_EQ(map->SelectMapAdd->getNumberOfRunningActions(), 1u);
}

// An arrow pressed while the pop-up is still growing closes it for good: the
// contents of the interrupted opening never appear.
TEST_F(FreeMapScene, AnArrowDuringTheOpeningOfTheDetailClosesItForGood) {
    FreeMap* map = openShown();
    ASSERT_TRUE(touchNode(map->MapBt[0]));
    advance(0.1f);
    ASSERT_TRUE(touchNode(map->MapNextBt));
    // Long enough for an undisturbed opening to show its contents, which the test above sees after
    // 0.25 s. If the arrow left that sequence running, the fight button would turn up by now.
    advance(0.4f);
    EXPECT_FALSE(map->MapFightBt->isVisible());
    EXPECT_FALSE(map->MapFightBt->isEnabled());
    EXPECT_FALSE(map->AvatarDetail->isVisible());
    EXPECT_FALSE(map->BgDetailShop->isVisible());
}

TEST_F(FreeMapScene, CloseAndTheBackKeyLeaveForHomeInEveryState) {
    struct Case {
        bool backKey;
        bool showing;
    };
    // The close button without a banner, then the back key with and without one. The banner is
    // told to hide in one of these cases, when the back key is pressed while it shows.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.backKey << c.showing);
        engine::test::ResetHeadlessDirector();
        RecordingAdHost host;
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        FreeMap* map = openShown();
        ASSERT_TRUE(touchNode(map->MapBt[2]));  // the lock message is open
        advance(0.35f);
        host.calls.clear();
        if (c.backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(touchNode(map->CloseBt));
        }
        step();
        EXPECT_EQ(screen(), "Home");
        const bool hid = std::find(host.calls.begin(), host.calls.end(), "hideBotAd") != host.calls.end();
        EXPECT_EQ(hid, c.backKey && c.showing);
    }
}

TEST_F(FreeMapScene, AShortChapterShowsTheRowsItHasAndAnEmptyOneNone) {
    // IDs 11 to 15 are rows 10 to 14. Rows 0 to 9 remain, with five main maps (0, 2, 4, 6, 8) and
    // five extra ones (1, 3, 5, 7, 9), so main maps 6 to 8 and extra maps 6 and 7 have to hide.
    sql("DELETE FROM DataMap WHERE ID > 10 AND ID <= 15");
    openMaps(1, 10);
    FreeMap* map = openShown();
    ASSERT_EQ(map->ListDataMapSaga.size(), 10u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(map->MapBt[k]->isVisible(), k < 5) << k + 1;
        EXPECT_EQ(map->AvatarMap[k]->isVisible(), k < 5) << k + 1;
    }
    for (size_t j = 0; j < 7; ++j) EXPECT_EQ(map->MapAddBt[j]->isVisible(), j < 5) << j + 1;
    EXPECT_FALSE(touchNode(map->MapBt[7]));
    // Row 14 does not exist here, and indexing it would read past the end of the list, so the
    // handler must check the row count itself and not rely on its button being hidden.
    map->Map8Click();  // even pressed, a missing row shows nothing
    advance(0.4f);
    EXPECT_FALSE(map->BgDetailShop->isVisible());
    EXPECT_FALSE(map->BgMessage->isVisible());
    EXPECT_FALSE(map->SelectMapAdd->isVisible()) << "every row it has is open";

    engine::test::ResetHeadlessDirector();
    std::filesystem::remove(writableDir() + "/db.db");
    // A directory with the database's name cannot be opened as a database file, so no rows are
    // read. The screen must still open and close, with its next arrow usable.
    std::filesystem::create_directory(writableDir() + "/db.db");
    map = openShown();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->ListDataMapSaga.empty());
    for (engine::MenuItemImage* button : map->MapBt) EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(usable(map->MapNextBt));
    ASSERT_TRUE(touchNode(map->CloseBt));
    step();
    EXPECT_EQ(screen(), "Home");
}

// The lock message and the pop-up belong to the chapter they were opened on.
class FreeMapHurried : public FreeMapScene {
  protected:
    // Lists the pictures of the buttons that should answer a tap once chapter II is in place,
    // duplicates included: 3 + 1 + 7 + 7 = 18 entries, plus those passed in. The open dot is
    // unselected because the chosen map is still in chapter I. The result is sorted, as the lists
    // are compared element by element.
    static std::vector<std::string> everyDotAndArrowWith(std::vector<std::string> more) {
        // Chapter II of a new game (map 16 open): one open main dot, seven locked,
        // seven gray extra dots.
        std::vector<std::string> live = {"MapBackBt.png", "MapNextBt.png", "CloseBt.png", "UnSelectDot.png"};
        for (int k = 0; k < 7; ++k) live.push_back("LockDot.png");
        for (int j = 0; j < 7; ++j) live.push_back("GrayDot.png");
        live.insert(live.end(), more.begin(), more.end());
        std::sort(live.begin(), live.end());
        return live;
    }
};

TEST_F(FreeMapHurried, AnArrowClosesTheLockMessageOfTheChapterThatGoes) {
    openMaps(16, 16);
    FreeMap* map = openShown();
    ASSERT_TRUE(touchNode(map->MapBt[7]));  // main map VIII of chapter I is locked
    // The message is still growing when the arrow is pressed, so the arrow has to stop that
    // opening as well as close the box; otherwise Ok could appear over chapter II.
    advance(0.1f);
    ASSERT_TRUE(touchNode(map->MapNextBt));
    EXPECT_FALSE(usable(map->OkBt));
    advance(0.3f);
    EXPECT_FALSE(map->BgMessage->isVisible()) << "closed within its 0.15 s shrink";
    advance(2.0f);
    EXPECT_EQ(map->LbChapter->getString(), "Chapter II");
    EXPECT_FALSE(map->LbMessage2->isVisible());
    EXPECT_FALSE(map->Warning->isVisible());
    EXPECT_EQ(live(), everyDotAndArrowWith({}));

    // Chapter II's open map opens its pop-up alone, and the dots wait for it.
    ASSERT_TRUE(touchNode(map->MapBt[0]));
    advance(0.3f);
    EXPECT_TRUE(map->BgDetailShop->isVisible());
    EXPECT_FALSE(map->BgMessage->isVisible());
    EXPECT_EQ(map->LastFreeMap, 16);
    // CloseBt.png is listed twice because the screen's close button and the panel's own share that
    // picture. No dot is in the list, while both arrows stay live beside the panel.
    std::vector<std::string> expected = {"CloseBt.png", "CloseBt.png", "MapBackBt.png", "MapFightBt.png",
                                         "MapNextBt.png"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(live(), expected);
}

TEST_F(FreeMapHurried, NoTapOfASwitchsFrameOrWaveReachesTheOldChaptersMaps) {
    openMaps(16, 16);
    struct Case {
        const char* name;
        bool lockMessage;  // a locked dot first, else the open map 1 and its pop-up
    };
    for (const Case c : {Case{"the pop-up's close", false}, Case{"the lock message's Ok", true}}) {
        SCOPED_TRACE(c.name);
        engine::test::ResetHeadlessDirector();
        FreeMap* map = openShown();
        ASSERT_TRUE(touchNode(c.lockMessage ? map->MapBt[7] : map->MapBt[0]));
        advance(0.4f);
        engine::MenuItemImage* closer = c.lockMessage ? map->OkBt : map->CloseDetailBt;
        ASSERT_TRUE(usable(closer));
        // The arrow and the box's own button in one frame.
        EXPECT_TRUE(touchNode(map->MapNextBt));
        // A closer that still answered would run its own handler, which gives the dots back, in
        // the middle of the switch.
        EXPECT_FALSE(touchNode(closer)) << "the arrow has closed the box in its call";
        step();
        // The old chapter's first dot, still drawn in the hide wave, then the
        // new one's while it grows in: none answers before the switch ends.
        float since = 1.0f / 60.0f;
        for (float at : {0.03f, 0.5f, 1.2f, 1.9f}) {
            SCOPED_TRACE(at);
            advance(at - since);
            since = at;
            EXPECT_FALSE(touchNode(map->MapBt[0]));
        }
        advance(0.2f);
        EXPECT_EQ(map->LbChapter->getString(), "Chapter II");
        EXPECT_FALSE(map->BgDetailShop->isVisible());
        EXPECT_FALSE(map->BgMessage->isVisible());
        EXPECT_EQ(map->LastFreeMap, 1) << "no map of chapter II was chosen";
        EXPECT_EQ(live(), everyDotAndArrowWith({}));
    }
}

TEST_F(FreeMapScene, StoredRewardsAreReadWithinTheirRange) {
    // Negative amounts are shown as 0, while the largest 32-bit signed value must come through
    // unchanged. The rows are rewritten before each opening, because an open screen already holds
    // its own list.
    const std::pair<int, const char*> amounts[] = {{-1, "0"}, {-100000, "0"}, {2147483647, "2147483647"}};
    for (const auto& [stored, shownText] : amounts) {
        SCOPED_TRACE(stored);
        engine::test::ResetHeadlessDirector();
        sql("UPDATE DataMap SET MoneyDrop = " + std::to_string(stored) + ", MapExp = " + std::to_string(stored) +
            " WHERE ID = 1");
        FreeMap* map = openShown();
        ASSERT_TRUE(touchNode(map->MapBt[0]));
        advance(0.3f);
        EXPECT_EQ(map->LbMoney->getString(), shownText);
        EXPECT_EQ(map->LbExp->getString(), shownText);
    }
}

}  // namespace
