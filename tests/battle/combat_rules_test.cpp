/*
 * Tables of rows pin the number rules of a battle: who is in reach, which enemy a strike meets,
 * how a chain advances, what damage is dealt and how far a fighter is pushed or thrown. The rules
 * are called as plain functions with their inputs passed in, so no scene, clock or random draw
 * takes part. Many bounds are tried at their exact value and one float step beyond it, on a design
 * stage 1334 units across and on a 1280 x 720 phone where the scaled bounds don't come out even.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/CombatRules.h"

using namespace battle;

namespace {

// The design frame, where one unit is one point, and a phone's 1280 x 720,
// where the bounds are inexact floats.
constexpr Stage kNarrow{};
constexpr Stage kWide{.wide = true};
constexpr Stage kPhone{.width = 1280.0f, .height = 720.0f};

// nextafter gives the neighbouring float toward its second argument, the smallest possible step up
// for v below 1e9. A fixed step would leave a gap in which a wrong bound could pass.
float Up(float v) {
    return std::nextafter(v, 1e9f);
}
float Down(float v) {
    return std::nextafter(v, -1e9f);
}

// The distances are compared with gtest's small float tolerance because scaled values round, while
// lands must match exactly. A failure is reported at these shared lines, so what has to name the
// table row.
void ExpectMove(const KnockMove& m, const KnockMove& expected, const char* what) {
    EXPECT_FLOAT_EQ(m.dx, expected.dx) << what;
    EXPECT_FLOAT_EQ(m.dy, expected.dy) << what;
    EXPECT_EQ(m.lands, expected.lands) << what;
}

}  // namespace

// ---------------------------------------------------------------- reach

TEST(Reach, BoxBoundsInFloatOnAPhoneScreen) {
    const Stage& s = kPhone;
    // This comes to about 153.52. Float arithmetic rounds at each operation, so another order of
    // the factors could shift the bound by a float step and upset the rows that sit exactly on it.
    const float range = s.width * 160.0f / 1334.0f;
    const Point a{640.0f, 300.0f};
    const float band = s.height * 25.0f / 768.0f;
    const float behind = s.width * 10.0f / 1334.0f;
    const float leftExtra = s.width * 5.0f / 1334.0f;
    struct Case {
        const char* what;
        int facing;
        Point target;
        bool in;
    };
    const Case cases[] = {
        {"right: exactly at the reach", 1, {a.x + range, a.y}, true},
        {"right: just past the reach", 1, {Up(a.x + range), a.y}, false},
        {"right: exactly the allowance behind", 1, {a.x - behind, a.y}, true},
        {"right: just behind the allowance", 1, {Down(a.x - behind), a.y}, false},
        {"left: the reach is 5 units longer", -1, {a.x - (range + leftExtra), a.y}, true},
        {"left: just past it", -1, {Down(a.x - (range + leftExtra)), a.y}, false},
        {"left: allowance behind", -1, {a.x + behind, a.y}, true},
        {"top of the band", 1, {a.x + 10.0f, a.y + band}, true},
        {"just above the band", 1, {a.x + 10.0f, Up(a.y + band)}, false},
        {"bottom of the band", 1, {a.x + 10.0f, a.y - band}, true},
        {"facing 0 counts as left", 0, {a.x - range, a.y}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InReach(s, true, a, c.facing, range, c.target, 0), c.in) << c.what;
    }
}

// The target is 50 ahead with a reach of 160, so the state alone decides. States 18 and 27 still
// count as in reach here although ChooseContact skips them, so the two state tests are not
// interchangeable.
TEST(Reach, BusyAndDeadTargetsAreNeverInReach) {
    for (int state : {0, 1, 11, 18, 19, 21, 22, 23, 27}) {
        const bool expected = state != 22 && state != 23;
        EXPECT_EQ(InReach(kNarrow, true, {600, 300}, 1, 160, {650, 300}, state), expected) << state;
    }
}

// From 100 facing right, a target 50 behind is reached and one 51 behind is not. From 101 the
// ordinary allowance of 10 applies again, so a target at 60, 41 behind, is missed. 1234 mirrors
// 100 on a stage 1334 wide.
TEST(Reach, EdgeAllowanceOnlyWithTheBackToTheEdgeOnANarrowMode) {
    const float range = 160.0f;
    struct Case {
        const char* what;
        bool narrowMode;
        Point a;
        int facing;
        float targetX;
        bool in;
    };
    const Case cases[] = {
        {"right at 100: 50 behind reaches", true, {100, 300}, 1, 50, true},
        {"right at 100: 51 behind does not", true, {100, 300}, 1, 49, false},
        {"right at 101: no allowance", true, {101, 300}, 1, 60, false},
        {"wide mode: no allowance", false, {100, 300}, 1, 60, false},
        {"left at W-100: 50 behind", true, {1234, 300}, -1, 1284, true},
        {"left at W-101: no allowance", true, {1233, 300}, -1, 1280, false},
        {"the front of the box stays", true, {100, 300}, 1, 260, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InReach(kNarrow, c.narrowMode, c.a, c.facing, range, {c.targetX, 300}, 0), c.in) << c.what;
    }
}

// ---------------------------------------------------------------- contact

TEST(Contact, NearestAcrossThenUpOrDownFrom200Units) {
    const Point hero{500, 300};
    // contact and winners hold positions in the enemies list, not enemy ids: a contact of 1 is the
    // second entry. -1 means no contact, and winners lists the entries that took the lead during
    // the walk, in that order.
    struct Case {
        const char* what;
        std::vector<ContactCandidate> enemies;
        int contact;
        std::vector<int> winners;
    };
    // The walk behaves as if it began with a best of 200 across. An enemy at 100 takes the lead,
    // then one at 50 takes it over, so both are winners. Being nearer across isn't enough: the one
    // at 50 but 20 up loses to the one on the hero's own line.
    const Case cases[] = {
        {"miss: nobody in reach", {{1, 0, {550, 300}, false}}, -1, {}},
        {"the nearer across wins", {{1, 0, {600, 300}, true}, {2, 0, {550, 300}, true}}, 1, {0, 1}},
        {"nearer across but farther up loses", {{1, 0, {600, 300}, true}, {2, 0, {550, 320}, true}}, 0, {0}},
        {"same distance across: the smaller vertical wins",
         {{1, 0, {600, 320}, true}, {2, 0, {400, 310}, true}},
         1,
         {0, 1}},
        {"same distances: the earlier stays", {{1, 0, {600, 310}, true}, {2, 0, {600, 310}, true}}, 0, {0}},
        {"exactly 200 across wins by the vertical rule", {{1, 0, {700, 300}, true}}, 0, {0}},
        {"201 across is not taken", {{1, 0, {701, 300}, true}}, -1, {}},
        {"busy, dead, paying back or getting up are skipped",
         {{1, 22, {510, 300}, true}, {2, 23, {510, 300}, true}, {3, 18, {510, 300}, true}, {4, 27, {510, 300}, true}},
         -1,
         {}},
    };
    for (const Case& c : cases) {
        const ContactChoice choice = ChooseContact(hero, kNoOpponent, c.enemies);
        EXPECT_EQ(choice.contact, c.contact) << c.what;
        EXPECT_EQ(choice.winners, c.winners) << c.what;
    }
}

TEST(Contact, TheCurrentOpponentWinsEvenWhenMetLater) {
    const Point hero{500, 300};
    // Enemy 7 is far (more than 200 across) but is the hero's opponent.
    const std::vector<ContactCandidate> enemies{{3, 0, {520, 300}, true}, {7, 0, {720, 300}, true}};
    // Enemy 3 leads at 20 across and enemy 7, at 220, never beats it, so winners holds index 0
    // alone. The match on the opponent's id still makes index 1 the contact.
    const ContactChoice choice = ChooseContact(hero, 7, enemies);
    EXPECT_EQ(choice.contact, 1);
    EXPECT_EQ(choice.winners, std::vector<int>{0});  // the closer one still got slot 3
    // A current opponent that is busy is not the contact.
    const std::vector<ContactCandidate> busy{{7, 22, {520, 300}, true}};
    EXPECT_EQ(ChooseContact(hero, 7, busy).contact, -1);
}

TEST(Contact, NoOpponentNeverMatchesEnemyZero) {
    // Survival and arena enemies are numbered from 0.
    const std::vector<ContactCandidate> enemies{{0, 0, {900, 300}, true}};
    // The enemy is 400 across, too far to be chosen by distance, so the id match alone can make it
    // the contact. kNoOpponent therefore has to differ from 0, which is a real id.
    EXPECT_EQ(ChooseContact({500, 300}, kNoOpponent, enemies).contact, -1);
    EXPECT_EQ(ChooseContact({500, 300}, 0, enemies).contact, 0);
}

// ---------------------------------------------------------------- the chain

TEST(Chain, KindsAndLitSpritesForChainsOfThreeAndSix) {
    struct Case {
        int maxCombo;
        std::vector<int> kinds;
        std::vector<int> lit;
    };
    // With a longest combo of 3 the states run 11, 12, 13, 16, 17: step 13 already finishes and
    // jumps to 16, which finishes again with the third sprite still lit. With 6 they run straight
    // from 11 to 17 and step 16 is the single finisher.
    const Case cases[] = {
        {3, {1, 1, 2, 2}, {1, 2, 3, 3}},
        {4, {1, 1, 1, 2, 2}, {1, 2, 3, 4, 4}},
        {5, {1, 1, 1, 1, 2, 2}, {1, 2, 3, 4, 5, 5}},
        {6, {1, 1, 1, 1, 1, 2}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        int state = 11;
        std::vector<int> kinds, lit;
        // No chain runs longer than its six strikes and the finisher; twenty
        // steps mean a step that leads back into the chain.
        constexpr int kMostSteps = 20;
        int steps = 0;
        while (state != 0) {
            if (++steps > kMostSteps) {
                ADD_FAILURE() << "longest combo " << c.maxCombo << ": no end of the chain (state 17) after "
                              << kMostSteps << " steps, at state " << state;
                break;
            }
            const ChainDisplay display = ChainDisplayFor(state, c.maxCombo);
            const ChainStrike strike = ChainStep(state, c.maxCombo);
            // State 17 is past the last strike and yields kind 0. Leaving before state takes
            // strike.next keeps it at 17 for the check after the loop.
            if (strike.kind == 0) {
                EXPECT_FALSE(display.counted);
                break;
            }
            EXPECT_TRUE(display.counted);
            EXPECT_EQ(display.hideFirst, state == 11);
            EXPECT_EQ(strike.finishing, strike.kind == 2);
            kinds.push_back(strike.kind);
            lit.push_back(display.lit);
            state = strike.next;
        }
        EXPECT_EQ(state, 17) << c.maxCombo;
        EXPECT_EQ(ChainStep(17, c.maxCombo).next, 0);
        EXPECT_EQ(kinds, c.kinds) << c.maxCombo;
        EXPECT_EQ(lit, c.lit) << c.maxCombo;
    }
    EXPECT_EQ(ChainStep(0, 6).kind, 0);
    EXPECT_EQ(ChainStep(10, 6).next, 0);
}

TEST(Chain, NoCounterOnTheFirstTwoStrikes) {
    for (int s = 11; s <= 17; ++s) EXPECT_EQ(CounterAllowed(s), s > 12) << s;
}

// ---------------------------------------------------------------- damage

TEST(Damage, OrdinaryAndCriticalWithTheFloor) {
    struct Case {
        float atk, crit, def;
        int ordinary, critical;
    };
    // The rows fit attack less twice the defence, with the attack first raised by crit percent for
    // a critical: 300 - 200 = 100 and 450 - 200 = 250. The cut toward zero comes before the floor,
    // so -0.5 becomes 0 and stays, while -1.1 becomes -1 and is lifted to 1.
    const Case cases[] = {
        {300, 50, 100, 100, 250}, {150, 50, 100, 1, 25},  // negative becomes 1
        {200, 50, 100, 0, 100},                           // exactly 0 stays 0
        {199.5f, 0, 100, 0, 0},                           // -0.5 cuts to 0, not 1
        {198.9f, 0, 100, 1, 1},   {300.9f, 10, 50.2f, 200, 230},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrdinaryDamage(c.atk, c.def), c.ordinary) << c.atk << " vs " << c.def;
        EXPECT_EQ(CriticalDamage(c.atk, c.crit, c.def), c.critical) << c.atk << " vs " << c.def;
    }
}

TEST(Damage, RollWidthsAndComboBar) {
    // The top is inclusive, so draws from 0 to 5 are six values and a top is one less than the
    // odds it gives.
    EXPECT_EQ(CriticalRollTop(0), 5);  // one in six
    EXPECT_EQ(CriticalRollTop(4), 9);  // the heroes: one in ten
    EXPECT_EQ(TradeRollTop(3), 6);     // one in seven
    EXPECT_FLOAT_EQ(ComboBarAfterBlow(40), 45);
    EXPECT_FLOAT_EQ(ComboBarAfterBlow(97), 100);
    EXPECT_FLOAT_EQ(ComboBarAfterBlow(100), 100);
}

TEST(Damage, RecoilTimeByDifficultyButNotForTheHero) {
    // The times climb by 0.05 a mode from 0.3 and stop at 0.5, so modes 4 and 5 share a value.
    // With false as the first argument the mode has no effect.
    const float times[] = {0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.5f};
    for (int mode = 0; mode <= 5; ++mode) {
        EXPECT_FLOAT_EQ(RecoilTime(true, mode), times[mode]) << mode;
        EXPECT_FLOAT_EQ(RecoilTime(false, mode), 0.3f) << mode;
    }
}

// ---------------------------------------------------------------- pushes

TEST(Pushes, RecoilAndBlockPushesNearTheEdges) {
    struct Case {
        const char* what;
        float x;
        int facing;
        bool recoil, block;
    };
    // A push goes against the facing, so the edge behind the fighter is what counts: at 65 from
    // the left it is refused facing right and allowed facing left. The recoil push needs more
    // room, so at 68 and 71 the block push applies alone.
    const Case cases[] = {
        {"open ground", 600, 1, true, true},
        {"68 from the left: no recoil push, a block push", 68, 1, false, true},
        {"71 from the left: neither pushes the recoil", 71, 1, false, true},
        {"72 from the left", 72, 1, true, true},
        {"65 from the left facing away", 65, 1, false, false},
        {"65 from the left facing the edge", 65, -1, true, true},
        {"65 from the right facing it", 1334 - 65, 1, true, true},
        {"65 from the right facing away", 1334 - 65, -1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecoilPushApplies(kNarrow, c.x, c.facing), c.recoil) << c.what;
        EXPECT_EQ(BlockPushApplies(kNarrow, c.x, c.facing), c.block) << c.what;
        EXPECT_TRUE(RecoilPushApplies(kWide, c.x, c.facing)) << c.what;
    }
    EXPECT_FLOAT_EQ(PushStep(kNarrow), -6);
    EXPECT_FLOAT_EQ(PushStep(kPhone), -5);  // -5.76 cut toward zero
}

TEST(Pushes, RoomBehindAndEdgePlacement) {
    EXPECT_TRUE(HasRoomBehind(kNarrow, 250, 1));
    EXPECT_FALSE(HasRoomBehind(kNarrow, Down(250), 1));
    EXPECT_TRUE(HasRoomBehind(kNarrow, 1334 - 250, -1));
    EXPECT_FALSE(HasRoomBehind(kNarrow, Up(1334 - 250), -1));
    EXPECT_TRUE(HasRoomBehind(kWide, 10, 1));
    EXPECT_FLOAT_EQ(EdgePlacementX(kNarrow, 1), 65);
    EXPECT_FLOAT_EQ(EdgePlacementX(kNarrow, -1), 1334 - 65);
    EXPECT_FLOAT_EQ(EdgePlacementX(kNarrow, 0), 1334 - 65);
}

TEST(Pushes, WideFallDropsOnlyAboveTheLine) {
    const float line = 384 - 230;
    EXPECT_EQ(WideFallMove(kWide, 1, line), (KnockMove{-200, 0, true}));
    EXPECT_EQ(WideFallMove(kWide, -1, line + 1), (KnockMove{200, -220, true}));
}

TEST(KnockBacks, TechniqueRulesAndTheLanding) {
    struct Case {
        const char* what;
        Stage stage;
        float x, y;
        int facing;
        bool flying;
        KnockMove expected;
    };
    // Near an edge the throw is the gap to the point 40 from that edge, applied against the
    // facing: at 200 facing right, 200 - 40 = 160 to the left. The near-edge row that was flying
    // has lands false; in the open rows lands follows flying.
    const Case cases[] = {
        {"facing left at 1234 is pushed 60 to 1294", kNarrow, 1234, 200, -1, true, {60, 0, false}},
        {"facing right near the right edge", kNarrow, 1234, 200, 1, false, {-60, 0, false}},
        {"near the left edge facing right", kNarrow, 200, 200, 1, true, {-160, 0, false}},
        {"open ground", kNarrow, 600, 200, 1, true, {-260, 0, true}},
        {"wide, high: thrown 450 and 220 down", kWide, 600, 200, -1, true, {450, -220, true}},
        {"wide, low", kWide, 600, 100, 1, false, {-260, 0, false}},
        // The edge rules look at x only: a fighter at 1320 facing right would
        // be thrown past the edge; it stops 40 from it.
        {"kept inside at the right", kNarrow, 1320, 200, 1, false, {1334 - 40 - 1320, 0, false}},
        {"kept inside at the left", kNarrow, 20, 200, -1, false, {40 - 20, 0, false}},
    };
    for (const Case& c : cases) {
        ExpectMove(TechniqueKnockBack(c.stage, c.x, c.y, c.facing, c.flying), c.expected, c.what);
    }
}

TEST(KnockBacks, TheFiveCounterRules) {
    using enum CounterKnock;
    struct Case {
        const char* what;
        CounterKnock kind;
        Stage stage;
        float x, y;
        int facing;
        bool flying;
        KnockMove expected;
    };
    // Near an edge the plain push of 200 becomes the gap to 65 from that edge, so at 100 it is 35
    // either way. EdgePush heeds the edge behind the fighter alone and keeps 200 at 100 facing
    // left. At 265 facing right both rules agree, since 265 - 200 = 65.
    const Case cases[] = {
        {"push: hero at 100 facing right ends at 65", Push, kNarrow, 100, 200, 1, false, {-35, 0, false}},
        {"push: facing left ends at 135", Push, kNarrow, 100, 200, -1, false, {35, 0, false}},
        {"push: open ground", Push, kNarrow, 600, 200, -1, true, {200, 0, false}},
        {"push at the right edge facing left", Push, kNarrow, 1200, 200, -1, false, {69, 0, false}},
        {"push past the right edge is kept inside", Push, kNarrow, 1324, 200, 1, false, {1294 - 1324, 0, false}},
        {"fall 450: wide, high", Fall450, kWide, 600, 200, 1, true, {-450, -220, true}},
        {"fall 450: narrow open", Fall450, kNarrow, 600, 200, 1, true, {-260, 0, true}},
        {"fall 450: edge case keeps flying", Fall450, kNarrow, 100, 200, 1, true, {-35, 0, false}},
        {"fall 420: wide, high", Fall420, kWide, 600, 200, -1, false, {420, -220, false}},
        {"fall 420: low", Fall420, kWide, 600, 100, -1, true, {200, 0, true}},
        {"edge push: facing right within 265 of the left ends at 65",
         EdgePush,
         kNarrow,
         265,
         200,
         1,
         false,
         {-200, 0, false}},
        {"edge push: facing right at 200", EdgePush, kNarrow, 200, 200, 1, false, {-135, 0, false}},
        {"edge push: facing left near the right", EdgePush, kNarrow, 1100, 200, -1, false, {169, 0, false}},
        {"edge push: facing left near the left is plain", EdgePush, kNarrow, 100, 200, -1, false, {200, 0, false}},
        {"edge fall: wide, high", EdgeFall, kWide, 600, 300, 1, true, {-420, -220, true}},
        {"edge fall: edge case keeps flying", EdgeFall, kNarrow, 200, 200, 1, true, {-135, 0, false}},
        {"edge fall: open", EdgeFall, kNarrow, 600, 200, -1, true, {200, 0, true}},
    };
    for (const Case& c : cases) {
        ExpectMove(CounterKnockBack(c.kind, c.stage, c.x, c.y, c.facing, c.flying), c.expected, c.what);
    }
    // The drop is counted in width units: on a phone 220 × 1280 / 1334.
    const KnockMove phone = CounterKnockBack(Fall450, {.width = 1280, .height = 720, .wide = true}, 600, 300, 1, false);
    EXPECT_FLOAT_EQ(phone.dy, -220.0f * 1280.0f / 1334.0f);
}

// ---------------------------------------------------------------- combos

TEST(Combos, FormByRoomAheadAtTheThresholds) {
    using melee::Combo;
    struct Case {
        Combo combo;
        float threshold;
        int formAtThreshold, formBelow, formAbove;
    };
    // One is the exception: it takes form 1 with more room than its threshold, the others with
    // less. Room exactly at the threshold gives form 0 in all four rows.
    const Case cases[] = {
        {Combo::One, 850, 0, 0, 1},
        {Combo::Two, 390, 0, 1, 0},
        {Combo::Three, 480, 0, 1, 0},
        {Combo::Special, 550, 0, 1, 0},
    };
    const Stage& s = kPhone;
    for (const Case& c : cases) {
        // The three checks around the threshold face left so that Down and Up shift the room
        // itself by one float step. Facing right, the subtraction from the width could round that
        // step away.
        const float t = s.width * c.threshold / 1334.0f;
        // Facing right, the room ahead is W - x; facing left it is x.
        EXPECT_EQ(ComboFormNarrow(c.combo, s, t, -1), c.formAtThreshold) << c.threshold;
        EXPECT_EQ(ComboFormNarrow(c.combo, s, Down(t), -1), c.formBelow) << c.threshold;
        EXPECT_EQ(ComboFormNarrow(c.combo, s, Up(t), -1), c.formAbove) << c.threshold;
        EXPECT_EQ(ComboFormNarrow(c.combo, s, 0, 1), c.formAbove) << c.threshold;
    }
    EXPECT_EQ(ComboFormFromDraw(1), 0);
    EXPECT_EQ(ComboFormFromDraw(2), 1);
}

TEST(Combos, DownAndEndTimes) {
    using melee::Combo;
    // The index is the combo's form. The scene tests wait for some of these same end times, so a
    // changed time has to be changed there too.
    EXPECT_FLOAT_EQ(FactsOf(Combo::One).downTime[0], 1.3f);
    EXPECT_FLOAT_EQ(FactsOf(Combo::One).downTime[1], 1.25f);
    EXPECT_FLOAT_EQ(FactsOf(Combo::One).endTime[1], 1.4f);
    EXPECT_FLOAT_EQ(FactsOf(Combo::Two).endTime[0], 2.2f);
    EXPECT_FLOAT_EQ(FactsOf(Combo::Three).downTime[1], 2.85f);
    EXPECT_FALSE(FactsOf(Combo::Three).turnsInForm1);
    EXPECT_FLOAT_EQ(FactsOf(Combo::Special).endTime[0], 5.2f);
    EXPECT_TRUE(FactsOf(Combo::One).tutorialHook);
    EXPECT_FALSE(FactsOf(Combo::Special).tutorialHook);
}

TEST(Techniques, BallTimesAndGreatBeamCost) {
    EXPECT_FLOAT_EQ(FactsOf(Technique::Ball).firstDelay, 3.0f);
    EXPECT_FLOAT_EQ(FactsOf(Technique::Ball).endTime, 4.5f);
    EXPECT_FLOAT_EQ(FactsOf(Technique::GreatBeam).cost, 100.0f);
}

// ---------------------------------------------------------------- techniques

TEST(Techniques, Damage) {
    struct Case {
        float atk, atkAdd, kiA, kiT;
        int damage;
    };
    // The rows fit attack times atkAdd percent plus the attacker's lead in ki, which counts for at
    // least 1: 330.99 + 80 cuts to 410, and with no lead 330 + 1 gives 331. A lead of 0.5 counts
    // as 1 too, so 100 becomes 101.
    const Case cases[] = {
        {300.9f, 110, 500, 420, 410}, {300, 110, 420, 500, 331},  // a target with more ki adds 1
        {300, 110, 420, 420, 331},    {100, 100, 400.5f, 400, 101}, {0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(TechniqueDamage(c.atk, c.atkAdd, c.kiA, c.kiT), c.damage) << c.atk;
}

TEST(Techniques, PathsAndFiringLines) {
    const Point a{400, 300};
    const float beam = 1200.0f;
    // At the attacker's x the beam finds the target whichever way it faces.
    EXPECT_TRUE(InBeamPath(kNarrow, a, 1, {400, 300}, 10, 50));
    EXPECT_TRUE(InBeamPath(kNarrow, a, -1, {400, 300}, 10, 50));
    EXPECT_TRUE(InBeamPath(kNarrow, a, 1, {400 + beam, 350}, 10, 50));
    EXPECT_FALSE(InBeamPath(kNarrow, a, 1, {Up(400 + beam), 300}, 10, 50));
    EXPECT_FALSE(InBeamPath(kNarrow, a, 1, {500, Up(350)}, 10, 50));
    EXPECT_TRUE(InBeamPath(kNarrow, a, 1, {500, 450}, 10, 150));
    EXPECT_FALSE(InBeamPath(kNarrow, a, 1, {500, 300}, 0, 50));
    EXPECT_TRUE(InBeamPath(kNarrow, a, 0, {300, 300}, 10, 50));  // facing 0 fires left
    // The ball's square is measured in height units across as well.
    const Stage& s = kPhone;
    const Point aim{700, 300};
    // This is 234.375. Measured by width it would be about 239.9, and the float just past 234.375
    // would still be inside, so the row with Up tells the two scales apart.
    const float half = s.height * 250.0f / 768.0f;
    EXPECT_TRUE(InBallSquare(s, aim, 300, {aim.x + half, 300}, 1));
    EXPECT_FALSE(InBallSquare(s, aim, 300, {aim.x, 300 + 2 * half}, 1));
    EXPECT_FALSE(InBallSquare(s, aim, 300, {Up(aim.x + half), 300}, 1));
    EXPECT_FALSE(InBallSquare(s, aim, 300, {aim.x, 300}, 0));
    // The AI's firing test.
    EXPECT_TRUE(InFiringLine(a, 1, {400, 300}, 1, 0, 50));
    EXPECT_FALSE(InFiringLine(a, 0, {400, 300}, 1, 0, 50));
    // The last two arguments are the least distance and the half height of the line. With a least
    // distance of 400 a target at 800 would count, and one float step short of that is too near.
    EXPECT_FALSE(InFiringLine(a, 1, {Down(800), 300}, 1, 400, 250));
    EXPECT_TRUE(InFiringLine(a, -1, {0, 550}, 1, 400, 250));
    EXPECT_TRUE(InFiringLine(a, 1, {5000, 300}, 1, 400, 250));  // no far limit
}

TEST(Techniques, GuardRoll) {
    EXPECT_TRUE(TechniqueGuards(1, false, 0));
    EXPECT_FALSE(TechniqueGuards(0, false, 0));
    EXPECT_FALSE(TechniqueGuards(1, true, 0));    // never while a computer attack runs
    EXPECT_FALSE(TechniqueGuards(1, false, 19));  // already guarding: hit
}
