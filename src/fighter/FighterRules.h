#pragma once

// The rules of a fighter's hit points and ki as plain functions: the bars,
// the techniques and the combos change both through these alone.

namespace fighter {

// Hit points after a blow of `damage`: never below 0 (a NaN counts as 0).
// A negative damage heals, with no cap at the maximum.
float HpAfterDamage(float hp, float damage);

// The same for the HP effects of the team battle, where healing stops at the
// fighter's maximum.
float HpAfterEffect(float hp, float damage, float maxHp);

// Current HP of a fighter in a new form of factor `factor` over `baseHp`
// that replaces one at `currentHp` of `maxHp`: the damage taken carries over,
// and a fighter still standing keeps at least 1.
float NewFormHp(float baseHp, float factor, float currentHp, float maxHp);

// The ki bar's percentage after a change: negative spends, positive gains;
// it stays within 0..100.
float KiAfterChange(float percent, float change);

constexpr float kKiFull = 100.0f;
// Gained in each frame of charging.
constexpr float kKiChargeStep = 0.5f;
// Spent by a guard.
constexpr float kGuardKiCost = 50.0f;
// Spent by the techniques 1, 2 and 3: the third takes the whole bar.
constexpr float kTechniqueKiCost[3] = {33.0f, 66.0f, kKiFull};

}  // namespace fighter
