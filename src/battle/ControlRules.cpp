/*
 * Turns touch positions, angles and plain battle facts into the answers the controls act on,
 * keeping no state between calls. A finger goes through ReadPad for its angle and distance, and
 * that angle through SteerByAngle for facing, move state and steps. The button functions take
 * flags and bar values and return a choice, leaving the caller to carry it out. Combo timing takes
 * two steps: RoomAhead tests the edge distance from ComboRoomNeeded, and its answer picks the
 * timetable in ComboPlanFor.
 */
#include "battle/ControlRules.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleModes.h"
#include "common/SettingsKeys.h"

namespace battle {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kLastSteeringState = 9;
constexpr int kStateHurt = 21;

// State numbers of the fighter's moves.
constexpr int kMoveLeft = 2, kMoveLeftUp = 3, kMoveLeftDown = 4, kMoveRight = 5, kMoveRightUp = 6, kMoveRightDown = 7,
              kMoveUp = 8, kMoveDown = 9;

// The centre angle of the 22.5-degree part of a diagonal sector, from the
// angle's distance to the horizontal (0..90).
float DiagonalPart(float fromHorizontal) {
    // The cuts lie midway between the centre angles, and both cut values themselves go to 45.
    if (fromHorizontal < 33.75f) return 22.5f;
    if (fromHorizontal <= 56.25f) return 45.0f;
    return 67.5f;
}

}  // namespace

// The dead zone is a box scaled separately on each axis, while ring and distance use the straight
// length in points; distanceUnits divides that length by unitX even for a vertical drag.
PadReading ReadPad(const engine::Vec2& finger, const PadFrame& pad) {
    const engine::Vec2 v = finger - pad.centre;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    PadReading reading;
    reading.angle = std::atan2(v.y, v.x) * kDegreesPerRadian;
    reading.insideRing = length < pad.radius;
    reading.deadZone = std::fabs(v.x) < kPadDeadZone * pad.unitX && std::fabs(v.y) < kPadDeadZone * pad.unitY;
    reading.distanceUnits = pad.unitX > 0.0f ? length / pad.unitX : 0.0f;
    // The length test prevents a division by zero when the radius is 0 and the finger is exactly
    // on the centre.
    reading.knob = reading.insideRing || length <= 0.0f ? finger : pad.centre + v / length * pad.radius;
    return reading;
}

// Both run paces stay at or above kRunPace and both walking paces below it, so comparing a pace
// with kRunPace tells running from walking.
float RunPaceOnTouch(bool wideStage) {
    return wideStage ? 4.0f : 2.0f;
}

float RunPaceOnMove(bool wideStage) {
    return wideStage ? 2.2f : 2.0f;
}

float WalkPace(bool wideStage) {
    return wideStage ? 1.9f : 1.4f;
}

// Steps are magnitudes for a non-negative speed: left and down get positive values too, and the
// direction is carried by the state alone.
Steering SteerByAngle(float a, float speed, float unitX, float unitY) {
    Steering steering;
    // Exactly 90 or -90 faces left, as does a NaN, since both comparisons must hold to face right.
    steering.facing = (a > -90.0f && a < 90.0f) ? 1 : -1;
    const float wx = speed * unitX;
    const float wy = speed * unitY;
    auto straight = [&](int state, float x, float y) {
        steering.state = state;
        steering.moveX = x;
        steering.moveY = y;
    };
    auto diagonal = [&](int state, float fromHorizontal) {
        // Truncation can remove an axis: at speed 2, one point per unit and 30 degrees, theta is
        // 22.5, so 1.85 across becomes 1 and 0.77 up becomes 0.
        const float theta = DiagonalPart(fromHorizontal) / kDegreesPerRadian;
        steering.state = state;
        steering.moveX = std::fabs(std::trunc(wx * std::cos(theta)));
        steering.moveY = std::fabs(std::trunc(wy * std::sin(theta)));
    };
    // Straight sectors include their bounds and diagonals exclude them, so each boundary angle has
    // one owner. Left needs two tests because angles wrap at 180.
    if (a >= -11.25f && a <= 11.25f) {
        straight(kMoveRight, wx, 0.0f);
    } else if (a >= 168.75f || a <= -168.75f) {
        straight(kMoveLeft, wx, 0.0f);
    } else if (a >= 78.75f && a <= 101.25f) {
        straight(kMoveUp, 0.0f, wy);
    } else if (a >= -101.25f && a <= -78.75f) {
        straight(kMoveDown, 0.0f, wy);
    } else if (a > 11.25f && a < 78.75f) {
        diagonal(kMoveRightUp, a);
    } else if (a > -78.75f && a < -11.25f) {
        diagonal(kMoveRightDown, -a);
    } else if (a > 101.25f && a < 168.75f) {
        // Mirrored into the right half so DiagonalPart sees the slope to the horizontal: 150 gives
        // 30.
        diagonal(kMoveLeftUp, 180.0f - a);
    } else if (a > -168.75f && a < -101.25f) {
        diagonal(kMoveLeftDown, 180.0f + a);
    }
    return steering;
}

// A target level with the hero or exactly at the reach keeps the chain, and facing 0 never breaks
// it.
bool BreaksChain(int facing, float heroX, float targetX, float reach) {
    if (facing >= 1) return targetX > heroX + reach || targetX < heroX;
    if (facing < 0) return targetX < heroX - reach || targetX > heroX;
    return false;
}

bool InButtonArea(const engine::Vec2& touch, const engine::Vec2& button, float radius) {
    const engine::Vec2 v = touch - button;
    return std::sqrt(v.x * v.x + v.y * v.y) <= radius;
}

bool TouchesSteer(int heroState) {
    return heroState <= kLastSteeringState;
}

KiTap KiTapFor(const KiTapInputs& in) {
    if (in.ki < 100.0f) return KiTap::Charge;
    const bool free = !in.nextRound && in.higherFormUnlocked && in.alive && !in.actionRunning && !in.enemyAttack;
    return free ? KiTap::Transform : KiTap::Charge;
}

// In the ki lesson a full bar sets nextLesson but never showsSkill; nextLesson also ignores a
// round change, unlike the other two flags.
ChargeRelease ReleaseCharge(float ki, bool higherFormUnlocked, bool nextRound, int tutorialStep) {
    ChargeRelease release;
    release.showsSkill = ki >= SkillKiNeeded(1) && tutorialStep != BattleTutorialStep::Ki && !nextRound;
    release.signalsTransform = ki >= 100.0f && higherFormUnlocked && !nextRound;
    release.nextLesson = tutorialStep == BattleTutorialStep::Ki && ki >= 100.0f;
    return release;
}

// A running action is decided first, so the hero's state counts only when none runs.
AttackPath AttackPathFor(const AttackInputs& in) {
    if (in.actionRunning) {
        const bool tutorialFree =
            in.tutorialStep == MainTutorialStep::Done || in.tutorialStep == BattleTutorialStep::Over;
        return !in.enemyAttack && tutorialFree && !in.paused ? AttackPath::CloseChoice : AttackPath::Nothing;
    }
    if (in.paused) return AttackPath::Nothing;
    if (in.heroState <= kLastSteeringState && in.alive) return AttackPath::Attack;
    if (in.heroState == kStateHurt) return AttackPath::Escape;
    return AttackPath::Nothing;
}

// Just two values succeed, so a higher rate widens the draw and makes both outcomes rarer.
EscapeOutcome EscapeFor(int roll) {
    if (roll == 1) return EscapeOutcome::Guard;
    if (roll == 2) return EscapeOutcome::Counter;
    return EscapeOutcome::Nothing;
}

// A bar of 30 ends at 0; whether a guard may be paid for is not tested here.
float KiAfterGuard(float ki) {
    return std::max(0.0f, ki - kGuardKiCost);
}

float SkillKiNeeded(int technique) {
    switch (technique) {
        case 1:
            return 33.0f;
        case 2:
            return 66.0f;
        // Technique 3 and any number outside 1 to 3 need the full bar.
        default:
            return 100.0f;
    }
}

bool SkillReady(int technique, float ki) {
    return ki >= SkillKiNeeded(technique);
}

bool OffersHighestForm(const std::string& nextForm, const std::string& highest) {
    return nextForm != highest;
}

// The finisher is a sprite index, not the hit count: COMBO 2 has finisher 4 but five delays,
// SPECIAL finisher 5 but nine. Take the number of hits from delays.
ComboPlan ComboPlanFor(ComboKind kind, bool roomAhead) {
    switch (kind) {
        case ComboKind::Combo1:
            return {"COMBO", 3, {0.2f, 0.4f, 0.4f}};
        case ComboKind::Combo2:
            return {"COMBO 2", 4, {0.2f, 0.2f, 0.3f, 0.4f, 0.4f}};
        case ComboKind::Combo3:
            if (roomAhead) return {"COMBO 3", 5, {0.2f, 0.2f, 0.4f, 0.45f, 0.4f, 0.4f}};
            return {"COMBO 3", 5, {0.2f, 0.4f, 0.3f, 0.4f, 0.4f, 0.4f}};
        case ComboKind::Special:
            if (roomAhead) return {"SPECIAL", 5, {0.2f, 0.3f, 0.3f, 0.3f, 0.4f, 0.3f, 0.4f, 0.4f, 3.0f}};
            return {"SPECIAL", 5, {0.2f, 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.4f, 0.4f, 3.0f}};
    }
    return {};
}

float ComboRoomNeeded(ComboKind kind) {
    switch (kind) {
        case ComboKind::Combo3:
            return 480.0f;
        case ComboKind::Special:
            return 550.0f;
        default:
            return 0.0f;
    }
}

// The needed distance must be converted to points first. With a width of 1334 and 480 needed,
// facing right passes up to x 854 and facing left from 480; facing 0 has no room.
bool RoomAhead(int facing, float x, float width, float needed) {
    if (facing > 0) return x <= width - needed;
    if (facing < 0) return x >= needed;
    return false;
}

bool ChangeModeAllows(int mode, bool firstEnemyAlive) {
    if (IsStoryMode(mode) || IsSurvivalMode(mode)) return true;
    return IsBossMode(mode) && firstEnemyAlive;
}

// Only the incoming hero must be alive; an index other than 0 or 1 gives no swap.
std::optional<HeroSwap> SwapFor(int indexHero, bool hero0Alive, bool hero1Alive) {
    if (indexHero == 0 && hero1Alive) return HeroSwap{1, 0};
    if (indexHero == 1 && hero0Alive) return HeroSwap{0, 1};
    return std::nullopt;
}

}  // namespace battle
