/*
 * Checks the rules that turn pad touches, ki taps and button presses into battle decisions,
 * calling them with plain values and starting no battle scene. The pad tests follow a touch from
 * its reading (dead zone, knob, angle) to the steering state and step that the angle gives. The
 * touch and button tests cover what a tap, release or press leads to under given ki, round,
 * tutorial and hero conditions. Most tests walk a table whose rows sit on or just beside a limit,
 * so a changed comparison or constant fails at a definite row. The tests share only constants and
 * a small helper, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "battle/ControlRules.h"
#include "common/SettingsKeys.h"

using namespace battle;

namespace {

// A ring of radius 140 at (247, 204) on a 1334 x 768 screen (one point per unit).
const PadFrame kPad{{247.0f, 204.0f}, 140.0f, 1.0f, 1.0f};

// Lets a table row state a touch as an offset from the ring's centre, which for kPad is the same
// number in points and in units.
engine::Vec2 FromCentre(float dx, float dy) {
    return kPad.centre + engine::Vec2(dx, dy);
}

}  // namespace

TEST(PadRules, DeadZoneIsStrictlyInside22UnitsOnBothAxes) {
    struct Case {
        float dx, dy;
        bool dead;
    };
    // The zone is a square, not a circle: (21.9, 21.9) lies about 31 units out and is still dead,
    // while (22, 0) is not. One axis reaching 22 is enough to leave it, as (21, 22.5) shows.
    const Case cases[] = {
        {0, 0, true},    {21.9f, 21.9f, true}, {-21.9f, 0, true}, {22, 0, false},
        {0, -22, false}, {21, 22.5f, false},   {30, 0, false},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, and EXPECT lets the loop go on, so one bad row doesn't
        // hide the others.
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(ReadPad(FromCentre(c.dx, c.dy), kPad).deadZone, c.dead);
    }
    // On a wider screen the zone is 22 units of that screen along each axis.
    const PadFrame wide{{0, 0}, 200.0f, 2.0f, 1.5f};
    // The limits here are 22 x 2 = 44 across and 22 x 1.5 = 33 up. A touch at (43, 32) is just
    // inside both, and the next two each sit exactly on one limit, which already counts as
    // outside.
    EXPECT_TRUE(ReadPad({43.0f, 32.0f}, wide).deadZone);
    EXPECT_FALSE(ReadPad({44.0f, 0.0f}, wide).deadZone);
    EXPECT_FALSE(ReadPad({0.0f, 33.0f}, wide).deadZone);
}

TEST(PadRules, KnobFollowsTheFingerInsideTheRingAndStopsOnItsEdge) {
    PadReading inside = ReadPad(FromCentre(100, 0), kPad);
    EXPECT_TRUE(inside.insideRing);
    EXPECT_EQ(inside.knob, FromCentre(100, 0));
    EXPECT_FLOAT_EQ(inside.distanceUnits, 100.0f);

    EXPECT_FALSE(ReadPad(FromCentre(140, 0), kPad).insideRing) << "the ring's edge is outside";
    // Only the knob is held to the ring: a touch 300 below the centre puts it 140 below, in the
    // same direction, while the reported distance stays 300.
    PadReading outside = ReadPad(FromCentre(0, -300), kPad);
    EXPECT_FALSE(outside.insideRing);
    EXPECT_NEAR(outside.knob.x, kPad.centre.x, 1e-4);
    EXPECT_NEAR(outside.knob.y, kPad.centre.y - 140.0f, 1e-4);
    EXPECT_NEAR(outside.angle, -90.0f, 1e-4);
    EXPECT_FLOAT_EQ(outside.distanceUnits, 300.0f);
}

// Touch and move share the pace 2.0 when the flag is false but differ when it is true, 4.0 against
// 2.2, so one function can't stand in for the other.
TEST(PadRules, RunAndWalkPaces) {
    EXPECT_FLOAT_EQ(RunPaceOnTouch(true), 4.0f);
    EXPECT_FLOAT_EQ(RunPaceOnTouch(false), 2.0f);
    EXPECT_FLOAT_EQ(RunPaceOnMove(true), 2.2f);
    EXPECT_FLOAT_EQ(RunPaceOnMove(false), 2.0f);
    EXPECT_FLOAT_EQ(WalkPace(true), 1.9f);
    EXPECT_FLOAT_EQ(WalkPace(false), 1.4f);
}

TEST(PadRules, SectorsAtTheirEdges) {
    struct Case {
        float angle;
        int state;
        int facing;
    };
    // A straight sector owns its edges: 11.25 is still state 5 and 11.26 is already 6. Facing is
    // separate from the state and turns at the vertical, so state 8 comes with facing 1 at 89.9
    // and with -1 at 90.
    const Case cases[] = {
        {0, 5, 1},         {11.25f, 5, 1},    {-11.25f, 5, 1},  {11.26f, 6, 1},   {-11.26f, 7, 1}, {78.74f, 6, 1},
        {78.75f, 8, 1},    {90, 8, -1},       {101.25f, 8, -1}, {101.26f, 3, -1}, {-78.75f, 9, 1}, {-90, 9, -1},
        {-101.25f, 9, -1}, {-101.26f, 4, -1}, {168.74f, 3, -1}, {168.75f, 2, -1}, {180, 2, -1},    {-168.75f, 2, -1},
        {-168.74f, 4, -1}, {89.9f, 8, 1},     {-89.9f, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        const Steering s = SteerByAngle(c.angle, 3.0f, 1.0f, 1.0f);
        // Stops before an empty optional is dereferenced below; it also ends the whole test, so
        // later rows aren't tried.
        ASSERT_TRUE(s.state.has_value());
        EXPECT_EQ(*s.state, c.state);
        EXPECT_EQ(s.facing, c.facing);
    }
    // NaN compares false with every bound and so belongs to no sector; the result must then carry
    // no state and no step.
    const Steering none = SteerByAngle(std::nanf(""), 3.0f, 1.0f, 1.0f);
    EXPECT_FALSE(none.state.has_value());
    EXPECT_EQ(none.moveX, 0.0f);
    EXPECT_EQ(none.moveY, 0.0f);
}

TEST(PadRules, DiagonalStepsAreTruncatedByTheirPart) {
    struct Case {
        float angle, speed, unitX, unitY;
        float moveX, moveY;
    };
    // Steps are sizes without a sign: 20, -20 and 160 degrees all give 2 and 1, and the direction
    // shows in the state. Truncation comes after scaling: the last row has 15 sin 45 = 10.6, cut
    // to 10, where scaling a truncated 7 by 1.5 would give 10.5.
    const Case cases[] = {
        // 22.5 degrees: 3 cos = 2.77, 3 sin = 1.15.
        {20, 3, 1, 1, 2, 1},
        {-20, 3, 1, 1, 2, 1},
        {160, 3, 1, 1, 2, 1},
        // 33.75 and 56.25 belong to the 45-degree part: 10 cos 45 = 7.07.
        {33.75f, 10, 1, 1, 7, 7},
        {56.25f, 10, 1, 1, 7, 7},
        {123.75f, 10, 1, 1, 7, 7},
        {-146.25f, 10, 1, 1, 7, 7},
        // 67.5 degrees: 10 cos = 3.83, 10 sin = 9.24.
        {70, 10, 1, 1, 3, 9},
        {110, 10, 1, 1, 3, 9},
        // Each of the four diagonals takes its part from its own horizontal.
        {-45, 10, 1, 1, 7, 7},
        {-70, 10, 1, 1, 3, 9},
        {-110, 10, 1, 1, 3, 9},
        {-160, 3, 1, 1, 2, 1},
        // The axes scale apart on another screen: Wx = 20, Wy = 15.
        {45, 10, 2, 1.5f, 14, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        const Steering s = SteerByAngle(c.angle, c.speed, c.unitX, c.unitY);
        EXPECT_FLOAT_EQ(s.moveX, c.moveX);
        EXPECT_FLOAT_EQ(s.moveY, c.moveY);
    }
    // Straight steps keep their fraction.
    const Steering right = SteerByAngle(0, 3.0f, 1.1f, 1.0f);
    EXPECT_FLOAT_EQ(right.moveX, 3.3f);
    EXPECT_FLOAT_EQ(right.moveY, 0.0f);
    const Steering up = SteerByAngle(90, 3.0f, 1.0f, 0.9f);
    // The idle axis must be a true zero. EXPECT_FLOAT_EQ allows only a few representable steps
    // around 0, so the tiny remainder of a float cosine at 90 degrees would fail here.
    EXPECT_FLOAT_EQ(up.moveX, 0.0f);
    EXPECT_FLOAT_EQ(up.moveY, 2.7f);
}

TEST(PadRules, ChainBreaksBehindOrBeyondReach) {
    struct Case {
        int facing;
        float heroX, targetX;
        bool breaks;
    };
    // A target exactly 180 ahead (100 to 280, or 500 to 320) or at the hero's own x keeps the
    // chain. One unit behind the hero breaks it, with ahead and behind swapped for facing -1.
    const Case cases[] = {
        {1, 100, 280, false},  {1, 100, 280.5f, true}, {1, 100, 100, false}, {1, 100, 99, true},
        {-1, 500, 320, false}, {-1, 500, 319, true},   {-1, 500, 501, true}, {-1, 500, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.heroX << " -> " << c.targetX);
        EXPECT_EQ(BreaksChain(c.facing, c.heroX, c.targetX, kComboReach), c.breaks);
    }
}

TEST(TouchRules, KiTapTransformsOnlyWithAFullBarAndNothingInTheWay) {
    const KiTapInputs ready{100.0f, false, true, true, false, false};
    EXPECT_EQ(KiTapFor(ready), KiTap::Transform);
    struct Case {
        const char* what;
        KiTapInputs in;
    };
    // Each row differs from the ready inputs in a single field, which shows that any one of these
    // conditions is enough to turn the tap into a charge.
    const Case charges[] = {
        {"ki below full", {99.9f, false, true, true, false, false}},
        {"round change", {100.0f, true, true, true, false, false}},
        {"highest form already", {100.0f, false, false, true, false, false}},
        {"enemy attack", {100.0f, false, true, true, false, true}},
        {"scripted action", {100.0f, false, true, true, true, false}},
    };
    for (const Case& c : charges) EXPECT_EQ(KiTapFor(c.in), KiTap::Charge) << c.what;
}

TEST(TouchRules, ReleasedChargeBySkillGateFormAndTutorial) {
    struct Case {
        float ki;
        bool higher, nextRound;
        int step;
        bool skill, transform, lesson;
    };
    // The skill button needs 33 ki, the transform signal needs 100 and a higher form, and a round
    // change blocks both. Step 8 withholds the skill even at 100 ki and moves the lesson on only
    // when the bar is full: 99 gives nothing.
    const Case cases[] = {
        {32.9f, true, false, 0, false, false, false},
        {33.0f, true, false, 0, true, false, false},
        {99.0f, true, false, 10, true, false, false},
        {100.0f, true, false, 0, true, true, false},
        {100.0f, false, false, 0, true, false, false},
        {100.0f, true, true, 0, false, false, false},
        // The ki lesson holds the skill button back for the next lesson.
        {100.0f, false, false, 8, false, false, true},
        {99.0f, false, false, 8, false, false, false},
        {100.0f, false, false, 9, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ki " << c.ki << " step " << c.step);
        const ChargeRelease r = ReleaseCharge(c.ki, c.higher, c.nextRound, c.step);
        EXPECT_EQ(r.showsSkill, c.skill);
        EXPECT_EQ(r.signalsTransform, c.transform);
        EXPECT_EQ(r.nextLesson, c.lesson);
    }
}

TEST(ButtonRules, AttackTakesOneOfThreePaths) {
    struct Case {
        const char* what;
        AttackInputs in;
        AttackPath path;
    };
    // The rows also fix the precedence. A pause wins over being hurt and over an open choice, and
    // an announced enemy attack wins over an open choice. An open choice is settled before the
    // hero's state, so state 22 still closes it.
    const Case cases[] = {
        {"standing", {false, false, false, 0, 1, true}, AttackPath::Attack},
        {"moving", {false, false, false, 0, 9, true}, AttackPath::Attack},
        {"charging", {false, false, false, 0, 10, true}, AttackPath::Nothing},
        {"dead", {false, false, false, 0, 1, false}, AttackPath::Nothing},
        {"hurt", {false, false, false, 0, 21, true}, AttackPath::Escape},
        {"paused", {false, false, true, 0, 1, true}, AttackPath::Nothing},
        {"paused and hurt", {false, false, true, 0, 21, true}, AttackPath::Nothing},
        {"choice open", {true, false, false, 0, 1, true}, AttackPath::CloseChoice},
        {"choice open after the tutorial", {true, false, false, 10, 22, true}, AttackPath::CloseChoice},
        {"choice open in a lesson", {true, false, false, 9, 1, true}, AttackPath::Nothing},
        {"enemy attack announced", {true, true, false, 0, 1, true}, AttackPath::Nothing},
        {"choice open and paused", {true, false, true, 0, 1, true}, AttackPath::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(AttackPathFor(c.in), c.path) << c.what;
}

TEST(ButtonRules, EscapeRollGuardGateAndSkillGates) {
    EXPECT_EQ(EscapeFor(0), EscapeOutcome::Nothing);
    EXPECT_EQ(EscapeFor(1), EscapeOutcome::Guard);
    EXPECT_EQ(EscapeFor(2), EscapeOutcome::Counter);
    EXPECT_EQ(EscapeFor(3), EscapeOutcome::Nothing);

    // A guard costs 50 ki and the result stops at zero, so 30 leaves 0 and not -20.
    EXPECT_FLOAT_EQ(KiAfterGuard(80.0f), 30.0f);
    EXPECT_FLOAT_EQ(KiAfterGuard(50.0f), 0.0f);
    EXPECT_FLOAT_EQ(KiAfterGuard(30.0f), 0.0f);

    struct Case {
        int technique;
        float ki;
        bool ready;
    };
    // The third gate is a full bar of 100, not three times 33.
    const Case cases[] = {
        {1, 32.9f, false}, {1, 33.0f, true}, {2, 65.9f, false}, {2, 66.0f, true}, {3, 99.9f, false}, {3, 100.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillReady(c.technique, c.ki), c.ready) << "technique " << c.technique << " ki " << c.ki;
    }
}

TEST(ButtonRules, ComboPlansCountTheirHitsAtTheTabledMoments) {
    struct Case {
        ComboKind kind;
        bool room;
        const char* name;
        int finisher;
        size_t hits;
        float last;  // seconds from the press to the last counted hit
    };
    // Room ahead changes only the timing, for example 2.05 s against 2.1 s for the third combo;
    // name, finisher and hit count stay the same.
    const Case cases[] = {
        {ComboKind::Combo1, true, "COMBO", 3, 3, 1.0f},    {ComboKind::Combo2, true, "COMBO 2", 4, 5, 1.5f},
        {ComboKind::Combo3, true, "COMBO 3", 5, 6, 2.05f}, {ComboKind::Combo3, false, "COMBO 3", 5, 6, 2.1f},
        {ComboKind::Special, true, "SPECIAL", 5, 9, 5.6f}, {ComboKind::Special, false, "SPECIAL", 5, 9, 5.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComboPlan plan = ComboPlanFor(c.kind, c.room);
        EXPECT_STREQ(plan.name, c.name);
        EXPECT_EQ(plan.finisher, c.finisher);
        ASSERT_EQ(plan.delays.size(), c.hits);
        // Each delay counts from the hit before it, so their sum is the time of the last hit. The
        // start value must be 0.0f, as an int 0 would make accumulate drop the fraction at every
        // addition.
        EXPECT_NEAR(std::accumulate(plan.delays.begin(), plan.delays.end(), 0.0f), c.last, 1e-5);
    }
    // The special combo's eighth hit comes 2.6 s (room) or 2.8 s (edge) after the press.
    for (auto [room, eighth] : {std::pair{true, 2.6f}, std::pair{false, 2.8f}}) {
        const ComboPlan plan = ComboPlanFor(ComboKind::Special, room);
        // The size assertion in the loop above has already ended the test unless both special
        // plans hold nine delays, so these accesses stay in range. The ninth delay is 3 s either
        // way: 2.6 + 3 = 5.6 and 2.8 + 3 = 5.8.
        EXPECT_NEAR(std::accumulate(plan.delays.begin(), plan.delays.begin() + 8, 0.0f), eighth, 1e-5);
        EXPECT_FLOAT_EQ(plan.delays[8], 3.0f);
    }
    EXPECT_FLOAT_EQ(ComboRoomNeeded(ComboKind::Combo3), 480.0f);
    EXPECT_FLOAT_EQ(ComboRoomNeeded(ComboKind::Special), 550.0f);
}

TEST(ButtonRules, RoomAheadAtTheEdgeDistance) {
    const float w = 1334.0f;
    // Room is measured to the screen edge the hero faces, and exactly enough counts. Facing right
    // at 1334 - 480 = 854 leaves 480, and one unit further leaves 479; facing left, the room is x
    // itself.
    EXPECT_TRUE(RoomAhead(1, w - 480.0f, w, 480.0f));
    EXPECT_FALSE(RoomAhead(1, w - 479.0f, w, 480.0f));
    EXPECT_TRUE(RoomAhead(-1, 550.0f, w, 550.0f));
    EXPECT_FALSE(RoomAhead(-1, 549.0f, w, 550.0f));
}

TEST(ButtonRules, HeroChangeModesAndSwaps) {
    struct ModeCase {
        int mode;
        bool bossAlive;
        bool allowed;
    };
    // The boss flag doesn't decide everywhere: free and arena refuse with it set, and the timed
    // story mode allows a change with it clear.
    const ModeCase modes[] = {
        {ModeStory, true, true},    {ModeStoryTwo, true, true}, {ModeStoryTwoTimed, false, true},
        {ModeSurvival, true, true}, {ModeFree, true, false},    {ModeArena, true, false},
        {ModeBoss1, true, true},    {ModeBoss6, true, true},    {ModeBoss3, false, false},
    };
    for (const ModeCase& c : modes) EXPECT_EQ(ChangeModeAllows(c.mode, c.bossAlive), c.allowed) << "mode " << c.mode;

    const auto swap01 = SwapFor(0, true, true);
    ASSERT_TRUE(swap01);
    EXPECT_EQ(swap01->incoming, 1);
    EXPECT_EQ(swap01->leaving, 0);
    const auto swap10 = SwapFor(1, true, true);
    ASSERT_TRUE(swap10);
    EXPECT_EQ(swap10->incoming, 0);
    EXPECT_EQ(swap10->leaving, 1);
    // The two flags go by hero index, not by active and partner: hero 0 is blocked by the second
    // flag, hero 1 by the first.
    EXPECT_FALSE(SwapFor(0, true, false)) << "the partner is down";
    EXPECT_FALSE(SwapFor(1, false, true)) << "the partner is down";
}

// The answer depends on the two form names alone; equal names give no offer.
TEST(ButtonRules, HighestFormButtonOnlyWhenMoreThanOneStepAway) {
    EXPECT_FALSE(OffersHighestForm("Class2", "Class2"));
    EXPECT_TRUE(OffersHighestForm("Class2", "Class4"));
}
