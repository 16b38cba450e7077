#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/EnemyRules.h"
#include "common/LevelCurves.h"

using namespace battle;

namespace {

const std::vector<std::string> kNames = {"N0", "N1", "N2", "N3", "N4"};

struct Stats {
    float atk, def, hp, ki, crit;
};

void ExpectStats(const DataHero& record, const Stats& want) {
    EXPECT_FLOAT_EQ(record.Atk, want.atk);
    EXPECT_FLOAT_EQ(record.Def, want.def);
    EXPECT_FLOAT_EQ(record.Hp, want.hp);
    EXPECT_FLOAT_EQ(record.Ki, want.ki);
    EXPECT_FLOAT_EQ(record.Crit, want.crit);
}

}  // namespace

TEST(EnemyStar, BandsOfLevel) {
    const std::pair<int, int> cases[] = {{0, 1},  {10, 1}, {11, 2}, {30, 2}, {31, 3},
                                         {50, 3}, {51, 4}, {80, 4}, {81, 5}, {200, 5}};
    for (const auto& [level, star] : cases) EXPECT_EQ(EnemyStar(level), star) << "level " << level;
}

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
        ExpectStats(record, {static_cast<float>(1600 * c.atk), static_cast<float>(315 * c.def),
                             static_cast<float>(22600 * c.hp), static_cast<float>(14800 * c.ki),
                             static_cast<float>(33.6 * c.crit)});
    }
}

TEST(StoryEnemy, KnownRecordAndTheTutorialWeakening) {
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
    EXPECT_FLOAT_EQ(FreeEnemyRecord(154, "Top").Crit, 248.0f);
    EXPECT_FLOAT_EQ(FreeEnemyRecord(156, "Top").Crit, 300.0f);
}

namespace {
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
    const struct {
        int waveStart, slot;
        const char* name;
    } cases[] = {{0, 0, "Row0"}, {0, 7, "Row14"}, {15, 3, "Row21"}, {105, 7, "Row119"},
                 // Waves past the table fight its last rows.
                 {120, 0, "Row105"}, {120, 7, "Row119"}, {500, 2, "Row109"}};
    for (const auto& c : cases) {
        const DataHero record = SurvivalEnemyRecord(maps, c.waveStart, c.slot);
        EXPECT_EQ(record.HeroName, c.name) << "wave " << c.waveStart << " slot " << c.slot;
        EXPECT_EQ(record.ID, c.slot);
    }
    const DataHero row14 = SurvivalEnemyRecord(maps, 0, 7);
    EXPECT_EQ(row14.HeroLv, 15);
    EXPECT_EQ(row14.HeroStar, 2);
    ExpectStats(row14, {1250, 245, 17700, 11650, 25.6f});
}

TEST(SurvivalEnemy, ShortOrEmptyTablesReadNothingPastTheirEnd) {
    const std::vector<DataMap> maps = Maps(5);
    EXPECT_EQ(SurvivalEnemyRecord(maps, 0, 7).HeroName, "Row4");
    EXPECT_EQ(SurvivalEnemyRecord({}, 0, 3).HeroName, DataHero{}.HeroName);
}

TEST(ArenaEnemy, LevelRaiseAddsUpOverTheStagesOfARun) {
    DataArena arena;
    arena.MapLv = "Normal";
    arena.MapsLv = 150;
    std::vector<int> levels;
    for (int stage = 0; stage < 4; ++stage) {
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
    const Case cases[] = {
        {"Normal", 0, 1, 5},  {"Normal", 2, 1, 5},  {"Normal", 3, 2, 5},  {"Normal", 6, 3, 5},
        {"Extreme", 2, 2, 10}, {"Extreme", 5, 3, 10}, {"Extreme", 6, 4, 10}, {"Legend", 1, 2, 15},
        {"Legend", 3, 3, 15}, {"Legend", 4, 4, 15}, {"Legend", 6, 5, 15}, {"Other", 6, 5, 15},
    };
    for (const Case& c : cases) {
        DataArena arena;
        arena.MapLv = c.difficulty;
        const DataHero record = ArenaEnemyRecord(arena, c.stage, 40, "E");
        EXPECT_EQ(record.HeroStar, c.star) << c.difficulty << " stage " << c.stage;
        EXPECT_EQ(record.HeroLv, 40 + c.levelBonus) << c.difficulty;
        EXPECT_EQ(record.ID, c.stage);
    }
    DataArena normal;
    normal.MapsLv = 150;
    ExpectStats(ArenaEnemyRecord(normal, 0, 1, "E"), {3125, 464, 24900, 16500, 15.2f});
    DataArena legend;
    legend.MapLv = "Legend";
    legend.MapsLv = 180;
    ExpectStats(ArenaEnemyRecord(legend, 0, 1, "E"), {7400, 920, 40000, 33100, 18.2f});
}

TEST(BossEnemy, LevelTenAboveTheStrongerHeroWithAFloorOfFifty) {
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
    const Case cases[] = {
        // special column: round 3 and slot 4
        {1, 4, false, 3, true, "Easy"},   {4, 4, true, 3, false, "Extreme"}, {5, 4, false, 3, true, "Boss"},
        // strong column: the player's side or a wide stage
        {1, 4, true, 1, false, "Normal"}, {3, 4, true, 2, false, "Extreme"}, {4, 4, false, 1, true, "Extreme"},
        {9, 4, true, 1, false, "Boss"},
        // weak column: enemies of the narrow stage
        {1, 0, false, 1, false, "VeryEasy"}, {3, 0, false, 3, false, "Normal"}, {5, 0, false, 1, false, "Extreme"},
        // no star
        {0, 4, true, 3, true, "VeryEasy"}, {-2, 0, false, 1, false, "VeryEasy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIDifficulty(c.star, c.slot, c.playerSide, c.round, c.wide), c.name)
            << "star " << c.star << " slot " << c.slot << " player " << c.playerSide << " round " << c.round
            << " wide " << c.wide;
    }
}

TEST(MaxCombo, BandsOfLevelWithTheThirtiesBackAtThree) {
    const std::pair<int, int> cases[] = {{1, 3},  {10, 3}, {11, 4}, {20, 4}, {21, 5}, {25, 5}, {30, 5},
                                         {31, 3}, {35, 3}, {40, 3}, {41, 6}, {99, 6}};
    for (const auto& [level, combo] : cases) EXPECT_EQ(MaxComboByLevel(level), combo) << "level " << level;
}

// Stored levels read as the nearest level of the curve, 0 to 214: a level
// past the top, up to the largest int, fights as level 214 and nothing
// overflows.
TEST(EnemyLevels, StoredLevelsPastTheTopFightAsTheTopInEveryMode) {
    constexpr int kHuge = 2147483647;
    struct Case {
        const char* what;
        int stored;
        int level;  // the record's level
        Stats stats;
    };
    // Story, round 1, slot 0: two levels above, factors 0.8, 0.4, 0.31, 0.4, 0.7.
    // Level 214: Atk 15180, Def 3031, Hp 212720, Ki 137020, Crit 344.
    const Case story[] = {
        {"one below the top", 213, 215, {15110 * 0.8f, 3017 * 0.4f, 211740 * 0.31f, 136390 * 0.4f, 342.4f * 0.7f}},
        {"the top", 214, 216, {12144, 1212.4f, 65943.2f, 54808, 240.8f}},
        {"one past the top", 215, 216, {12144, 1212.4f, 65943.2f, 54808, 240.8f}},
        {"the largest int", kHuge, 216, {12144, 1212.4f, 65943.2f, 54808, 240.8f}},
        {"the smallest int", -kHuge - 1, 2, {160, 14, 930, 880, 1.12f}},
    };
    for (const Case& c : story) {
        SCOPED_TRACE(std::string("story, ") + c.what);
        const DataHero record = StoryEnemyRecord(c.stored, 1, 0, kNames, false);
        EXPECT_EQ(record.HeroLv, c.level);
        ExpectStats(record, c.stats);
    }
    // Free and survival: the plain record of level 214, its critical rate capped.
    const Stats plainTop{15180, 3031, 212720, 137020, 300};
    for (int stored : {214, 215, kHuge}) {
        SCOPED_TRACE("free and survival, level " + std::to_string(stored));
        const DataHero free = FreeEnemyRecord(stored, "F");
        EXPECT_EQ(free.HeroLv, 219);
        ExpectStats(free, plainTop);
        DataMap row;
        row.MapLv = stored;
        const DataHero survivor = SurvivalEnemyRecord(std::vector<DataMap>(15, row), 0, 3);
        EXPECT_EQ(survivor.HeroLv, 214);
        ExpectStats(survivor, plainTop);
    }
    // Arena "Normal", first stage: 20a + 125, 3a + 14, 150a + 2400, 100a + 1500, 0.1a + 0.2.
    for (int stored : {214, 215, kHuge}) {
        SCOPED_TRACE("arena, level " + std::to_string(stored));
        DataArena arena;
        arena.MapLv = "Normal";
        arena.MapsLv = stored;
        const DataHero record = ArenaEnemyRecord(arena, 0, stored, "A");
        EXPECT_EQ(record.HeroLv, 219) << "the hero's level 214 and five";
        EXPECT_EQ(arena.MapsLv, 214);
        ExpectStats(record, {4405, 656, 34500, 22900, 21.6f});
    }
    // A run from a stored level past the top raises the top as any run does.
    DataArena run;
    run.MapLv = "Normal";
    run.MapsLv = kHuge;
    std::vector<int> levels;
    for (int stage = 0; stage < 4; ++stage) {
        ArenaEnemyRecord(run, stage, 10, "E");
        levels.push_back(run.MapsLv);
    }
    EXPECT_EQ(levels, (std::vector<int>{214, 216, 220, 226}));
    // Boss: ten above the stronger hero's 214.
    const std::vector<int> bossCases[] = {{kHuge}, {kHuge, 30}, {30, kHuge}, {215, 214}};
    for (const std::vector<int>& heroes : bossCases) {
        SCOPED_TRACE("boss, first hero " + std::to_string(heroes[0]));
        const DataHero boss = BossEnemyRecord(heroes, "B");
        EXPECT_EQ(boss.HeroLv, 224);
        ExpectStats(boss, {24940, 4978, 454000, 226700, 300});
    }
    EXPECT_EQ(BossEnemyRecord({213}, "B").HeroLv, 223);
}

TEST(EnemyLevels, ClampKeepsTheCurvesRange) {
    const std::pair<long long, int> cases[] = {{-2147483648LL, 0}, {-1, 0}, {0, 0}, {1, 1},
                                               {213, 213},         {214, 214}, {215, 214}, {2147483647LL, 214}};
    for (const auto& [stored, level] : cases) EXPECT_EQ(ClampLevel(stored), level) << stored;
}

// The top is where the result screen's curve stops: a new hero levelled for
// ever ends at 214, the level after which a level's size leaves the float.
TEST(EnemyLevels, TheTopIsTheLastLevelTheCurveReaches) {
    LevelState hero{100.0f, 100.0f, 1};
    while (AdvanceLevel(hero)) {
    }
    EXPECT_EQ(hero.Lv, 214);
    EXPECT_EQ(kHighestLevel, 214);
}
