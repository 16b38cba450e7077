/*
 * Works out each enemy's stats a second time and holds the records returned by the battle and team
 * rules to them. MapLine gives the raw stat line of a level, Capped and StarOf add the crit jump
 * and the star bands, and ExpectLine compares the result with a record within float tolerance. The
 * rows come from the tables of the SeededTables fixture, while the factors, slopes and star lists
 * are written out here, so a change of balance has to be made on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "battle/EnemyRules.h"
#include "common/SettingsKeys.h"
#include "support/SeededTables.h"
#include "team/TeamRules.h"

// The enemies of every seeded map, arena and team-map row, each at the level
// its own row gives, against the stat lines worked out here from the rows:
// 70L + 200, 14L + 35, 980L + 3000, 630L + 2200, 1.6L + 1.6 for the maps and
// team maps (times the story factors), the arena's lines by difficulty, and
// the boss's 110L + 300 .. 2.1L + 2.1 over every hero level of the curve.
namespace {

// Doubles, so that the expected side is more exact than the floats it is compared with. The same
// five fields also carry the story factors and the slope and offset of an arena line.
struct Line {
    double atk, def, hp, ki, crit;
};

// The crit is left raw here; callers that expect the jump to 300 wrap it in Capped. Level 10 gives
// 900, 175, 12800, 8500 and 17.6.
Line MapLine(double level) {
    return {70 * level + 200, 14 * level + 35, 980 * level + 3000, 630 * level + 2200, 1.6 * level + 1.6};
}

// A jump and not a clamp: from 250 on the crit becomes 300, and below that it is untouched. On the
// map line level 155 keeps 249.6, while level 156 would have 251.2 and gets 300.
double Capped(double crit) {
    return crit >= 250 ? 300 : crit;
}

// Upper bounds belong to the lower band: level 10 has one star, level 11 two.
int StarOf(int level) {
    if (level <= 10) return 1;
    if (level <= 30) return 2;
    if (level <= 50) return 3;
    if (level <= 80) return 4;
    return 5;
}

// The relative part follows the float's precision: at level 1,000,000 the Hp is 980,003,000, where
// neighbouring floats are 64 apart and about 980 is allowed. The absolute part keeps a small
// margin for values near zero.
void ExpectNear(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-6 + 1e-3) << what;
}

void ExpectLine(const DataHero& record, const Line& want) {
    ExpectNear(record.Atk, want.atk, "Atk");
    ExpectNear(record.Def, want.def, "Def");
    ExpectNear(record.Hp, want.hp, "Hp");
    ExpectNear(record.Ki, want.ki, "Ki");
    ExpectNear(record.Crit, want.crit, "Crit");
}

using EnemyTables = SeededTables;

// Round 3 stands for every round past 2.
struct StoryFactors {
    int round;
    std::vector<int> slots;
    // Index into the list of names handed to StoryEnemyRecord.
    int nameEntry;
    // Raises the level the record shows, not the level its stats are worked out from.
    int levelAbove;
    Line factor;
};
// Within a round the groups cover slots 0 to 4 once each, so a slot moved to another group must
// leave its old one.
const StoryFactors kStoryFactors[] = {
    {1, {0, 1}, 0, 2, {0.8, 0.4, 0.31, 0.4, 0.7}},   {1, {2, 3}, 1, 4, {0.8, 0.4, 0.35, 0.4, 0.7}},
    {1, {4}, 2, 6, {0.85, 0.45, 0.4, 0.45, 0.7}},    {2, {0, 1}, 1, 2, {0.8, 0.4, 0.35, 0.45, 0.75}},
    {2, {2, 3}, 2, 4, {0.85, 0.45, 0.4, 0.5, 0.8}},  {2, {4}, 3, 6, {0.9, 0.5, 0.45, 0.5, 0.85}},
    {3, {0, 1}, 2, 2, {0.85, 0.45, 0.4, 0.5, 0.85}}, {3, {2, 3}, 3, 4, {0.9, 0.5, 0.45, 0.55, 0.9}},
    {3, {4}, 4, 6, {0.95, 0.5, 0.5, 0.6, 0.95}},
};

TEST_F(EnemyTables, EveryStoryMapRowInEveryRoundAndSlot) {
    const std::vector<std::string> names = {"E0", "E1", "E2", "E3", "E4"};
    for (const DataMap& map : maps) {
        const int L = map.MapLv;
        const Line base = MapLine(L);
        for (const StoryFactors& group : kStoryFactors) {
            // The last group is tried with rounds 3 and 4 to show that later rounds keep its
            // factors.
            for (const int round : group.round == 3 ? std::vector<int>{3, 4} : std::vector<int>{group.round}) {
                for (const int slot : group.slots) {
                    for (const bool tutorial : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "map " << map.ID << " (level " << L << "), round " << round
                                                        << ", slot " << slot << (tutorial ? ", in the lesson" : ""));
                        const double u = tutorial ? 0.7 : 1.0;
                        const DataHero record = battle::StoryEnemyRecord(L, round, slot, names, tutorial);
                        EXPECT_EQ(record.ID, slot);
                        EXPECT_EQ(record.HeroName, names[static_cast<size_t>(group.nameEntry)]);
                        // The stars go by the map's level and not by the raised one: on a level 10
                        // map slot 4 shows level 16 with one star.
                        EXPECT_EQ(record.HeroLv, L + group.levelAbove);
                        EXPECT_EQ(record.HeroStar, StarOf(L));
                        // The cap comes after the factors. At level 214 the raw crit is 344: a
                        // factor of 0.7 leaves 240.8, which stays, while 0.85 gives 292.4, which
                        // becomes 300.
                        ExpectLine(record, {base.atk * group.factor.atk * u, base.def * group.factor.def * u,
                                            base.hp * group.factor.hp * u, base.ki * group.factor.ki * u,
                                            Capped(base.crit * group.factor.crit * u)});
                    }
                }
            }
        }
    }
}

TEST_F(EnemyTables, EveryFreeMapRowFightsOneEnemyFiveLevelsAbove) {
    for (const DataMap& map : maps) {
        SCOPED_TRACE(testing::Message() << "map " << map.ID);
        const DataHero record = battle::FreeEnemyRecord(map.MapLv, "F");
        EXPECT_EQ(record.HeroLv, map.MapLv + 5);
        EXPECT_EQ(record.HeroStar, StarOf(map.MapLv));
        EXPECT_EQ(record.HeroName, "F");
        // The stats use the row's own level, without the five levels added to the one shown.
        const Line line = MapLine(map.MapLv);
        ExpectLine(record, {line.atk, line.def, line.hp, line.ki, Capped(line.crit)});
    }
}

// The eight waves start at rows 0, 15, .. 105; slot s fights row start + 2s.
TEST_F(EnemyTables, EverySurvivalWaveFightsEveryOtherRowOfItsChapterAtTheirLevels) {
    for (int wave = 0; wave < 8; ++wave) {
        for (int slot = 0; slot < 8; ++slot) {
            // The last index is 15 * 7 + 2 * 7 = 119 and is not bounds-checked, so the seeded map
            // table needs at least 120 rows.
            const DataMap& row = maps[static_cast<size_t>(15 * wave + 2 * slot)];
            SCOPED_TRACE(testing::Message() << "wave " << wave + 1 << ", slot " << slot << ": map " << row.ID);
            const DataHero record = battle::SurvivalEnemyRecord(maps, 15 * wave, slot);
            EXPECT_EQ(record.HeroName, row.MapName);
            EXPECT_EQ(record.HeroLv, row.MapLv);
            EXPECT_EQ(record.HeroStar, StarOf(row.MapLv));
            const Line line = MapLine(row.MapLv);
            ExpectLine(record, {line.atk, line.def, line.hp, line.ki, Capped(line.crit)});
        }
    }
}

// Each difficulty over the seven stages of a run, for heroes across the curve.
TEST_F(EnemyTables, EveryArenaRowOverTheSevenStagesOfARun) {
    struct Difficulty {
        const char* name;
        int step, levelBonus;
        // Each stat is slope * a + offset, where a is the arena's running MapsLv.
        Line slope, offset;
        int stars[7];  // by stages cleared
    };
    const Difficulty kDifficulties[] = {
        {"Normal", 2, 5, {20, 3, 150, 100, 0.1}, {125, 14, 2400, 1500, 0.2}, {1, 1, 1, 2, 2, 2, 3}},
        {"Extreme", 4, 10, {30, 4, 180, 150, 0.1}, {150, 16, 3000, 1800, 0.2}, {2, 2, 2, 3, 3, 3, 4}},
        {"Legend", 6, 15, {40, 5, 200, 170, 0.1}, {200, 20, 4000, 2500, 0.2}, {2, 2, 3, 3, 4, 4, 5}},
    };
    // The rows are matched by position, so the count is checked before indexing and the name on
    // each turn.
    ASSERT_EQ(arenas.size(), std::size(kDifficulties));
    for (size_t i = 0; i < arenas.size(); ++i) {
        const Difficulty& d = kDifficulties[i];
        ASSERT_EQ(arenas[i].MapLv, d.name);
        for (const int heroLevel : {1, 50, 214}) {
            // ArenaEnemyRecord advances MapsLv in the arena it is given, so each hero level starts
            // from a fresh copy and then keeps it for all seven stages.
            DataArena arena = arenas[i];
            int a = arenas[i].MapsLv;
            for (int stage = 0; stage < 7; ++stage) {
                // The growth adds up: with a step of 2 the stages stand 0, 2, 6, 12, 20, 30 and 42
                // above the starting value.
                a += d.step * stage;
                SCOPED_TRACE(testing::Message() << d.name << ", hero level " << heroLevel << ", stage " << stage + 1);
                const DataHero record = battle::ArenaEnemyRecord(arena, stage, heroLevel, "A");
                EXPECT_EQ(arena.MapsLv, a);
                EXPECT_EQ(record.ID, stage);
                // The hero's level moves only the level shown; the stats below depend on a alone.
                EXPECT_EQ(record.HeroLv, heroLevel + d.levelBonus);
                EXPECT_EQ(record.HeroStar, d.stars[stage]);
                ExpectLine(record, {d.slope.atk * a + d.offset.atk, d.slope.def * a + d.offset.def,
                                    d.slope.hp * a + d.offset.hp, d.slope.ki * a + d.offset.ki,
                                    Capped(d.slope.crit * a + d.offset.crit)});
            }
        }
    }
}

// The four enemies of a team map: its own enemy, then those of the maps
// before it (the shadows of the first chapters where there are none).
TEST_F(EnemyTables, EveryTeamMapRowFieldsFourEnemiesAtItsLevel) {
    for (size_t i = 0; i < teamMaps.size(); ++i) {
        const DataMapTeam& row = teamMaps[i];
        SCOPED_TRACE(testing::Message() << "team map " << row.ID << " (level " << row.MapLv << ")");
        std::vector<std::string> names = {row.MapName, "GoCryv", "GoVorix", "GoGumo"};
        for (size_t back = 1; back <= 3 && back <= i; ++back) names[back] = teamMaps[i - back].MapName;
        const std::vector<DataHero> enemies = team::EnemyRecords(teamMaps, row.ID);
        ASSERT_EQ(enemies.size(), 4u);
        const Line line = MapLine(row.MapLv);
        for (size_t slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            EXPECT_EQ(enemies[slot].ID, static_cast<int>(slot));
            EXPECT_EQ(enemies[slot].HeroName, names[slot]);
            EXPECT_EQ(enemies[slot].HeroStar, 5);
            EXPECT_EQ(enemies[slot].HeroLv, row.MapLv);
            // No Capped here: a team enemy keeps its raw crit, even from 250 up.
            ExpectLine(enemies[slot], line);
        }
    }
}

// A team map's level is an enemy level: held to 0..1,000,000 and no further.
TEST_F(EnemyTables, TeamMapLevelsAreHeldToTheEnemyBound) {
    const std::pair<int, int> cases[] = {{INT_MIN, 0},       {-1, 0},           {0, 0},
                                         {310, 310},         {214, 214},        {1000000, 1000000},
                                         {1000001, 1000000}, {INT_MAX, 1000000}};
    for (const auto& [stored, level] : cases) {
        std::vector<DataMapTeam> rows = teamMaps;
        // Index 63 is the row asked for below by ID 64, so this relies on the seeded IDs counting
        // up from 1. The change is made in a copy to keep the fixture's table intact.
        rows[63].MapLv = stored;
        const std::vector<DataHero> enemies = team::EnemyRecords(rows, 64);
        ASSERT_EQ(enemies.size(), 4u);
        EXPECT_EQ(enemies[0].HeroLv, level) << "stored " << stored;
        // The level is read from the first enemy and the stats from the last, so the bound has to
        // reach both the level shown and the formulas.
        ExpectLine(enemies[3], MapLine(level));
    }
}

// The boss is ten levels above the stronger hero, at least 50, for every pair
// of levels the curve allows (1..214), whichever slot holds the stronger.
TEST_F(EnemyTables, TheBossOverEveryHeroLevelOfTheCurve) {
    for (int strong = 1; strong <= 214; ++strong) {
        // The ten levels are added from 50 on: a hero of 49 meets a boss of 50, a hero of 50 one
        // of 60, and nothing in between is expected.
        const int L = strong >= 50 ? strong + 10 : 50;
        // The crit jump falls between L 118, where 249.9 stays, and L 119, where 252 becomes 300.
        const Line line = {110.0 * L + 300, 22.0 * L + 50, 2000.0 * L + 6000, 1000.0 * L + 2700, Capped(2.1 * L + 2.1)};
        for (const std::vector<int>& heroes :
             {std::vector<int>{strong, 1}, std::vector<int>{1, strong}, std::vector<int>{strong, strong}}) {
            SCOPED_TRACE(testing::Message() << "heroes " << heroes[0] << " and " << heroes[1]);
            const DataHero boss = battle::BossEnemyRecord(heroes, "B");
            EXPECT_EQ(boss.HeroLv, L);
            EXPECT_EQ(boss.HeroStar, 5);
            ExpectLine(boss, line);
        }
    }
}

}  // namespace
