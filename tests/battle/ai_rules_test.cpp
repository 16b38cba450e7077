/*
 * Checks the battle AI's rule functions on plain numbers, with no scene running: positions, states
 * and ready-made draws go in, and the choice comes back. Several tests walk a table of cases, and
 * many values sit exactly on a limit or just past it, to pin down which side the limit belongs to.
 * The tests share two constant stages and a helper for the next float, and keep no state between
 * them, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/AIRules.h"

using namespace battle;

namespace {

// The default stage is the 1334 by 768 one, as the area expected in the Wander test shows;
// distances on it need no scaling.
constexpr Stage kNarrow{};
constexpr Stage kPhone{.width = 1280.0f, .height = 720.0f};

// The smallest step above v that a float can take, for v below 1e9. It proves that a limit is
// inclusive with no gap: v passes and the very next value fails.
float Up(float v) {
    return std::nextafter(v, 1e9f);
}

}  // namespace

TEST(Sight, BoxBoundsInFloat) {
    const Stage& s = kPhone;
    const Point f{600, 300};
    // Limits scale with the stage: 1280 * 300 / 1334 is about 287.86 across and 720 * 100 / 768 is
    // 93.75 up. Rounding counts here, since the checks below sit on the last bit of a float.
    const float across = s.width * 300.0f / 1334.0f;
    const float up = s.height * 100.0f / 768.0f;
    // Both limits are used in full at once, so the corner is inside: sight is a box, not a circle.
    EXPECT_TRUE(InSightBox(s, f, {f.x + across, f.y + up}));
    EXPECT_FALSE(InSightBox(s, f, {Up(f.x + across), f.y}));
    EXPECT_FALSE(InSightBox(s, f, {f.x, Up(f.y + up)}));
}

TEST(Targets, KeepDropAndChooseTheNearest) {
    const Point me{600, 300};
    struct Case {
        const char* what;
        int current;
        std::vector<TargetCandidate> opponents;
        // Holds the index in the list and then the ID: {1, 5} is the second opponent, whose ID is
        // 5.
        TargetChoice expected;
    };
    // Sight reaches 300 across on this stage, so the opponent at 901 is dropped (301 away) and the
    // one at 900 is still taken. Distance across decides first: 50 across with 50 up beats 100
    // across in a straight line. State 22 bars a new pick but does not end a current one, and the
    // last row shows that ID 0 is a real opponent, distinct from kNoOpponent.
    const Case cases[] = {
        {"keeps the current one, even in a busy state", 5, {{4, 0, 100, {620, 300}}, {5, 22, 100, {800, 300}}}, {1, 5}},
        {"drops a current one out of sight and picks the nearest",
         5,
         {{4, 0, 100, {650, 300}}, {5, 0, 100, {901, 300}}},
         {0, 4}},
        {"drops a dead current one; none left", 5, {{5, 0, 0, {620, 300}}}, {-1, kNoOpponent}},
        {"the nearest across, not the nearest in a line",
         kNoOpponent,
         {{1, 0, 100, {700, 300}}, {2, 0, 100, {650, 350}}},
         {0, 1}},
        {"same across: the smaller vertical", kNoOpponent, {{1, 0, 100, {700, 340}}, {2, 0, 100, {500, 320}}}, {1, 2}},
        {"same distances: the earlier stays", kNoOpponent, {{1, 0, 100, {700, 320}}, {2, 0, 100, {700, 320}}}, {0, 1}},
        {"untargetable states are passed over",
         kNoOpponent,
         {{1, 23, 100, {610, 300}},
          {2, 22, 100, {610, 300}},
          {3, 27, 100, {610, 300}},
          {4, 20, 100, {610, 300}},
          {5, 18, 100, {610, 300}},
          {6, 26, 100, {610, 300}},
          {7, 21, 100, {690, 300}}},
         {6, 7}},
        {"enemy 0 is not taken for 'none'", kNoOpponent, {{0, 0, 100, {900, 300}}}, {0, 0}},
    };
    for (const Case& c : cases) {
        const TargetChoice t = ChooseTarget(kNarrow, me, c.current, c.opponents);
        EXPECT_EQ(t.target, c.expected.target) << c.what;
        EXPECT_EQ(t.opponentId, c.expected.opponentId) << c.what;
    }
}

TEST(Timing, ActionLengthsAndTheChaseFactorCap) {
    EXPECT_FLOAT_EQ(*ActionLength(1), 0.4f);
    EXPECT_FLOAT_EQ(*ActionLength(2), 0.5f);
    EXPECT_FLOAT_EQ(*ActionLength(3), 0.4f);
    EXPECT_FLOAT_EQ(*ActionLength(4), 1.5f);
    EXPECT_FLOAT_EQ(*ActionLength(5), 0.4f);
    // Actions outside 1 to 5 have no length, so a caller must test the result before using it.
    EXPECT_FALSE(ActionLength(0));
    EXPECT_FALSE(ActionLength(6));
    EXPECT_FALSE(ActionLength(7));
    // The factor is 1.2 times the input until it reaches 6, at an input of 5: 2.5 gives 3, while 9
    // and 100 both give 6.
    const float chase[][2] = {{2.5f, 3.0f}, {3.0f, 3.6f}, {4.0f, 4.8f}, {5.0f, 6.0f}, {9.0f, 6.0f}, {100.0f, 6.0f}};
    for (const auto& c : chase) EXPECT_FLOAT_EQ(ChaseFactor(c[0]), c[1]) << c[0];
}

TEST(Attacks, ComboChancesByDifficulty) {
    // The number of draws out of the range that start each exchange.
    struct Case {
        int aiMode;
        int combo1In, combo23In, specialIn;  // 0 = never
    };
    const Case cases[] = {{0, 9, 4, 4}, {1, 8, 5, 5}, {2, 7, 6, 0}, {3, 6, 7, 0}, {4, 5, 8, 0}, {5, 4, 9, 0}};
    for (const Case& c : cases) {
        // Tries every draw from 0 to the top and returns how many start an exchange and how many
        // draws there are. State 13 in mode 0 gives {1, 9}, a chance of one in nine, with no
        // random numbers involved.
        const auto count = [&](int state, float bar) {
            const int top = *ComboDrawTop(state, c.aiMode);
            int hits = 0;
            for (int d = 0; d <= top; ++d) hits += ComboFor(state, c.aiMode, d, bar, false) != ComboChoice::None;
            return std::pair{hits, top + 1};
        };
        EXPECT_EQ(count(13, 0), std::pair(1, c.combo1In)) << c.aiMode;
        EXPECT_EQ(count(14, 0), std::pair(1, c.combo23In)) << c.aiMode;
        EXPECT_EQ(count(15, 0), std::pair(1, c.combo23In)) << c.aiMode;
        const auto special = count(16, 100);
        // Where the special is never used, no draw may start it; the size of the range is then
        // irrelevant and is not compared.
        EXPECT_EQ(special.first, c.specialIn == 0 ? 0 : 1) << c.aiMode;
        if (c.specialIn != 0) {
            EXPECT_EQ(special.second, c.specialIn) << c.aiMode;
        }
    }
    // The counts above show that one draw wins but not which; these lines fix it as 1 for states
    // 13 to 15 and 2 for state 16.
    EXPECT_EQ(ComboFor(13, 5, 1, 0, false), ComboChoice::One);
    EXPECT_EQ(ComboFor(14, 0, 1, 0, false), ComboChoice::Two);
    EXPECT_EQ(ComboFor(15, 0, 1, 0, false), ComboChoice::Three);
    EXPECT_EQ(ComboFor(16, 0, 2, 99.9f, false), ComboChoice::None);  // bar not full
    EXPECT_EQ(ComboFor(16, 0, 2, 100, false), ComboChoice::Special);
    EXPECT_EQ(ComboFor(13, 5, 1, 0, true), ComboChoice::None);  // the target guards
    // These states have no draw at all, so the result must be tested before it is dereferenced.
    for (int s : {0, 10, 11, 12, 17}) EXPECT_FALSE(ComboDrawTop(s, 3)) << s;
}

TEST(Attacks, TechniqueKindsAndKi) {
    struct Case {
        int aiMode;
        DrawRange range;
    };
    // A lower mode shifts the range upwards: modes 5 and 4 always get kind 0, while modes 1 and 0
    // can no longer draw it.
    const Case cases[] = {{5, {0, 0}}, {4, {0, 0}}, {3, {0, 1}}, {2, {0, 2}}, {1, {1, 2}}, {0, {1, 2}}};
    for (const Case& c : cases) {
        EXPECT_EQ(TechniqueKindRange(c.aiMode).lo, c.range.lo) << c.aiMode;
        EXPECT_EQ(TechniqueKindRange(c.aiMode).hi, c.range.hi) << c.aiMode;
    }
    // A kind is a list tried in order, and comparing vectors checks that order. Kind 2 tries
    // GreatBeam (100 ki), then Ball (66), and does not go down to Beam (33).
    EXPECT_EQ(TechniqueTries(0), std::vector<Technique>{Technique::Beam});
    EXPECT_EQ(TechniqueTries(1), (std::vector<Technique>{Technique::Ball, Technique::Beam}));
    EXPECT_EQ(TechniqueTries(2), (std::vector<Technique>{Technique::GreatBeam, Technique::Ball}));
    EXPECT_FALSE(KiAllows(Technique::Beam, 32.9f));
    EXPECT_TRUE(KiAllows(Technique::Beam, 33));
    EXPECT_FALSE(KiAllows(Technique::Ball, 65.9f));
    EXPECT_TRUE(KiAllows(Technique::Ball, 66));
    EXPECT_FALSE(KiAllows(Technique::GreatBeam, 99.99f));
    EXPECT_TRUE(KiAllows(Technique::GreatBeam, 100));
    // The limit of 20 is inclusive, and the second argument can rule the test out by itself: with
    // 2 it fails even at 10.
    EXPECT_TRUE(LowHpTest(20, 3));
    EXPECT_FALSE(LowHpTest(20.1f, 4));
    EXPECT_FALSE(LowHpTest(10, 2));
}

TEST(Slots, RingsByBox) {
    const Point hero{600, 300};
    struct Case {
        Point enemy;
        int before, after;
    };
    // Leaving a box caps the slot: past 900 across or 250 up it is 0, past 600 across at most 1,
    // past 300 across or 150 up at most 2. No row ends above its starting slot, so an enemy with
    // slot 0 keeps 0 even 10 away from the hero.
    const Case cases[] = {
        {{600 + 901, 300}, 4, 0},       {{600, 300 + 251}, 4, 0}, {{600 + 900, 300 + 250}, 4, 1},
        {{600 + 601, 300}, 4, 1},       {{600 + 600, 300}, 4, 2}, {{600, 300 + 151}, 3, 2},
        {{600 + 300, 300 + 150}, 3, 3}, {{610, 300}, 4, 4},       {{610, 300}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RingSlot(kNarrow, c.enemy, hero, c.before), c.after) << c.enemy.x;
    EXPECT_TRUE(InBoxAround({10, 20}, {0, 0}, 10, 20));  // the edge is inside
    EXPECT_FALSE(InBoxAround({Up(10), 20}, {0, 0}, 10, 20));
}

TEST(Slots, AuctionWinnerAndFallback) {
    const Point hero{600, 300};
    // The result is an index into this list, so the order of the entries matters. Unlike the
    // choice of a target, being nearer across is not enough: the third entry is 50 across but 10
    // up, and loses to the second at 100 across and level with the hero.
    const std::vector<SlotCandidate> enemies{
        {1, 2, {800, 300}},        // a candidate
        {1, 2, {700, 300}},        // nearer: wins
        {1, 0, {650, 310}},        // nearer across but farther up: passed over
        {2, 0, {610, 300}},        // targets another hero
        {1, 4, {605, 300}},        // holds a higher slot than offered
        {1, 1, {600 + 301, 300}},  // outside the box
    };
    EXPECT_EQ(AuctionWinner(hero, 1, 0, 3, 300, 150, enemies), 1);
    EXPECT_EQ(AuctionWinner(hero, 1, 17, 3, 300, 150, enemies), -1);  // hero above 16: nobody
    // No entry targets hero 9, so there is nobody to choose from.
    EXPECT_EQ(AuctionWinner(hero, 9, 0, 3, 300, 150, enemies), -1);
    // Same distances: the earlier one.
    const std::vector<SlotCandidate> twins{{1, 0, {700, 300}}, {1, 0, {500, 300}}};
    EXPECT_EQ(AuctionWinner(hero, 1, 0, 4, 300, 150, twins), 0);
    // The farthest, the later one at equal distances.
    EXPECT_EQ(FarthestFrom(hero, {{700, 300}, {400, 300}, {800, 300}, {900, 300}}), 3);
    EXPECT_EQ(FarthestFrom(hero, {{800, 300}, {400, 300}}), 1);
    // An empty list gives -1, which must be checked before it is used as an index.
    EXPECT_EQ(FarthestFrom(hero, {}), -1);
}

TEST(Wander, AreaByPositionAndRunOut) {
    const Stage& s = kNarrow;
    const Point centre{667, 384};
    const float r = 160;
    // With r at 160 the limits are 220 and 1054 across, 80 and 368 up.
    const float L = 60 + r, R = 1334 - 60 - r, B = 80, T = 768 - 400;
    struct Case {
        Point at;
        DrawArea area;
    };
    // A fighter on a side limit draws from the centre to the opposite side: at x 220 the range is
    // 667 to 1054, at x 1054 it is 220 to 667. Away from the limits the whole area is open.
    const Case cases[] = {
        {{L, 200}, {centre.x, R, B, T}}, {{R, 200}, {L, centre.x, B, T}}, {{600, 200}, {L, R, B, T}},
        {{600, B}, {L, R, centre.y, T}}, {{600, T}, {L, R, B, centre.y}},
    };
    for (const Case& c : cases) {
        const DrawArea a = WanderArea(s, centre, c.at, r);
        EXPECT_FLOAT_EQ(a.xFrom, c.area.xFrom);
        EXPECT_FLOAT_EQ(a.xTo, c.area.xTo);
        EXPECT_FLOAT_EQ(a.yFrom, c.area.yFrom);
        EXPECT_FLOAT_EQ(a.yTo, c.area.yTo);
    }
    // Measured from the first point, the other two are 25 and 60 away here, which is just enough.
    // Each of the next two lines falls one short on a single distance, 24 and then 59, with the
    // other one ample.
    EXPECT_TRUE(RunOutQualifies(s, {100, 0}, {75, 0}, {40, 0}));
    EXPECT_FALSE(RunOutQualifies(s, {100, 0}, {76, 0}, {0, 0}));
    EXPECT_FALSE(RunOutQualifies(s, {100, 0}, {0, 0}, {41, 0}));
    // The angle is in degrees, growing from the positive x axis towards positive y.
    EXPECT_FLOAT_EQ(SteerAngle({0, 0}, {0, 10}), 90.0f);
    EXPECT_FLOAT_EQ(SteerAngle({0, 0}, {-10, 0}), 180.0f);
}
