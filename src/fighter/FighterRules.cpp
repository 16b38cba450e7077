/*
 * Computes new hit point and ki values from the arguments alone, leaving storage to the caller.
 */
#include "fighter/FighterRules.h"

#include <algorithm>
#include <cmath>

namespace fighter {

float HpAfterDamage(float hp, float damage) {
    const float left = hp - damage;
    return left > 0.0f ? left : 0.0f;
}

float HpAfterEffect(float hp, float damage, float maxHp) {
    const float left = HpAfterDamage(hp, damage);
    // A heal never lowers HP: at 120 of maximum 100 it stays 120.
    return damage < 0.0f && left > maxHp ? std::max(hp, maxHp) : left;
}

float NewFormHp(float baseHp, float factor, float currentHp, float maxHp) {
    const float hp = baseHp * factor - maxHp + currentHp;
    // The negated comparison also catches NaN.
    return currentHp > 0.0f && !(hp >= 1.0f) ? 1.0f : hp;
}

float KiAfterChange(float percent, float change) {
    const float changed = percent + change;
    if (std::isnan(changed)) return 0.0f;
    return std::clamp(changed, 0.0f, kKiFull);
}

}  // namespace fighter
