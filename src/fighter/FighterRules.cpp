#include "fighter/FighterRules.h"

#include <algorithm>
#include <cmath>

namespace fighter {

float HpAfterDamage(float hp, float damage) {
    const float left = hp - damage;
    return left > 0.0f ? left : 0.0f;
}

float KiAfterChange(float percent, float change) {
    const float changed = percent + change;
    if (std::isnan(changed)) return 0.0f;
    return std::clamp(changed, 0.0f, kKiFull);
}

}  // namespace fighter
