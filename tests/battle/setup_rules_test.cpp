/*
 * Covers the choices made before a battle starts: what a mode switches on, which stage picture is
 * used, and which enemies are named. The name lookups read a map table, so the tests build a
 * synthetic one with SeededLayout and compare row numbers directly with names such as "M14".
 * Lookups that can fail return an empty optional, and the tests check those cases next to the
 * successful ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleModes.h"
#include "battle/BattleSetupRules.h"
#include "common/SettingsKeys.h"

using namespace battle;

// The predicates are independent of each other, so every row states all of them. A mode can be
// wide without being a battle this screen runs, as ModeTeam shows.
TEST(BattleModes, WhatEachModeMakesOfTheScreen) {
    struct Case {
        int mode;
        bool battle, twoHeroes, wide, boss, marker, overheadBar;
        BattleClock clock;
    };
    // Combinations that are easy to get wrong: boss modes have two heroes but no hero marker, and
    // free and arena are the rows without the overhead enemy bar. The values 15 and -1 check
    // numbers outside the named modes; 15 still counts as wide, -1 as nothing but the default bar.
    const Case cases[] = {
        {ModeNone, false, false, false, false, false, true, BattleClock::None},
        {ModeStory, true, false, false, false, false, true, BattleClock::None},
        {ModeStoryTwo, true, true, false, false, true, true, BattleClock::None},
        {ModeStoryTimed, true, false, false, false, false, true, BattleClock::CountDown},
        {ModeStoryTwoTimed, true, true, false, false, true, true, BattleClock::CountDown},
        {ModeFree, true, false, true, false, false, false, BattleClock::CountDown},
        {ModeSurvival, true, false, false, false, false, true, BattleClock::CountUp},
        {ModeArena, true, false, true, false, false, false, BattleClock::CountDown},
        {ModeTeam, false, false, true, false, false, true, BattleClock::None},
        {ModeBoss1, true, true, true, true, false, true, BattleClock::None},
        {ModeBoss6, true, true, true, true, false, true, BattleClock::None},
        {15, false, false, true, false, false, true, BattleClock::None},
        {-1, false, false, false, false, false, true, BattleClock::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_EQ(IsBattleMode(c.mode), c.battle);
        EXPECT_EQ(IsTwoHeroMode(c.mode), c.twoHeroes);
        EXPECT_EQ(IsWideStageMode(c.mode), c.wide);
        EXPECT_EQ(IsBossMode(c.mode), c.boss);
        EXPECT_EQ(HasHeroMarker(c.mode), c.marker);
        EXPECT_EQ(HasOverheadEnemyBar(c.mode), c.overheadBar);
        EXPECT_EQ(ClockOf(c.mode), c.clock);
    }
}

TEST(StagePicture, BandsOfFifteenMapIds) {
    // Ids count from 1, so the band is (id - 1) / 15: id 15 is still in the first band and 16
    // opens the second. Both ends of several bands are listed because an off-by-one shows there.
    // Ids below 1 or above 120 fall back to nen1.png.
    const std::pair<int, const char*> cases[] = {
        {1, "nen1.png"},   {15, "nen1.png"},  {16, "nen4.png"},  {30, "nen4.png"}, {31, "nen5.png"},
        {46, "nen3.png"},  {61, "nen6.png"},  {76, "nen2.png"},  {90, "nen2.png"}, {91, "nen1.png"},
        {106, "nen4.png"}, {120, "nen4.png"}, {121, "nen1.png"}, {0, "nen1.png"},  {-5, "nen1.png"},
    };
    for (const auto& [id, picture] : cases) EXPECT_EQ(StagePictureForMap(id), picture) << "map " << id;
}

TEST(ArenaStart, ChapterAndPictureByDifficultyAndStars) {
    // Stars fall into three bands, 0 to 1, 2 to 4, and 5 or more, and each band moves the index on
    // by 8. The starting index is 0 for Normal, 16 for Extreme and 40 for Legend, so Extreme with
    // 3 stars gives 16 + 8 = 24. An unknown difficulty is handled like Legend. The highest index,
    // 56, leaves exactly eight of the 64 names that the ArenaNames test expects.
    const struct {
        const char* difficulty;
        int stars;
        int index;
        const char* picture;
    } cases[] = {
        {"Normal", 0, 0, "nen1.png"},   {"Normal", 1, 0, "nen1.png"},   {"Normal", 2, 8, "nen2.png"},
        {"Normal", 4, 8, "nen2.png"},   {"Normal", 5, 16, "nen3.png"},  {"Extreme", 1, 16, "nen2.png"},
        {"Extreme", 3, 24, "nen5.png"}, {"Extreme", 5, 32, "nen6.png"}, {"Legend", 0, 40, "nen1.png"},
        {"Legend", 3, 48, "nen4.png"},  {"Legend", 9, 56, "nen3.png"},  {"Odd", 2, 48, "nen4.png"},
    };
    for (const auto& c : cases) {
        const ArenaStart start = ArenaStartFor(c.difficulty, c.stars);
        EXPECT_EQ(start.nameIndex, c.index) << c.difficulty << " " << c.stars;
        EXPECT_EQ(start.picture, c.picture) << c.difficulty << " " << c.stars;
    }
}

TEST(BossStage, OneEnemyAndPicturePerBoss) {
    const struct {
        int mode;
        const char* enemy;
        const char* picture;
    } cases[] = {{ModeBoss1, "Cryvane", "nen1.png"},  {ModeBoss2, "Vorix2", "nen4.png"},
                 {ModeBoss3, "EvilGumo", "nen3.png"}, {ModeBoss4, "Hulgar", "nen5.png"},
                 {ModeBoss5, "Zorrik", "nen6.png"},   {ModeBoss6, "Kaltor", "nen1.png"}};
    for (const auto& c : cases) {
        const auto stage = BossStageFor(c.mode);
        // Must stop the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(stage.has_value()) << c.mode;
        EXPECT_EQ(stage->enemy, c.enemy);
        EXPECT_EQ(stage->picture, c.picture);
    }
    // A mode that is not a boss gets an empty result instead of a default stage.
    EXPECT_FALSE(BossStageFor(ModeArena).has_value());
}

// The two draws use different bases: pictures are drawn from 0, tracks from 1, hence the draw - 1
// below. The loops run over the rules' own draw counts, so raising a count means extending the
// matching list here too, or the index runs past its end.
TEST(RandomChoices, SurvivalStageAndBattleMusicByDraw) {
    const std::vector<std::string> stages = {"nen1.png", "nen4.png", "nen5.png", "nen3.png", "nen6.png", "nen2.png"};
    for (int draw = 0; draw < kSurvivalPictureDraws; ++draw) EXPECT_EQ(SurvivalPicture(draw), stages[draw]);
    const std::vector<std::string> tracks = {"MorvaneIG.mp3", "MorvaneIG2.mp3", "nhacnen3.mp3", "nhacnen4.mp3"};
    for (int draw = 1; draw <= kBattleTrackDraws; ++draw) EXPECT_EQ(BattleTrack(draw), tracks[draw - 1]);
}

namespace {
// Eight chapters of fifteen rows: seven stages each followed by an extra map,
// then the chapter's boss. Row i is named "M<i>".
std::vector<DataMap> SeededLayout() {
    std::vector<DataMap> maps(120);
    for (int i = 0; i < 120; ++i) {
        DataMap& row = maps[static_cast<size_t>(i)];
        // Ids are one higher than row numbers, which keeps a mix-up of the two visible: id 16 is
        // row 15.
        row.ID = i + 1;
        // Positions 1, 3, up to 13 become extra maps and position 14 is the boss, leaving eight
        // named rows per chapter and 64 in the whole table.
        const int inChapter = i % 15;
        row.MapName = (inChapter < 14 && inChapter % 2 == 1) ? kExtraMapName : "M" + std::to_string(i);
    }
    return maps;
}
}  // namespace

TEST(StoryNames, FourEarlierStoryMapsThenTheFoughtOne) {
    const std::vector<DataMap> maps = SeededLayout();
    using Names = std::vector<std::string>;
    // The fought map comes last and the four story rows before it lead up to it. Early rows have
    // too few predecessors, so fixed names fill the front: row 2 has only M0 behind it and takes
    // three. The fillers are not one sliding list, since row 6 starts with Tornel where row 4
    // still uses Tubbo. From row 8 on everything comes from the table.
    const struct {
        int index;
        Names names;
    } cases[] = {
        {0, {"GoCryv", "GoGumo", "GoVorix", "Tubbo", "M0"}},
        {2, {"GoGumo", "GoVorix", "Tubbo", "M0", "M2"}},
        {4, {"GoVorix", "Tubbo", "M0", "M2", "M4"}},
        {6, {"Tornel", "M0", "M2", "M4", "M6"}},
        {8, {"M0", "M2", "M4", "M6", "M8"}},
        {14, {"M6", "M8", "M10", "M12", "M14"}},
        // The second chapter's first map skips the extra rows before it.
        {15, {"M8", "M10", "M12", "M14", "M15"}},
    };
    for (const auto& c : cases) {
        const auto names = StoryEnemyNames(maps, c.index);
        ASSERT_TRUE(names.has_value()) << "row " << c.index;
        EXPECT_EQ(*names, c.names) << "row " << c.index;
    }
}

TEST(StoryNames, NoneForAnExtraRowOrRowsOutsideTheTable) {
    const std::vector<DataMap> maps = SeededLayout();
    // Odd rows inside a chapter are extra maps; 120 and -1 lie just outside the table at either
    // end.
    for (int index : {1, 3, 7, 9, 120, -1}) EXPECT_FALSE(StoryEnemyNames(maps, index).has_value()) << index;
    // Three rows are enough for index 2, so the lookup must not demand a full table; index 4 is
    // past the end of this one.
    const std::vector<DataMap> shortTable(maps.begin(), maps.begin() + 3);
    EXPECT_TRUE(StoryEnemyNames(shortTable, 2).has_value()) << "the second opening needs rows 0 and 2 only";
    EXPECT_FALSE(StoryEnemyNames(shortTable, 4).has_value());
}

TEST(FreeName, TheMapsOwnOrTheRowBeforeAnExtraMap) {
    const std::vector<DataMap> maps = SeededLayout();
    EXPECT_EQ(FreeEnemyName(maps, 4), "M4");
    // Row 5 is an extra map, so it borrows the name of row 4.
    EXPECT_EQ(FreeEnemyName(maps, 5), "M4");
    EXPECT_EQ(FreeEnemyName(maps, 119), "M119");
    EXPECT_FALSE(FreeEnemyName(maps, 120).has_value());
    // An extra map in row 0 has no row before it to borrow from, so the answer is empty instead of
    // reading index -1.
    std::vector<DataMap> extraFirst(1);
    extraFirst[0].MapName = kExtraMapName;
    EXPECT_FALSE(FreeEnemyName(extraFirst, 0).has_value());
}

TEST(ArenaNames, EveryStoryMapInTableOrder) {
    const std::vector<std::string> names = ArenaEnemyNames(SeededLayout());
    // Fatal on purpose, as the indexes below need all 64 entries.
    ASSERT_EQ(names.size(), 64u);
    EXPECT_EQ(names[0], "M0");
    // Eight names per chapter: entry 7 is the first chapter's boss in row 14, and entry 8 opens
    // the second chapter at row 15.
    EXPECT_EQ(names[7], "M14");
    EXPECT_EQ(names[8], "M15");
    EXPECT_EQ(names[63], "M119");
}

TEST(MapIndex, TheLastRowWithTheId) {
    std::vector<DataMap> maps = SeededLayout();
    EXPECT_EQ(MapIndexOf(maps, 16), 15);
    // Gives the id to a second row, so 15 and 40 both match; the later one has to win.
    maps[40].ID = 16;
    EXPECT_EQ(MapIndexOf(maps, 16), 40);
    EXPECT_FALSE(MapIndexOf(maps, 999).has_value());
}
