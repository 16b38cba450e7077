/*
 * Checks the chapter and boss page tables, and the functions that read them, against the seed rows
 * and fixed expectations, without opening a screen. Map ids start at 1 while rows are indexed from
 * 0, so id 15 is row 14. In the unlock flag "No" means open, which is why tests open a map by
 * writing "No". Tests that need other flags or shorter lists mostly work on copies of the rows,
 * and the next-chapter test opens rows in the fixture's own list.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "maps/BossMapRules.h"
#include "maps/StoryMapRules.h"
#include "tests/heroes/SeedRows.h"

namespace {

using MapRules = SeedRows;

// The chapter table against the seed rows: each chapter's band holds its
// saga's fifteen rows, eight of them shown, the last one its boss map, and
// the next-chapter row is that last row.
TEST_F(MapRules, ChapterTableMatchesTheSeedRows) {
    // Eight chapters of fifteen rows make 120 maps. The count is asserted first because the title
    // and background arrays below are read with eight fixed indices.
    ASSERT_EQ(StoryChapters().size(), 8u);
    for (size_t c = 0; c < StoryChapters().size(); ++c) {
        const StoryChapter& chapter = StoryChapters()[c];
        EXPECT_EQ(chapter.lastMapId - chapter.firstMapId, 14) << chapter.saga;
        for (int id = chapter.firstMapId; id <= chapter.lastMapId; ++id) {
            EXPECT_EQ(maps[static_cast<size_t>(id - 1)].SagaName, chapter.saga) << id;
        }
        const std::vector<DataMap> shown = ChapterMaps(maps, chapter.saga);
        // An assertion, not an expectation, since front() and back() on an empty list would be
        // undefined.
        ASSERT_EQ(shown.size(), 8u) << chapter.saga;
        EXPECT_EQ(shown.front().ID, chapter.firstMapId) << chapter.saga;
        EXPECT_EQ(shown.back().ID, chapter.lastMapId) << chapter.saga;
        if (c + 1 < StoryChapters().size()) {
            EXPECT_EQ(chapter.nextArrowRow, chapter.lastMapId - 1) << chapter.saga;
            EXPECT_EQ(chapter.nextArrowRow, 14 + 15 * static_cast<int>(c));
        } else {
            // The last chapter has nothing after it, and -1 stands for no row, so it must not be
            // used as an index.
            EXPECT_EQ(chapter.nextArrowRow, -1);
        }
    }
    const char* titles[] = {"Chapter I", "Chapter II", "Chapter III", "Chapter IV",
                            "Chapter V", "Chapter VI", "Chapter VII", "Chapter VIII"};
    const char* backgrounds[] = {"nen1.png", "nen4.png", "nen5.png", "nen3.png",
                                 "nen6.png", "nen2.png", "nen1.png", "nen4.png"};
    for (size_t c = 0; c < 8; ++c) {
        EXPECT_STREQ(StoryChapters()[c].title, titles[c]);
        EXPECT_STREQ(StoryChapters()[c].background, backgrounds[c]);
    }
}

// Every cell of the chapter table, row by row in arrow order.
TEST(StoryChapterTable, EveryRowNamesItsOwnPicturesAndBand) {
    struct Row {
        const char* saga;
        const char* title;
        const char* background;
        const char* boss;
        const char* shadow;
        int first, last, nextRow;
    };
    // clang-format off
    const Row rows[] = {
        {"Cryvane",       "Chapter I",    "nen1.png", "BossCryvane.png",    "CryvaneShadow.png",    1,   15,  14},
        {"Vorix",         "Chapter II",   "nen4.png", "BossVorix.png",      "VorixShadow.png",      16,  30,  29},
        {"VorthGumo",     "Chapter III",  "nen5.png", "BossMaGumo.png",     "MaGumoShadow.png",     31,  45,  44},
        {"KidGumo",       "Chapter IV",   "nen3.png", "BossKidGumo.png",    "KidGumoShadow.png",    46,  60,  59},
        {"Hulgar",        "Chapter V",    "nen6.png", "BossHulgar.png",     "HulgarShadow.png",     61,  75,  74},
        {"Velaskar",      "Chapter VI",   "nen2.png", "BossKaltor.png",     "KaltorShadow.png",     76,  90,  89},
        {"LegendKethari", "Chapter VII",  "nen1.png", "BossZorrik.png",     "ZorrikShadow.png",     91,  105, 104},
        {"Orvanthe",      "Chapter VIII", "nen4.png", "BossKaltorVyx3.png", "KaltorVyx3Shadow.png", 106, 120, -1},
    };
    // clang-format on
    ASSERT_EQ(StoryChapters().size(), std::size(rows));
    for (size_t c = 0; c < std::size(rows); ++c) {
        const StoryChapter& got = StoryChapters()[c];
        const Row& want = rows[c];
        // The cells are C strings, so their characters are compared; EXPECT_EQ would compare
        // pointers.
        EXPECT_STREQ(got.saga, want.saga) << want.title;
        EXPECT_STREQ(got.title, want.title) << want.title;
        EXPECT_STREQ(got.background, want.background) << want.title;
        EXPECT_STREQ(got.bossImage, want.boss) << want.title;
        EXPECT_STREQ(got.shadowImage, want.shadow) << want.title;
        EXPECT_EQ(got.firstMapId, want.first) << want.title;
        EXPECT_EQ(got.lastMapId, want.last) << want.title;
        EXPECT_EQ(got.nextArrowRow, want.nextRow) << want.title;
    }
}

// Both ends of several bands are tried, as an error of one would show there: 15 is still chapter
// index 0, and 16 is already 1. Ids below 1 or above 120 fall back to index 0 instead of failing.
TEST(StoryChapterChoice, LastStoryMapBandsPickTheChapterAndOutsideIsTheFirst) {
    struct Case {
        int mapId;
        int chapter;
    };
    const Case cases[] = {{1, 0},  {15, 0},  {16, 1},  {30, 1},  {31, 2}, {60, 3},  {61, 4}, {90, 5},
                          {91, 6}, {105, 6}, {106, 7}, {120, 7}, {0, 0},  {121, 0}, {-3, 0}, {100000, 0}};
    for (const Case& c : cases) EXPECT_EQ(ChapterIndexForMap(c.mapId), c.chapter) << c.mapId;
    // The lookup by saga name returns an optional, so unlike the lookup by map id it can report
    // that there is no such chapter.
    EXPECT_EQ(ChapterIndexOf("Orvanthe"), 7);
    EXPECT_EQ(ChapterIndexOf(""), std::nullopt);
}

// The percentage depends on how many of maps two to seven are open. Map one alone leaves 100, and
// map eight changes nothing, as 0 is already reached with seven open.
TEST_F(MapRules, ShadowShrinksAsMapsTwoToSevenOpen) {
    const float expected[] = {100, 90, 75, 60, 45, 25, 0, 0};
    for (int open = 1; open <= 8; ++open) {
        std::vector<DataMap> shown = ChapterMaps(maps, "Vorix");
        // Writes all eight flags on each pass, so the result does not depend on what the seed rows
        // hold: with open = 3, maps 1 to 3 get "No" and the rest "Yes", and 75 is expected.
        for (int k = 0; k < 8; ++k) shown[static_cast<size_t>(k)].MapUnlock = k < open ? "No" : "Yes";
        EXPECT_FLOAT_EQ(ShadowPercentage(shown), expected[open - 1]) << open << " maps open";
    }
    std::vector<DataMap> odd = ChapterMaps(maps, "Cryvane");
    // Had this flag counted as open, map two would have taken the shadow down to 90.
    odd[1].MapUnlock = "Maybe";
    EXPECT_FLOAT_EQ(ShadowPercentage(odd), 100.0f) << "a flag that is not \"No\" does not count";
    EXPECT_FLOAT_EQ(ShadowPercentage({}), 100.0f);
    std::vector<DataMap> three = ChapterMaps(maps, "Cryvane");
    for (DataMap& row : three) row.MapUnlock = "No";
    three.resize(3);
    // Maps two and three take off 10 and 15, the same 75 as three open maps in a full chapter.
    EXPECT_FLOAT_EQ(ShadowPercentage(three), 75.0f) << "a short chapter counts the maps it has";
}

TEST_F(MapRules, NextChapterNeedsTheChaptersLastRowOpen) {
    for (int chapter = 0; chapter < 8; ++chapter) EXPECT_FALSE(NextChapterOpen(chapter, maps)) << chapter;
    openRows({14, 44});
    EXPECT_TRUE(NextChapterOpen(0, maps));
    EXPECT_FALSE(NextChapterOpen(1, maps));
    EXPECT_TRUE(NextChapterOpen(2, maps));
    openRows({119});
    EXPECT_FALSE(NextChapterOpen(7, maps)) << "chapter VIII has no next chapter";
    // The first fourteen rows end at index 13, so row 14 is absent. The answer is no even though
    // that row is open in the full list, and nothing is read past the end.
    EXPECT_FALSE(NextChapterOpen(0, std::vector<DataMap>(maps.begin(), maps.begin() + 14)));
    EXPECT_FALSE(NextChapterOpen(8, maps));
    EXPECT_FALSE(NextChapterOpen(-1, maps));
}

TEST_F(MapRules, QuestLinesAndDropPicturesOfTheSeedMaps) {
    struct Quest {
        int quest;
        const char* line1;
        const char* line2;
        std::optional<int> mode;
    };
    const Quest quests[] = {{1, "Surivial With", "One Hero", 1},
                            {2, "Surivial With", "Two Heroes", 2},
                            {3, "Surivial", "In Limited Time", 3},
                            {4, "Two Heroes Surivial", "In Limited Time", 4}};
    for (const Quest& q : quests) {
        // Asserted because the lines below dereference the optional.
        ASSERT_TRUE(QuestLinesOf(q.quest)) << q.quest;
        EXPECT_STREQ(QuestLinesOf(q.quest)->line1, q.line1);
        EXPECT_STREQ(QuestLinesOf(q.quest)->line2, q.line2);
        EXPECT_EQ(FightModeOf(q.quest), q.mode);
    }
    for (int quest : {0, 5, -1}) {
        EXPECT_FALSE(QuestLinesOf(quest)) << quest;
        EXPECT_FALSE(FightModeOf(quest)) << quest;
    }
    const std::vector<DataMap> one = ChapterMaps(maps, "Cryvane");
    const std::vector<DataMap> two = ChapterMaps(maps, "Vorix");
    // The first argument is the map's place among the eight shown, from 0, and has to match the
    // row passed with it. Place 7 gives a RandomItem picture in both the first and the last
    // chapter, numbered 1 and 5.
    EXPECT_EQ(DropItemPicture(7, "Cryvane", one[7]), "RandomItem1Sao.png");
    EXPECT_EQ(DropItemPicture(6, "Cryvane", one[6]), "WhiteGlove1Sao.png");
    EXPECT_EQ(DropItemPicture(0, "Vorix", two[0]), "GreenGlimsor1Sao.png");
    EXPECT_EQ(DropItemPicture(3, "KidGumo", ChapterMaps(maps, "KidGumo")[3]), "GreenGlove2Sao.png");
    EXPECT_EQ(DropItemPicture(1, "LegendKethari", ChapterMaps(maps, "LegendKethari")[1]), "WhiteKiMeter4Sao.png");
    EXPECT_EQ(DropItemPicture(7, "Orvanthe", ChapterMaps(maps, "Orvanthe")[7]), "RandomItem5Sao.png");

    struct Step {
        int before;
        int after;
        bool tutorial;
    };
    // Of these steps only 2 moves on, to 3; the others keep their value after a fight. Steps 0 and
    // 6 lie outside the story tutorial and mark its two ends.
    const Step steps[] = {{0, 0, false}, {1, 1, true}, {2, 3, true}, {3, 3, true}, {5, 5, true}, {6, 6, false}};
    for (const Step& s : steps) {
        EXPECT_EQ(TutorialAfterFight(s.before), s.after) << s.before;
        EXPECT_EQ(HasStoryTutorial(s.before), s.tutorial) << s.before;
    }
}

// Every page's fee, mode and gate against the seed rows: the gate row is
// the first map of the chapter after the one its lock text names.
TEST_F(MapRules, BossPagesFeesModesAndGates) {
    struct Case {
        const char* key;
        int fee;
        int mode;
        int gate;
        const char* lockText;
        const char* gateSaga;
    };
    // Gates are row indices, so gate 15 is the map with id 16, the first of chapter II. The gates
    // do not advance evenly: no page waits for chapter III, and they go from 30 straight to 60.
    const Case cases[] = {
        {"Boss I", 1500, 9, 15, "You Need Clear Chap I To Unlock.", "Vorix"},
        {"Boss II", 2000, 10, 30, "You Need Clear Chap II To Unlock.", "VorthGumo"},
        {"Boss III", 2500, 11, 60, "You Need Clear Chap IV To Unlock.", "Hulgar"},
        {"Boss IV", 3000, 12, 75, "You Need Clear Chap V To Unlock.", "Velaskar"},
        {"Boss V", 3500, 13, 90, "You Need Clear Chap VI To Unlock.", "LegendKethari"},
        {"Boss VI", 4000, 14, 105, "You Need Clear Chap VII To Unlock.", "Orvanthe"},
    };
    ASSERT_EQ(BossPages().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        const BossPage& page = BossPages()[i];
        EXPECT_STREQ(page.key, c.key);
        EXPECT_EQ(page.fee, c.fee) << c.key;
        EXPECT_EQ(page.mode, c.mode) << c.key;
        EXPECT_EQ(page.gateRow, c.gate) << c.key;
        EXPECT_STREQ(page.lockText, c.lockText);
        EXPECT_EQ(maps[static_cast<size_t>(page.gateRow)].SagaName, c.gateSaga) << c.key;
        EXPECT_EQ(BossFeeForMode(c.mode), c.fee);
        // Compares addresses: the search must return the table's own element, not a copy, so
        // callers may keep the pointer for as long as the table lives.
        EXPECT_EQ(FindBossPage(c.key), &page);
        EXPECT_FALSE(IsBossPageOpen(page, maps)) << c.key << " is locked on a new game";
        // A copy, so that opening this page's gate leaves the shared rows locked for the pages
        // that follow.
        std::vector<DataMap> open = maps;
        open[static_cast<size_t>(page.gateRow)].MapUnlock = "No";
        EXPECT_TRUE(IsBossPageOpen(page, open)) << c.key;
        // The first gateRow rows stop just before the gate itself, so the lookup has to check the
        // list's size before it reads the row.
        EXPECT_FALSE(IsBossPageOpen(page, std::vector<DataMap>(open.begin(), open.begin() + page.gateRow)))
            << c.key << ": a list without the gate row keeps the page locked";
    }
    EXPECT_EQ(FindBossPage("Boss VII"), nullptr);
    EXPECT_EQ(BossPageIndex("Boss IV"), 3);
}

TEST(BossFight, TheFeeIsTestedAgainstTheHonorsHeld) {
    struct Case {
        bool open;
        int honors;
        int fee;
        BossFightCheck check;
    };
    // Honors equal to the fee are enough, and one less is not. A locked page answers Locked even
    // when honors are short as well, so the lock is decided before the fee. With -1 honors even a
    // fee of 0 is refused.
    const Case cases[] = {{true, 1500, 1500, BossFightCheck::Go},   {true, 1499, 1500, BossFightCheck::ShortOfHonors},
                          {true, 100000, 4000, BossFightCheck::Go}, {false, 100000, 1500, BossFightCheck::Locked},
                          {false, 0, 1500, BossFightCheck::Locked}, {true, -1, 0, BossFightCheck::ShortOfHonors}};
    for (const Case& c : cases) EXPECT_EQ(CheckBossFight(c.open, c.honors, c.fee), c.check) << c.honors;
}

}  // namespace
