// The melee timetables as data, and the position rules that place fighters
// during combos, checked by tables on the design frame (1 unit = 1 point)
// and on a screen twice its size.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "fighter/ComboTables.h"

using namespace melee;

namespace {

// Absolute tolerance for comparing times and positions. It absorbs float rounding, yet is far
// smaller than the one-unit steps by which the tables probe both sides of a margin.
constexpr float kEps = 1e-3f;

// Relies on Stage's defaults for the design frame. The expected values below fix that width at
// 1334, since a case labelled W-200 stands at 1134.
Stage Narrow() {
    return Stage{};
}
Stage Wide() {
    return Stage{.wide = true};
}
// Exactly twice the design frame in both directions, so margins and distances must double as well:
// a right margin of 1269 becomes 2538, and a distance of 350 becomes 700.
Stage NarrowDouble() {
    return Stage{.width = 2668.0f, .height = 1536.0f};
}

// Labels a table row for SCOPED_TRACE. The combo appears as its enum number because std::to_string
// takes numbers and a scoped enum does not convert to one by itself.
std::string Name(Combo combo, int variant) {
    return "combo " + std::to_string(static_cast<int>(combo)) + " variant " + std::to_string(variant);
}

// Sorts the strikes out of the other Play steps. The closing pose, the blast and running are Play
// steps too, so without these exclusions they would be counted as extra strikes and the size check
// would fail.
bool IsStrike(const AttackStep& step) {
    return step.kind == AttackKind::Play && !step.closing && !step.blast && step.anim != Anim::Run;
}

// ---------------------------------------------------------------- attacker timetables

struct AttackMoments {
    Combo combo;
    int variant;
    std::vector<float> strikes;
    std::vector<float> blinks;
    // Zero works as "none" because the test's own blast variable starts at 0 and changes when a
    // step carries the flag.
    float blast;  // 0: none
    float closing;
};

const AttackMoments kAttackMoments[] = {
    {Combo::One, 0, {0.00f, 0.40f, 0.88f}, {0.30f}, 0, 1.33f},
    {Combo::One, 1, {0.00f, 0.53f, 0.73f}, {}, 0, 1.18f},
    {Combo::Two, 0, {0.00f, 0.30f, 0.60f, 1.00f, 1.40f}, {0.90f, 1.30f}, 0, 1.85f},
    {Combo::Two, 1, {0.00f, 0.30f, 0.80f, 1.20f, 1.60f}, {0.70f, 1.10f, 1.50f}, 0, 2.05f},
    {Combo::Three, 0, {0.00f, 0.30f, 0.80f, 1.33f, 1.73f, 2.03f}, {0.70f, 1.63f}, 0, 2.48f},
    {Combo::Three, 1, {0.00f, 0.45f, 0.75f, 1.05f, 1.45f, 1.95f}, {0.35f, 1.35f, 1.85f}, 0, 2.40f},
    {Combo::Special, 0, {0.00f, 0.30f, 0.60f, 0.90f, 1.30f, 1.60f, 2.10f}, {1.20f, 2.00f, 2.40f}, 2.50f, 4.70f},
    {Combo::Special,
     1,
     {0.00f, 0.40f, 0.80f, 1.20f, 1.60f, 1.90f, 2.30f},
     {0.30f, 0.70f, 1.10f, 1.50f, 2.20f},
     2.70f,
     4.90f},
};

// Walks each timetable once, checking that steps do not overlap while sorting their start times
// into strikes, blinks and blast, then compares those lists with the row. A change to a step's
// length can therefore fail here even when no start time moved.
TEST(AttackTimetable, StepsFollowOneAnotherAndMeetTheListedMoments) {
    for (const AttackMoments& expected : kAttackMoments) {
        SCOPED_TRACE(Name(expected.combo, expected.variant));
        const auto steps = AttackTimetable(expected.combo, expected.variant);
        ASSERT_FALSE(steps.empty());
        float busyUntil = 0.0f;
        std::vector<float> strikes, blinks;
        float blast = 0.0f;
        for (const AttackStep& step : steps) {
            // A step may begin exactly when the one before ends; kEps keeps rounding from turning
            // that into an overlap. In combo One variant 0 the blink at 0.30 is followed by a
            // strike at 0.40, so the blink may last 0.10 at most.
            EXPECT_GE(step.at + kEps, busyUntil) << "step at " << step.at << " overlaps the one before";
            busyUntil = step.at + StepLength(step);
            if (IsStrike(step)) strikes.push_back(step.at);
            if (step.kind == AttackKind::Blink) blinks.push_back(step.at);
            if (step.blast) blast = step.at;
        }
        // Must be an ASSERT: the loop below indexes both vectors by the same i, and a shorter
        // expected list would be read past its end. A failure leaves the whole test, so later rows
        // are not checked in that run.
        ASSERT_EQ(strikes.size(), expected.strikes.size());
        for (size_t i = 0; i < strikes.size(); ++i) EXPECT_NEAR(strikes[i], expected.strikes[i], kEps);
        ASSERT_EQ(blinks.size(), expected.blinks.size());
        for (size_t i = 0; i < blinks.size(); ++i) EXPECT_NEAR(blinks[i], expected.blinks[i], kEps);
        EXPECT_NEAR(blast, expected.blast, kEps);
        // The closing step has to be the last entry, not merely present. Calling back() relies on
        // the emptiness check made above.
        EXPECT_TRUE(steps.back().closing);
        EXPECT_NEAR(steps.back().at, expected.closing, kEps);
    }
}

// Variant 0 selects the first table and other numbers fall through to the second, tried here with
// one value above the range and one below zero.
TEST(AttackTimetable, EveryVariantButZeroPlaysTheSecondTable) {
    for (Combo combo : {Combo::One, Combo::Two, Combo::Three, Combo::Special}) {
        // Compares addresses, not contents, so both calls must hand out a view of the same stored
        // table. Returning a fresh copy of equal steps would fail.
        EXPECT_EQ(AttackTimetable(combo, 2).data(), AttackTimetable(combo, 1).data());
        EXPECT_EQ(AttackTimetable(combo, -1).data(), AttackTimetable(combo, 1).data());
        EXPECT_NE(AttackTimetable(combo, 0).data(), AttackTimetable(combo, 1).data());
    }
}

// ---------------------------------------------------------------- defender timetables

struct DefendMoments {
    Combo combo;
    int variant;
    std::vector<float> blows;
    int turns;
    // The sum of damageScale over the blows. For the special combo, seven blows add up to 7 and
    // the final one counts 10, which gives 17.
    float totalHits;  // ordinary hits lost over the whole combo
    // Start time of the End item, which must close the timetable.
    float end;
};

const DefendMoments kDefendMoments[] = {
    {Combo::One, 0, {0.1f, 0.525f, 0.875f}, 1, 3, 1.545f},
    {Combo::One, 1, {0.15f, 0.5f, 0.85f}, 0, 3, 1.52f},
    {Combo::Two, 0, {0.0f, 0.3f, 0.6f, 1.05f, 1.5f}, 2, 5, 2.17f},
    {Combo::Two, 1, {0.0f, 0.3f, 0.75f, 1.2f, 1.65f}, 3, 5, 2.32f},
    {Combo::Three, 0, {0.0f, 0.3f, 0.6f, 0.95f, 1.33f, 1.73f, 2.13f}, 2, 7, 2.8f},
    {Combo::Three, 1, {0.05f, 0.45f, 0.85f, 1.25f, 1.6f, 1.95f}, 3, 6, 2.67f},
    {Combo::Special, 0, {0.05f, 0.45f, 0.85f, 1.10f, 1.40f, 1.80f, 2.15f, 3.70f}, 3, 17, 4.37f},
    {Combo::Special, 1, {0.05f, 0.45f, 0.85f, 1.25f, 1.60f, 2.00f, 2.35f, 3.95f}, 5, 17, 4.62f},
};

// Mirrors the attacker test: one pass checks the order and gathers times, turns and damage from
// the blows. The damage total guards the balance of a combo even if the share of single blows is
// changed.
TEST(DefendTimetable, BlowsFollowOneAnotherWithTheirTurnsAndTotalLoss) {
    for (const DefendMoments& expected : kDefendMoments) {
        SCOPED_TRACE(Name(expected.combo, expected.variant));
        const auto steps = DefendTimetable(expected.combo, expected.variant);
        ASSERT_FALSE(steps.empty());
        float busyUntil = 0.0f;
        std::vector<float> blows;
        int turns = 0;
        float hits = 0.0f;
        for (const DefendStep& step : steps) {
            EXPECT_GE(step.at + kEps, busyUntil) << "item at " << step.at << " overlaps the one before";
            busyUntil = step.at + StepLength(step);
            // Comes after the overlap check on purpose: explosions and the End item take up time
            // like the rest, but add no blow, turn or damage.
            if (step.kind != DefendKind::Blow) continue;
            blows.push_back(step.at);
            turns += step.turn ? 1 : 0;
            hits += step.damageScale;
            // Within the combos, the hit text belongs to combo One alone, so this expects false
            // for each blow of the others.
            EXPECT_EQ(step.hitText, expected.combo == Combo::One);
        }
        ASSERT_EQ(blows.size(), expected.blows.size());
        for (size_t i = 0; i < blows.size(); ++i) EXPECT_NEAR(blows[i], expected.blows[i], kEps);
        EXPECT_EQ(turns, expected.turns);
        EXPECT_FLOAT_EQ(hits, expected.totalHits);
        EXPECT_EQ(steps.back().kind, DefendKind::End);
        EXPECT_NEAR(steps.back().at, expected.end, kEps);
    }
}

// Pins the tail of the special timetable, which must be explosion, final blow, End in that order.
TEST(DefendTimetable, SpecialComboExplodesBeforeItsTenfoldFinalBlow) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        const auto steps = DefendTimetable(Combo::Special, variant);
        // Counts from the back because the number of opening blows is not what matters here. An
        // item added after the final blow would shift both references and fail the checks below.
        const DefendStep& explosion = steps[steps.size() - 3];
        const DefendStep& final = steps[steps.size() - 2];
        EXPECT_EQ(explosion.kind, DefendKind::Explosion);
        // The final blow follows at 3.70 in variant 0 and 3.95 in variant 1, so it comes 0.45 and
        // 0.50 after the explosion begins.
        EXPECT_NEAR(explosion.at, variant == 0 ? 3.25f : 3.45f, kEps);
        EXPECT_FLOAT_EQ(final.damageScale, 10.0f);
        // The last blow has the explosion's sound in place of a spark.
        EXPECT_FALSE(final.spark);
        EXPECT_TRUE(final.explosionSound);
        EXPECT_EQ(final.turn, variant == 0);
        // Covers the items ahead of the explosion. Writing i + 3 < size avoids subtracting from an
        // unsigned size, which would wrap round for a table shorter than three.
        for (size_t i = 0; i + 3 < steps.size(); ++i) EXPECT_TRUE(steps[i].sparkFirst) << "blow " << i + 1;
    }
}

// The timetable is built from the hold: the hit stays at 0.1 whatever the hold, and only the end
// moves. With a hold of 1.3 the End item starts at 0.52 + 1.3 = 1.82.
TEST(FallAttackTimetable, HitsAfterATenthAndEndsAfterThePoseAndTheHold) {
    for (float hold : {1.3f, 1.25f, 1.95f, 2.85f, 5.0f}) {
        const auto steps = FallAttackTimetable(hold);
        EXPECT_NEAR(steps[0].at, 0.1f, kEps);
        EXPECT_EQ(steps[0].pose, Anim::KnockDown);
        EXPECT_TRUE(steps[0].hitText);
        EXPECT_EQ(steps[1].kind, DefendKind::End);
        EXPECT_NEAR(steps[1].at, 0.52f + hold, kEps);
    }
}

// ---------------------------------------------------------------- blinks

struct BlinkCase {
    const char* what;
    Stage stage;
    int facing;
    float ownX;
    float targetX;
    Blink blink;
    float expected;
};

// The goal is the anchor plus facing times distance, and on a narrow stage it is held to the
// margin ahead, 65 or 1269. Facing right with the target at 1000, 1000 + 350 = 1350 becomes 1269;
// facing left with it at 300, 300 - 350 = -50 becomes 65. A wide stage keeps 1350 and -50.
TEST(BlinkX, KeepsToTheMarginOnTheFacedSideOfANarrowStage) {
    const BlinkCase cases[] = {
        {"right, target 1000, T350: right margin", Narrow(), 1, 700, 1000, {Anchor::Target, 350}, 1269},
        {"left, target 300, T350: left margin", Narrow(), -1, 600, 300, {Anchor::Target, 350}, 65},
        {"left, target 1100, T370: no right-edge rule", Narrow(), -1, 1200, 1100, {Anchor::Target, 370}, 730},
        {"right, target 100, T150: no left-edge rule", Narrow(), 1, 20, 100, {Anchor::Target, 150}, 250},
        {"right, exactly on the margin counts", Narrow(), 1, 700, 919, {Anchor::Target, 350}, 1269},
        {"right, just inside the margin", Narrow(), 1, 700, 918, {Anchor::Target, 350}, 1268},
        {"own O370 at 1000 facing right", Narrow(), 1, 1000, 0, {Anchor::Own, 370}, 1269},
        {"own O370 at 1000 facing left", Narrow(), -1, 1000, 0, {Anchor::Own, 370}, 630},
        {"wide: past the right edge", Wide(), 1, 700, 1000, {Anchor::Target, 350}, 1350},
        {"wide: below 0", Wide(), -1, 600, 300, {Anchor::Target, 350}, -50},
        {"double screen: margin scales", NarrowDouble(), 1, 1400, 2000, {Anchor::Target, 350}, 2538},
        {"double screen: distance scales", NarrowDouble(), -1, 1400, 2000, {Anchor::Target, 350}, 1300},
    };
    for (const BlinkCase& c : cases) {
        EXPECT_NEAR(BlinkX(c.stage, c.facing, c.ownX, c.targetX, c.blink), c.expected, kEps) << c.what;
    }
}

// A blink's third value replaces its distance when the fighter already stands on a margin. From
// 1269 facing left, 250 / 150 gives 1269 - 150 = 1119, while from 1268 the full 250 applies and
// gives 1018. The clamp still comes last, so facing the margin leaves the fighter where it is.
TEST(BlinkX, StandingOnAMarginTakesTheShorterDistance) {
    const Blink second{Anchor::Own, 250, 150};
    const Blink fourth{Anchor::Own, 490, 350};
    const BlinkCase cases[] = {
        {"on the right margin facing left", Narrow(), -1, 1269, 0, second, 1119},
        {"one unit inside the right margin", Narrow(), -1, 1268, 0, second, 1018},
        {"on the left margin facing right", Narrow(), 1, 65, 0, second, 215},
        {"on the right margin, 490 / 350", Narrow(), -1, 1269, 0, fourth, 919},
        {"on the left margin facing left: clamped", Narrow(), -1, 65, 0, fourth, 65},
        {"facing the margin it stands on: clamped", Narrow(), 1, 1269, 0, second, 1269},
        {"no alternative: the full distance", Narrow(), -1, 1269, 0, {Anchor::Own, 250}, 1019},
    };
    for (const BlinkCase& c : cases) {
        EXPECT_NEAR(BlinkX(c.stage, c.facing, c.ownX, c.targetX, c.blink), c.expected, kEps) << c.what;
    }
}

// ---------------------------------------------------------------- dash

TEST(DashBlink, ReappearsPastThePointTurningAboutInTheAir) {
    struct Case {
        const char* what;
        Stage stage;
        int facing;
        Point own, p;
        Dash expected;
    } cases[] = {
        {"narrow, open ground", Narrow(), 1, {300, 200}, {600, 200}, {450, 0}},
        {"narrow, past the right edge", Narrow(), 1, {1000, 200}, {1200, 200}, {284, 0}},
        {"narrow, exactly 150 from the left edge", Narrow(), -1, {400, 200}, {150, 200}, {-350, 0}},
        {"narrow, exactly 150 from the right edge", Narrow(), 1, {1000, 200}, {1184, 200}, {284, 0}},
        {"narrow, 151 from the right edge", Narrow(), 1, {1000, 200}, {1183, 200}, {333, 0}},
        {"narrow, 151 from the left edge", Narrow(), -1, {400, 300}, {151, 300}, {-399, 0}},
        {"wide, same height", Wide(), -1, {900, 200}, {600, 200}, {-450, 0}},
        {"wide, target higher: take off", Wide(), 1, {300, 200}, {600, 420}, {450, 220, FlyChange::TakeOff}},
        {"wide, target lower: land", Wide(), 1, {300, 420}, {600, 200}, {450, -220, FlyChange::Land}},
        {"wide, no edge rule", Wide(), 1, {1000, 200}, {1200, 200}, {350, 0}},
    };
    for (const Case& c : cases) {
        const Dash dash = DashBlink(c.stage, c.facing, c.own, c.p);
        EXPECT_NEAR(dash.dx, c.expected.dx, kEps) << c.what;
        EXPECT_NEAR(dash.dy, c.expected.dy, kEps) << c.what;
        EXPECT_EQ(dash.fly, c.expected.fly) << c.what;
    }
}

// ---------------------------------------------------------------- knock-backs

struct MoveCase {
    const char* what;
    Stage stage;
    int facing;
    Point at;
    DefendStep step;
    Move expected;
};

// Shared by the two table tests. Each message carries the row's label, since a failure is reported
// from this loop and not from the row.
void ExpectMoves(std::span<const MoveCase> cases) {
    for (const MoveCase& c : cases) {
        const Move move = BlowMove(c.stage, c.facing, c.at, c.step);
        EXPECT_NEAR(move.dx, c.expected.dx, kEps) << c.what;
        EXPECT_NEAR(move.dy, c.expected.dy, kEps) << c.what;
        EXPECT_EQ(move.rule, c.expected.rule) << c.what;
    }
}

// Builds a step with just the fields that move a fighter, leaving the rest at their defaults. Air
// is the distance for a diagonal fall; narrowGround replaces ground on a narrow stage, and 0 means
// ground serves both. The initialisers must keep the order in which DefendStep declares its
// fields.
DefendStep Motioned(Motion motion, float ground, float air = 0, float narrowGround = 0) {
    return {.motion = motion, .ground = ground, .air = air, .narrowGround = narrowGround};
}

// A blow pushes against the facing, so the margin behind is the one that counts. Facing right at
// 100, 100 - 230 = -130 is held to 65, a move of -35. A knock-down on a wide stage turns diagonal
// once the fighter is above 154: it then uses the air distance and drops a fixed 220, while at
// exactly 154 it slides.
TEST(BlowMove, ClampsAtTheMarginBehindTheFighterOnANarrowStage) {
    const DefendStep clamped230 = Motioned(Motion::ClampedKnockBack, 230);
    const DefendStep knockDown = Motioned(Motion::KnockDown, 250, 430);
    // Takes a copy of the first step, so it does not depend on how long the returned timetable
    // lives.
    const DefendStep fall = FallAttackTimetable(1.3f)[0];
    using enum MoveRule;
    const MoveCase cases[] = {
        {"facing right at 100: to the left margin", Narrow(), 1, {100, 200}, clamped230, {-35, 0, ClampedAtLeft}},
        {"wide stage: the full distance", Wide(), 1, {100, 200}, clamped230, {-230, 0, Plain}},
        {"facing left at W-200: to the right margin", Narrow(), -1, {1134, 200}, clamped230, {135, 0, ClampedAtRight}},
        {"facing left at W-200, 300 back",
         Narrow(),
         -1,
         {1134, 200},
         Motioned(Motion::ClampedKnockBack, 300),
         {135, 0, ClampedAtRight}},
        {"facing right near the right edge: not clamped", Narrow(), 1, {1200, 200}, clamped230, {-230, 0, Plain}},
        {"open ground", Narrow(), -1, {600, 200}, clamped230, {230, 0, Plain}},
        {"knock-down low on a wide stage slides", Wide(), 1, {600, 100}, knockDown, {-250, 0, Plain}},
        {"knock-down high on a wide stage falls", Wide(), 1, {600, 250}, knockDown, {-430, -220, Diagonal}},
        {"knock-down high on a narrow stage slides", Narrow(), 1, {600, 250}, knockDown, {-250, 0, Plain}},
        {"knock-down on the fall line slides", Wide(), 1, {600, 154}, knockDown, {-250, 0, Plain}},
        {"knock-down clamps on a narrow stage", Narrow(), 1, {200, 100}, knockDown, {-135, 0, ClampedAtLeft}},
        {"bystander facing right at 300: to 65", Narrow(), 1, {300, 100}, fall, {-235, 0, ClampedAtLeft}},
        {"bystander on a wide stage: the full 460", Wide(), 1, {300, 100}, fall, {-460, 0, Plain}},
        {"bystander high on a wide stage falls", Wide(), -1, {300, 400}, fall, {460, -220, Diagonal}},
        {"narrow ground distance",
         Narrow(),
         -1,
         {600, 100},
         Motioned(Motion::KnockDown, 260, 460, 290),
         {290, 0, Plain}},
        {"wide ground distance", Wide(), -1, {600, 100}, Motioned(Motion::KnockDown, 260, 460, 290), {260, 0, Plain}},
    };
    ExpectMoves(cases);
}

// Near an edge, the edge knock-back drives the fighter to that edge's margin whichever way it
// faces: from 1200 facing right it moves +69 to 1269, not back by 230. Slides, plain knock-backs
// and launches stop 40 from the screen edge instead, so 1200 + 230 becomes 1294, a move of 94.
// Only the slide reports that stop as clamped; the other two stay Plain.
TEST(BlowMove, ScreenEdgeRulesIgnoreTheFacingButStayInsideThePlayArea) {
    const DefendStep edge = Motioned(Motion::EdgeKnockBack, 230);
    const DefendStep slide = Motioned(Motion::EdgeSlide, 230);
    const DefendStep plain = Motioned(Motion::PlainKnockBack, 230);
    const DefendStep launch = Motioned(Motion::Launch, 230, 430);
    using enum MoveRule;
    const MoveCase cases[] = {
        {"edge knock-back near the right edge facing right", Narrow(), 1, {1200, 0}, edge, {69, 0, ClampedAtRight}},
        {"edge knock-back near the left edge facing left", Narrow(), -1, {100, 0}, edge, {-35, 0, ClampedAtLeft}},
        {"edge knock-back in the open", Narrow(), 1, {600, 0}, edge, {-230, 0, Plain}},
        {"edge knock-back on a wide stage", Wide(), 1, {1200, 0}, edge, {-230, 0, Plain}},
        {"slide at 1200 facing left: stops 40 from W", Narrow(), -1, {1200, 0}, slide, {94, 0, ClampedAtRight}},
        {"slide at 600 facing left", Narrow(), -1, {600, 0}, slide, {230, 0, Plain}},
        {"slide at 100 facing right: stops at 40", Narrow(), 1, {100, 0}, slide, {-60, 0, ClampedAtLeft}},
        {"slide on a wide stage", Wide(), -1, {1200, 0}, slide, {230, 0, Plain}},
        {"plain knock-back stops 40 from the edge", Narrow(), -1, {1200, 0}, plain, {94, 0, Plain}},
        {"plain knock-back in the open", Narrow(), -1, {600, 0}, plain, {230, 0, Plain}},
        {"launch high on a wide stage", Wide(), 1, {600, 400}, launch, {-430, -220, Diagonal}},
        {"launch high on a narrow stage stops at 40", Narrow(), 1, {100, 400}, launch, {-60, 0, Plain}},
        {"double screen scales", NarrowDouble(), -1, {1000, 0}, plain, {460, 0, Plain}},
    };
    ExpectMoves(cases);
}

// The height that separates sliding from falling is measured from originY. Raising the origin by
// 100 moves the line from 154 to between 250 and 255, in keeping with 154 + 100 = 254.
TEST(BlowMove, FallLineFollowsTheVisibleOrigin) {
    const Stage shifted{.originY = 100.0f, .wide = true};
    const DefendStep knockDown = Motioned(Motion::KnockDown, 250, 430);
    EXPECT_EQ(BlowMove(shifted, 1, {600, 250}, knockDown).rule, MoveRule::Plain);
    EXPECT_EQ(BlowMove(shifted, 1, {600, 255}, knockDown).rule, MoveRule::Diagonal);
}

// The moves have zero distance because the decision should rest on the stage, the landing rule and
// the move's rule. Never is tried with a diagonal fall and Always with a clamped move, the cases
// most likely to override them.
TEST(BlowLands, ByTheLandingRuleOfTheBlow) {
    const Move clamped{0, 0, MoveRule::ClampedAtLeft};
    const Move plain{0, 0, MoveRule::Plain};
    const Move diagonal{0, 0, MoveRule::Diagonal};
    struct Case {
        Landing landing;
        Stage stage;
        Move move;
        bool lands;
    } cases[] = {
        {Landing::Never, Wide(), diagonal, false},          {Landing::Always, Narrow(), clamped, true},
        {Landing::UnlessClamped, Narrow(), clamped, false}, {Landing::UnlessClamped, Narrow(), plain, true},
        {Landing::UnlessClamped, Wide(), diagonal, true},   {Landing::WideStageOnly, Wide(), plain, true},
        {Landing::WideStageOnly, Narrow(), plain, false},   {Landing::DiagonalOnly, Wide(), plain, false},
        {Landing::DiagonalOnly, Wide(), diagonal, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlowLands(c.stage, DefendStep{.landing = c.landing}, c.move), c.lands) << static_cast<int>(c.landing);
    }
}

// ---------------------------------------------------------------- ki ball and team geometry

TEST(BallPath, FliesAThousandUnitsForwardFromItsPlacement) {
    const Point start = BallStart(Narrow(), -1, {900, 200});
    EXPECT_NEAR(start.x, 740, kEps);
    EXPECT_NEAR(start.y, 240, kEps);
    EXPECT_NEAR(BallEnd(Narrow(), -1, start).x, -260, kEps);
    EXPECT_NEAR(BallEnd(NarrowDouble(), 1, {100, 50}).x, 2100, kEps);
}

// The draw picks the six strikes, and the flags decide whether a finisher follows. In draws 1 and
// 2 one flag is set against the other two, so reading the wrong one would change the result. The
// ki ball finisher also swaps the last strike, DaXuong, for OneZant; the two effects leave the
// strikes alone.
TEST(TeamAttackStrikes, StrikeSetAndFinisherByDrawAndFlags) {
    using enum Anim;
    struct Case {
        int draw;
        bool f1, f2, f3;
        std::array<Anim, 6> strikes;
        Finisher finisher;
    } cases[] = {
        {0, false, false, false, {DamNgang1, DamNgang2, DamLen2, DamLen1, DamNgang1, DamNgang2}, Finisher::None},
        {0, true, true, true, {DamNgang1, DamNgang2, DamLen2, DamLen1, DamNgang1, DamNgang2}, Finisher::Effect1},
        {1, true, false, true, {DaNgang3, DaLen, DaNgang2, DaNgang1, DaNgang2, DaXuong}, Finisher::None},
        {1, false, true, false, {DaNgang3, DaLen, DaNgang2, DaNgang1, DaNgang2, DaXuong}, Finisher::Effect2},
        {2, true, true, false, {DamLen2, DaNgang3, DamLen1, DaNgang1, DamNgang1, DaXuong}, Finisher::None},
        {2, false, false, true, {DamLen2, DaNgang3, DamLen1, DaNgang1, DamNgang1, OneZant}, Finisher::KiBall},
    };
    for (const Case& c : cases) {
        const TeamStrikes set = TeamAttackStrikes(c.draw, c.f1, c.f2, c.f3);
        EXPECT_EQ(set.strikes, c.strikes) << "draw " << c.draw;
        EXPECT_EQ(set.finisher, c.finisher) << "draw " << c.draw;
    }
}

// The strike point lies 140 behind the given position: 1000 - 140 = 860. Finisher starts are
// measured from that strike point, 50 or 100 forward, but their ends from the original position,
// 200 or 0 forward. Passing the same point to both would shift the effect by 140.
TEST(TeamGeometry, OffsetsFollowTheFacing) {
    const Stage stage = Narrow();
    const Point q = TeamStrikePoint(stage, 1, {1000, 200});
    EXPECT_NEAR(q.x, 860, kEps);
    EXPECT_NEAR(q.y, 200, kEps);
    const Point start = FinisherStart(stage, 1, q, Finisher::Effect1);
    const Point end = FinisherEnd(stage, 1, {1000, 200}, Finisher::Effect1);
    EXPECT_NEAR(start.x, 910, kEps);
    EXPECT_NEAR(start.y, 220, kEps);
    EXPECT_NEAR(end.x, 1200, kEps);
    EXPECT_NEAR(end.y, 220, kEps);
    EXPECT_NEAR(FinisherStart(stage, 1, q, Finisher::Effect2).x, 960, kEps);
    EXPECT_NEAR(FinisherEnd(stage, 1, {1000, 200}, Finisher::Effect2).x, 1000, kEps);

    // An enemy facing left mirrors every forward offset.
    const Point mirrored = TeamStrikePoint(stage, -1, {300, 200});
    // Behind a fighter facing left is to the right, so the offset is added: 300 + 140 = 440.
    EXPECT_NEAR(mirrored.x, 440, kEps);
    // From the mirrored strike point, forward means a smaller x: the ball starts at 440 - 120 =
    // 320 and ends 500 further on at -180, half the flight of the ordinary ki ball.
    const Point ball = TeamBallStart(stage, -1, mirrored);
    EXPECT_NEAR(ball.x, 320, kEps);
    EXPECT_NEAR(ball.y, 240, kEps);
    EXPECT_NEAR(TeamBallEnd(stage, -1, ball).x, -180, kEps);
    // Also measured from the strike point, 200 forward and 30 up: 440 - 200 = 240. Heights do not
    // depend on the facing.
    const Point boom = TeamExplosionPoint(stage, -1, mirrored);
    EXPECT_NEAR(boom.x, 240, kEps);
    EXPECT_NEAR(boom.y, 230, kEps);
}

}  // namespace
