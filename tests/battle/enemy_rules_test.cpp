/*
 * Pins the formulas that turn a map, an arena run or hero levels into an enemy's record, and the
 * tables for its AI difficulty and longest combo. Story, free and survival enemies share one set
 * of stat lines over the map level; story enemies then multiply them by factors for round and
 * slot. Arena enemies have lines per difficulty over a level that the call itself raises in the
 * DataArena passed in, so a run has to use one object and go through its stages in order. Bosses
 * depend on the strongest hero. The last tests push stored levels to the limits of int.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/EnemyRules.h"

using namespace battle;

namespace {

// Five names are needed: slot 4 of round 3 and later reads the last one, N4.
const std::vector<std::string> kNames = {"N0", "N1", "N2", "N3", "N4"};

struct Stats {
    float atk, def, hp, ki, crit;
};

// EXPECT_FLOAT_EQ allows a few units in the last place. The large values further down need that:
// 980003000 is far beyond 2^24, up to which a float holds every whole number.
void ExpectStats(const DataHero& record, const Stats& want) {
    EXPECT_FLOAT_EQ(record.Atk, want.atk);
    EXPECT_FLOAT_EQ(record.Def, want.def);
    EXPECT_FLOAT_EQ(record.Hp, want.hp);
    EXPECT_FLOAT_EQ(record.Ki, want.ki);
    EXPECT_FLOAT_EQ(record.Crit, want.crit);
}

}  // namespace

TEST(EnemyStar, BandsOfLevel) {
    // Both ends of each band are listed: the star changes at 11, 31, 51 and 81.
    const std::pair<int, int> cases[] = {{0, 1},  {10, 1}, {11, 2}, {30, 2}, {31, 3},
                                         {50, 3}, {51, 4}, {80, 4}, {81, 5}, {200, 5}};
    for (const auto& [level, star] : cases) EXPECT_EQ(EnemyStar(level), star) << "level " << level;
}

// The cap jumps up instead of cutting off: 250 already becomes 300, so no rate from 250 to just
// under 300 comes out.
TEST(CritCap, FromTwoHundredFiftyUpIsThreeHundred) {
    EXPECT_FLOAT_EQ(CapCrit(249.9), 249.9f);
    EXPECT_FLOAT_EQ(CapCrit(250.0), 300.0f);
    EXPECT_FLOAT_EQ(CapCrit(412.0), 300.0f);
}

// Map level 20, tutorial over: base Atk 1600, Def 315, Hp 22600, Ki 14800, Crit 33.6.
TEST(StoryEnemy, EachRoundAndSlotGroupTakesItsNameLevelAndFactors) {
    struct Case {
        int round, slot;
        const char* name;
        int level;
        double atk, def, hp, ki, crit;
    };
    // The base follows from the map level: 70 x 20 + 200 = 1600, 14 x 20 + 35 = 315, 980 x 20 +
    // 3000 = 22600, 630 x 20 + 2200 = 14800 and 1.6 x 20 + 1.6 = 33.6. Slots 0-1, 2-3 and 4 form
    // groups that add 2, 4 and 6 levels. The name index is the round less one plus the group, so
    // round 2, slot 3 gives 1 + 1 = N2. Round 7 counts as round 3.
    const Case cases[] = {
        {1, 0, "N0", 22, 0.8, 0.4, 0.31, 0.4, 0.7},   {1, 1, "N0", 22, 0.8, 0.4, 0.31, 0.4, 0.7},
        {1, 2, "N1", 24, 0.8, 0.4, 0.35, 0.4, 0.7},   {1, 3, "N1", 24, 0.8, 0.4, 0.35, 0.4, 0.7},
        {1, 4, "N2", 26, 0.85, 0.45, 0.4, 0.45, 0.7}, {2, 0, "N1", 22, 0.8, 0.4, 0.35, 0.45, 0.75},
        {2, 3, "N2", 24, 0.85, 0.45, 0.4, 0.5, 0.8},  {2, 4, "N3", 26, 0.9, 0.5, 0.45, 0.5, 0.85},
        {3, 1, "N2", 22, 0.85, 0.45, 0.4, 0.5, 0.85}, {3, 2, "N3", 24, 0.9, 0.5, 0.45, 0.55, 0.9},
        {3, 4, "N4", 26, 0.95, 0.5, 0.5, 0.6, 0.95},  {7, 4, "N4", 26, 0.95, 0.5, 0.5, 0.6, 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " slot " << c.slot);
        const DataHero record = StoryEnemyRecord(20, c.round, c.slot, kNames, false);
        EXPECT_EQ(record.ID, c.slot);
        EXPECT_EQ(record.HeroName, c.name);
        EXPECT_EQ(record.HeroLv, c.level);
        EXPECT_EQ(record.HeroStar, 2) << "every slot takes the star of the map level";
        // The factors are doubles, so the product is rounded to float once, at the end.
        ExpectStats(record, {static_cast<float>(1600 * c.atk), static_cast<float>(315 * c.def),
                             static_cast<float>(22600 * c.hp), static_cast<float>(14800 * c.ki),
                             static_cast<float>(33.6 * c.crit)});
    }
}

TEST(StoryEnemy, KnownRecordAndTheTutorialWeakening) {
    // Slot 0 of round 1 in plain numbers: 1600 x 0.8 = 1280 and 22600 x 0.31 = 7006. With the last
    // argument true, all five stats are multiplied by a further 0.7.
    ExpectStats(StoryEnemyRecord(20, 1, 0, kNames, false), {1280, 126, 7006, 5920, 23.52f});
    ExpectStats(StoryEnemyRecord(20, 1, 0, kNames, true),
                {1280 * 0.7f, 126 * 0.7f, 7006 * 0.7f, 5920 * 0.7f, 23.52f * 0.7f});
}

TEST(FreeEnemy, NoFactorsFiveLevelsAbove) {
    const DataHero record = FreeEnemyRecord(20, "Boss");
    EXPECT_EQ(record.ID, 0);
    EXPECT_EQ(record.HeroName, "Boss");
    EXPECT_EQ(record.HeroLv, 25);
    EXPECT_EQ(record.HeroStar, 2);
    ExpectStats(record, {1600, 315, 22600, 14800, 33.6f});
    // Stats come from the map level, not from the raised one. Level 154 gives 1.6 x 154 + 1.6 =
    // 248, whereas the record's own level of 159 would give 256 and so 300. Level 156 gives 251.2,
    // which the cap turns into 300.
    EXPECT_FLOAT_EQ(FreeEnemyRecord(154, "Top").Crit, 248.0f);
    EXPECT_FLOAT_EQ(FreeEnemyRecord(156, "Top").Crit, 300.0f);
}

namespace {
// Row i is named after its index but has level i + 1, so Row14 is level 15. The name tells a test
// which row was read.
std::vector<DataMap> Maps(int rows) {
    std::vector<DataMap> maps(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        maps[static_cast<size_t>(i)].ID = i + 1;
        maps[static_cast<size_t>(i)].MapName = "Row" + std::to_string(i);
        maps[static_cast<size_t>(i)].MapLv = i + 1;
    }
    return maps;
}
}  // namespace

TEST(SurvivalEnemy, SlotsFightEveryOtherRowOfTheWave) {
    const std::vector<DataMap> maps = Maps(120);
    // The row is the wave start plus twice the slot: 15 + 2 x 3 = 21. The start is held to the
    // number of rows less 15, here 105, so start 500 with slot 2 reads 105 + 4 = 109.
    const struct {
        int waveStart, slot;
        const char* name;
    } cases[] = {{0, 0, "Row0"},
                 {0, 7, "Row14"},
                 {15, 3, "Row21"},
                 {105, 7, "Row119"},
                 // Waves past the table fight its last rows.
                 {120, 0, "Row105"},
                 {120, 7, "Row119"},
                 {500, 2, "Row109"}};
    for (const auto& c : cases) {
        const DataHero record = SurvivalEnemyRecord(maps, c.waveStart, c.slot);
        EXPECT_EQ(record.HeroName, c.name) << "wave " << c.waveStart << " slot " << c.slot;
        EXPECT_EQ(record.ID, c.slot);
    }
    // Survival takes the row's own level, without a raise or factors: 70 x 15 + 200 = 1250.
    const DataHero row14 = SurvivalEnemyRecord(maps, 0, 7);
    EXPECT_EQ(row14.HeroLv, 15);
    EXPECT_EQ(row14.HeroStar, 2);
    ExpectStats(row14, {1250, 245, 17700, 11650, 25.6f});
}

TEST(SurvivalEnemy, ShortOrEmptyTablesReadNothingPastTheirEnd) {
    const std::vector<DataMap> maps = Maps(5);
    // Slot 7 asks for index 14 of a table with five rows and gets the last row. With no rows at
    // all, the record keeps its default name.
    EXPECT_EQ(SurvivalEnemyRecord(maps, 0, 7).HeroName, "Row4");
    EXPECT_EQ(SurvivalEnemyRecord({}, 0, 3).HeroName, DataHero{}.HeroName);
}

TEST(ArenaEnemy, LevelRaiseAddsUpOverTheStagesOfARun) {
    DataArena arena;
    arena.MapLv = "Normal";
    arena.MapsLv = 150;
    std::vector<int> levels;
    for (int stage = 0; stage < 4; ++stage) {
        // The returned record is not needed here, since the call also writes the raised level back
        // into arena. Normal adds twice the stage number: 150 + 0, then + 2, + 4 and + 6 make 162.
        ArenaEnemyRecord(arena, stage, 10, "E");
        levels.push_back(arena.MapsLv);
    }
    EXPECT_EQ(levels, (std::vector<int>{150, 152, 156, 162}));
}

TEST(ArenaEnemy, StatsStarAndLevelByDifficulty) {
    struct Case {
        const char* difficulty;
        int stage;
        int star;
        int levelBonus;
    };
    // Stars go up by one every three stages in Normal, from 1, and in Extreme, from 2; in Legend
    // they go up every two stages, from 2. The name "Other" matches no difficulty and gets
    // Legend's numbers.
    const Case cases[] = {
        {"Normal", 0, 1, 5},   {"Normal", 2, 1, 5},   {"Normal", 3, 2, 5},   {"Normal", 6, 3, 5},
        {"Extreme", 2, 2, 10}, {"Extreme", 5, 3, 10}, {"Extreme", 6, 4, 10}, {"Legend", 1, 2, 15},
        {"Legend", 3, 3, 15},  {"Legend", 4, 4, 15},  {"Legend", 6, 5, 15},  {"Other", 6, 5, 15},
    };
    for (const Case& c : cases) {
        DataArena arena;
        arena.MapLv = c.difficulty;
        const DataHero record = ArenaEnemyRecord(arena, c.stage, 40, "E");
        EXPECT_EQ(record.HeroStar, c.star) << c.difficulty << " stage " << c.stage;
        EXPECT_EQ(record.HeroLv, 40 + c.levelBonus) << c.difficulty;
        EXPECT_EQ(record.ID, c.stage);
    }
    // MapLv keeps its default, and the expected numbers are those of Normal: 20 x 150 + 125 =
    // 3125. Stage 0 leaves the level at 150.
    DataArena normal;
    normal.MapsLv = 150;
    ExpectStats(ArenaEnemyRecord(normal, 0, 1, "E"), {3125, 464, 24900, 16500, 15.2f});
    DataArena legend;
    legend.MapLv = "Legend";
    legend.MapsLv = 180;
    ExpectStats(ArenaEnemyRecord(legend, 0, 1, "E"), {7400, 920, 40000, 33100, 18.2f});
}

// Each difficulty through the eight stages of a run: its own level step, level
// bonus, star by stages cleared and stat lines over the raised level A.
TEST(ArenaEnemy, EachDifficultyThroughAWholeRun) {
    // One stat line: the value is a times the arena level plus b.
    struct Line {
        float a, b;
    };
    struct Row {
        const char* difficulty;
        int step;
        int levelBonus;
        std::array<int, 8> stars;  // by stages cleared, 0 to 7
        Line atk, def, hp, ki;
    };
    const Row rows[] = {
        {"Normal", 2, 5, {1, 1, 1, 2, 2, 2, 3, 3}, {20, 125}, {3.0f, 14.0f}, {150, 2400}, {100, 1500}},
        {"Extreme", 4, 10, {2, 2, 2, 3, 3, 3, 4, 4}, {30, 150}, {4.0f, 16.0f}, {180, 3000}, {150, 1800}},
        {"Legend", 6, 15, {2, 2, 3, 3, 4, 4, 5, 5}, {40, 200}, {5.0f, 20.0f}, {200, 4000}, {170, 2500}},
        {"Nightmare", 6, 15, {2, 2, 3, 3, 4, 4, 5, 5}, {40, 200}, {5.0f, 20.0f}, {200, 4000}, {170, 2500}},
    };
    for (const Row& row : rows) {
        DataArena arena;
        arena.MapLv = row.difficulty;
        arena.MapsLv = 100;
        int level = 100;
        for (int stage = 0; stage < 8; ++stage) {
            SCOPED_TRACE(testing::Message() << row.difficulty << " stage " << stage);
            // The raise comes before the stats are worked out, so stage K already fights at its
            // new level. Over eight stages it adds up to 28 times the step: Normal ends at 156 and
            // Legend at 268.
            level += row.step * stage;
            const DataHero record = ArenaEnemyRecord(arena, stage, 30, "E");
            EXPECT_EQ(arena.MapsLv, level);
            EXPECT_EQ(record.HeroLv, 30 + row.levelBonus);
            EXPECT_EQ(record.HeroStar, row.stars[static_cast<size_t>(stage)]);
            const float a = static_cast<float>(level);
            EXPECT_FLOAT_EQ(record.Atk, row.atk.a * a + row.atk.b);
            EXPECT_FLOAT_EQ(record.Def, row.def.a * a + row.def.b);
            EXPECT_FLOAT_EQ(record.Hp, row.hp.a * a + row.hp.b);
            EXPECT_FLOAT_EQ(record.Ki, row.ki.a * a + row.ki.b);
            // One line for all difficulties. The highest level here, 268, gives 27, so the cap
            // plays no part in the expected value.
            EXPECT_FLOAT_EQ(record.Crit, 0.1f * a + 0.2f);
        }
    }
}

TEST(BossEnemy, LevelTenAboveTheStrongerHeroWithAFloorOfFifty) {
    // The floor is not a plain maximum: a strongest hero of 49 gives 50, not 59, while 50 gives
    // 60. The ten levels are added from hero level 50 up. The order of the heroes does not matter,
    // and a single hero is enough.
    const struct {
        std::vector<int> levels;
        int level;
    } cases[] = {{{30, 60}, 70}, {{60, 30}, 70}, {{10, 20}, 50}, {{50, 1}, 60}, {{49, 49}, 50}, {{55}, 65}};
    for (const auto& c : cases) {
        const DataHero record = BossEnemyRecord(c.levels, "Kaltor");
        EXPECT_EQ(record.HeroLv, c.level);
        EXPECT_EQ(record.HeroStar, 5);
        EXPECT_EQ(record.ID, 1);
        EXPECT_EQ(record.HeroName, "Kaltor");
    }
    // A level 10 hero meets a level 50 boss: 110 x 50 + 300 = 5800 and 2000 x 50 + 6000 = 106000.
    ExpectStats(BossEnemyRecord({10}, "B"), {5800, 1150, 106000, 52700, 107.1f});
    EXPECT_FLOAT_EQ(BossEnemyRecord({200}, "B").Crit, 300.0f);
}

TEST(AIDifficulty, ColumnsByRoundSlotSideAndStage) {
    struct Case {
        int star, slot;
        bool playerSide;
        int round;
        bool wide;
        const char* name;
    };
    // Stars above 5 use the row of 5, as the 9 shows. Without a star the answer is VeryEasy even
    // in the special column.
    const Case cases[] = {
        // special column: round 3 and slot 4
        {1, 4, false, 3, true, "Easy"},
        {4, 4, true, 3, false, "Extreme"},
        {5, 4, false, 3, true, "Boss"},
        // strong column: the player's side or a wide stage
        {1, 4, true, 1, false, "Normal"},
        {3, 4, true, 2, false, "Extreme"},
        {4, 4, false, 1, true, "Extreme"},
        {9, 4, true, 1, false, "Boss"},
        // weak column: enemies of the narrow stage
        {1, 0, false, 1, false, "VeryEasy"},
        {3, 0, false, 3, false, "Normal"},
        {5, 0, false, 1, false, "Extreme"},
        // no star
        {0, 4, true, 3, true, "VeryEasy"},
        {-2, 0, false, 1, false, "VeryEasy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIDifficulty(c.star, c.slot, c.playerSide, c.round, c.wide), c.name)
            << "star " << c.star << " slot " << c.slot << " player " << c.playerSide << " round " << c.round << " wide "
            << c.wide;
    }
}

// Every cell of the table, each column reached by every road that leads to it:
// the special column by round 3 and slot 4 on either side and stage, the
// strong one by the player's side or a wide stage, the weak one only by an
// enemy of a narrow stage outside round 3's slot 4.
TEST(AIDifficulty, EveryCellOfTheTableByEachRoadToItsColumn) {
    struct Row {
        int star;
        const char* special;
        const char* strong;
        const char* weak;
    };
    // For stars 1 to 3 the special column is milder than the strong one, so the special condition
    // has to be tested first. The partner in round 3 meets both conditions, and with star 1 must
    // get Easy, not Normal.
    const Row rows[] = {
        {1, "Easy", "Normal", "VeryEasy"},       {2, "Normal", "Hard", "Easy"},
        {3, "Hard", "Extreme", "Normal"},        {4, "Extreme", "Extreme", "Hard"},
        {5, "Boss", "Boss", "Extreme"},          {6, "Boss", "Boss", "Extreme"},
        {0, "VeryEasy", "VeryEasy", "VeryEasy"}, {-1, "VeryEasy", "VeryEasy", "VeryEasy"},
    };
    // Each road names the column it should lead to, which keeps the choice of column apart from
    // the contents of the table.
    enum class Column { Special, Strong, Weak };
    struct Road {
        const char* what;
        int slot;
        bool playerSide;
        int round;
        bool wide;
        Column column;
    };
    const Road roads[] = {
        {"round 3, slot 4, an enemy on a wide stage", 4, false, 3, true, Column::Special},
        {"round 3, slot 4, the partner", 4, true, 3, false, Column::Special},
        {"round 3, slot 4, an enemy on a narrow stage", 4, false, 3, false, Column::Special},
        {"the partner in round 1", 4, true, 1, false, Column::Strong},
        {"the partner in round 2", 4, true, 2, false, Column::Strong},
        {"an enemy on a wide stage in round 2", 4, false, 2, true, Column::Strong},
        {"round 3 but slot 0 on a wide stage", 0, false, 3, true, Column::Strong},
        {"round 3 but slot 0 on the player's side", 0, true, 3, false, Column::Strong},
        {"an enemy of a narrow stage in round 1", 0, false, 1, false, Column::Weak},
        {"an enemy of a narrow stage in round 3", 0, false, 3, false, Column::Weak},
        {"slot 4 of a narrow stage in round 2", 4, false, 2, false, Column::Weak},
    };
    // Eight rows by eleven roads make 88 calls, so the message gives both the star and the road to
    // find the one that failed.
    for (const Row& row : rows) {
        for (const Road& road : roads) {
            const char* want = road.column == Column::Special  ? row.special
                               : road.column == Column::Strong ? row.strong
                                                               : row.weak;
            EXPECT_EQ(AIDifficulty(row.star, road.slot, road.playerSide, road.round, road.wide), want)
                << "star " << row.star << ", " << road.what;
        }
    }
}

TEST(MaxCombo, BandsOfLevelWithTheThirtiesBackAtThree) {
    // The limit does not rise steadily: it goes 3, 4, 5 up to level 30, falls back to 3 from 31 to
    // 40, then becomes 6. Both ends of the dip are listed, so smoothing it out would fail here.
    const std::pair<int, int> cases[] = {{1, 3},  {10, 3}, {11, 4}, {20, 4}, {21, 5}, {25, 5},
                                         {30, 5}, {31, 3}, {35, 3}, {40, 3}, {41, 6}, {99, 6}};
    for (const auto& [level, combo] : cases) EXPECT_EQ(MaxComboByLevel(level), combo) << "level " << level;
}

// A map or arena level is an enemy's own level, held only to 0..1,000,000:
// the last story maps (118 at 522, 120 at 550) and a raised Legend fight at
// their levels, and nothing past the bound overflows.
TEST(EnemyLevels, MapAndArenaLevelsFightAtTheirOwnLevelUpToTheBound) {
    // The largest 32-bit int. The smallest is written as -kHuge - 1 below, because 2147483648
    // itself does not fit in an int.
    constexpr int kHuge = 2147483647;
    struct Case {
        const char* what;
        int stored;
        int slot;   // round 1
        int level;  // the record's level
        Stats stats;
    };
    // Slots 0-1: two levels above, factors 0.8, 0.4, 0.31, 0.4, 0.7; slot 4:
    // six above, 0.85, 0.45, 0.4, 0.45, 0.7. A critical rate from 250 is 300.
    const Case story[] = {
        {"map 118", 522, 0, 524, {36740 * 0.8f, 7343 * 0.4f, 514560 * 0.31f, 331060 * 0.4f, 300}},
        {"map 120", 550, 4, 556, {38700 * 0.85f, 7735 * 0.45f, 542000 * 0.4f, 348700 * 0.45f, 300}},
        {"the bound", 1000000, 0, 1000002, {56000160, 5600014, 303800930.0f, 252000880, 300}},
        {"past the bound", 1000001, 0, 1000002, {56000160, 5600014, 303800930.0f, 252000880, 300}},
        {"the largest int", kHuge, 0, 1000002, {56000160, 5600014, 303800930.0f, 252000880, 300}},
        {"the smallest int", -kHuge - 1, 0, 2, {160, 14, 930, 880, 1.12f}},
    };
    // The bound applies to the map level before the slot's raise, so 1000001 ends at 1000000 + 2 =
    // 1000002. The critical cap applies after the factors: capping first would leave map 118 with
    // 300 x 0.7 = 210. The smallest int is held to 0, which leaves the constant parts of the
    // lines, such as 200 x 0.8 = 160.
    for (const Case& c : story) {
        SCOPED_TRACE(std::string("story, ") + c.what);
        const DataHero record = StoryEnemyRecord(c.stored, 1, c.slot, kNames, false);
        EXPECT_EQ(record.HeroLv, c.level);
        // Levels of 522 and more are in the band of five stars; the smallest int counts as level 0
        // and gets one.
        EXPECT_EQ(record.HeroStar, c.stored > 0 ? 5 : 1);
        ExpectStats(record, c.stats);
    }
    // Free and survival: the plain record, free five levels above.
    const struct {
        int stored, level;
        Stats stats;
    } plain[] = {
        {522, 522, {36740, 7343, 514560, 331060, 300}},
        {1000000, 1000000, {70000200, 14000035, 980003000.0f, 630002200.0f, 300}},
        {kHuge, 1000000, {70000200, 14000035, 980003000.0f, 630002200.0f, 300}},
    };
    for (const auto& c : plain) {
        SCOPED_TRACE("free and survival, level " + std::to_string(c.stored));
        const DataHero free = FreeEnemyRecord(c.stored, "F");
        EXPECT_EQ(free.HeroLv, c.level + 5);
        ExpectStats(free, c.stats);
        DataMap row;
        row.MapLv = c.stored;
        // Slot 3 reads index 6. All fifteen rows are equal, so the choice of row cannot affect the
        // result.
        const DataHero survivor = SurvivalEnemyRecord(std::vector<DataMap>(15, row), 0, 3);
        EXPECT_EQ(survivor.HeroLv, c.level);
        ExpectStats(survivor, c.stats);
    }
    // Legend after its five raises (180 + 5 x 50), first stage:
    // 40A + 200, 5A + 20, 200A + 4000, 170A + 2500, 0.1A + 0.2.
    DataArena legend;
    legend.MapLv = "Legend";
    legend.MapsLv = 430;
    const DataHero first = ArenaEnemyRecord(legend, 0, 40, "L");
    // Stage 0 adds nothing, so a level within the bound stays as stored.
    EXPECT_EQ(legend.MapsLv, 430);
    ExpectStats(first, {17400, 2170, 90000, 75600, 43.2f});
    // Normal from a level past the bound, first stage: 20a + 125, 3a + 14,
    // 150a + 2400, 100a + 1500 with a = 1,000,000.
    DataArena normal;
    normal.MapLv = "Normal";
    normal.MapsLv = kHuge;
    const DataHero held = ArenaEnemyRecord(normal, 0, 40, "A");
    // The held level is written back to the arena, not just used for the stats.
    EXPECT_EQ(normal.MapsLv, 1000000);
    ExpectStats(held, {20000125.0f, 3000014, 150002400, 100001500.0f, 300});
    // A run raises the level it starts from, stage after stage (Legend by 6 x K).
    const struct {
        int stored;
        std::vector<int> levels;
    } runs[] = {{430, {430, 436, 448, 466}}, {kHuge, {1000000, 1000006, 1000018, 1000036}}};
    // The bound holds the level a run starts from, not the later raises: from 1000006 the third
    // stage adds 12 and gives 1000018. Holding the level again at that stage would give 1000012.
    for (const auto& r : runs) {
        SCOPED_TRACE("run from " + std::to_string(r.stored));
        DataArena run;
        run.MapLv = "Legend";
        run.MapsLv = r.stored;
        std::vector<int> levels;
        for (int stage = 0; stage < 4; ++stage) {
            ArenaEnemyRecord(run, stage, 10, "E");
            levels.push_back(run.MapsLv);
        }
        EXPECT_EQ(levels, r.levels);
    }
}

// A hero's level is held to the level curve, 1..214, wherever an enemy is
// made from it.
TEST(EnemyLevels, HeroLevelsAreHeldToTheCurve) {
    constexpr int kHuge = 2147483647;
    // Normal adds 5 to the held hero level, so 214 and above give 219, and 1 and below give 6.
    const std::pair<int, int> arenaCases[] = {{kHuge, 219}, {215, 219}, {214, 219}, {1, 6}, {0, 6}, {-kHuge - 1, 6}};
    for (const auto& [heroLevel, level] : arenaCases) {
        DataArena arena;
        arena.MapLv = "Normal";
        arena.MapsLv = 5;
        EXPECT_EQ(ArenaEnemyRecord(arena, 0, heroLevel, "A").HeroLv, level) << "hero level " << heroLevel;
    }
    // Boss: ten above the stronger hero's 214: 110L + 300, 22L + 50,
    // 2000L + 6000, 1000L + 2700 with L = 224.
    const std::vector<int> bossCases[] = {{kHuge}, {kHuge, 30}, {30, kHuge}, {215, 214}};
    // The huge level may stand in either place of the list. It is held to 214 before the ten
    // levels are added, since adding them to kHuge would overflow an int.
    for (const std::vector<int>& heroes : bossCases) {
        SCOPED_TRACE("boss, first hero " + std::to_string(heroes[0]));
        const DataHero boss = BossEnemyRecord(heroes, "B");
        EXPECT_EQ(boss.HeroLv, 224);
        ExpectStats(boss, {24940, 4978, 454000, 226700, 300});
    }
    EXPECT_EQ(BossEnemyRecord({213}, "B").HeroLv, 223);
    // Levels below 1 are accepted too and end on the boss's floor of 50.
    EXPECT_EQ(BossEnemyRecord({-5, 0}, "B").HeroLv, 50);
}
