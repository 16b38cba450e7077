/*
 * Pins the small rules that steer a battle: clock, drawing depth, camera, scrolling backgrounds,
 * forms, enemy defence and scores. Each test hands plain values to functions from
 * battle/FlowRules.h and compares what comes back, with no scene or fixture involved. State such
 * as the clock's tick, the camera's place or the arena score is passed in and returned, so the
 * caller has to carry it from one call to the next. Most cases sit on the edges of a rule, where a
 * changed comparison or rounding shows first.
 */
#include <gtest/gtest.h>

#include "battle/FlowRules.h"

using namespace battle;

// Padding is for 0 to 9 alone: a negative value keeps its sign and gets no zero, and three digits
// pass through uncut.
TEST(Clock, TextPadsOneDigitOnly) {
    for (auto [value, text] : {std::pair{10, "10"}, {9, "09"}, {0, "00"}, {-1, "-1"}, {99, "99"}, {123, "123"}}) {
        EXPECT_EQ(ClockText(value), text) << value;
    }
    EXPECT_EQ(CounterText(1), "01");
    EXPECT_EQ(CounterText(10), "10");
}

TEST(Clock, OneStepPerFrameWhateverTheFrameTime) {
    // 0.9 + 0.05 is short of a second, so the count stays. The returned tick is fed into the next
    // call, where another 0.05 completes the second, takes the count to 9 and clears the tick.
    ClockTick t = StepClock(0.9f, 10, 0.05f, -1);
    EXPECT_FALSE(t.stepped);
    EXPECT_EQ(t.count, 10);
    t = StepClock(t.tick, t.count, 0.05f, -1);
    EXPECT_TRUE(t.stepped);
    EXPECT_EQ(t.count, 9);
    EXPECT_EQ(t.tick, 0.0f);
    // A long frame still moves the clock by one second, and the rest is dropped.
    t = StepClock(0.0f, 9, 2.5f, -1);
    EXPECT_EQ(t.count, 8);
    EXPECT_EQ(t.tick, 0.0f);
    // Survival counts up.
    EXPECT_EQ(StepClock(0.99f, 4, 0.02f, +1).count, 5);
    // The last ten seconds tick, 0 included.
    EXPECT_FALSE(ClockTicks(10));
    EXPECT_TRUE(ClockTicks(9));
    EXPECT_TRUE(ClockTicks(0));
    EXPECT_FALSE(ClockTicks(-1));
}

TEST(Stage, LowerFightersDrawInFront) {
    // H = 768: 10 * trunc(768 - 400 - y + 7).
    EXPECT_EQ(FighterDepth(768.0f, 234.0f), 1410);
    // 768 - 400 - 234.6 + 7 is 140.4, cut to 140 and then multiplied. Multiplying first would give
    // 1404 and let fighters less than a unit apart differ in depth.
    EXPECT_EQ(FighterDepth(768.0f, 234.6f), 1400);  // truncated before the factor 10
    EXPECT_GT(FighterDepth(768.0f, 100.0f), FighterDepth(768.0f, 200.0f));
    // Rounding down instead would give -6 and so -60.
    EXPECT_EQ(FighterDepth(768.0f, 380.5f), -50);  // trunc(-5.5) toward zero
}

TEST(Camera, StepByDistanceAndTheFloorOfTheView) {
    const engine::Size size(1334.0f, 768.0f);
    const engine::Vec2 centre(667.0f, 384.0f);
    struct Case {
        const char* what;
        // The rows fill this by position and leave trailing fields out, so the order of
        // CameraInput's fields matters here.
        CameraInput in;
        engine::Vec2 view;
        float step;
    };
    // The expected x is 667 minus the point looked at. Fighters at 500 and 800 have their midpoint
    // at 650, which gives 17. Leading means looking 200 units ahead in the facing direction: a
    // hero at 500 facing -1 puts the point at 300 and the view at 367. The y stays 0 for fighters
    // below the centre line; above it, 384 - 500.7 = -116.7 is cut to -116. The scripted row also
    // carries the flag of the dead hero, and the midpoint still wins.
    const Case cases[] = {
        {"near: midpoint, 12", {{500, 200}, 1, false, true, {800, 200}}, {17, 0}, 12},
        {"350 apart is still near", {{500, 200}, 1, false, true, {850, 200}}, {-8, 0}, 12},
        {"mid distance: 20", {{500, 200}, 1, false, true, {1000, 200}}, {-83, 0}, 20},
        {"far apart: the hero alone, 16", {{500, 200}, 1, false, true, {1636, 200}}, {167, 0}, 16},
        {"above the centre line the view lifts", {{500, 500.7f}, 1, false, true, {800, 500.7f}}, {17, -116}, 12},
        {"no enemy: lead the hero", {{500, 200}, -1, false, false, {}}, {367, 0}, 12},
        {"hero dead: lead the enemy", {{500, 200}, 1, true, true, {800, 200}, -1}, {67, 0}, 12},
        {"enemy dead: lead the hero", {{500, 200}, 1, false, true, {800, 200}, -1, true}, {-33, 0}, 12},
        {"scripted: the midpoint, slowest", {{500, 200}, 1, true, true, {1636, 200}, 1, false, true}, {-401, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraAim aim = AimCamera(c.in, size, centre);
        EXPECT_FLOAT_EQ(aim.viewPoint.x, c.view.x);
        EXPECT_FLOAT_EQ(aim.viewPoint.y, c.view.y);
        EXPECT_EQ(aim.stepUnits, c.step);
    }
}

TEST(Camera, MovesAlongXOnlyUntilItSnaps) {
    const engine::Vec2 view(-100.0f, -50.0f);
    // While the camera is travelling y stays at 0, although the view wants -50.
    EXPECT_EQ(StepCamera({0, 0}, view, 12.0f), engine::Vec2(-12, 0));
    EXPECT_EQ(StepCamera({-200, 0}, view, 12.0f), engine::Vec2(-188, 0));
    // Only 5 units are left, less than one step of 12, so the camera takes the whole view point, y
    // included. Stepping on would overshoot to -107.
    EXPECT_EQ(StepCamera({-95, 0}, view, 12.0f), view);
}

TEST(Camera, BackgroundsLeapFrogBothWays) {
    // B is the spacing between the two copies of the background.
    const float W = 1334.0f, B = 2271.0f;
    struct Case {
        float b1, b2, hero, enemy, distance;
        int copy;
        float x;
    };
    // In each row that moves a copy the other one stands at 0, so the expected x is one spacing to
    // its right or left. Copy 0 means that nothing moves.
    const Case cases[] = {
        {0, -B, 100, 200, 100, 2, B},                                 // walking right past copy 1: copy 2 jumps ahead
        {-B, 0, 100, 200, 100, 1, B},                                 // the same with the copies swapped
        {0, B, -100, -200, 100, 2, -B},                               // walking left past copy 1: copy 2 jumps behind
        {B, 0, -100, -200, 100, 1, -B}, {0, B, 100, 200, 100, 0, 0},  // the copy ahead is in place: nothing moves
        {0, -B, 10, -900, 910, 2, B},                                 // far apart the hero is the reference
        {0, -B, -10, 900, 910, 0, 0},                                 // ... and the hero is not past copy 1 yet
    };
    for (const Case& c : cases) {
        const LeapFrog moved = LeapFrogBackgrounds(c.b1, c.b2, c.hero, c.enemy, c.distance, W);
        EXPECT_EQ(moved.copy, c.copy) << c.b1 << " " << c.b2 << " " << c.hero;
        // Without a move x has no meaning and is not compared.
        if (c.copy != 0) {
            EXPECT_FLOAT_EQ(moved.x, c.x);
        }
    }
}

TEST(Forms, NextFormAndButtonPictures) {
    // The last form and an unknown name both come back unchanged, so asking again at the end of
    // the chain does no harm.
    const std::pair<const char*, const char*> next[] = {
        {"Class1", "Class2"}, {"Class2", "Class3"}, {"Class5", "Class6"}, {"Class6", "Class6"}, {"X", "X"}};
    for (auto [form, expected] : next) EXPECT_EQ(GetNextClass(form), expected) << form;

    struct Case {
        const char* form;
        const char* step;     // target 0
        const char* reached;  // any other target
    };
    // Target 0 shows the picture with the form's own number, any other target the one before it:
    // Class3 gives Trans3 or Trans2. The ends fall back to Trans1: Class6 for target 0, Class1 for
    // the others, and an unknown form for both.
    const Case pictures[] = {
        {"Class1", "Trans1.png", "Trans1.png"}, {"Class2", "Trans2.png", "Trans1.png"},
        {"Class3", "Trans3.png", "Trans2.png"}, {"Class4", "Trans4.png", "Trans3.png"},
        {"Class5", "Trans5.png", "Trans4.png"}, {"Class6", "Trans1.png", "Trans5.png"},
        {"Other", "Trans1.png", "Trans1.png"},
    };
    for (const Case& c : pictures) {
        EXPECT_EQ(GetImageTrans(c.form, 0), c.step) << c.form;
        EXPECT_EQ(GetImageTrans(c.form, 1), c.reached) << c.form;
        EXPECT_EQ(GetImageTrans(c.form, 7), c.reached) << c.form;
    }
    // Both entries are the form's number plus two; the first form has none and answers -1 instead
    // of 3.
    EXPECT_EQ(FormSkillEntry("Class2"), 4);
    EXPECT_EQ(FormSkillEntry("Class6"), 8);
    EXPECT_EQ(FormSkillEntry("Class1"), -1);
}

TEST(Enemies, DefenceRateByLevelGapAndDifficulty) {
    struct Case {
        int enemyLv, heroLv, aiMode, rate;
    };
    // The rates are aiMode plus a base set by enemy level minus hero level: 4 below zero, 3 from 0
    // to 10, 2 from 11 to 20, and 1 above. So 30 against 40 in mode 3 gives 4 + 3 = 7, and 61
    // against 40 in mode 1 gives 1 + 1 = 2.
    for (const Case& c : {Case{30, 40, 3, 7},
                          {45, 40, 0, 3},
                          {61, 40, 1, 2},
                          {40, 40, 5, 8},
                          {50, 40, 0, 3},
                          {51, 40, 0, 2},
                          {60, 40, 0, 2},
                          {39, 40, 5, 9}}) {
        EXPECT_EQ(DefenceRate(c.enemyLv, c.heroLv, c.aiMode), c.rate) << c.enemyLv << " vs " << c.heroLv;
    }
}

TEST(Scores, ArenaStagesGrowByATenthOfTheBase) {
    const int expected[] = {50, 55, 60, 65, 70, 75, 80, 85};
    int score = 0;
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(ArenaStagePoints(50, stage), expected[stage]) << stage;
        // The score is carried through the loop, and the eight stages add up to 540.
        score = ArenaScoreAfter(score, 50, stage);
    }
    EXPECT_EQ(score, 540);
}

TEST(Scores, SurvivalKillPointsByWave) {
    int round1 = 0;
    for (int slot = 0; slot < 8; ++slot) round1 += SurvivalKillPoints(slot, 0);
    // At map index 0 a kill is worth 20 * slot + 20, so slots 0 to 7 give 20 * 28 + 160.
    EXPECT_EQ(round1, 720);
    // Index 15 still pays by the first band, as a band includes its upper edge.
    EXPECT_EQ(SurvivalKillPoints(0, 15), 20);   // round 2
    EXPECT_EQ(SurvivalKillPoints(2, 30), 220);  // round 3
    EXPECT_EQ(SurvivalKillPoints(0, 31), 340);
    EXPECT_EQ(SurvivalKillPoints(0, 105), 1540);
    EXPECT_EQ(SurvivalKillPoints(1, 120), 1880);  // past the eighth wave
}

// Every wave band at both of its edges: 20 x hero ID plus the band's base.
TEST(Scores, SurvivalKillPointsEveryBandBothEdges) {
    struct Band {
        int first, last, base;
    };
    // The bases do not rise evenly (160, 160, 320, 320, 240, 320, 320), so no single formula can
    // replace the table. 400 is just the highest index tried in the last band.
    const Band bands[] = {{0, 15, 20},   {16, 30, 180},  {31, 45, 340},   {46, 60, 660},
                          {61, 75, 980}, {76, 90, 1220}, {91, 105, 1540}, {106, 400, 1860}};
    for (const Band& band : bands) {
        for (int mapIndex : {band.first, band.last}) {
            for (int id : {0, 3, 7}) {
                EXPECT_EQ(SurvivalKillPoints(id, mapIndex), 20 * id + band.base) << "map " << mapIndex << " id " << id;
            }
        }
    }
}
