#pragma once

// Timetables and position rules of the melee fight: the attacker's and the
// defender's halves of the four combos, the bystander knock-down and the
// team battle's attack run.
//
// The two halves of a combo run on two fighters and never call each other;
// they meet only because both are built from the rows below, at the instants
// the rows give (seconds from the moment the battle starts the combo). The
// sequence builders in CharacterCombat.cpp and CharacterDefence.cpp turn the
// gaps between rows into waits, so a row's instant is where its step really
// starts.
//
// Positions are engine points; distances are written in design units of the
// 1334 x 768 frame and scaled by the visible size, without the visible origin.
// No engine type is used here, so the rules can be tested by tables.

#include <array>
#include <span>

#include "common/DesignFrame.h"

namespace melee {

// ---------------------------------------------------------------- geometry

inline constexpr float kDesignWidth = ::kDesignWidth;
inline constexpr float kDesignHeight = ::kDesignHeight;
// On a narrow stage knock-backs and blinks stop this far from a screen edge.
inline constexpr float kEdgeMargin = 65.0f;
// No knock-back leaves a fighter nearer an edge of a narrow stage than this
// (the nearest any of the rules places one on purpose).
inline constexpr float kPlayAreaMargin = 40.0f;

struct Stage {
    float width = kDesignWidth;    // visible width W
    float height = kDesignHeight;  // visible height H
    float originY = 0.0f;          // visible origin's y (only the fall line reads it)
    bool wide = false;             // scrolling stage: no edge margin applies

    // n design units along x and along y, in points.
    float ux(float units) const { return units * width / kDesignWidth; }
    float uy(float units) const { return units * height / kDesignHeight; }
    float leftMargin() const { return ux(kEdgeMargin); }
    float rightMargin() const { return width - ux(kEdgeMargin); }
    // A fighter above this line falls diagonally when it is knocked down on a
    // wide stage (it is airborne, or high on the screen).
    float fallLine() const { return originY + height / 2.0f - uy(230.0f); }
    // The offset that takes a fighter at x as far as dx asks but, on a narrow
    // stage, no nearer than kPlayAreaMargin to either edge.
    float KeepInside(float x, float dx) const;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A point moved along x by the given design units in the facing direction.
Point Forward(const Stage& stage, int facing, Point from, float units, float upUnits = 0.0f);

// --- blinks (attacker) ---

enum class Anchor { Target, Own };

struct Blink {
    Anchor anchor = Anchor::Target;
    float distance = 0.0f;        // design units past the anchor
    float marginDistance = 0.0f;  // shorter distance used when standing on a margin (0: none)
};

// The x where a blink step puts the fighter. A narrow stage keeps the blink
// inside the margin on the side the fighter faces; the side behind it is not
// tested.
float BlinkX(const Stage& stage, int facing, float ownX, float targetX, const Blink& blink);

// The dash of the enemy logic: where the fighter reappears past the point p,
// and whether it lands or takes off doing so.
enum class FlyChange { Keep, Land, TakeOff };
struct Dash {
    float dx = 0.0f;
    float dy = 0.0f;
    FlyChange fly = FlyChange::Keep;
};
Dash DashBlink(const Stage& stage, int facing, Point own, Point p);

// --- knock-backs (defender) ---

enum class MoveRule {
    ClampedAtRight,  // stopped at the right margin
    ClampedAtLeft,   // stopped at the left margin
    Plain,           // the full distance back along the ground
    Diagonal,        // a fall back and down (wide stage, fighter high up)
};

struct Move {
    float dx = 0.0f;
    float dy = 0.0f;
    MoveRule rule = MoveRule::Plain;
    bool clamped() const { return rule == MoveRule::ClampedAtLeft || rule == MoveRule::ClampedAtRight; }
};

// d units back, stopped at the margin behind the fighter on a narrow stage.
Move ClampedKnockBack(const Stage& stage, int facing, float x, float d);
// d units back; on a narrow stage a fighter within d of either screen edge is
// put on that edge's margin, whichever way it faces.
Move EdgeKnockBack(const Stage& stage, int facing, float x, float d);
// d units back, never clamped.
Move PlainKnockBack(const Stage& stage, int facing, float d);
// d units back; on a narrow stage a fighter within d of a screen edge slides
// by its distance to that edge instead.
Move EdgeSlide(const Stage& stage, int facing, float x, float d);
// The knock-down blow: a diagonal fall of air units back and 220 down for a
// high fighter on a wide stage, otherwise ground units back (clamped at the
// margin when clampGround is set).
Move KnockDownMove(const Stage& stage, int facing, Point at, float ground, float air, bool clampGround);

// ---------------------------------------------------------------- animations

// The body animations the melee sequences play, with the lengths the fighter
// builds them with.
enum class Anim {
    None,
    DamNgang1,
    DamNgang2,  // straight punches
    DaNgang1,
    DaNgang2,
    DaNgang3,  // straight kicks
    DamLen1,
    DamLen2,  // upper punches
    DaLen,
    DaXuong,
    DamXuong,  // upper kick, down kick, down punch
    OneZant,   // one-hand blast pose
    Run,
    Idle,
    Hurt,
    Vang,
    KnockDown,
    GetUp,  // hit reactions
};
float AnimLength(Anim anim);

// ---------------------------------------------------------------- combos

enum class Combo { One = 1, Two = 2, Three = 3, Special = 4 };

// Any variant other than 0 plays the second timetable.
inline int VariantIndex(int variant) {
    return variant == 0 ? 0 : 1;
}

// Attacker ------------------------------------------------------------------

enum class AttackKind {
    Play,    // an animation once, with an optional glide or finishing blast beside it
    Vanish,  // body fade-out with the vanish step (overlays out, flash shown)
    Blink,   // blink step, then body fade-in
    Shift,   // special combo: a jump forward without a turn, then body fade-in
};

struct Glide {
    float units = 0.0f;  // forward distance (0: no glide)
    float time = 0.0f;
    bool pastTarget = false;  // glide to the target x + facing x units
};

struct AttackStep {
    float at = 0.0f;  // seconds from the call
    AttackKind kind = AttackKind::Play;
    Anim anim = Anim::None;     // Play
    Glide glide{};              // Play
    bool blast = false;         // Play: the finishing blast starts with it
    bool closing = false;       // Play: the closing step (idle, state back to idle)
    float bodyFade = 0.0f;      // Vanish: fade-out; Blink and Shift: fade-in after the jump
    float overlayFade = 0.05f;  // Vanish: overlays out; Blink and Shift: overlays in
    float flashHold = 0.1f;     // Blink and Shift: the flash waits this long before it fades
    Blink blink{};              // Blink
    bool placeBall = false;     // Blink and Shift: place the ki ball after the jump
};

// How long a step keeps the attacker's sequence busy (the closing step counts as 0).
float StepLength(const AttackStep& step);

std::span<const AttackStep> AttackTimetable(Combo combo, int variant);

// The forward jump of the shift step, in design units.
inline constexpr float kShiftUnits = 200.0f;

// The ki ball of the finishing blast.
Point BallStart(const Stage& stage, int facing, Point body);
Point BallEnd(const Stage& stage, int facing, Point ballStart);
inline constexpr int kBallPulses = 8;  // scale changes before the flight
inline constexpr float kBallPulseTime = 0.12f;
inline constexpr float kBallFlightTime = 0.8f;

// Defender ------------------------------------------------------------------

enum class DefendKind { Blow, Explosion, End };

enum class Motion {
    None,
    ClampedKnockBack,
    EdgeKnockBack,
    PlainKnockBack,
    EdgeSlide,
    KnockDown,  // KnockDownMove, ground part clamped (narrowGround on a narrow stage when set)
    Launch,     // KnockDownMove, ground part never clamped
};

enum class Landing {
    Never,
    Always,
    UnlessClamped,  // only when the move was not stopped at a margin
    WideStageOnly,
    DiagonalOnly,  // only when the fighter falls diagonally
};

struct DefendStep {
    float at = 0.0f;  // seconds from the call
    DefendKind kind = DefendKind::Blow;
    Anim pose = Anim::None;  // played from the blow; None: the blow takes no time
    bool turn = false;       // turn about first
    bool push = false;       // 10 units back at once
    bool spark = true;
    bool sparkFirst = false;   // spark before the HP loss and the push
    float damageScale = 1.0f;  // the blow takes this many ordinary hits
    Motion motion = Motion::None;
    float ground = 0.0f;        // design units back
    float air = 0.0f;           // KnockDown, Launch: the diagonal fall's distance back
    float narrowGround = 0.0f;  // KnockDown: ground distance on a narrow stage (0: ground)
    float time = 0.25f;         // duration of the move
    Landing landing = Landing::Never;
    bool hitText = false;
    bool explosionSound = false;  // "explosion.wav" after the hit sound
};

float StepLength(const DefendStep& step);

std::span<const DefendStep> DefendTimetable(Combo combo, int variant);

// The bystander knock-down: one blow 0.1 s after the call and the end step
// after the knock-down pose and the hold.
std::array<DefendStep, 2> FallAttackTimetable(float hold);

// The movement a blow makes, from where the fighter stands when the blow runs,
// kept inside the play area.
Move BlowMove(const Stage& stage, int facing, Point at, const DefendStep& step);
// Whether the blow brings an airborne fighter down, given the move it made.
bool BlowLands(const Stage& stage, const DefendStep& step, const Move& move);

inline constexpr float kPushUnits = 10.0f;

// ---------------------------------------------------------------- team battle

enum class Finisher { None, Effect1, Effect2, KiBall };

struct TeamStrikes {
    std::array<Anim, 6> strikes{};
    Finisher finisher = Finisher::None;
};

// The six strikes of a team attack run for the draw r (0 to 2) and the
// fighter's finisher flags.
TeamStrikes TeamAttackStrikes(int draw, bool hasFinish1, bool hasFinish2, bool hasFinish3);

inline constexpr float kTeamRunTime = 0.4f;
inline constexpr float kTeamStrikeGap = 0.15f;

// Where the attacker strikes from: 140 units in front of the target on its side.
Point TeamStrikePoint(const Stage& stage, int facing, Point target);
// Where the finisher effect starts and where it moves to.
Point FinisherStart(const Stage& stage, int facing, Point strikePoint, Finisher finisher);
Point FinisherEnd(const Stage& stage, int facing, Point target, Finisher finisher);
// The team ki ball: its start, the end of its flight, and where it explodes
// relative to the attacker.
Point TeamBallStart(const Stage& stage, int facing, Point strikePoint);
Point TeamBallEnd(const Stage& stage, int facing, Point ballStart);
Point TeamExplosionPoint(const Stage& stage, int facing, Point attacker);

}  // namespace melee
