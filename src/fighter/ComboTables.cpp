/*
 * Holds the timings of the melee fight and the pure functions that turn them into positions and
 * offsets. The attacker's and the defender's timetables are picked by the same two arguments, so
 * both halves need the same combo and variant or their instants no longer match. For a blow,
 * BlowMove picks a knock-back rule from the step's motion and bounds the offset, and BlowLands
 * then reads the rule that move carries. The blink, dash, ball and team functions scale design
 * units through Stage. No state is kept between calls: the tables are constants and a result
 * depends on the arguments alone.
 */
#include "fighter/ComboTables.h"

#include <algorithm>
#include <cmath>

namespace melee {

// ---------------------------------------------------------------- geometry

float Stage::KeepInside(float x, float dx) const {
    if (wide) return dx;
    // The sum is clamped as a position and x is taken off again, so the result is still an offset.
    // On a narrow stage 1334 points wide, x = 100 with dx = -230 aims at -130, stops at 40 and
    // gives -60. A fighter already outside is brought back even when dx is 0: x = 20 gives +20.
    const float margin = ux(kPlayAreaMargin);
    return std::clamp(x + dx, margin, width - margin) - x;
}

// facing is a plain factor here, so it has to be 1 or -1; another value would scale the distance.
// Negative units step backwards, as TeamStrikePoint does. No edge limit is applied, so the result
// may lie off the screen.
Point Forward(const Stage& stage, int facing, Point from, float units, float upUnits) {
    return {from.x + stage.ux(units) * static_cast<float>(facing), from.y + stage.uy(upUnits)};
}

namespace {

// A fighter that reached a margin by an earlier clamp stands on it up to the
// rounding of the moves that took it there.
bool OnMargin(float x, float margin, const Stage& stage) {
    return std::fabs(x - margin) <= stage.ux(0.001f);
}

Move MoveTo(float x, float targetX, MoveRule rule) {
    return {targetX - x, 0.0f, rule};
}

}  // namespace

// Returns an absolute x, unlike the knock-back functions, which return offsets.
float BlinkX(const Stage& stage, int facing, float ownX, float targetX, const Blink& blink) {
    const float anchor = blink.anchor == Anchor::Target ? targetX : ownX;
    const float reach = stage.ux(blink.distance);
    if (!stage.wide) {
        // With width 1334 the right margin is at 1269, so a blink of 350 past a target at x = 1000
        // would reach 1350 and is put on 1269 instead.
        if (facing > 0 && anchor + reach >= stage.rightMargin()) return stage.rightMargin();
        if (facing < 0 && anchor - reach <= stage.leftMargin()) return stage.leftMargin();
    }
    float distance = blink.distance;
    // The shorter distance counts only when the full distance was not stopped above, since that
    // test reads blink.distance. A fighter on the left margin at x = 65, facing right with {Own,
    // 250, 150}, lands on 215 rather than 315. Both margins are checked whatever the facing, and
    // on wide stages too.
    if (blink.marginDistance > 0.0f &&
        (OnMargin(ownX, stage.rightMargin(), stage) || OnMargin(ownX, stage.leftMargin(), stage))) {
        distance = blink.marginDistance;
    }
    return anchor + stage.ux(distance) * static_cast<float>(facing);
}

Dash DashBlink(const Stage& stage, int facing, Point own, Point p) {
    const float reach = stage.ux(150.0f);
    if (!stage.wide) {
        // The test is against the screen edge but the landing place is 50 units inside it. With
        // width 1334, p.x = 1200 gives 1350, past the edge, so the fighter reappears at 1284. Own
        // x is subtracted because Dash holds an offset.
        if (facing > 0 && p.x + reach >= stage.width) return {stage.width - stage.ux(50.0f) - own.x, 0.0f};
        if (facing < 0 && p.x - reach <= 0.0f) return {stage.ux(50.0f) - own.x, 0.0f};
    }
    const float dx = p.x + reach * static_cast<float>(facing) - own.x;
    // Larger y is higher up. The vertical step is a fixed 220 units towards p's side, not the real
    // height difference, and equal heights leave both dy and the flying state alone.
    if (stage.wide && own.y > p.y) return {dx, -stage.uy(220.0f), FlyChange::Land};
    if (stage.wide && own.y < p.y) return {dx, stage.uy(220.0f), FlyChange::TakeOff};
    return {dx, 0.0f};
}

// Back is against the facing, so a fighter facing left is tested at the right margin and the other
// way round. Facing right at x = 200 with d = 230 on a 1334-wide narrow stage, it would reach -30,
// so it stops at 65 with dx = -135. One already between the edge and the margin gets a small
// forward offset onto the margin.
Move ClampedKnockBack(const Stage& stage, int facing, float x, float d) {
    const float reach = stage.ux(d);
    if (!stage.wide) {
        if (facing < 0 && x + reach >= stage.rightMargin())
            return MoveTo(x, stage.rightMargin(), MoveRule::ClampedAtRight);
        if (facing > 0 && x - reach <= stage.leftMargin())
            return MoveTo(x, stage.leftMargin(), MoveRule::ClampedAtLeft);
    }
    return PlainKnockBack(stage, facing, d);
}

// The edge tests ignore facing, so the move can go forwards: facing right at x = 1200 with d = 230
// and width 1334, the reach of 1430 passes the edge and dx is +69, to 1269. The right edge is
// tested first and wins if both are in reach.
Move EdgeKnockBack(const Stage& stage, int facing, float x, float d) {
    const float reach = stage.ux(d);
    if (!stage.wide) {
        if (x + reach >= stage.width) return MoveTo(x, stage.rightMargin(), MoveRule::ClampedAtRight);
        if (x - reach <= 0.0f) return MoveTo(x, stage.leftMargin(), MoveRule::ClampedAtLeft);
    }
    return PlainKnockBack(stage, facing, d);
}

Move PlainKnockBack(const Stage& stage, int facing, float d) {
    return {-stage.ux(d) * static_cast<float>(facing), 0.0f, MoveRule::Plain};
}

// Only the length changes near an edge; the direction stays backwards. With width 1334 and x =
// 1200, the length is 134: facing left the fighter slides right to the very edge, facing right it
// slides left to 1066. BlowMove's later bound then holds the first case at 1294.
Move EdgeSlide(const Stage& stage, int facing, float x, float d) {
    const float reach = stage.ux(d);
    const float f = static_cast<float>(facing);
    if (!stage.wide) {
        if (x + reach >= stage.width) return {-(stage.width - x) * f, 0.0f, MoveRule::ClampedAtRight};
        if (x - reach <= 0.0f) return {-x * f, 0.0f, MoveRule::ClampedAtLeft};
    }
    return PlainKnockBack(stage, facing, d);
}

Move KnockDownMove(const Stage& stage, int facing, Point at, float ground, float air, bool clampGround) {
    // At the design height of 768 with originY 0 the fall line is 384 - 230 = 154, so a fighter at
    // y = 200 on a wide stage falls diagonally. That branch uses air and ignores both ground and
    // clampGround.
    if (stage.wide && at.y > stage.fallLine()) {
        return {-stage.ux(air) * static_cast<float>(facing), -stage.uy(220.0f), MoveRule::Diagonal};
    }
    return clampGround ? ClampedKnockBack(stage, facing, at.x, ground) : PlainKnockBack(stage, facing, ground);
}

// ---------------------------------------------------------------- animations

float AnimLength(Anim anim) {
    // Both StepLength functions build on these values, and FallAttackTimetable places its end row
    // with one. The at values in the tables are written out by hand, so a longer animation eats
    // into the gap before the next row instead of moving it.
    switch (anim) {
        case Anim::None:
            return 0.0f;
        case Anim::OneZant:
            return 0.4f;
        case Anim::Run:
            return 0.28f;
        case Anim::Idle:
            return 0.6f;
        case Anim::Hurt:
            return 0.2f;
        case Anim::Vang:
            return 0.1f;
        case Anim::KnockDown:
            return 0.42f;
        case Anim::GetUp:
            return 0.39f;
        default:
            return 0.2f;  // the strikes: two frames of 0.1 s
    }
}

// ---------------------------------------------------------------- attacker

float StepLength(const AttackStep& step) {
    // Only the body animation or body fade counts. Glide time, overlay fade and flash hold run
    // beside it and have to fit into the gaps between rows.
    switch (step.kind) {
        case AttackKind::Play:
            return step.closing ? 0.0f : AnimLength(step.anim);
        case AttackKind::Vanish:
        case AttackKind::Blink:
        case AttackKind::Shift:
            return step.bodyFade;
    }
    return 0.0f;
}

namespace {

// Fields not named in these builders keep the defaults of AttackStep, so changing a default in the
// struct changes the rows that leave it out.
constexpr AttackStep Strike(float at, Anim anim) {
    return {.at = at, .anim = anim};
}
// The step lasts as long as the Run animation, 0.28 s, whatever the glide time. In the first
// timetable of combo one it starts at 0.60 and ends at 0.88, exactly when the next strike begins.
constexpr AttackStep RunGlide(float at, Glide glide) {
    return {.at = at, .anim = Anim::Run, .glide = glide};
}
constexpr AttackStep Closing(float at) {
    return {.at = at, .anim = Anim::Idle, .closing = true};
}
constexpr AttackStep Vanish(float at, float bodyFade, float overlayFade = 0.05f) {
    return {.at = at, .kind = AttackKind::Vanish, .bodyFade = bodyFade, .overlayFade = overlayFade};
}
// The body fade-in is fixed at 0.1 s, and in the tables the row after a blink starts 0.1 s later,
// so the fighter is fully visible when it strikes. Rows that need another overlay fade or flash
// hold are written out in full.
constexpr AttackStep BlinkStep(float at, Anchor anchor, float distance, float marginDistance = 0.0f) {
    return {.at = at, .kind = AttackKind::Blink, .bodyFade = 0.1f, .blink = {anchor, distance, marginDistance}};
}
constexpr AttackStep WithBall(AttackStep step) {
    step.placeBall = true;
    return step;
}

using enum Anim;
using enum Anchor;

// The timetables keep one line per row or per vanish-and-blink pair.
// clang-format off
constexpr AttackStep kCombo1A[] = {
    Strike(0.00f, DaXuong),
    Vanish(0.20f, 0.1f, 0.1f),
    {.at = 0.30f, .kind = AttackKind::Blink, .bodyFade = 0.1f, .overlayFade = 0.1f, .flashHold = 0.15f,
     .blink = {Target, 350.0f}},
    Strike(0.40f, DaLen),
    RunGlide(0.60f, {230.0f, 0.2f}),
    Strike(0.88f, DamXuong),
    Closing(1.33f),
};

constexpr AttackStep kCombo1B[] = {
    Strike(0.00f, DaXuong),
    RunGlide(0.25f, {195.0f, 0.15f, true}),
    Strike(0.53f, DaLen),
    {.at = 0.73f, .anim = DamXuong, .glide = {200.0f, 0.15f}},
    Closing(1.18f),
};

// The vanish at 0.80 fades for 0.05 s and leaves 0.05 s unseen before the blink at 0.90, whose
// fade-in ends at the strike at 1.00. The five strikes here answer the five blows of kDefCombo2A,
// so moving a row in one table calls for a look at the other.
constexpr AttackStep kCombo2A[] = {
    Strike(0.00f, DamNgang1), Strike(0.30f, DamNgang2), Strike(0.60f, DaNgang1),
    Vanish(0.80f, 0.05f),     BlinkStep(0.90f, Target, 150.0f),
    Strike(1.00f, DamLen1),
    Vanish(1.20f, 0.05f),     BlinkStep(1.30f, Target, 150.0f),
    Strike(1.40f, DamXuong),
    Closing(1.85f),
};

constexpr AttackStep kCombo2B[] = {
    Strike(0.00f, DaNgang1), Strike(0.30f, DamLen2),
    Vanish(0.60f, 0.05f),    BlinkStep(0.70f, Target, 150.0f),
    Strike(0.80f, DamXuong),
    Vanish(1.00f, 0.05f),    BlinkStep(1.10f, Target, 150.0f),
    Strike(1.20f, DaNgang2),
    Vanish(1.40f, 0.05f),    BlinkStep(1.50f, Target, 150.0f),
    Strike(1.60f, DaXuong),
    Closing(2.05f),
};

constexpr AttackStep kCombo3A[] = {
    Strike(0.00f, DamNgang1), Strike(0.30f, DamXuong),
    Vanish(0.60f, 0.1f),      BlinkStep(0.70f, Target, 370.0f),
    Strike(0.80f, DaNgang2),
    RunGlide(1.05f, {240.0f, 0.15f}),
    Strike(1.33f, DamXuong),
    Vanish(1.53f, 0.05f),     BlinkStep(1.63f, Own, 370.0f),
    Strike(1.73f, DaNgang1),  Strike(2.03f, DaNgang2),
    Closing(2.48f),
};

constexpr AttackStep kCombo3B[] = {
    Strike(0.00f, DaNgang2),
    Vanish(0.25f, 0.05f),     BlinkStep(0.35f, Target, 370.0f),
    Strike(0.45f, DamNgang1), Strike(0.75f, DamNgang2), Strike(1.05f, DaNgang1),
    Vanish(1.25f, 0.05f),     BlinkStep(1.35f, Own, 370.0f),
    Strike(1.45f, DaNgang2),
    Vanish(1.75f, 0.05f),     BlinkStep(1.85f, Own, 410.0f),
    Strike(1.95f, DaXuong),
    Closing(2.40f),
};

// The blast at 2.50 is the reference for the defender: its explosion row stands 0.75 s later, at
// 3.25. The ball has to be placed by the blink before the blast step.
constexpr AttackStep kSpecialA[] = {
    Strike(0.00f, DamNgang1), Strike(0.30f, DamNgang2), Strike(0.60f, DamLen2), Strike(0.90f, DaLen),
    Vanish(1.10f, 0.1f),      BlinkStep(1.20f, Target, 350.0f),
    Strike(1.30f, DaNgang1),  Strike(1.60f, DaNgang2),
    Vanish(1.90f, 0.1f),      BlinkStep(2.00f, Own, 410.0f),
    Strike(2.10f, DamXuong),
    Vanish(2.30f, 0.1f),      WithBall(BlinkStep(2.40f, Own, 490.0f)),
    {.at = 2.50f, .anim = OneZant, .blast = true},
    Closing(4.70f),
};

// The two blinks with a fourth argument go a shorter way when the fighter starts from a margin.
// The Shift row sets no blink, as its distance is kShiftUnits; it places the ball ahead of the
// blast at 2.70, which the defender's explosion at 3.45 follows by the same 0.75 s.
constexpr AttackStep kSpecialB[] = {
    Strike(0.00f, DaNgang1),
    Vanish(0.20f, 0.1f),     BlinkStep(0.30f, Target, 150.0f),
    Strike(0.40f, DamXuong),
    Vanish(0.60f, 0.1f),     BlinkStep(0.70f, Own, 250.0f, 150.0f),
    Strike(0.80f, DaNgang2),
    Vanish(1.00f, 0.1f),     BlinkStep(1.10f, Own, 270.0f),
    Strike(1.20f, DaLen),
    Vanish(1.40f, 0.1f),     BlinkStep(1.50f, Own, 490.0f, 350.0f),
    Strike(1.60f, DaNgang1), Strike(1.90f, DaNgang2),
    Vanish(2.10f, 0.1f),     BlinkStep(2.20f, Own, 490.0f),
    Strike(2.30f, DamXuong),
    Vanish(2.50f, 0.1f),
    {.at = 2.60f, .kind = AttackKind::Shift, .bodyFade = 0.1f, .placeBall = true},
    {.at = 2.70f, .anim = OneZant, .blast = true},
    Closing(4.90f),
};
// clang-format on

template <class Step, size_t A, size_t B>
std::span<const Step> Pick(int variant, const Step (&first)[A], const Step (&second)[B]) {
    // The two arrays may differ in length, which is why each has its own size parameter. The
    // returned span points into constants of static storage, so callers may keep it.
    if (VariantIndex(variant) == 0) return first;
    return second;
}

}  // namespace

std::span<const AttackStep> AttackTimetable(Combo combo, int variant) {
    switch (combo) {
        case Combo::One:
            return Pick(variant, kCombo1A, kCombo1B);
        case Combo::Two:
            return Pick(variant, kCombo2A, kCombo2B);
        case Combo::Three:
            return Pick(variant, kCombo3A, kCombo3B);
        case Combo::Special:
            return Pick(variant, kSpecialA, kSpecialB);
    }
    // A Combo value outside the four enumerators, such as one cast from an integer, ends here with
    // an empty span, so callers have to cope with having no rows.
    return {};
}

// The ball starts 160 units ahead of the body and 40 above it, then flies level for 1000. From a
// body at x = 300 facing right on a 1334-wide stage that is 460 to 1460, past the screen edge,
// since neither point is bounded.
Point BallStart(const Stage& stage, int facing, Point body) {
    return Forward(stage, facing, body, 160.0f, 40.0f);
}
Point BallEnd(const Stage& stage, int facing, Point ballStart) {
    return Forward(stage, facing, ballStart, 1000.0f);
}

// ---------------------------------------------------------------- defender

float StepLength(const DefendStep& step) {
    // The time of the knock-back is not counted, only the pose. A blow with pose None therefore
    // counts as 0 even though its move still takes step.time.
    return step.kind == DefendKind::Blow ? AnimLength(step.pose) : 0.0f;
}

namespace {

constexpr DefendStep Blow(float at, Anim pose) {
    return {.at = at, .pose = pose};
}
// In the tables this row stands at the last blow plus the 0.42 s knock-down pose plus a short
// rest, mostly 0.25 s: 1.5 + 0.42 + 0.25 = 2.17 in kDefCombo2A.
constexpr DefendStep End(float at) {
    return {.at = at, .kind = DefendKind::End};
}
// These modifiers take a copy and return it changed, so they can be nested inside constant tables.
// Passing false keeps the turn but drops the small push.
constexpr DefendStep Turned(DefendStep step, bool push = true) {
    step.turn = true;
    step.push = push;
    return step;
}
// Moving and Falling both overwrite motion and ground, so a row uses one or the other. In the
// tables each move's time ends before the next blow, which lets that blow measure from a settled
// position.
constexpr DefendStep Moving(DefendStep step, Motion motion, float ground, float time = 0.25f) {
    step.motion = motion;
    step.ground = ground;
    step.time = time;
    return step;
}
// Leaves time at its default of 0.25 s, shorter than the 0.42 s knock-down pose, so the fighter
// stops moving before the pose ends.
constexpr DefendStep Falling(DefendStep step, float ground, float air, Landing landing) {
    step.motion = Motion::KnockDown;
    step.ground = ground;
    step.air = air;
    step.landing = landing;
    return step;
}
constexpr DefendStep SparkFirst(DefendStep step) {
    step.sparkFirst = true;
    return step;
}
constexpr DefendStep WithText(DefendStep step) {
    step.hitText = true;
    return step;
}
// The special combo's last blow: ten ordinary hits, no spark, an explosion
// sound and a launch that is never clamped.
constexpr DefendStep FinalBlow(float at, bool turn) {
    return {.at = at,
            .pose = KnockDown,
            .turn = turn,
            .spark = false,
            .damageScale = 10.0f,
            .motion = Motion::Launch,
            .ground = 230.0f,
            .air = 430.0f,
            .landing = Landing::Always,
            .explosionSound = true};
}
constexpr DefendStep Explosion(float at) {
    return {.at = at, .kind = DefendKind::Explosion};
}

// clang-format off
constexpr DefendStep kDefCombo1A[] = {
    WithText(Moving(Blow(0.1f, Vang), Motion::ClampedKnockBack, 230.0f)),
    WithText(Turned(Moving(Blow(0.525f, None), Motion::ClampedKnockBack, 230.0f), false)),
    WithText(Falling(Blow(0.875f, KnockDown), 250.0f, 430.0f, Landing::Always)),
    End(1.545f),
};

constexpr DefendStep kDefCombo1B[] = {
    WithText(Moving(Blow(0.15f, Vang), Motion::ClampedKnockBack, 230.0f)),
    WithText(Moving(Blow(0.5f, None), Motion::ClampedKnockBack, 230.0f)),
    WithText(Falling(Blow(0.85f, KnockDown), 230.0f, 440.0f, Landing::Always)),
    End(1.52f),
};

constexpr DefendStep kDefCombo2A[] = {
    Blow(0.0f, Hurt),
    Blow(0.3f, Hurt),
    Blow(0.6f, Hurt),
    Turned(Blow(1.05f, Hurt)),
    Turned(Falling(Blow(1.5f, KnockDown), 230.0f, 430.0f, Landing::Always), false),
    End(2.17f),
};

constexpr DefendStep kDefCombo2B[] = {
    Blow(0.0f, Hurt),
    Blow(0.3f, Hurt),
    Turned(Blow(0.75f, Hurt)),
    Turned(Blow(1.2f, Hurt)),
    Turned(Falling(Blow(1.65f, KnockDown), 230.0f, 430.0f, Landing::Always), false),
    End(2.32f),
};

// The last blow uses UnlessClamped: facing right at x = 300 on a 1334-wide narrow stage, 270 units
// back reaches 30, inside the margin, so the move is clamped and an airborne fighter is not
// brought down.
constexpr DefendStep kDefCombo3A[] = {
    Blow(0.0f, Hurt),
    Blow(0.3f, Hurt),
    Moving(Blow(0.6f, Vang), Motion::ClampedKnockBack, 250.0f),
    Turned(Moving(Blow(0.95f, Vang), Motion::ClampedKnockBack, 240.0f, 0.28f)),
    Moving(Blow(1.33f, Vang), Motion::ClampedKnockBack, 240.0f),
    Turned(Blow(1.73f, Hurt)),
    Falling(Blow(2.13f, KnockDown), 270.0f, 470.0f, Landing::UnlessClamped),
    End(2.8f),
};

constexpr DefendStep kDefCombo3B[] = {
    Moving(Blow(0.05f, Vang), Motion::EdgeKnockBack, 230.0f),
    SparkFirst(Turned(Blow(0.45f, Hurt))),
    Blow(0.85f, Hurt),
    Moving(Blow(1.25f, Vang), Motion::ClampedKnockBack, 240.0f),
    SparkFirst(Turned(Moving(Blow(1.6f, Vang), Motion::ClampedKnockBack, 230.0f))),
    [] {
        // On a wide stage a knock-down move with landing; on a narrow one a
        // longer clamped slide that leaves the flag alone.
        DefendStep step = Turned(Falling(Blow(1.95f, KnockDown), 260.0f, 460.0f, Landing::WideStageOnly), false);
        // No builder sets narrowGround, hence the lambda, which is still evaluated at compile
        // time. On a narrow stage 290 replaces the 260 given to Falling.
        step.narrowGround = 290.0f;
        return step;
    }(),
    End(2.67f),
};

// The plain knock-backs here ignore the margins, so on a narrow stage only the bound in BlowMove
// holds the fighter on the screen.
constexpr DefendStep kDefSpecialA[] = {
    SparkFirst(Blow(0.05f, Hurt)),
    SparkFirst(Blow(0.45f, Hurt)),
    SparkFirst(Blow(0.85f, Hurt)),
    SparkFirst(Moving(Blow(1.10f, Vang), Motion::PlainKnockBack, 230.0f, 0.2f)),
    SparkFirst(Turned(Blow(1.40f, Hurt), false)),
    SparkFirst(Moving(Blow(1.80f, Vang), Motion::PlainKnockBack, 240.0f, 0.2f)),
    SparkFirst(Turned(Moving(Blow(2.15f, Vang), Motion::PlainKnockBack, 230.0f, 0.2f), false)),
    Explosion(3.25f),
    FinalBlow(3.70f, true),
    End(4.37f),
};

constexpr DefendStep kDefSpecialB[] = {
    SparkFirst(Blow(0.05f, Hurt)),
    SparkFirst(Turned(Blow(0.45f, Hurt))),
    SparkFirst(Turned(Blow(0.85f, Hurt))),
    SparkFirst(Turned(Moving(Blow(1.25f, Vang), Motion::PlainKnockBack, 230.0f, 0.2f), false)),
    SparkFirst(Turned(Blow(1.60f, Hurt), false)),
    SparkFirst(Moving(Blow(2.00f, Vang), Motion::EdgeSlide, 230.0f, 0.2f)),
    SparkFirst(Turned(Moving(Blow(2.35f, Vang), Motion::PlainKnockBack, 300.0f, 0.25f), false)),
    Explosion(3.45f),
    FinalBlow(3.95f, false),
    End(4.62f),
};
// clang-format on

}  // namespace

std::span<const DefendStep> DefendTimetable(Combo combo, int variant) {
    switch (combo) {
        case Combo::One:
            return Pick(variant, kDefCombo1A, kDefCombo1B);
        case Combo::Two:
            return Pick(variant, kDefCombo2A, kDefCombo2B);
        case Combo::Three:
            return Pick(variant, kDefCombo3A, kDefCombo3B);
        case Combo::Special:
            return Pick(variant, kDefSpecialA, kDefSpecialB);
    }
    return {};
}

// The end row is derived rather than written out: a hold of 0.5 gives 0.1 + 0.42 + 0.5 = 1.02. The
// array is returned by value, so the caller has to keep it alive while any span over it is in use.
std::array<DefendStep, 2> FallAttackTimetable(float hold) {
    DefendStep blow = WithText(Falling(Blow(0.1f, KnockDown), 460.0f, 460.0f, Landing::DiagonalOnly));
    return {blow, End(blow.at + AnimLength(Anim::KnockDown) + hold)};
}

namespace {
// Gives the move by rule alone, before the play-area bound. Motions that never look at the edges
// can point off a narrow screen here.
Move UnboundedBlowMove(const Stage& stage, int facing, Point at, const DefendStep& step) {
    switch (step.motion) {
        case Motion::None:
            return {};
        case Motion::ClampedKnockBack:
            return ClampedKnockBack(stage, facing, at.x, step.ground);
        case Motion::EdgeKnockBack:
            return EdgeKnockBack(stage, facing, at.x, step.ground);
        case Motion::PlainKnockBack:
            return PlainKnockBack(stage, facing, step.ground);
        case Motion::EdgeSlide:
            return EdgeSlide(stage, facing, at.x, step.ground);
        case Motion::KnockDown: {
            // Zero means that no separate distance is set, so ground applies on both kinds of
            // stage.
            const float ground = !stage.wide && step.narrowGround > 0.0f ? step.narrowGround : step.ground;
            return KnockDownMove(stage, facing, at, ground, step.air, true);
        }
        // Unclamped means that the margin rule is skipped, not that the fighter may leave the
        // screen. Facing right at x = 200 on a 1334-wide narrow stage, 230 units back gives -30
        // under rule Plain; BlowMove then cuts it to 40, where a KnockDown would have stopped at
        // 65 and been marked clamped.
        case Motion::Launch:
            return KnockDownMove(stage, facing, at, step.ground, step.air, false);
    }
    return {};
}
}  // namespace

// step.turn is not read here, so facing has to be the one the fighter has when it is pushed; a
// stale facing would send it the wrong way.
Move BlowMove(const Stage& stage, int facing, Point at, const DefendStep& step) {
    Move move = UnboundedBlowMove(stage, facing, at, step);
    // Only dx is changed. The rule stays as chosen, so a Plain move shortened here still counts as
    // not clamped in BlowLands.
    move.dx = stage.KeepInside(at.x, move.dx);
    return move;
}

bool BlowLands(const Stage& stage, const DefendStep& step, const Move& move) {
    // Expects the move BlowMove returned for this same step, since two of the cases depend on its
    // rule.
    switch (step.landing) {
        case Landing::Never:
            return false;
        case Landing::Always:
            return true;
        case Landing::UnlessClamped:
            return !move.clamped();
        case Landing::WideStageOnly:
            return stage.wide;
        case Landing::DiagonalOnly:
            return move.rule == MoveRule::Diagonal;
    }
    return false;
}

// ---------------------------------------------------------------- team battle

TeamStrikes TeamAttackStrikes(int draw, bool hasFinish1, bool hasFinish2, bool hasFinish3) {
    // Each draw looks at its own flag only: draw 0 with just hasFinish3 set ends without a
    // finisher. Any draw other than 0 and 1 falls into the third run.
    switch (draw) {
        case 0:
            return {{DamNgang1, DamNgang2, DamLen2, DamLen1, DamNgang1, DamNgang2},
                    hasFinish1 ? Finisher::Effect1 : Finisher::None};
        case 1:
            return {{DaNgang3, DaLen, DaNgang2, DaNgang1, DaNgang2, DaXuong},
                    hasFinish2 ? Finisher::Effect2 : Finisher::None};
        default:
            // Here the flag changes the strikes as well: the last one becomes the blast pose for
            // the ki ball instead of a down kick.
            if (hasFinish3) return {{DamLen2, DaNgang3, DamLen1, DaNgang1, DamNgang1, OneZant}, Finisher::KiBall};
            return {{DamLen2, DaNgang3, DamLen1, DaNgang1, DamNgang1, DaXuong}, Finisher::None};
    }
}

Point TeamStrikePoint(const Stage& stage, int facing, Point target) {
    return Forward(stage, facing, target, -140.0f);
}

// Finishers other than Effect1 share the second distance. For a target at x = 700 facing right,
// the strike point is 560, so Effect1 starts at 610 and the others at 660.
Point FinisherStart(const Stage& stage, int facing, Point strikePoint, Finisher finisher) {
    return Forward(stage, facing, strikePoint, finisher == Finisher::Effect1 ? 50.0f : 100.0f, 20.0f);
}

// Measured from the target, not from the start point. With the target at 700, Effect1 passes
// through it to 900, while the others stop on it; both stay level, as start and end are raised by
// the same 20 units when attacker and target are at one height.
Point FinisherEnd(const Stage& stage, int facing, Point target, Finisher finisher) {
    return Forward(stage, facing, target, finisher == Finisher::Effect1 ? 200.0f : 0.0f, 20.0f);
}

Point TeamBallStart(const Stage& stage, int facing, Point strikePoint) {
    return Forward(stage, facing, strikePoint, 120.0f, 40.0f);
}

// Takes the result of TeamBallStart, whose 40-unit rise is already included, so the flight is
// level. From a strike point at 560 facing right, the ball goes from 680 to 1180.
Point TeamBallEnd(const Stage& stage, int facing, Point ballStart) {
    return Forward(stage, facing, ballStart, 500.0f);
}

// Measured from the attacker and not from the ball's path: an attacker at x = 560 facing right
// gives 760, well short of the flight's end at 1180.
Point TeamExplosionPoint(const Stage& stage, int facing, Point attacker) {
    return Forward(stage, facing, attacker, 200.0f, 30.0f);
}

}  // namespace melee
