/*
 * Checks the rules of a team battle through plain function calls: enemy records built from map
 * rows, the order of turns in a round, damage and odds, changes of form, screen points and button
 * gates. Many expectations sit in tables of cases that a loop feeds to the rule, often with the
 * key input added to the failure message so that the failing row can be found. No fixture is used,
 * so the tests share no state and can run in any order. Small helpers build the map rows and cut
 * results down to names or turn labels that compare at a glance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighter/FighterRules.h"
#include "team/TeamRules.h"

using namespace team;

namespace {

// IDs run from 1 in row order, so map N sits at index N - 1 and is named "BossN"; the name tests
// read the source row straight from that number. All rows share one level.
std::vector<DataMapTeam> Maps(int count, int level) {
    std::vector<DataMapTeam> maps;
    for (int id = 1; id <= count; ++id) {
        DataMapTeam map;
        map.ID = id;
        map.MapName = "Boss" + std::to_string(id);
        map.MapLv = level;
        maps.push_back(map);
    }
    return maps;
}

std::vector<std::string> Names(const std::vector<DataHero>& records) {
    std::vector<std::string> names;
    for (const DataHero& r : records) names.push_back(r.HeroName);
    return names;
}

}  // namespace

// Atk 70 L + 200, Def 14 L + 35, Hp 980 L + 3000, Ki 630 L + 2200 in whole
// numbers, Crit L 1.6 + 1.6; a stored level of 2^31 - 1 is an enemy level
// held to its bound of 1,000,000 (no wrap-around, no stats past the bound).
TEST(TeamSetup, EnemyStatsComeFromTheMapLevel) {
    struct Case {
        int level;
        double atk, def, hp, ki, crit;
    };
    const Case cases[] = {
        {1, 270, 49, 3980, 2830, 3.2},
        {10, 900, 175, 12800, 8500, 17.6},
        {310, 21900, 4375, 306800, 197500, 497.6},
        {2147483647, 70000200, 14000035, 980003000, 630002200, 1600001.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // All 64 rows carry the same level, so this checks the formula and not which row's level
        // is taken. Map 5 has at least three maps before it, so no slot needs a fallback name.
        const std::vector<DataHero> enemies = EnemyRecords(Maps(64, c.level), 5);
        ASSERT_EQ(enemies.size(), 4u);
        for (int slot = 0; slot < 4; ++slot) {
            const DataHero& e = enemies[static_cast<size_t>(slot)];
            EXPECT_EQ(e.ID, slot);
            EXPECT_EQ(e.HeroStar, 5);
            // The level stored in the record is held to the bound as well, not just the stats
            // worked out from it.
            EXPECT_EQ(e.HeroLv, std::min(c.level, 1000000));
            EXPECT_FLOAT_EQ(e.Atk, static_cast<float>(c.atk));
            EXPECT_FLOAT_EQ(e.Def, static_cast<float>(c.def));
            EXPECT_FLOAT_EQ(e.Hp, static_cast<float>(c.hp));
            EXPECT_FLOAT_EQ(e.Ki, static_cast<float>(c.ki));
            EXPECT_FLOAT_EQ(e.Crit, static_cast<float>(c.crit));
        }
    }
}

// Slot 0 is the map's own boss and slot k takes the name of map ID - k. Where that falls below 1,
// the slot keeps its own fixed name: for map 2, slot 1 is Boss1, while slots 2 and 3 would need
// maps 0 and -1 and become GoVorix and GoGumo.
TEST(TeamSetup, EnemyNamesBorrowThePrecedingMaps) {
    struct Case {
        int mapId;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1, {"Boss1", "GoCryv", "GoVorix", "GoGumo"}},
        {2, {"Boss2", "Boss1", "GoVorix", "GoGumo"}},
        {3, {"Boss3", "Boss2", "Boss1", "GoGumo"}},
        {40, {"Boss40", "Boss39", "Boss38", "Boss37"}},
        // Out of range: the first map, and no row before it to borrow from.
        {0, {"Boss1", "GoCryv", "GoVorix", "GoGumo"}},
        {99, {"Boss1", "GoCryv", "GoVorix", "GoGumo"}},
    };
    const std::vector<DataMapTeam> maps = Maps(64, 3);
    for (const Case& c : cases) EXPECT_EQ(Names(EnemyRecords(maps, c.mapId)), c.names) << "map " << c.mapId;
    // Without map rows there is no first map to fall back on, so the result is an empty list
    // rather than four default enemies.
    EXPECT_TRUE(EnemyRecords({}, 1).empty());
}

TEST(TeamSetup, SkillLevelAndBackgroundByMap) {
    struct Case {
        int mapId;
        int skill;
        const char* background;
    };
    // Maps go in bands of eight, and the cases sit on the band edges, where an off-by-one would
    // show. The skill level is 0 up to map 8, 2 for maps 9 to 24 and 3 from map 25 on. From map 49
    // the backgrounds start over with nen1 and nen4; 65 and -3 lie outside the 64 maps and get
    // nen1.
    const Case cases[] = {{0, 0, "nen1.png"},  {8, 0, "nen1.png"},  {9, 2, "nen4.png"},  {16, 2, "nen4.png"},
                          {17, 2, "nen5.png"}, {24, 2, "nen5.png"}, {25, 3, "nen3.png"}, {32, 3, "nen3.png"},
                          {33, 3, "nen6.png"}, {40, 3, "nen6.png"}, {41, 3, "nen2.png"}, {48, 3, "nen2.png"},
                          {49, 3, "nen1.png"}, {56, 3, "nen1.png"}, {57, 3, "nen4.png"}, {64, 3, "nen4.png"},
                          {65, 3, "nen1.png"}, {-3, 0, "nen1.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EnemySkillLevelFor(c.mapId), c.skill) << c.mapId;
        EXPECT_EQ(BackgroundFor(c.mapId), c.background) << c.mapId;
    }
}

TEST(TeamSetup, EachSlotKeepsItsOwnRecordAndEmptySlotsAreDropped) {
    // The records stand in another order than the chosen names, so pairing them by index would
    // give wrong stats. Atk 1, 2 and 3 tell which record each slot received.
    std::vector<DataHero> heroes(3);
    heroes[0].HeroName = "Tavik";
    heroes[0].Atk = 1;
    heroes[1].HeroName = "Rellan";
    heroes[1].Atk = 2;
    heroes[2].HeroName = "Hero";
    heroes[2].Atk = 3;
    // Neither "Unknow" nor "Gone" matches a record, so both slots go and the rest close up in
    // their chosen order: Hero moves from position 2 to index 1.
    const std::vector<TeamSlot> slots = TeamSlots({"Rellan", "Unknow", "Hero", "Gone"}, heroes);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].name, "Rellan");
    EXPECT_FLOAT_EQ(slots[0].record.Atk, 2);
    EXPECT_EQ(slots[1].name, "Hero");
    EXPECT_FLOAT_EQ(slots[1].record.Atk, 3);
}

// The played turns of a round as "P0" / "E1" in count order.
static std::vector<std::string> Played(Round round, const std::vector<bool>& heroes, const std::vector<bool>& enemies) {
    std::vector<std::string> out;
    // RoundTurns also returns turns that are not played, marked by their flag; they are left out
    // here, so the labels show the order of play but not the counts.
    for (const Turn& t : RoundTurns(round, heroes, enemies)) {
        if (t.played) out.push_back((t.player ? "P" : "E") + std::to_string(t.slot));
    }
    return out;
}

TEST(TeamTurns, FullTeamsFollowTheFixedTable) {
    const std::vector<bool> four(4, true);
    // Eight turns, one for each fighter, repeat three times to make 24. Round two plays the same
    // eight with the halves swapped, so the enemies open it; round three uses the order of round
    // one again.
    const std::vector<std::string> eight13 = {"P0", "E1", "P2", "E3", "E0", "P1", "E2", "P3"};
    const std::vector<std::string> eight2 = {"E0", "P1", "E2", "P3", "P0", "E1", "P2", "E3"};
    std::vector<std::string> round13, round2;
    for (int k = 0; k < 3; ++k) {
        round13.insert(round13.end(), eight13.begin(), eight13.end());
        round2.insert(round2.end(), eight2.begin(), eight2.end());
    }
    EXPECT_EQ(Played(Round::One, four, four), round13);
    EXPECT_EQ(Played(Round::Two, four, four), round2);
    EXPECT_EQ(Played(Round::Three, four, four), round13);
}

// Heroes keep their places from the full table, with slot 3's turns at counts 8, 16 and 24
// unplayed. Enemies do not: with full teams turns 10, 13 and 21 belong to E1, E0 and E0, but here
// to slots 2, 1 and 2, and 15, 18 and 23 go unplayed. That leaves nine hero turns against six
// enemy turns, so this table cannot be derived by just dropping slot 3.
TEST(TeamTurns, ThreeAgainstThreeInRoundThree) {
    const std::vector<bool> three(3, true);
    std::vector<int> enemyCounts, enemySlots, playerCounts, playerSlots;
    for (const Turn& t : RoundTurns(Round::Three, three, three)) {
        if (!t.played) continue;
        (t.player ? playerCounts : enemyCounts).push_back(t.count);
        (t.player ? playerSlots : enemySlots).push_back(t.slot);
    }
    EXPECT_EQ(enemySlots, (std::vector<int>{1, 0, 2, 2, 1, 2}));
    EXPECT_EQ(enemyCounts, (std::vector<int>{2, 5, 7, 10, 13, 21}));
    EXPECT_EQ(playerSlots, (std::vector<int>{0, 2, 1, 0, 2, 1, 0, 2, 1}));
    EXPECT_EQ(playerCounts, (std::vector<int>{1, 3, 6, 9, 11, 14, 17, 19, 22}));
}

TEST(TeamTurns, ADeadFighterSkipsBothSidesOfItsSlot) {
    // Hero 2 is down while enemy 2 still stands, yet the enemy's turns in slot 2 must be skipped
    // too: a turn needs both fighters of its slot.
    const std::vector<bool> heroes = {true, true, false, true};
    const std::vector<bool> enemies(4, true);
    for (const Turn& t : RoundTurns(Round::One, heroes, enemies)) {
        if (t.slot == 2)
            EXPECT_FALSE(t.played) << t.count;
        else
            EXPECT_TRUE(t.played) << t.count;
    }
    // A slot below 0, past the end, or missing from just one of the two lists is unplayable, so
    // callers may pass lists of different lengths.
    EXPECT_FALSE(TurnPlayable(-1, heroes, enemies));
    EXPECT_FALSE(TurnPlayable(4, heroes, enemies));
    EXPECT_FALSE(TurnPlayable(0, {}, enemies));
}

TEST(TeamTurns, StarsByRoundAndListSize) {
    struct Case {
        Round round;
        int heroes;
        int stars;
    };
    // The expected values fit 3, 2 and 1 stars for rounds one to three, one fewer when the list
    // holds under three heroes, and never below 1: round two with two heroes gives 2 - 1 = 1, and
    // round three with one hero stays at 1.
    const Case cases[] = {{Round::One, 4, 3}, {Round::One, 3, 3}, {Round::One, 2, 2},   {Round::Two, 3, 2},
                          {Round::Two, 2, 1}, {Round::Two, 1, 1}, {Round::Three, 4, 1}, {Round::Three, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(WinStars(c.round, c.heroes), c.stars);
}

TEST(TeamEnemy, ChoiceByDrawsAndPartners) {
    // The first argument decides between melee (0 or 2) and beam (1). The second matters just for
    // a beam, where 0 and 1 both give Beam1.
    EXPECT_EQ(EnemyChoice(0, 3), EnemyAction::Melee);
    EXPECT_EQ(EnemyChoice(2, 3), EnemyAction::Melee);
    EXPECT_EQ(EnemyChoice(1, 0), EnemyAction::Beam1);
    EXPECT_EQ(EnemyChoice(1, 1), EnemyAction::Beam1);
    EXPECT_EQ(EnemyChoice(1, 2), EnemyAction::Beam2);
    EXPECT_EQ(EnemyChoice(1, 3), EnemyAction::Beam3);
    // Partners are two slots apart and the pairing is mutual: 0 with 2, 1 with 3.
    EXPECT_EQ(PartnerSlot(0), 2);
    EXPECT_EQ(PartnerSlot(1), 3);
    EXPECT_EQ(PartnerSlot(2), 0);
    EXPECT_EQ(PartnerSlot(3), 1);
}

TEST(TeamDamage, MeleeAndCounterTruncateAndFloorNegativesAtOne) {
    struct Case {
        float atk, def, crit;
        int melee, critical, counter;
    };
    // Melee takes four times the defence from the attack, a counter three times. A critical first
    // adds crit percent of the attack: 17.6 percent of 900 is 158.4, so 1058.4 - 700 = 358.4, cut
    // to 358. The floor of 1 applies to negative results, not to 0, so a hit can do no damage.
    const Case cases[] = {
        {900, 175, 17.6f, 200, 358, 375},  // 900-700; 900+158.4-700; 900-525
        {400, 100, 10, 0, 40, 100},        // exactly 0 stays 0
        {399, 100, 0, 1, 1, 99},           // -1 becomes 1
        {400.5f, 100, 0, 0, 0, 100},       // 0.5 truncates to 0 and stays 0
        {100, 500, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeleeDamage(c.atk, c.def), c.melee) << c.atk;
        EXPECT_EQ(CriticalDamage(c.atk, c.crit, c.def), c.critical) << c.atk;
        EXPECT_EQ(CounterDamage(c.atk, c.def), c.counter) << c.atk;
    }
}

TEST(TeamDamage, BeamsAddTheKiGap) {
    // The gap is the first ki less the second, cut to a whole number and never below 1: 900.7 -
    // 800 gives 100, while equal or lower ki gives 1.
    EXPECT_EQ(KiGap(800, 900), 1);
    EXPECT_EQ(KiGap(100, 5000), 1);
    EXPECT_EQ(KiGap(500, 500), 1);
    EXPECT_EQ(KiGap(900.7f, 800), 100);
    // The second argument is a percentage of the attack, and the ki gap is added on top: 1000 *
    // 150 / 100 + 1 = 1501.
    EXPECT_EQ(Beam1Damage(1000, 150, KiGap(800, 900)), 1501);
    EXPECT_EQ(Beam1Damage(200, 100, KiGap(300, 300)), 201);
    EXPECT_EQ(Beam2Damage(1000.9f, 150, 1), 1501);  // the attack is cut first
    // Here the fraction of the attack survives the multiplication: 1000.9 * 1.5 + 1 = 1502.35, cut
    // to 1502, one more than Beam2 gives for the same input.
    EXPECT_EQ(Beam1Damage(1000.9f, 150, 1), 1502);
    // Beam3 keeps its fraction, so its result must stay a float; the fight-back on the next line
    // has the same sum cut to 1502.
    EXPECT_FLOAT_EQ(Beam3Damage(1001, 150, 1), 1502.5f);
    EXPECT_EQ(BeamFightBackDamage(1001, 150, 1), 1502);
    EXPECT_FLOAT_EQ(Beam3Damage(-100, 100, 1), 1.0f);
    EXPECT_EQ(Beam1Damage(-100, 100, 1), 1);
}

TEST(TeamDamage, OddsByLevelGap) {
    struct Case {
        int gap;
        int guardLevel, criticalRange, beamModifier;
        int guardBound, fightBackBound;
    };
    // The cases are the edges of four bands: 10 and up, 6 to 9, 2 to 5, and 1 or less, negative
    // gaps included. They give guard levels 3, 2, 1 and 0. Each level narrows the critical range
    // by 2 from 10, and the guard and fight-back bounds by 1 from 5, so a gap of 6 gives 6, 3 and
    // 3.
    const Case cases[] = {{15, 3, 4, 3, 2, 2}, {10, 3, 4, 3, 2, 2}, {9, 2, 6, 2, 3, 3},  {6, 2, 6, 2, 3, 3},
                          {5, 1, 8, 1, 4, 4},  {2, 1, 8, 1, 4, 4},  {1, 0, 10, 0, 5, 5}, {-20, 0, 10, 0, 5, 5}};
    for (const Case& c : cases) {
        const MeleeOdds odds = MeleeOddsFor(c.gap);
        EXPECT_EQ(odds.guardLevel, c.guardLevel) << c.gap;
        EXPECT_EQ(odds.criticalRange, c.criticalRange) << c.gap;
        EXPECT_EQ(BeamLevelModifier(c.gap), c.beamModifier) << c.gap;
        EXPECT_EQ(GuardBound(odds.guardLevel), c.guardBound) << c.gap;
        EXPECT_EQ(FightBackBound(odds.guardLevel), c.fightBackBound) << c.gap;
    }
    EXPECT_FLOAT_EQ(KnockBackDistance(0), 450);
    EXPECT_FLOAT_EQ(KnockBackDistance(1), 450);
    EXPECT_FLOAT_EQ(KnockBackDistance(2), 150);
    EXPECT_FLOAT_EQ(KnockBackDistance(3), 150);
}

TEST(TeamForms, TargetsAndPictures) {
    // The second form is the ceiling, and a fighter already there stays. The third can carry the
    // target past the next step: from Class2 with Class3 as the third argument the result is
    // Class4, not Class3.
    EXPECT_EQ(TransformTarget("Class1", "Class4", "Class1"), "Class2");
    EXPECT_EQ(TransformTarget("Class4", "Class4", "Class1"), "Class4");
    EXPECT_EQ(TransformTarget("Class2", "Class4", "Class3"), "Class4");
    EXPECT_EQ(NextForm("Class6"), "Class6");
    // Row numbers run two above the class number, from Class2 at 4 to Class6 at 8. Class1 has no
    // such row, and -1 says so, so the result needs a check before it is used as an index.
    EXPECT_EQ(FormSkillRow("Class2"), 4);
    EXPECT_EQ(FormSkillRow("Class6"), 8);
    EXPECT_EQ(FormSkillRow("Class1"), -1);
    struct Case {
        const char* form;
        const char* next;
        const char* top;
    };
    // With 0 the picture's number is that of the form, with 1 it is one lower, held at Trans1 for
    // Class1. Class6 with 0 and unknown forms such as Class7 fall back to Trans1.
    const Case cases[] = {{"Class1", "Trans1.png", "Trans1.png"}, {"Class2", "Trans2.png", "Trans1.png"},
                          {"Class3", "Trans3.png", "Trans2.png"}, {"Class4", "Trans4.png", "Trans3.png"},
                          {"Class5", "Trans5.png", "Trans4.png"}, {"Class6", "Trans1.png", "Trans5.png"},
                          {"Class7", "Trans1.png", "Trans1.png"}, {"", "Trans1.png", "Trans1.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetImageTrans(c.form, 0), c.next) << c.form;
        EXPECT_EQ(GetImageTrans(c.form, 1), c.top) << c.form;
    }
}

TEST(TeamForms, HpCarriesOverWithoutCompoundingAndKeepsOne) {
    // Base 1000 at 600: factor 1.3 -> 900 of 1300; then factor 1.7 over the
    // same base -> 1700 - 1300 + 900.
    const float first = fighter::NewFormHp(1000, 1.3f, 600, 1000);
    EXPECT_FLOAT_EQ(first, 900);
    // The damage already taken is what carries over: 400 is missing from 1000, from 1300 and from
    // 1700 alike. The new maximum comes from the base 1000, not from the 1300 of the form before.
    EXPECT_FLOAT_EQ(fighter::NewFormHp(1000, 1.7f, first, 1300), 1300);
    // A standing fighter never drops to 0 or below through a change of form.
    EXPECT_FLOAT_EQ(fighter::NewFormHp(1000, 0.5f, 100, 1000), 1);
    // The effect is subtracted, so a negative one heals. The result is held between 0 and the
    // maximum; unlike a change of form, an effect may bring a fighter to 0.
    EXPECT_FLOAT_EQ(fighter::HpAfterEffect(900, -500, 1000), 1000);
    EXPECT_FLOAT_EQ(fighter::HpAfterEffect(900, -50, 1000), 950);
    EXPECT_FLOAT_EQ(fighter::HpAfterEffect(900, 1000, 1000), 0);
}

TEST(TeamSlots, EveryPointComesFromTheSlotAndSideAndAnyOtherSlotTakesTheLastColumn) {
    struct Row {
        SlotPlace place;
        bool enemy;
        DesignPoint slots[4];
        DesignPoint other;
    };
    // Enemy points mirror the player's across a width of 1334, as in 1334 + 343 = 1677 for Label,
    // except in Run: mirroring 387 would give 947, but slot 0 stands at 867, so Run cannot be
    // computed from the player side. The last column is a player-side point even for enemies, and
    // for Label its x is -333, not slot 0's -343.
    const Row rows[] = {
        {SlotPlace::Label, false, {{-343, 709}, {-343, 574}, {-543, 709}, {-543, 574}}, {-333, 709}},
        {SlotPlace::Label, true, {{1677, 709}, {1677, 574}, {1877, 709}, {1877, 574}}, {-333, 709}},
        {SlotPlace::LabelMove, false, {{507, 709}, {507, 574}, {207, 709}, {207, 574}}, {507, 709}},
        {SlotPlace::LabelMove, true, {{827, 709}, {827, 574}, {1127, 709}, {1127, 574}}, {507, 709}},
        {SlotPlace::KiBar, false, {{-333, 671}, {-333, 536}, {-533, 671}, {-533, 536}}, {-333, 671}},
        {SlotPlace::KiBar, true, {{1667, 671}, {1667, 536}, {1867, 671}, {1867, 536}}, {-333, 671}},
        {SlotPlace::KiBarMove, false, {{482, 671}, {482, 536}, {182, 671}, {182, 536}}, {482, 671}},
        {SlotPlace::KiBarMove, true, {{852, 671}, {852, 536}, {1152, 671}, {1152, 536}}, {482, 671}},
        {SlotPlace::HpBar, false, {{-333, 711}, {-333, 576}, {-533, 711}, {-533, 576}}, {-333, 711}},
        {SlotPlace::HpBar, true, {{1667, 711}, {1667, 576}, {1867, 711}, {1867, 576}}, {-333, 711}},
        {SlotPlace::HpBarMove, false, {{512, 711}, {512, 576}, {212, 711}, {212, 576}}, {512, 711}},
        {SlotPlace::HpBarMove, true, {{822, 711}, {822, 576}, {1122, 711}, {1122, 576}}, {512, 711}},
        {SlotPlace::Icon, false, {{-473, 691}, {-473, 556}, {-773, 691}, {-773, 556}}, {-473, 691}},
        {SlotPlace::Icon, true, {{1807, 691}, {1807, 556}, {2107, 691}, {2107, 556}}, {-473, 691}},
        {SlotPlace::IconMove, false, {{372, 691}, {372, 556}, {72, 691}, {72, 556}}, {372, 691}},
        {SlotPlace::IconMove, true, {{962, 691}, {962, 556}, {1262, 691}, {1262, 556}}, {372, 691}},
        {SlotPlace::Start, false, {{-333, 264}, {-333, 164}, {-333, 264}, {-333, 164}}, {-333, 264}},
        {SlotPlace::Start, true, {{1667, 264}, {1667, 164}, {1667, 264}, {1667, 164}}, {-333, 264}},
        {SlotPlace::Run, false, {{387, 264}, {467, 164}, {147, 264}, {227, 164}}, {387, 264}},
        {SlotPlace::Run, true, {{867, 264}, {947, 164}, {1107, 264}, {1187, 164}}, {387, 264}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "place " << static_cast<int>(r.place) << (r.enemy ? " enemy" : " player"));
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(SlotPoint(r.place, slot, r.enemy), r.slots[slot]) << slot;
        for (int slot : {-1, 4, 7}) EXPECT_EQ(SlotPoint(r.place, slot, r.enemy), r.other) << slot;
    }
    // Start points lie off-screen on the side's own edge and share their
    // partner's y.
    const std::pair<SlotPlace, SlotPlace> pairs[] = {{SlotPlace::Label, SlotPlace::LabelMove},
                                                     {SlotPlace::KiBar, SlotPlace::KiBarMove},
                                                     {SlotPlace::HpBar, SlotPlace::HpBarMove},
                                                     {SlotPlace::Icon, SlotPlace::IconMove},
                                                     {SlotPlace::Start, SlotPlace::Run}};
    for (const auto& [start, move] : pairs) {
        for (int slot = 0; slot < 4; ++slot) {
            for (bool enemy : {false, true}) {
                const DesignPoint s = SlotPoint(start, slot, enemy);
                EXPECT_FLOAT_EQ(s.y, SlotPoint(move, slot, enemy).y);
                if (enemy)
                    EXPECT_GT(s.x, 1334);
                else
                    EXPECT_LT(s.x, 0);
            }
        }
    }
}

TEST(TeamButtons, EachButtonOpensAtTheKiItNeedsAndItsSkillUnlock) {
    struct Case {
        float ki;
        bool row1, row2;
        bool a, b, c, high;
    };
    // Skill A needs 33 ki and neither unlock, B needs 66 and the first unlock, C needs 100 and the
    // second. The high transformation opens at 100 even without the second unlock. Ki is not
    // rounded up: 99.5 still keeps C and the high transformation closed.
    const Case cases[] = {{32.9f, true, true, false, false, false, false}, {33, true, true, true, false, false, false},
                          {66, false, true, true, false, false, false},    {66, true, true, true, true, false, false},
                          {100, true, false, true, true, false, true},     {100, true, true, true, true, true, true},
                          {99.5f, true, true, true, true, false, false}};
    for (const Case& c : cases) {
        const ButtonGates g = GatesForKi(c.ki, c.row1, c.row2);
        EXPECT_EQ(g.skillA, c.a) << c.ki;
        EXPECT_EQ(g.skillB, c.b) << c.ki;
        EXPECT_EQ(g.skillC, c.c) << c.ki;
        EXPECT_EQ(g.highTrans, c.high) << c.ki;
        EXPECT_TRUE(g.trans) << c.ki;  // charge below 100, transformation offer at 100
    }
}
