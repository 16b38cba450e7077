/*
 * Checks where the story map's nodes stand, when they move and which of them answer, with one
 * fixture that stores a last map and a tutorial step before it opens the screen. The first test
 * compares the freshly built screen with a table of nodes, the second follows the panels through
 * opening and closing on the test clock. The other two cover the lesson's range of steps and the
 * eight map buttons. Progress is changed in the database before the screen is opened.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/TypewriterLabel.h"
#include "maps/StoryMap.h"
#include "tests/maps/MapLayoutRows.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Runs the scene in a frame of the layout size; expected positions are given in design units, and
// ExpectLayout and ExpectAtDesign do the comparing.
class StoryMapLayout : public MapSceneTest {
  protected:
    StoryMapLayout() : MapSceneTest(kLayoutFrameWidth, kLayoutFrameHeight) {}
    // Both settings must be stored before open, because the chapter, the chosen map and the lesson
    // are settled while the screen is being built.
    StoryMap* openAt(int lastMap, int tutorial) {
        settings().setIntegerForKey(kUserLastStoryMap, lastMap);
        settings().setIntegerForKey(kUserTutorial, tutorial);
        return open<StoryMap>();
    }
};

// The nodes of the build, the menu, the panels and the map strip as the
// player first sees them (first story visit, lesson over).
TEST_F(StoryMapLayout, TheScreenAsBuilt) {
    StoryMap* s = openAt(1, 0);
    ASSERT_NE(s, nullptr);
    // The panels and their contents exist from the start but at scale 0 and invisible; they only
    // grow once the opening begins at 0.5 s.
    const float hidden = 0;
    std::vector<LayoutRow> rows = {
        {"backdrop", s->BgMapScene, "BgMapScene.png", 667, 384, 1, 1, 0, 255, true},
        {"title band", s->BgBlackTitle, "BgBlack.png", 667, 664, 1, 1.3f, 10, 200, true},
        {"title", s->LbChapter, "Chapter I", 667, 664, 1, 0.9f, 10, -1, true},
        {"chapter picture", s->BgChapter, "nen1.png", 667, 396, 1, 0.97f, 0, -1, true},
        {"boss", s->BossImage, "BossCryvane.png", 667, 524, 2, 2, 0, -1, true},
        {"boss shadow", s->BossShadow, "", 667, 524, 2, 2, 0, -1, true},
        {"map strip", s->BgProMap, "BgProMap.png", 667, 212, 1, 1, 10, -1, true},
        {"quest panel", s->BgInfoMap1, "BgInfoMap.png", 317, 484, hidden, hidden, 10, -1, false},
        {"reward panel", s->BgInfoMap2, "BgInfoMap.png", 1017, 484, hidden, hidden, 10, -1, false},
        {"mission", s->LbMission, "Mission", 317, 589, hidden, hidden, 10, -1, false},
        {"quest line 1", s->LbQuest1, "Surivial With", 317, 504, hidden, hidden, 10, -1, false},
        {"quest line 2", s->LbQuest2, "One Hero", 317, 424, hidden, hidden, 10, -1, false},
        {"item drop", s->LbItemDrop, "Item Drop", 1017, 589, hidden, hidden, 10, -1, false},
        {"item picture", s->ItemDropImage, "WhiteGlove1Sao.png", 1017, 459, hidden, hidden, 10, -1, false},
        {"money", s->LbMoney, "", 1037, 537, hidden, hidden, 10, -1, false},
        {"money sign", s->StarBar, "StarBar.png", 1062, 537, hidden, hidden, 10, -1, false},
        {"exp", s->LbExp, "", 1037, 377, hidden, hidden, 10, -1, false},
        {"exp sign", s->ExpBarText, "ExpBarText.png", 1062, 377, hidden, hidden, 10, -1, false},
        {"marker", s->MapSelect, "MapSelect.png", 107, 232, 1, 1, 100, -1, true},
        {"fight glow (pulsing from the start)", s->FightBtEffect, "FightBt.png", 667, 464, 1, 1, 120, -1, false},
        {"map menu", s->MenuMap, "", 0, 0, 1, 1, 20, -1, true},
        {"close", s->CloseBt, "CloseBt.png", 1292, 729, 0.75f, 0.75f, 0, -1, true},
        {"previous chapter", s->TapLeft, "TapLeft.png", 57, 514, 1, 1, 0, -1, false},
        {"next chapter", s->TapRight, "TapRight.png", 1277, 514, 1, 1, 0, -1, false},
        {"fight menu", s->MenuFight, "", 0, 0, 1, 1, 110, -1, true},
        {"fight", s->FightBt, "FightBt.png", 667, 464, 1, 1, 0, -1, false},
    };
    const char* pictures[8] = {"MapGuard.png",    "MapGuard.png",    "MapGuard.png",    "MapGuard.png",
                               "MapWarriors.png", "MapWarriors.png", "MapSemiBoss.png", "MapBoss.png"};
    const char* captions[8] = {"Map I", "Map II", "Map III", "Map IV", "Map V", "Map VI", "Map VII", "Map VIII"};
    for (int k = 0; k < 8; ++k) {
        // The buttons stand 160 apart from 107 on, so map 1 is at 107, map 3 at 427 and map 8 at
        // 1227. The lock and the caption of a map share its x.
        const float x = 107.0f + 160.0f * static_cast<float>(k);
        rows.push_back(
            {"map button", s->ListMapButton[static_cast<size_t>(k)], pictures[k], x, 232, 1, 1, 0, -1, true});
        // Only map 1 is open in a new game, so its lock is built but hidden and the other seven
        // show.
        rows.push_back({"lock", s->ListMapLock[static_cast<size_t>(k)], "MapLock.png", x, 232, 1, 1, 100, -1, k > 0});
        // The captions are not members of the screen, so each is searched for by its text. Exactly
        // one must match, which also makes front() valid below.
        const std::vector<engine::Node*> caption =
            findAll([&](const engine::Node* node) { return LookOf(node) == captions[k]; });
        ASSERT_EQ(caption.size(), 1u) << captions[k];
        rows.push_back({captions[k], caption.front(), captions[k], x, 134, 0.65f, 0.6f, 20, -1, true});
    }
    for (const LayoutRow& row : rows) ExpectLayout(row);
    // The hidden lock of map 1 counts as well, hence eight and not seven.
    EXPECT_EQ(findAll([](const engine::Node* node) { return LookOf(node) == "MapLock.png"; }).size(), 8u)
        << "one lock a map, no more";
    // Anchored at the right edge, so a longer amount grows to the left from x 1037 and does not
    // run into its sign at 1062.
    EXPECT_EQ(s->LbMoney->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(s->LbExp->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(s->BgBlackTut, nullptr) << "no lesson, no lesson nodes";

    // A second screen, this time with the lesson running. The rows above belong to the first
    // screen and are done with; s is not used from here on.
    StoryMap* lesson = openAt(1, 2);
    const std::vector<LayoutRow> tutorial = {
        {"lesson dim", lesson->BgBlackTut, "BgBlack.png", 667, 384, 1, 20, 100, 0, true},
        {"hint band", lesson->BgBlackHint, "BgBlack.png", 667, 664, 1, 0, 150, -1, true},
        {"hand", lesson->HandTut, "HandTut.png", 687, 434, 1, 1, 150, 0, true},
        {"hint", lesson->LbTutorial, "", 667, 664, 0.85f, 0.75f, 150, -1, false},
    };
    for (const LayoutRow& row : tutorial) ExpectLayout(row);
}

// The panels open 0.5 s after the build, each node after its own wait, and
// the fight button answers 0.45 s after they start; an arrow closes them in
// 0.25 s, the fight button live until the very end.
TEST_F(StoryMapLayout, ThePanelsOpenAndCloseOnTheirTimeline) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
    StoryMap* s = openAt(1, 0);
    const float open = 0.5f;
    // At 60 frames a second a frame lasts about 0.017 s, so 0.02 s before or after an instant is
    // surely on that side of it.
    const float e = 0.02f;  // a frame, to stand on either side of an instant
    // Times count from the start of the opening, not from the build: 0.25 with a start at 0.5
    // means 0.75 s on the screen's clock. The two numbers are the scales a node has reached by
    // then.
    const std::vector<TimelineRow> opening = {
        {0.1f - e, "mission waits", s->LbMission, 0, 0, true},
        {0.15f + e, "quest panel", s->BgInfoMap1, 2.5f, 1.76f, true},
        {0.15f + e, "reward panel", s->BgInfoMap2, 2.5f, 1.76f, true},
        {0.15f - e, "quest line 1 waits", s->LbQuest1, 0, 0, true},
        {0.25f + e, "mission", s->LbMission, 0.85f, 0.75f, true},
        {0.25f + e, "item drop", s->LbItemDrop, 0.85f, 0.75f, true},
        {0.3f + e, "quest line 1", s->LbQuest1, 0.75f, 0.65f, true},
        {0.3f + e, "quest line 2", s->LbQuest2, 0.75f, 0.65f, true},
        {0.3f + e, "money", s->LbMoney, 0.65f, 0.6f, true},
        {0.3f + e, "exp", s->LbExp, 0.6f, 0.55f, true},
        {0.3f + e, "exp sign", s->ExpBarText, 0.7f, 0.75f, true},
        {0.3f + e, "item picture", s->ItemDropImage, 0.6f, 0.6f, true},
        {0.3f + e, "money sign", s->StarBar, 0.8f, 0.8f, true},
    };
    until(open - e);
    EXPECT_FALSE(s->BgInfoMap1->isVisible()) << "closed until 0.5 s";
    expectTimeline(opening, open);
    // The button is due at 0.95 s on the screen's clock, so it is looked at near 0.93 s and again
    // near 0.97 s. Both visible and enabled must be false before, since either one alone would
    // mislead the player.
    until(open + 0.45f - e);
    EXPECT_FALSE(s->FightBt->isVisible() || s->FightBt->isEnabled()) << "not before 0.45 s";
    until(open + 0.45f + e);
    EXPECT_TRUE(shown(s->FightBt));
    EXPECT_TRUE(s->FightBtEffect->isVisible());

    // The closing times below count from this tap.
    const float close = now();
    ASSERT_TRUE(tap(s->TapRight));
    until(close + 0.1f + e);
    for (engine::Node* node :
         std::vector<engine::Node*>{s->LbMission, s->LbQuest1, s->LbQuest2, s->LbItemDrop, s->LbMoney, s->LbExp,
                                    s->ItemDropImage, s->StarBar, s->ExpBarText}) {
        EXPECT_NEAR(node->getScaleX(), 0, 0.001f) << "contents shrink in 0.1 s";
        EXPECT_NEAR(node->getScaleY(), 0, 0.001f) << "on both axes";
    }
    until(close + 0.15f);
    // The open panel stands at 1.76 on this axis; still being above 1.7 at 0.15 s shows that it
    // has hardly begun to shrink while its contents are already gone.
    EXPECT_GT(s->BgInfoMap1->getScaleY(), DesignSize::Current().ScaleY(1.7f)) << "the panels wait 0.15 s";
    until(close + 0.25f - e);
    // Being seen and being live part here: near 0.23 s the button is still drawn but already
    // disabled, so a tap cannot start a fight on the chapter being left.
    EXPECT_TRUE(s->FightBt->isVisible()) << "the fight button stays in sight while the panels close";
    EXPECT_FALSE(s->FightBt->isEnabled()) << "but does not act from the closing call on";
    until(close + 0.25f + e);
    EXPECT_FALSE(s->BgInfoMap1->isVisible());
    EXPECT_FALSE(s->BgInfoMap2->isVisible());
    // Being invisible is not enough: a panel left at its full scale would start the next opening
    // from the wrong size.
    for (const engine::Node* panel : {s->BgInfoMap1, s->BgInfoMap2}) {
        EXPECT_NEAR(panel->getScaleX(), 0, 0.001f) << "the panels shrink to nothing";
        EXPECT_NEAR(panel->getScaleY(), 0, 0.001f);
    }
    EXPECT_FALSE(s->FightBt->isVisible() || s->FightBt->isEnabled());
    EXPECT_FALSE(s->FightBtEffect->isVisible());
    EXPECT_EQ(s->LbChapter->getString(), "Chapter I") << "the chapter changes at 0.3 s";
    until(close + 0.3f + e);
    EXPECT_EQ(s->LbChapter->getString(), "Chapter II");
}

// The lesson runs for tutorial steps 1 to 5 only, and only step 2 moves on.
TEST_F(StoryMapLayout, TheLessonRunsForStepsOneToFive) {
    struct Case {
        int step;
        bool lesson;
        int after;
    };
    // 0 and 6 stand just outside the range and must build no lesson. Step 2 is the one that ends
    // as 3; the other steps must come out of the fight tap unchanged.
    for (const Case c : {Case{0, false, 0}, Case{1, true, 1}, Case{2, true, 3}, Case{3, true, 3}, Case{5, true, 5},
                         Case{6, false, 6}}) {
        StoryMap* s = openAt(1, c.step);
        EXPECT_EQ(s->BgBlackTut != nullptr, c.lesson) << c.step;
        EXPECT_EQ(s->CloseBt->isEnabled(), !c.lesson) << c.step;
        EXPECT_EQ(s->ListMapButton[0]->isEnabled(), !c.lesson) << c.step;
        // Long enough for both kinds of screen: without a lesson the fight button is there after
        // 0.95 s, with one only after about 3.45 s.
        advance(3.5f);
        ASSERT_TRUE(shown(s->FightBt)) << c.step;
        if (c.lesson) {
            EXPECT_EQ(s->LbTutorial->getString(), "Tap Fight To Battle With Select Map.") << c.step;
        }
        ASSERT_TRUE(tap(s->FightBt)) << c.step;
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), c.after) << c.step;
    }
}

}  // namespace

namespace {

// Each of the eight map buttons selects its own map: the marker over it,
// its row in the panels and as the map fought.
TEST_F(StoryMapLayout, EachMapButtonSelectsItsMap) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 15");
    StoryMap* s = openAt(1, 0);
    advance(1.0f);
    for (int k = 1; k <= 8; ++k) {
        ASSERT_TRUE(tap(s->ListMapButton[static_cast<size_t>(k - 1)])) << k;
        // IndexMap counts from 0 while k counts from 1, as the player does.
        EXPECT_EQ(s->IndexMap, k - 1) << k;
        ExpectAtDesign(s->MapSelect, 107.0f + 160.0f * static_cast<float>(k - 1), 232.0f, "marker");
        EXPECT_TRUE(s->MapSelect->isVisible()) << k;
        EXPECT_EQ(s->LbExp->getString(), std::to_string(s->ListDataMapSaga[static_cast<size_t>(k - 1)].MapExp)) << k;
    }
    // Map 8 is still chosen from the loop, so going back to map 2 shows that the fight takes the
    // latest choice. Maps use every second row, which gives 2 * 2 - 1 = 3.
    ASSERT_TRUE(tap(s->ListMapButton[1]));
    ASSERT_TRUE(tap(s->FightBt));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastStoryMap), 3) << "map 2 of chapter I is row 3";
}

}  // namespace
